// The year of a date field in an edit control: the control shows the year
// alone; a year typed in changes only the year of the date stored, keeping
// its month, day and time (1 January at midnight when there was no date).
#include "dbview/fieldexchange.h"
#include "platform/core/diag.h"
#include "platform/ui/numtext.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/winapp.h"

namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

[[noreturn]] void FailYear(CDataExchange* pDX) {
  const CString strPrompt = FormatUiString(IDP_PARSE_INT_RANGE, {"1", "9999"});
  AppMessageBox(strPrompt, MSG_ICONEXCLAMATION, IDP_PARSE_INT_RANGE);
  pDX->Fail();
}

// The same moment in another year; 29 February becomes the 28th in a year
// that has no 29th.
CTime InYear(const CTime& when, int nYear) {
  int nDay = when.GetDay();
  const bool bLeap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
  if (when.GetMonth() == 2 && nDay == 29 && !bLeap) nDay = 28;
  return CTime(nYear, when.GetMonth(), nDay, when.GetHour(), when.GetMinute(), when.GetSecond());
}

}  // namespace

void ExchangeFieldYear(CDataExchange* pDX, int nIDC, CTime& value, CRecordset* pRecordset) {
  ASSERT_VALID(pRecordset);
  const BOOL bWasNull = pRecordset->IsOpen() && pRecordset->TestFieldNull(&value);
  if (ExchangeNullText(pDX, nIDC, &value, pRecordset)) return;
  CWnd* pEdit = pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    SetWindowTextIfChanged(pEdit, numtext::FormatInteger(value.GetYear()));
    return;
  }
  int nYear = 0;
  if (!numtext::ParseInteger(pEdit->GetWindowText(), nYear) || nYear < kFirstYear ||
      nYear > kLastYear)
    FailYear(pDX);
  if (!bWasNull && value.GetYear() == nYear) return;  // unchanged: nothing to write
  value = bWasNull ? CTime(nYear, 1, 1, 0, 0, 0) : InYear(value, nYear);
}
