// The import the File menu's commands share: what a plan adds is shown first,
// written once the user confirms, and summed up at the end.
#pragma once

#include "albums/importdata.h"
#include "platform/core/cstring.h"

class CBrantorDoc;

// TRUE when the whole plan went in (or nothing was missing); strSource names
// the file or folder in the dialogs, strRead (when given) says what was read.
BOOL RunImport(CBrantorDoc& doc, const ImportPlan& plan, const CString& strSource,
               const CString& strRead = CString());
