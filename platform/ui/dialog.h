// CDialog: a modal dialog laid out from a dialog template.
#pragma once

#include "platform/ui/resources.h"
#include "platform/ui/wnd.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

  // Shows the dialog until it ends; returns what EndDialog got (ID_OK, ID_CANCEL).
  virtual int DoModal();
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();  // fills the controls
  virtual void OnOK();          // saves them; ends with ID_OK when they validate
  virtual void OnCancel();      // ends with ID_CANCEL

  DECLARE_COMMAND_MAP()

 private:
  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;
};
