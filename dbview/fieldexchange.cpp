// Exchanges between form controls and record fields, with the fields' NULL state.
#include "dbview/fieldexchange.h"

#include <cstring>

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

// The characters of a UTF-8 text: every byte but those that continue a character.
int CountChars(const CString& text) {
  int nChars = 0;
  for (int i = 0; i < text.GetLength(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++nChars;
  return nChars;
}

// How much text a field takes: a column as many characters as it holds, at
// most the member's maximum; a parameter as many bytes as its buffer has.
struct TextLimit {
  int nMax;
  BOOL bChars;
  int Count(const CString& text) const { return bChars ? CountChars(text) : text.GetLength(); }
};

TextLimit TextLimitOf(CString& value, CRecordset* pRecordset) {
  FieldDescription d;
  if (!pRecordset->DescribeField(&value, &d)) return {value.GetAllocLength(), FALSE};
  return {static_cast<int>(d.nSqlType != 0 ? d.dwMaxChars : d.dwSize), TRUE};
}

BOOL HoldsNul(const CString& text) {
  return static_cast<int>(std::strlen(text.GetString())) != text.GetLength();
}

BOOL SameBytes(const CString& a, const CString& b) {
  return a.GetLength() == b.GetLength() &&
         std::memcmp(a.GetString(), b.GetString(), static_cast<size_t>(a.GetLength())) == 0;
}

// Stores a text taken from a control: refused when too long or when it holds a
// NUL, then NULL by its length. What the field already held goes back as it was.
void StoreText(CDataExchange* pDX, const CString& text, CString& value, CRecordset* pRecordset) {
  if (!SameBytes(text, value)) {
    const TextLimit limit = TextLimitOf(value, pRecordset);
    if (limit.Count(text) > limit.nMax) FailTooManyChars(pDX, limit.nMax);
    if (HoldsNul(text)) FailNul(pDX);
    value = text;  // fits: the bound buffer stays where the driver has it
  }
  if (value.IsEmpty())
    NullIfAllowed(pRecordset, &value);
  else
    pRecordset->MarkFieldNull(&value, FALSE);
}

// What a column of the described type holds, for an int member; nullptr when an
// int holds all of it.
struct IntRange {
  int nMin;
  int nMax;
};

const IntRange* ColumnRangeOf(int& value, CRecordset* pRecordset) {
  static const IntRange kSmallInt{-32768, 32767};
  FieldDescription d;
  if (!pRecordset->DescribeField(&value, &d)) return nullptr;
  return d.nSqlType == SQL_SMALLINT ? &kSmallInt : nullptr;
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

// The member keeps its value until the typed one is known to fit the column.
void ExchangeFieldText(CDataExchange* pDX, int nIDC, int& value, CRecordset* pRecordset) {
  ASSERT_VALID(pRecordset);
  if (ExchangeNullText(pDX, nIDC, &value, pRecordset)) return;
  if (!pDX->m_bSaveAndValidate) return DDX_Text(pDX, nIDC, value);
  int nTyped = value;
  DDX_Text(pDX, nIDC, nTyped);
  if (const IntRange* pRange = ColumnRangeOf(value, pRecordset))
    DDV_MinMaxInt(pDX, nTyped, pRange->nMin, pRange->nMax);
  value = nTyped;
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

void FailNul(CDataExchange* pDX) {
  AppMessageBox(IDP_PARSE_STRING_NUL, MSG_OK | MSG_ICONEXCLAMATION, IDP_PARSE_STRING_NUL);
  pDX->Fail();
}

void FailNoButton(CDataExchange* pDX) {
  AppMessageBox(IDP_PARSE_RADIO_BUTTON, MSG_OK | MSG_ICONEXCLAMATION, IDP_PARSE_RADIO_BUTTON);
  pDX->Fail();
}
