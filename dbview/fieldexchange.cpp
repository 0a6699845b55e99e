// Exchanges between form controls and record fields, with the fields' NULL state.
#include "dbview/fieldexchange.h"

#include "platform/core/diag.h"
#include "platform/core/trace.h"
#include "platform/ui/controls.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/winapp.h"

namespace {

// Warnings of this layer show with the database's, when that tracing is on.
void Warn(const char* pszText) {
  if (TraceEnabled(TRACE_OPT_DATABASE)) TraceText(pszText);
}

BOOL ShowsNothing(CRecordset* pRecordset, void* pv) {
  return !pRecordset->IsOpen() || pRecordset->TestFieldNull(pv);
}

// An empty text or no choice: NULL where the field allows it, otherwise the state stays.
void NullIfAllowed(CRecordset* pRecordset, void* pv) {
  if (pRecordset->TestFieldNullable(pv)) pRecordset->MarkFieldNull(pv, TRUE);
}

// The characters a text field takes without its buffer moving. The engine binds a
// column's buffer with room for the driver's terminator on top of the column's length,
// a parameter's with exactly its length. Lengths are in bytes, as the buffer holds UTF-8.
int TextCapacity(CString& value, CRecordset* pRecordset) {
  const int nAlloc = value.GetAllocLength();
  const BOOL bColumn = pRecordset->DescribeField(&value, nullptr);
  return bColumn && nAlloc > 0 ? nAlloc - 1 : nAlloc;
}

// Stores a text taken from a control: refused when too long, then NULL by its length.
void StoreText(CDataExchange* pDX, const CString& text, CString& value, CRecordset* pRecordset) {
  const int nCapacity = TextCapacity(value, pRecordset);
  if (text.GetLength() > nCapacity) FailTooManyChars(pDX, nCapacity);
  value = text;  // fits: the bound buffer stays where the driver has it
  if (value.IsEmpty())
    NullIfAllowed(pRecordset, &value);
  else
    pRecordset->MarkFieldNull(&value, FALSE);
}

template <class Control>
Control* PrepareControl(CDataExchange* pDX, int nIDC) {
  auto* pControl = dynamic_cast<Control*>(pDX->PrepareCtrl(nIDC));
  ASSERT(pControl != nullptr);
  return pControl;
}

template <class T>
void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value, CRecordset* pRecordset) {
  ASSERT_VALID(pRecordset);
  if (!ExchangeNullText(pDX, nIDC, &value, pRecordset)) DDX_Text(pDX, nIDC, value);
}

void SaveListText(CDataExchange* pDX, CListBox* pList, CString& value, CRecordset* pRecordset) {
  const int nIndex = pList->GetCurSel();
  if (nIndex == LIST_ERR) {
    value.Empty();
    NullIfAllowed(pRecordset, &value);
    return;
  }
  CString text;
  pList->GetText(nIndex, text);
  StoreText(pDX, text, value, pRecordset);
}

// Loading a list or combo box: a NULL field, or a set that is not open, clears the
// choice. TRUE when there is a text to look for.
template <class Box>
BOOL HasTextToFind(Box* pBox, CString& value, CRecordset* pRecordset) {
  if (!ShowsNothing(pRecordset, &value)) return TRUE;
  pBox->SetCurSel(-1);
  return FALSE;
}

BOOL IsThreeState(const CButton* pButton) {
  const UINT nStyle = pButton->GetButtonStyle() & 0x0F;
  return nStyle == 5 || nStyle == BTN_AUTO3STATE;
}

void SaveCheck(CButton* pButton, int& value, CRecordset* pRecordset) {
  value = pButton->GetCheck();
  ASSERT(value >= 0 && value <= 2);
  if (value != 2) return;
  if (pRecordset->TestFieldNullable(&value)) {
    pRecordset->MarkFieldNull(&value, TRUE);
    return;
  }
  Warn(
      "Warning: dialog data checkbox value indeterminate and database field does not support "
      "NULL.\n");
  value = 0;
}

void LoadCheck(CButton* pButton, int& value, CRecordset* pRecordset) {
  if (ShowsNothing(pRecordset, &value)) {
    if (IsThreeState(pButton)) {
      value = 2;
    } else {
      Warn("Warning: data field value is NULL and checkbox does not indeterminate value.\n");
      value = 0;
    }
  }
  if (value < 0 || value > 2) {
    if (TraceEnabled(TRACE_OPT_DATABASE))
      Trace("Warning: dialog data checkbox value (%d) out of range.\n", value);
    value = 0;
  }
  pButton->SetCheck(value);
}

}  // namespace

BOOL ExchangeNullText(CDataExchange* pDX, int nIDC, void* pv, CRecordset* pRecordset) {
  ASSERT_VALID(pRecordset);
  CWnd* pEdit = pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    if (!ShowsNothing(pRecordset, pv)) return FALSE;
    SetWindowTextIfChanged(pEdit, "");
    return TRUE;
  }
  if (pEdit->GetWindowTextLength() != 0) {
    pRecordset->MarkFieldNull(pv, FALSE);
    return FALSE;
  }
  // An empty text on a field without NULL is left to the parse, which refuses it.
  if (!pRecordset->TestFieldNullable(pv)) return FALSE;
  pRecordset->MarkFieldNull(pv, TRUE);
  return TRUE;
}

void ExchangeFieldText(CDataExchange* pDX, int nIDC, int& value, CRecordset* pRecordset) {
  ExchangeNumber(pDX, nIDC, value, pRecordset);
}

void ExchangeFieldText(CDataExchange* pDX, int nIDC, BYTE& value, CRecordset* pRecordset) {
  ExchangeNumber(pDX, nIDC, value, pRecordset);
}

void ExchangeFieldText(CDataExchange* pDX, int nIDC, UINT& value, CRecordset* pRecordset) {
  ExchangeNumber(pDX, nIDC, value, pRecordset);
}

void ExchangeFieldText(CDataExchange* pDX, int nIDC, CString& value, CRecordset* pRecordset) {
  ASSERT_VALID(pRecordset);
  CWnd* pEdit = pDX->PrepareEditCtrl(nIDC);
  // A NULL text field holds the empty text, so loading needs no NULL test.
  if (pDX->m_bSaveAndValidate)
    StoreText(pDX, pEdit->GetWindowText(), value, pRecordset);
  else
    SetWindowTextIfChanged(pEdit, value);
}

void ExchangeFieldListText(CDataExchange* pDX, int nIDC, CString& value, CRecordset* pRecordset) {
  ASSERT_VALID(pRecordset);
  auto* pList = PrepareControl<CListBox>(pDX, nIDC);
  if (pDX->m_bSaveAndValidate) return SaveListText(pDX, pList, value, pRecordset);
  if (HasTextToFind(pList, value, pRecordset) && pList->SelectString(-1, value) == LIST_ERR)
    Warn("Warning: no listbox item selected.\n");
}

void ExchangeFieldListTextExact(CDataExchange* pDX, int nIDC, CString& value,
                                CRecordset* pRecordset) {
  ASSERT_VALID(pRecordset);
  auto* pList = PrepareControl<CListBox>(pDX, nIDC);
  if (pDX->m_bSaveAndValidate) return SaveListText(pDX, pList, value, pRecordset);
  if (!HasTextToFind(pList, value, pRecordset)) return;
  const int nIndex = pList->FindStringExact(-1, value);
  if (nIndex == LIST_ERR)
    Warn("Warning: no listbox item selected.\n");
  else
    pList->SetCurSel(nIndex);
}

void ExchangeFieldComboText(CDataExchange* pDX, int nIDC, CString& value, CRecordset* pRecordset) {
  ASSERT_VALID(pRecordset);
  auto* pCombo = PrepareControl<CComboBox>(pDX, nIDC);
  if (pDX->m_bSaveAndValidate) return StoreText(pDX, pCombo->GetWindowText(), value, pRecordset);
  if (HasTextToFind(pCombo, value, pRecordset) && pCombo->SelectString(-1, value) == LIST_ERR)
    SetWindowTextIfChanged(pCombo, value);
}

void ExchangeFieldComboTextExact(CDataExchange* pDX, int nIDC, CString& value,
                                 CRecordset* pRecordset) {
  ASSERT_VALID(pRecordset);
  auto* pCombo = PrepareControl<CComboBox>(pDX, nIDC);
  if (pDX->m_bSaveAndValidate) return StoreText(pDX, pCombo->GetWindowText(), value, pRecordset);
  if (!HasTextToFind(pCombo, value, pRecordset)) return;
  const int nIndex = pCombo->FindStringExact(-1, value);
  if (nIndex == LIST_ERR)
    Warn("Warning: no combobox item selected.\n");
  else
    pCombo->SetCurSel(nIndex);
}

void ExchangeFieldCheck(CDataExchange* pDX, int nIDC, int& value, CRecordset* pRecordset) {
  ASSERT_VALID(pRecordset);
  auto* pButton = PrepareControl<CButton>(pDX, nIDC);
  if (pDX->m_bSaveAndValidate)
    SaveCheck(pButton, value, pRecordset);
  else
    LoadCheck(pButton, value, pRecordset);
}

void ExchangeFieldRadio(CDataExchange* pDX, int nIDC, int& value, CRecordset* pRecordset) {
  ASSERT_VALID(pRecordset);
  if (!pDX->m_bSaveAndValidate && ShowsNothing(pRecordset, &value)) value = -1;
  DDX_Radio(pDX, nIDC, value);
  if (!pDX->m_bSaveAndValidate) return;
  if (value == -1 && !pRecordset->TestFieldNullable(&value)) FailNoButton(pDX);
  pRecordset->MarkFieldNull(&value, value == -1);
}

void FailTooManyChars(CDataExchange* pDX, int nChars) {
  CString strCount;
  strCount.Format("%d", nChars);
  const CString strPrompt = FormatUiString(IDP_PARSE_STRING_SIZE, {strCount});
  AppMessageBox(strPrompt, MSG_OK | MSG_ICONEXCLAMATION, IDP_PARSE_STRING_SIZE);
  pDX->Fail();
}

void FailNoButton(CDataExchange* pDX) {
  AppMessageBox(IDP_PARSE_RADIO_BUTTON, MSG_OK | MSG_ICONEXCLAMATION, IDP_PARSE_RADIO_BUTTON);
  pDX->Fail();
}
