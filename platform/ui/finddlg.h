// The find dialog: asks for a text, runs the caller's search for it and lists
// the rows found, one of which the user chooses.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/cstring.h"

class CWnd;

struct FindRequest {
  CString strTitle;              // the dialog's title
  CString strPrompt;             // the label before the text
  std::vector<CString> columns;  // the list's headings
  CString strNothingFound;       // shown when a search finds nothing; %1 is the text
  // The rows found for a text, each with one cell per column. A search that
  // fails tells the user itself and returns none.
  std::function<std::vector<std::vector<CString>>(const CString& strText)> search;
};

// The index of the row chosen, or -1 when the user cancelled.
int RunFindDialog(CWnd* pParent, const FindRequest& request);
