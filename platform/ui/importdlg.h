// The dialogs of importing and exporting: the files and folders asked for, the
// preview of what an import will add (which the user confirms), the progress
// of a long step with its Cancel, and the summary at the end.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/cstring.h"

// What a preview or a summary shows: a few lines, then the details (what is
// there already, what was left out and why), one a line.
struct ImportReport {
  CString strTitle;
  CString strText;
  std::vector<std::string> details;
  CString strDetailsHeading;
};

// The file or folder chosen; empty when the user cancelled.
CString AskFileToOpen(const CString& strTitle, const CString& strFilter);
CString AskFileToSave(const CString& strTitle, const CString& strFilter,
                      const CString& strSuggested);
CString AskFolder(const CString& strTitle);

// Whole files as bytes. FALSE with the reason when it cannot; a file saved is
// written aside and moved into place, so a failure leaves what was there.
BOOL ReadWholeFile(const CString& strPath, std::string& bytes, CString& strError);
BOOL SaveWholeFile(const CString& strPath, const std::string& bytes, CString& strError);

// The preview: TRUE when the user chose strConfirm.
BOOL ConfirmImport(const ImportReport& report, const CString& strConfirm);
void ShowImportSummary(const ImportReport& report);

// A window-modal progress dialog with Cancel, shown at the first step. Step() lets
// the window take its events; FALSE once the user cancelled.
class ImportProgress {
 public:
  explicit ImportProgress(const CString& strTitle);
  ~ImportProgress();
  ImportProgress(const ImportProgress&) = delete;
  ImportProgress& operator=(const ImportProgress&) = delete;

  BOOL Step(int nDone, int nTotal, const CString& strText);
  // Shows the state, then lets the window take its events for nMilliseconds (or
  // until Cancel): for work done on another thread. FALSE once the user cancelled.
  BOOL Wait(int nMilliseconds, int nDone, int nTotal, const CString& strText);
  BOOL WasCancelled() const;

 private:
  struct Widgets;
  std::unique_ptr<Widgets> m_pWidgets;
};
