/*
 * Ties a view to its widget, its frame and its document, and builds form views from dialog
 * templates. Create obtains the widget from the virtual CreateViewWidget, notes the frame and
 * joins the document; the first update is a separate, later call to OnInitialUpdate. Commands try
 * the view first and go on to the document only when the view leaves them unhandled. A form view
 * supplies a scroll area around a page of controls in place of the plain widget.
 */
#include "platform/ui/view.h"

#include <QScrollArea>

#include "platform/core/diag.h"
#include "platform/core/trace.h"
#include "platform/ui/dlgbuild.h"
#include "platform/ui/doctemplate.h"
#include "platform/ui/document.h"
#include "platform/ui/frame.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::CView() = default;

CView::~CView() {
  if (m_pDocument != nullptr) m_pDocument->RemoveView(this);
}

QWidget* CView::CreateViewWidget(QWidget* pParent) { return new QWidget(pParent); }

BOOL CView::Create(CWnd* pParent, CCreateContext* pContext) {
  QWidget* pParentWidget = pParent ? pParent->GetSafeWidget() : nullptr;
  QWidget* pWidget = CreateViewWidget(pParentWidget);
  // Failing here, before AddView, means that a view without a widget never enters the document's
  // list.
  if (pWidget == nullptr) return FALSE;
  SetOwnedWidget(pWidget);
  // Null when there is no parent or the parent is not a frame; GetParentFrame then returns null.
  m_pFrame = dynamic_cast<CFrameWnd*>(pParent);
  if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr)
    pContext->m_pCurrentDoc->AddView(this);
  return TRUE;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(); }

BOOL CView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, CmdHandlerInfo* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo)) return TRUE;
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo);
}

namespace {

// Asks for room for the whole page, so that a new frame opens showing all of the form.
class FormArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  // QScrollArea caps its own hint, which would cut a large form. The page's minimum plus the frame
  // on both sides is used instead: 400 by 300 with a frame width of 1 asks for 402 by 302.
  QSize sizeHint() const override {
    if (widget() == nullptr) return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    return widget()->minimumSize() + QSize(frame, frame);
  }
};

}  // namespace

IMPLEMENT_DYNAMIC(CFormView, CView)

CFormView::CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

CFormView::CFormView(LPCTSTR lpszTemplateName)
    : m_nIDTemplate(0), m_strTemplateName(lpszTemplateName) {}

const DialogTemplate* CFormView::Template() const {
  // A template name, when there is one, decides; the number is then 0 and is not looked up.
  return m_strTemplateName.IsEmpty() ? FindDialogTemplate(m_nIDTemplate)
                                     : FindDialogTemplate(m_strTemplateName);
}

QWidget* CFormView::CreateViewWidget(QWidget* pParent) {
  const DialogTemplate* pTemplate = Template();
  if (pTemplate == nullptr) {
    Trace("Error: no dialog template for the form view.\n");
    return nullptr;
  }
  // The page is at least the template's size: the area scrolls when the window
  // is smaller, and the page fills it when it is larger.
  auto* area = new FormArea(pParent);
  area->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget(area);
  BuildDialogControls(page, *pTemplate, this);
  // Must follow BuildDialogControls, since it fixes the size the page has after the build as its
  // minimum. Without a minimum the resizable area would shrink the page with the window instead of
  // scrolling.
  page->setMinimumSize(page->size());
  area->setWidgetResizable(true);
  area->setWidget(page);
  return area;
}

QWidget* CFormView::GetFormPage() const {
  // Null before Create has succeeded, or when a derived class supplies a widget that is not a
  // scroll area.
  auto* area = qobject_cast<QScrollArea*>(GetSafeWidget());
  return area ? area->widget() : nullptr;
}

void CFormView::OnInitialUpdate() {
  // A failed fill is only traced; the base's first update still runs.
  if (!UpdateData(FALSE)) Trace("UpdateData failed during formview initial update.\n");
  CView::OnInitialUpdate();
}
