// Data exchange between form controls and the fields of a record set. Unlike the plain
// DDX_ functions these keep the field's NULL state right: an empty control stores NULL
// where the field can hold it, a value clears NULL, and a NULL field (or a set that is
// not open) shows as an empty control.
//
// Each takes the exchange, the control id, the field member and the record set that
// owns that member. LONG and DWORD fields are int and UINT here, so the int and UINT
// members serve them too (same prompts, same formats).
#pragma once

#include "db/database.h"
#include "platform/ui/wnd.h"

// Edit controls. Numbers parse as DDX_Text does (prompts: integer, 0 to 255, positive).
void ExchangeFieldText(CDataExchange* pDX, int nIDC, int& value, CRecordset* pRecordset);
void ExchangeFieldText(CDataExchange* pDX, int nIDC, BYTE& value, CRecordset* pRecordset);
void ExchangeFieldText(CDataExchange* pDX, int nIDC, UINT& value, CRecordset* pRecordset);
// A text of more characters than the field's column holds is refused with that number;
// a text with a NUL in it is refused too. An int field of a SMALLINT column takes
// -32768 to 32767 only.
void ExchangeFieldText(CDataExchange* pDX, int nIDC, CString& value, CRecordset* pRecordset);

// The year of a date field: shown alone; a year from 1 to 9999 typed in changes
// the year of the date and keeps its month, day and time (1 January, midnight,
// when the field was NULL); an empty control stores NULL where allowed.
void ExchangeFieldYear(CDataExchange* pDX, int nIDC, CTime& value, CRecordset* pRecordset);

// List boxes: save takes the selected item's text (none selected: empty, NULL where
// allowed); load selects the first item that begins with the text, or with Exact the
// item equal to it (case ignored), and leaves the selection alone when none matches.
void ExchangeFieldListText(CDataExchange* pDX, int nIDC, CString& value, CRecordset* pRecordset);
void ExchangeFieldListTextExact(CDataExchange* pDX, int nIDC, CString& value,
                                CRecordset* pRecordset);

// Combo boxes: save takes the combo's text; load selects as the list boxes do, except
// that the prefix form puts an unmatched text into the combo's own text.
void ExchangeFieldComboText(CDataExchange* pDX, int nIDC, CString& value, CRecordset* pRecordset);
void ExchangeFieldComboTextExact(CDataExchange* pDX, int nIDC, CString& value,
                                 CRecordset* pRecordset);

// A check box and an int field: 0 unchecked, 1 checked, 2 indeterminate (NULL).
void ExchangeFieldCheck(CDataExchange* pDX, int nIDC, int& value, CRecordset* pRecordset);
// The radio group that begins at nIDC and an int field: the checked button's index,
// -1 (NULL) for none.
void ExchangeFieldRadio(CDataExchange* pDX, int nIDC, int& value, CRecordset* pRecordset);

// The NULL half of the numeric exchanges on the member at pv. TRUE: done; FALSE: the
// plain numeric exchange must parse or show the value.
BOOL ExchangeNullText(CDataExchange* pDX, int nIDC, void* pv, CRecordset* pRecordset);

// Tell the user and end the exchange on the control prepared last.
[[noreturn]] void FailTooManyChars(CDataExchange* pDX, int nChars);
[[noreturn]] void FailNul(CDataExchange* pDX);
[[noreturn]] void FailNoButton(CDataExchange* pDX);
