/*
 * Implements a window object over a QWidget and the exchange of values between a dialog's controls
 * and its members. Controls are found by an id kept as a property on the widget, and GetDlgItem
 * turns an id into a wrapper that the parent window caches and owns. UpdateData builds a
 * CDataExchange and runs the virtual DoDataExchange. During it, PrepareCtrl and PrepareEditCtrl
 * remember the control being exchanged, and Fail goes back to it and throws a CUserException,
 * which UpdateData turns into FALSE. A window needs its widget, from Attach, SubclassDlgItem or
 * SetOwnedWidget, before its text, focus or visibility is set.
 */
#include "platform/ui/wnd.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

#include "platform/core/diag.h"
#include "platform/core/trace.h"
#include "platform/ui/controls.h"
#include "platform/ui/qtconv.h"
#include "platform/ui/winapp.h"

namespace {

constexpr const char* kCtrlIdProperty = "quillonCtrlId";

}  // namespace

void SetDlgCtrlID(QWidget* pWidget, int nID) { pWidget->setProperty(kCtrlIdProperty, nID); }

int GetDlgCtrlID(const QWidget* pWidget) {
  QVariant id = pWidget ? pWidget->property(kCtrlIdProperty) : QVariant();
  return id.isValid() ? id.toInt() : ID_NONE;
}

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd::CWnd() = default;

CWnd::~CWnd() {
  // The cached wrappers go first, while the controls they refer to still exist. If Qt has already
  // destroyed the widget, for example with its parent, the QPointer is null and the delete below
  // does nothing.
  m_childWrappers.clear();
  if (m_bOwnsWidget) delete m_pWidget.data();
}

void CWnd::Attach(QWidget* pWidget) {
  ASSERT(m_pWidget.isNull() && pWidget != nullptr);
  m_pWidget = pWidget;
  m_bOwnsWidget = FALSE;
}

// Gives up ownership along with the reference, so a widget set by SetOwnedWidget is the caller's
// to delete afterwards.
QWidget* CWnd::Detach() {
  QWidget* pWidget = m_pWidget.data();
  m_pWidget = nullptr;
  m_bOwnsWidget = FALSE;
  return pWidget;
}

void CWnd::SetOwnedWidget(QWidget* pWidget) {
  ASSERT(m_pWidget.isNull() && pWidget != nullptr);
  m_pWidget = pWidget;
  m_bOwnsWidget = TRUE;
}

BOOL CWnd::SubclassDlgItem(int nID, CWnd* pParent) {
  QWidget* pControl = pParent ? pParent->GetDlgItemWidget(nID) : nullptr;
  if (pControl == nullptr) return FALSE;
  // Attach asserts that this wrapper is still empty, so attaching it to a second control needs a
  // Detach first.
  Attach(pControl);
  return TRUE;
}

QWidget* CWnd::GetDlgItemWidget(int nID) const {
  // Widgets without an id report ID_NONE, so searching for that value would match the first of
  // them.
  if (m_pWidget.isNull() || nID == ID_NONE) return nullptr;
  // The search covers the whole subtree, so controls nested in group boxes are found too. With
  // duplicate ids the first match wins.
  const auto children = m_pWidget->findChildren<QWidget*>();
  for (QWidget* pChild : children)
    if (::GetDlgCtrlID(pChild) == nID) return pChild;
  return nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const {
  QWidget* pControl = GetDlgItemWidget(nID);
  if (pControl == nullptr) return nullptr;
  std::unique_ptr<CWnd>& pWrapper = m_childWrappers[nID];
  // A wrapper is reused only while it refers to the same widget. When a control was destroyed and
  // made again under the same id, the wrapper is replaced, and a pointer returned earlier for that
  // id is no longer valid.
  if (!pWrapper || pWrapper->GetSafeWidget() != pControl) {
    pWrapper = NewControlWrapper(pControl);
  }
  return pWrapper.get();
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_pWidget.data()); }

void CWnd::SetWindowText(LPCTSTR lpszString) {
  ASSERT(!m_pWidget.isNull());
  QString text = ToQString(lpszString);
  QWidget* w = m_pWidget.data();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // An editable combo takes any text. Otherwise the item equal to the text, ignoring case, is
    // selected; with no match findText gives -1, which clears the selection.
    if (combo->isEditable())
      combo->setEditText(text);
    else
      combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    group->setTitle(text);
  } else {
    w->setWindowTitle(text);
  }
}

CString CWnd::GetWindowText() const {
  ASSERT(!m_pWidget.isNull());
  QWidget* w = m_pWidget.data();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return FromQString(edit->text());
  if (auto* combo = qobject_cast<QComboBox*>(w)) return FromQString(combo->currentText());
  if (auto* label = qobject_cast<QLabel*>(w)) return FromQString(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return FromQString(button->text());
  if (auto* group = qobject_cast<QGroupBox*>(w)) return FromQString(group->title());
  return FromQString(w->windowTitle());
}

void CWnd::GetWindowText(CString& rString) const { rString = GetWindowText(); }

int CWnd::GetWindowTextLength() const { return GetWindowText().GetLength(); }

BOOL CWnd::EnableWindow(BOOL bEnable) {
  ASSERT(!m_pWidget.isNull());
  // Read before the change. isEnabled is also false when a parent is disabled, so TRUE does not
  // prove that the control itself was switched off.
  BOOL bWasDisabled = !m_pWidget->isEnabled();
  m_pWidget->setEnabled(bEnable != FALSE);
  return bWasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return !m_pWidget.isNull() && m_pWidget->isEnabled(); }

void CWnd::SetFocus() {
  ASSERT(!m_pWidget.isNull());
  m_pWidget->setFocus(Qt::OtherFocusReason);
}

void CWnd::ShowWindow(BOOL bShow) {
  ASSERT(!m_pWidget.isNull());
  m_pWidget->setVisible(bShow != FALSE);
}

void CWnd::ShowWithLabel(BOOL bShow) {
  ShowWindow(bShow);
  if (QWidget* pParent = m_pWidget->parentWidget())
    for (QLabel* pLabel : pParent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
      if (pLabel->buddy() == m_pWidget) pLabel->setVisible(bShow != FALSE);
}

BOOL CWnd::IsWindowVisible() const { return !m_pWidget.isNull() && m_pWidget->isVisible(); }

void CWnd::Invalidate() {
  if (!m_pWidget.isNull()) m_pWidget->update();
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  // Nothing is rolled back on failure: members saved before the failing step keep their new
  // values. Exceptions other than CUserException pass on to the caller.
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (CUserException* e) {
    e->Delete();  // the user has been told; the failing control has the focus
    return FALSE;
  }
  return TRUE;
}

void CWnd::SendChildNotify(int nID, int nCode) {
  try {
    OnCmdMsg(static_cast<UINT>(nID), nCode, nullptr, nullptr);
  } catch (CException* e) {
    ReportException(e, IDP_INTERNAL_FAILURE);
  }
}

void SetWindowTextIfChanged(CWnd* pWnd, LPCTSTR lpszNew) {
  ASSERT(pWnd != nullptr);
  // A null text counts as empty, so null on an already empty control changes nothing.
  if (pWnd->GetWindowText() != (lpszNew ? lpszNew : "")) pWnd->SetWindowText(lpszNew);
}

IMPLEMENT_DYNAMIC(CUserException, CException)

CUserException::CUserException() = default;

void ThrowUserException() { throw new CUserException; }

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {
  ASSERT(pDlgWnd != nullptr);
}

CWnd* CDataExchange::PrepareCtrl(int nIDC) {
  ASSERT(nIDC != ID_NONE);
  CWnd* pControl = m_pDlgWnd->GetDlgItem(nIDC);
  if (pControl == nullptr) {
    Trace("Error: no data exchange control with ID %d.\n", nIDC);
    ASSERT(FALSE);
    ThrowUserException();
  }
  m_pLastControl = pControl->GetSafeWidget();
  // Cleared each time, so a plain control prepared after an edit does not inherit its text
  // selection in Fail.
  m_bEditLastControl = FALSE;
  return pControl;
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC) {
  CWnd* pControl = PrepareCtrl(nIDC);
  // Must follow PrepareCtrl, which clears the flag.
  m_bEditLastControl = TRUE;
  return pControl;
}

void CDataExchange::Fail() {
  // While showing members the focus stays where it is. The QPointer is null if no control was
  // prepared or it has since been destroyed; the exception is thrown in either case.
  if (m_bSaveAndValidate && !m_pLastControl.isNull()) {
    m_pLastControl->setFocus(Qt::OtherFocusReason);
    if (m_bEditLastControl) {
      if (auto* edit = qobject_cast<QLineEdit*>(m_pLastControl.data())) edit->selectAll();
      if (auto* combo = qobject_cast<QComboBox*>(m_pLastControl.data()))
        if (combo->lineEdit() != nullptr) combo->lineEdit()->selectAll();
    }
  }
  ThrowUserException();
}
