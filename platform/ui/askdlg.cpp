/*
 * Builds a modal dialog from an AskRequest and runs it. Each change to a field calls Check, which
 * passes the current texts to the request's check function, shows the reason it returns and
 * enables OK only when that reason is empty. The texts go back to the caller after OK.
 */
#include "platform/ui/askdlg.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/qtconv.h"
#include "platform/ui/winapp.h"
#include "platform/ui/wnd.h"

namespace {

class AskDialog : public QDialog {
 public:
  AskDialog(QWidget* pParent, const AskRequest& request) : QDialog(pParent), m_request(request) {
    setObjectName(QStringLiteral("askDialog"));
    setWindowTitle(ToQString(request.strTitle));
    auto* layout = new QVBoxLayout(this);
    if (!request.strPrompt.IsEmpty()) {
      auto* prompt = new QLabel(ToQString(request.strPrompt), this);
      prompt->setObjectName(QStringLiteral("askPrompt"));
      prompt->setWordWrap(true);
      layout->addWidget(prompt);
    }
    auto* form = new QFormLayout;
    layout->addLayout(form);
    for (const AskField& field : request.fields) {
      auto* edit = new QLineEdit(ToQString(field.strText), this);
      edit->setObjectName(QStringLiteral("askField%1").arg(m_fields.size()));
      // Comes before the connect below: shortening a text that is too long can emit textChanged,
      // and Check would then use m_pReason and m_pOk before they are set.
      if (field.nMaxChars > 0) edit->setMaxLength(field.nMaxChars);
      auto* label = new QLabel(ToQString(field.strLabel), this);
      label->setBuddy(edit);
      form->addRow(label, edit);
      QObject::connect(edit, &QLineEdit::textChanged, this, &AskDialog::Check);
      m_fields.push_back(edit);
    }
    m_pReason = new QLabel(this);
    m_pReason->setObjectName(QStringLiteral("askReason"));
    layout->addWidget(m_pReason);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, [this] {
      if (m_pOk->isEnabled()) accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(fontMetrics().averageCharWidth() * 60, sizeHint().height());
    // The signals report only later changes, so the initial texts need a check of their own.
    Check();
  }

  std::vector<CString> Texts() const {
    std::vector<CString> texts;
    for (QLineEdit* edit : m_fields) texts.push_back(FromQString(edit->text()));
    return texts;
  }

 private:
  void Check() {
    const CString strReason = m_request.check ? m_request.check(Texts()) : CString();
    m_pReason->setText(ToQString(strReason));
    m_pOk->setEnabled(strReason.IsEmpty());
  }

  // A reference, not a copy: the request must outlive the dialog, as it does in RunAskDialog,
  // where the dialog is a local.
  const AskRequest& m_request;
  std::vector<QLineEdit*> m_fields;
  QLabel* m_pReason;
  QPushButton* m_pOk;
};

}  // namespace

BOOL RunAskDialog(CWnd* pParent, const AskRequest& request, std::vector<CString>& texts) {
  AskDialog dialog(pParent ? pParent->GetSafeWidget() : DialogParentWidget(), request);
  if (dialog.exec() != QDialog::Accepted) return FALSE;
  // Filled only after OK; on Cancel the caller's vector keeps what it held.
  texts = dialog.Texts();
  return TRUE;
}
