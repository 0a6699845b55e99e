/*
 * Runs a modal dialog that passes the typed text to the caller's search and returns the index of
 * the row picked. Search clears the list, waits for the callback and fills the list again;
 * selecting a row is what enables Show. The m_bSearching flag ties this together: while it is set,
 * a second search is dropped and reject stops the wait instead of closing.
 */
#include "platform/ui/finddlg.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/ui/frame.h"
#include "platform/ui/qtconv.h"
#include "platform/ui/translate.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/wnd.h"

namespace {

// The widgets of one find dialog and what they do.
class FindDialog : public QDialog {
 public:
  FindDialog(QWidget* pParent, const FindRequest& request) : QDialog(pParent), m_request(request) {
    setWindowTitle(ToQString(request.strTitle));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    auto* prompt = new QLabel(ToQString(request.strPrompt), this);
    row->addWidget(prompt);
    m_pText = new QLineEdit(this);
    m_pText->setObjectName(QStringLiteral("findText"));
    prompt->setBuddy(m_pText);
    row->addWidget(m_pText, 1);
    m_pFind = new QPushButton(Translated(QT_TRANSLATE_NOOP("Quillon", "&Find")), this);
    m_pFind->setObjectName(QStringLiteral("findButton"));
    row->addWidget(m_pFind);
    m_pResults = new QTreeWidget(this);
    m_pResults->setObjectName(QStringLiteral("findResults"));
    m_pResults->setRootIsDecorated(false);
    QStringList headings;
    for (const CString& column : request.columns) headings << ToQString(column);
    m_pResults->setHeaderLabels(headings);
    m_pResults->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_pResults, 1);
    m_pStatus = new QLabel(this);
    m_pStatus->setObjectName(QStringLiteral("findStatus"));
    layout->addWidget(m_pStatus);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    m_pOk->setText(Translated(QT_TRANSLATE_NOOP("Quillon", "&Show")));
    // No row exists yet; the currentItemChanged handler enables it later.
    m_pOk->setEnabled(false);
    layout->addWidget(buttons);
    Connect(buttons);
    // Scales with the font: an average character 7 wide and a height of 16 give 560 by 384.
    resize(fontMetrics().averageCharWidth() * 80, fontMetrics().height() * 24);
  }

  // Rows are appended in the search's order and never sorted here, so this is also the index into
  // its result: the third row gives 2, no current row -1.
  int Chosen() const {
    QTreeWidgetItem* item = m_pResults->currentItem();
    return item ? m_pResults->indexOfTopLevelItem(item) : -1;
  }

 private:
  void Connect(QDialogButtonBox* buttons) {
    // Enter in the text searches; once a row is chosen, Enter shows it.
    m_pFind->setDefault(true);
    QObject::connect(m_pText, &QLineEdit::returnPressed, this, &FindDialog::Search);
    QObject::connect(m_pFind, &QPushButton::clicked, this, &FindDialog::Search);
    QObject::connect(m_pResults, &QTreeWidget::currentItemChanged, this,
                     [this](QTreeWidgetItem* current) { m_pOk->setEnabled(current != nullptr); });
    QObject::connect(m_pResults, &QTreeWidget::itemActivated, this, &QDialog::accept);
    // Accepting needs a current row, so an accepted dialog has an index to return.
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, [this] {
      if (Chosen() >= 0) accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  }

  // While a search waits for the data source, Escape, Cancel and the close box
  // stop the wait; the dialog stays, with the text typed.
  void reject() override {
    if (m_bSearching)
      CancelMainWindowWait();
    else
      QDialog::reject();
  }

  void Search() {
    if (m_bSearching) return;  // one at a time: Enter again while one waits
    // Copied before the wait, so the nothing-found message names the text searched even if the
    // field changes meanwhile.
    const CString strText = FromQString(m_pText->text());
    // Clearing first leaves no current row, which keeps Show disabled during the wait.
    m_pResults->clear();
    std::vector<std::vector<CString>> rows;
    {
      // Restored at the end of this block, also when the search throws; otherwise Cancel could no
      // longer close the dialog.
      const QScopedValueRollback<bool> searching(m_bSearching, true);
      rows = m_request.search(strText);
    }
    for (const std::vector<CString>& cells : rows) {
      auto* item = new QTreeWidgetItem(m_pResults);
      for (size_t i = 0; i < cells.size(); ++i)
        item->setText(static_cast<int>(i), ToQString(cells[i]));
    }
    // A failed search also returns no rows, so it shows this message too; a successful one clears
    // the old message.
    m_pStatus->setText(rows.empty() ? ToQString(FormatPlaceholders(m_request.strNothingFound,
                                                                   {strText.GetString()}))
                                    : QString());
    if (rows.empty()) return;
    // Making the first row current enables Show before it becomes the default button.
    m_pResults->setCurrentItem(m_pResults->topLevelItem(0));
    m_pResults->setFocus();
    m_pOk->setDefault(true);
  }

  // A reference, not a copy: the request must outlive the dialog, which the modal call in
  // RunFindDialog ensures.
  const FindRequest& m_request;
  QLineEdit* m_pText;
  QPushButton* m_pFind;
  QTreeWidget* m_pResults;
  QLabel* m_pStatus;
  QPushButton* m_pOk;
  bool m_bSearching = false;
};

}  // namespace

int RunFindDialog(CWnd* pParent, const FindRequest& request) {
  FindDialog dialog(pParent ? pParent->GetSafeWidget() : nullptr, request);
  if (dialog.exec() != QDialog::Accepted) return -1;
  return dialog.Chosen();
}
