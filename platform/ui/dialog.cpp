/*
 * Runs a dialog modally from its template: DoModal builds the Qt dialog on the stack, attaches
 * this object to it, fills the controls through OnInitDialog and blocks in exec. OnOK and OnCancel
 * finish through EndDialog, whose result exec hands back to DoModal's caller. The widgets last
 * only for that call, so OnOK saves the controls into members before ending it.
 */
#include "platform/ui/dialog.h"

#include <QDialog>

#include "platform/core/trace.h"
#include "platform/ui/dlgbuild.h"
#include "platform/ui/qtconv.h"
#include "platform/ui/translate.h"
#include "platform/ui/winapp.h"

namespace {

// Esc and the close box go through the dialog's OnCancel, as its Cancel button does.
class DialogWidget : public QDialog {
 public:
  DialogWidget(CDialog* pOwner, QWidget* parent) : QDialog(parent), m_pOwner(pOwner) {}
  void reject() override { m_pOwner->OnCancel(); }

 private:
  CDialog* m_pOwner;
};

}  // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

IMPLEMENT_COMMAND_MAP(CDialog, CWnd, OnCommandEntry<&CDialog::OnOK>(ID_OK),
                      OnCommandEntry<&CDialog::OnCancel>(ID_CANCEL))

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

int CDialog::DoModal() {
  const DialogTemplate* pTemplate = FindDialogTemplate(m_nIDTemplate);
  if (pTemplate == nullptr) {
    Trace("Error: no dialog template %u.\n", m_nIDTemplate);
    return -1;
  }
  QWidget* parent = m_pParentWnd ? m_pParentWnd->GetSafeWidget() : DialogParentWidget();
  DialogWidget dialog(this, parent);
  dialog.setWindowTitle(Translated(pTemplate->caption));
  BuildDialogControls(&dialog, *pTemplate, this);
  dialog.setFixedSize(dialog.size());
  // Attaching comes before OnInitDialog, whose UpdateData works on the attached widget. The
  // detacher below is declared after the dialog, so it is destroyed first, while the widget still
  // exists.
  Attach(&dialog);
  // The wrapper lets go of the dialog however DoModal ends.
  struct Detacher {
    CWnd* pWnd;
    ~Detacher() { pWnd->Detach(); }
  } detacher{this};
  OnInitDialog();
  return dialog.exec();
}

void CDialog::EndDialog(int nResult) {
  // With no dialog attached the cast gives null and nothing happens.
  if (auto* dialog = qobject_cast<QDialog*>(GetSafeWidget())) dialog->done(nResult);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;  // the failing control has the focus
  EndDialog(ID_OK);
}

void CDialog::OnCancel() { EndDialog(ID_CANCEL); }
