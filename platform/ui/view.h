// Views: the window content that shows a document. CFormView lays its controls out
// from a dialog template in dialog units.
#pragma once

#include "platform/ui/resources.h"
#include "platform/ui/wnd.h"

class CDocument;
class CFrameWnd;
struct CCreateContext;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  CView();
  ~CView() override;  // leaves its document's list of views

  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const { return m_pFrame; }

  // Makes the view's widget on pParent (its frame, when that is one) and joins the
  // context's document.
  virtual BOOL Create(CWnd* pParent, CCreateContext* pContext);

  // The first update after the document and the frame are ready: OnUpdate(nullptr, 0, nullptr).
  virtual void OnInitialUpdate();
  // The document changed; the base redraws.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);

  // This view's map, then its document's.
  BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, CmdHandlerInfo* pHandlerInfo) override;

 protected:
  virtual QWidget* CreateViewWidget(QWidget* pParent);  // a plain widget

 private:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
  CFrameWnd* m_pFrame = nullptr;
};

class CFormView : public CView {
  DECLARE_DYNAMIC(CFormView)
 public:
  explicit CFormView(UINT nIDTemplate);
  explicit CFormView(LPCTSTR lpszTemplateName);

  // Fills the controls (UpdateData(FALSE)), then the plain view's first update.
  void OnInitialUpdate() override;

  // The widget that holds the controls, at the template's size in pixels.
  QWidget* GetFormPage() const;

 protected:
  QWidget* CreateViewWidget(QWidget* pParent) override;  // a scrolling page of controls

 private:
  const DialogTemplate* Template() const;

  UINT m_nIDTemplate;
  CString m_strTemplateName;
};
