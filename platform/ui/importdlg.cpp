/*
 * Asks for files and folders, moves whole files in and out of memory, shows an import's report,
 * and keeps a progress window in front while work runs. Both report functions use ReportDialog and
 * differ in their buttons. A dismissed question comes back as an empty path or FALSE, a failed
 * file as FALSE with strError filled. The progress window does not drive the work: the caller
 * reports through Step or Wait, which take pending events so that Cancel is noticed, and must
 * itself stop when they return FALSE.
 */
#include "platform/ui/importdlg.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/frame.h"
#include "platform/ui/qtconv.h"
#include "platform/ui/winapp.h"

namespace {

// The report's text above its details, with the buttons given.
class ReportDialog : public QDialog {
 public:
  ReportDialog(const ImportReport& report, QDialogButtonBox::StandardButtons buttons)
      : QDialog(DialogParentWidget()) {
    setObjectName(QStringLiteral("importReport"));
    setWindowTitle(ToQString(report.strTitle));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(ToQString(report.strText), this);
    text->setObjectName(QStringLiteral("importText"));
    // Keeps file names or data that look like markup from being rendered as rich text.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    layout->addWidget(text);
    if (!report.details.empty()) {
      auto* heading = new QLabel(ToQString(report.strDetailsHeading), this);
      layout->addWidget(heading);
      auto* details = new QPlainTextEdit(this);
      details->setObjectName(QStringLiteral("importDetails"));
      details->setReadOnly(true);
      details->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      QString all;
      for (const std::string& line : report.details) all += QString::fromUtf8(line.c_str()) + '\n';
      details->setPlainText(all);
      heading->setBuddy(details);
      // The stretch of 1 gives the details the spare height when the dialog is enlarged.
      layout->addWidget(details, 1);
    }
    m_pButtons = new QDialogButtonBox(buttons, this);
    layout->addWidget(m_pButtons);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter answers with the first button, wherever the focus was put.
    QPushButton* first = m_pButtons->buttons().isEmpty()
                             ? nullptr
                             : qobject_cast<QPushButton*>(m_pButtons->button(
                                   buttons.testFlag(QDialogButtonBox::Ok) ? QDialogButtonBox::Ok
                                                                          : QDialogButtonBox::Cancel));
    // Null when the dialog was given neither Ok nor Cancel; then no default is set here.
    if (first != nullptr) {
      first->setDefault(true);
      first->setFocus();
    }
    // Sized in characters of the current font: about 90 wide, and 8 lines high without details or
    // 22 with them.
    resize(fontMetrics().averageCharWidth() * 90,
           fontMetrics().height() * (report.details.empty() ? 8 : 22));
  }
  // Null for a button that was not passed to the constructor.
  QPushButton* Button(QDialogButtonBox::StandardButton which) { return m_pButtons->button(which); }

 private:
  QDialogButtonBox* m_pButtons;
};

}  // namespace

CString AskFileToOpen(const CString& strTitle, const CString& strFilter) {
  return FromQString(QFileDialog::getOpenFileName(DialogParentWidget(), ToQString(strTitle),
                                                  QString(), ToQString(strFilter)));
}

CString AskFileToSave(const CString& strTitle, const CString& strFilter,
                      const CString& strSuggested) {
  return FromQString(QFileDialog::getSaveFileName(DialogParentWidget(), ToQString(strTitle),
                                                  ToQString(strSuggested), ToQString(strFilter)));
}

CString AskFolder(const CString& strTitle) {
  return FromQString(QFileDialog::getExistingDirectory(DialogParentWidget(), ToQString(strTitle)));
}

// bytes is replaced only after a complete read; on failure it keeps what it held.
BOOL ReadWholeFile(const CString& strPath, std::string& bytes, CString& strError) {
  QFile file(ToQString(strPath));
  if (!file.open(QIODevice::ReadOnly)) {
    strError = "Quillon cannot read " + strPath + ": " + FromQString(file.errorString()) + ".";
    return FALSE;
  }
  const QByteArray all = file.readAll();
  // readAll has no failure result of its own, so without this check a read broken off halfway
  // would pass for the whole file.
  if (file.error() != QFileDevice::NoError) {
    strError = "Quillon cannot read " + strPath + ": " + FromQString(file.errorString()) + ".";
    return FALSE;
  }
  bytes.assign(all.constData(), static_cast<size_t>(all.size()));
  return TRUE;
}

// QSaveFile writes to a temporary file and puts it in place at commit. The chain stops at the
// first failure, so a short write never reaches commit and an existing file keeps its old
// contents.
BOOL SaveWholeFile(const CString& strPath, const std::string& bytes, CString& strError) {
  QSaveFile file(ToQString(strPath));
  const bool bSaved = file.open(QIODevice::WriteOnly) &&
                      file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                          static_cast<qint64>(bytes.size()) &&
                      file.commit();
  if (!bSaved)
    strError = "Quillon could not write " + strPath + ": " + FromQString(file.errorString()) + ".";
  return bSaved ? TRUE : FALSE;
}

BOOL ConfirmImport(const ImportReport& report, const CString& strConfirm) {
  ReportDialog dialog(report, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  // Relies on Ok being among the buttons asked for above.
  dialog.Button(QDialogButtonBox::Ok)->setText(ToQString(strConfirm));
  // Escape and the close box count as rejection, so only the confirming button gives TRUE.
  return dialog.exec() == QDialog::Accepted ? TRUE : FALSE;
}

void ShowImportSummary(const ImportReport& report) {
  ReportDialog dialog(report, QDialogButtonBox::Ok);
  dialog.exec();
}

struct ImportProgress::Widgets {
  QProgressDialog dialog;
};

ImportProgress::ImportProgress(const CString& strTitle) : m_pWidgets(new Widgets) {
  QProgressDialog& dialog = m_pWidgets->dialog;
  // setParent without flags would turn the dialog into a plain child inside the parent; passing
  // its own flags keeps it a window.
  dialog.setParent(DialogParentWidget(), dialog.windowFlags());
  dialog.setObjectName(QStringLiteral("importProgress"));
  dialog.setWindowTitle(ToQString(strTitle));
  dialog.setWindowModality(Qt::WindowModal);
  // Shown at the first step: while the work runs the window takes its events,
  // and only a dialog in front keeps them from starting another command.
  dialog.setMinimumDuration(0);
  // With auto reset on, reaching the maximum, say 10 of 10, would reset the dialog and clear its
  // cancelled state. Off, the last step still reports a cancel.
  dialog.setAutoReset(false);
  dialog.setAutoClose(false);
  dialog.setMinimumWidth(dialog.fontMetrics().averageCharWidth() * 60);
  // The dialog is in front of the status bar's Cancel: its own Cancel stops a
  // call that waits for the data source too, not only the steps after it.
  QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, &CancelMainWindowWait);
}

ImportProgress::~ImportProgress() = default;

// Event handlers run inside this call, so the caller's data must be in a consistent state at each
// step.
BOOL ImportProgress::Step(int nDone, int nTotal, const CString& strText) {
  QProgressDialog& dialog = m_pWidgets->dialog;
  if (dialog.maximum() != nTotal) dialog.setMaximum(nTotal);
  dialog.setLabelText(ToQString(strText));
  dialog.setValue(nDone);  // window-modal: takes the window's events too
  // setValue takes no events when the value is unchanged, so a step that only changes the text
  // needs this for Cancel to be seen.
  QApplication::processEvents();
  return !dialog.wasCanceled();
}

// Pauses in a nested event loop, so the window keeps painting and Cancel works. A pause of 2000 ms
// cancelled after 500 ends then and returns FALSE.
BOOL ImportProgress::Wait(int nMilliseconds, int nDone, int nTotal, const CString& strText) {
  QProgressDialog& dialog = m_pWidgets->dialog;
  if (dialog.maximum() != nTotal) dialog.setMaximum(nTotal);
  dialog.setLabelText(ToQString(strText));
  dialog.setValue(nDone);
  QEventLoop loop;
  // The loop is the timer's context object: after an early cancel, the pending shot is dropped
  // along with it.
  QTimer::singleShot(nMilliseconds, &loop, &QEventLoop::quit);
  QObject::connect(&dialog, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
  loop.exec();
  return !dialog.wasCanceled();
}

// Only reads the state and takes no events, so a click still waiting in the queue does not show
// here yet.
BOOL ImportProgress::WasCancelled() const { return m_pWidgets->dialog.wasCanceled(); }
