// CWnd: a window over a QWidget it owns or only refers to, with dialog data
// exchange (UpdateData, CDataExchange and the DDX_ functions).
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

#include "platform/core/cstring.h"
#include "platform/core/exception.h"
#include "platform/ui/cmdtarget.h"

class CDataExchange;

// The control id of a widget made from a template (ID_NONE when it has none).
void SetDlgCtrlID(QWidget* pWidget, int nID);
int GetDlgCtrlID(const QWidget* pWidget);

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)
 public:
  CWnd();
  ~CWnd() override;  // deletes the widget when it owns it
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  QWidget* GetSafeWidget() const { return m_pWidget.data(); }
  // Refers to pWidget without owning it. The wrapper must not refer to another one.
  void Attach(QWidget* pWidget);
  QWidget* Detach();
  // Refers to the child control nID of pParent (what DDX_Control does). FALSE: no such control.
  BOOL SubclassDlgItem(int nID, CWnd* pParent);

  // A wrapper of the child control nID, kept by this window, of the control's class
  // (CEdit, CComboBox, CListBox, CButton, CStatic; CWnd otherwise); nullptr when there is none.
  CWnd* GetDlgItem(int nID) const;
  QWidget* GetDlgItemWidget(int nID) const;
  int GetDlgCtrlID() const;

  // The text of an edit, static, button or combo box (its edit part or the selected
  // item); otherwise the window title.
  void SetWindowText(LPCTSTR lpszString);
  CString GetWindowText() const;
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;

  BOOL EnableWindow(BOOL bEnable = TRUE);  // returns TRUE when it was disabled before
  BOOL IsWindowEnabled() const;
  void SetFocus();
  void ShowWindow(BOOL bShow);
  // Shows or hides the control and the label that names it (its buddy).
  void ShowWithLabel(BOOL bShow);
  BOOL IsWindowVisible() const;
  void Invalidate();

  // Runs DoDataExchange: TRUE = save the controls into the members (with validation),
  // FALSE = show the members. FALSE when a value failed validation.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  // Passes a control's notification to this window's routing; exceptions are reported.
  void SendChildNotify(int nID, int nCode);

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);  // the base exchanges nothing
  // Makes this wrapper the owner of pWidget (created for it).
  void SetOwnedWidget(QWidget* pWidget);

 private:
  QPointer<QWidget> m_pWidget;
  BOOL m_bOwnsWidget = FALSE;
  mutable std::map<int, std::unique_ptr<CWnd>> m_childWrappers;
};

// Sets the text only when it differs from what the control shows (no flicker, and
// an edit keeps its cursor and modified state).
void SetWindowTextIfChanged(CWnd* pWnd, LPCTSTR lpszNew);

// The exception that ends a failed exchange; the user has been told already.
class CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)
 public:
  CUserException();
};
[[noreturn]] void ThrowUserException();

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);
  CDataExchange(const CDataExchange&) = delete;
  CDataExchange& operator=(const CDataExchange&) = delete;

  // Locate the control nID for the exchange that follows; Fail goes back to it. A
  // control the window does not have is a programming error.
  CWnd* PrepareCtrl(int nIDC);
  CWnd* PrepareEditCtrl(int nIDC);  // Fail also selects its whole text
  // Focus back on the last prepared control (when saving), then CUserException.
  [[noreturn]] void Fail();

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;

 private:
  QPointer<QWidget> m_pLastControl;
  BOOL m_bEditLastControl = FALSE;
};

// Attaches rControl to the control nIDC on the first exchange.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Text and numbers of an edit control (or any window with a text). A number that does not
// parse shows the kind's prompt and fails the exchange.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);  // UINT and DWORD
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
// Validation after the exchange of the last prepared control: a value outside
// nMin..nMax shows "Please enter an integer between nMin and nMax." and fails.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int nMin, int nMax);
// The index of the checked button in the radio group that begins at nIDC, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
