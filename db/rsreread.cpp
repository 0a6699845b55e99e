// The current row read again by its key while the set stands on it: another
// user's change or deletion is seen within moments, without a move and before
// any write meets it, and the columns this user left alone can take the values
// stored now.
#include "db/dbinternal.h"

BOOL CRecordset::RereadCurrentRow(CStoredRow& row) {
  CDatabase::RefuseWhileWaiting();
  row = CStoredRow();
  if (!IsOpen() || m_bEOF || m_bBOF || m_bDeleted || m_nEditMode == modeAddNew) return FALSE;
  if (m_keyFields.empty()) return FALSE;
  ReopenCursorAfterCancel();
  if (m_bEOF || m_bBOF || m_bDeleted) return FALSE;
  if (m_fieldInfo.size() != m_nFields) ReadFieldInfo();
  // The row as read: the members, or an edit's starting point while one is pending.
  const std::vector<CFieldValue> asRead = m_nEditMode == modeEdit ? m_editValues : ReadFields();
  const BOOL bFound = ReadStoredRow(asRead, row.values);
  if (!bFound) {
    row.bGone = TRUE;
    row.values.clear();
    return TRUE;
  }
  for (UINT n = 1; n <= m_nFields; ++n) {
    if (m_fieldInfo[n - 1].nDataKind == dataLongBinary) continue;
    const CFieldValue& value = row.values[n - 1];
    if (value == asRead[n - 1]) continue;
    row.changed.push_back(CConflictField{static_cast<int>(n), m_fieldInfo[n - 1].strName,
                                         value.bNull, FieldText(n, value)});
  }
  return TRUE;
}

// Each column given takes its stored value in the members and, while an edit
// is pending, in its starting point (the edit buffer and the values the write
// expects); a column typed into keeps the typed value in its member, and the
// next write stores it over the value stored now. The row
// is then known by the set's overlay of its own writes as it is stored now, so
// a move away and back shows these values where the cursor would show older.
void CRecordset::TakeStoredColumns(const CStoredRow& row, const std::vector<int>& fields) {
  ASSERT(!row.bGone && row.values.size() == m_nFields);
  if (row.bGone || row.values.size() != m_nFields || fields.empty()) return;
  for (int nField : fields)
    if (nField < 1 || static_cast<UINT>(nField) > m_nFields) return;
  if (m_nEditMode == modeAddNew || m_bEOF || m_bBOF || m_bDeleted) return;
  auto put = [&](const std::vector<int>& columns) {
    for (int nField : columns) {
      const UINT n = static_cast<UINT>(nField);
      if (m_fieldInfo[n - 1].nDataKind == dataLongBinary) continue;
      const CFieldValue& value = row.values[n - 1];
      WriteField(n, value);
      const int nKind = m_fieldInfo[n - 1].nDataKind;
      SQLLEN& length = m_plColumnLength[n - 1];
      if (value.bNull)
        length = SQL_NULL_DATA;
      else if (nKind == dataText || nKind == dataBinary || length == SQL_NULL_DATA)
        length = static_cast<SQLLEN>(value.bytes.size());
    }
  };
  if (m_strRowIdentity.empty()) m_strRowIdentity = RowIdentity();
  if (m_nEditMode == modeEdit) {
    std::vector<int> untyped;
    for (int nField : fields)
      if (ReadField(static_cast<UINT>(nField)) == m_editValues[static_cast<size_t>(nField) - 1])
        untyped.push_back(nField);
    const std::vector<BYTE> typed = StoreFields(CFieldTransfer::longStatusOnly);
    RestoreEditBuffer();
    put(fields);
    KeepAsWritten();
    SaveEditBuffer();
    LoadFields(typed);
    put(untyped);
    for (int nField : fields) {
      const size_t i = static_cast<size_t>(nField) - 1;
      m_editValues[i] = row.values[i];
    }
    return;
  }
  put(fields);
  KeepAsWritten();
}

// The members as they are now become the row's image in the overlay.
void CRecordset::KeepAsWritten() {
  if (m_strRowIdentity.empty()) return;
  if (m_pCurrentWritten == nullptr) {
    m_pCurrentWritten = &m_writtenRows[m_strRowIdentity];
    m_writtenFilter.Add(std::hash<std::string>()(m_strRowIdentity));
  }
  m_pCurrentWritten->bDeleted = FALSE;
  m_pCurrentWritten->record = StoreFields(CFieldTransfer::longFingerprint);
  m_pCurrentWritten->lengths.assign(m_plColumnLength.get(), m_plColumnLength.get() + m_nFields);
}

void CRecordset::PutFieldValues(const std::vector<CFieldValue>& values,
                                const std::vector<int>& fields) {
  if (values.size() != m_nFields) return;
  if (m_fieldInfo.size() != m_nFields) ReadFieldInfo();
  for (int nField : fields)
    if (nField >= 1 && static_cast<UINT>(nField) <= m_nFields &&
        m_fieldInfo[static_cast<size_t>(nField) - 1].nDataKind != dataLongBinary)
      WriteField(static_cast<UINT>(nField), values[static_cast<size_t>(nField) - 1]);
}

// While a row is being added, a field left NULL is NULL whatever its buffer
// still holds from the row before (a date's length indicator is the fetch's).
std::vector<CFieldValue> CRecordset::FieldValues() {
  if (m_fieldInfo.size() != m_nFields) ReadFieldInfo();
  std::vector<CFieldValue> values = ReadFields();
  if (m_nEditMode == modeAddNew)
    for (UINT n = 1; n <= m_nFields; ++n)
      if (StatusIsNull(n, CFieldTransfer::fieldColumn)) values[n - 1] = CFieldValue();
  return values;
}
