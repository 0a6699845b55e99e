// The ask dialog: a few lines of text the user types (an artist's names, an
// album's number), checked as they are typed, taken with OK.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/cstring.h"

class CWnd;

struct AskField {
  CString strLabel;   // before the field, with its mnemonic ("&First name:")
  CString strText;    // what the field holds at first
  int nMaxChars = 0;  // the most characters it takes; 0: no limit
};

struct AskRequest {
  CString strTitle;   // the dialog's title
  CString strPrompt;  // a line above the fields; may be empty
  std::vector<AskField> fields;
  // Why the texts cannot be taken as they stand, shown under the fields while
  // OK is disabled; empty when they can. None: any texts are taken.
  std::function<CString(const std::vector<CString>& texts)> check;
};

// TRUE, with the texts as typed, when the user chose OK; FALSE on Cancel.
BOOL RunAskDialog(CWnd* pParent, const AskRequest& request, std::vector<CString>& texts);
