// The searched write road and write conflicts. Where the driver's positioned
// write cannot be trusted, an edit or a delete goes by a statement of the
// engine's own that finds the row by its key: an edit writes the changed
// columns only, where each of them still holds the value it was read with,
// so a change another user made to another column survives and one made to
// the same column is never overwritten. No row written tells a conflict; one
// read by key then tells a row changed (which columns, their stored values)
// from a row gone, and the set offers what resolves it.
#include <algorithm>

#include "db/dbinternal.h"

namespace {

// The C type a copied value of a field kind is bound and read in.
SWORD CTypeOf(int nDataKind) {
  switch (nDataKind) {
    case dataText:
      return SQL_C_CHAR;
    case dataInt:
    case dataLong:
      return SQL_C_SLONG;
    case dataByte:
      return SQL_C_UTINYINT;
    case dataBool:
      return SQL_C_BIT;
    case dataSingle:
      return SQL_C_FLOAT;
    case dataDouble:
      return SQL_C_DOUBLE;
    case dataDate:
      return SQL_C_TIMESTAMP;
    default:
      return SQL_C_BINARY;
  }
}

BOOL IsVariable(SWORD nCType) { return nCType == SQL_C_CHAR || nCType == SQL_C_BINARY; }

BOOL IsCharacter(SWORD nSqlType) {
  switch (nSqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL IsApproximate(SWORD nSqlType) {
  return nSqlType == SQL_REAL || nSqlType == SQL_FLOAT || nSqlType == SQL_DOUBLE;
}

// The test that a column still holds the value it was read with, NULL
// included, in the data source's own words; nMarkers gets the markers used.
CString StillHolds(CConnectionProfile::Dialect nDialect, const CString& strName, int nDataKind,
                   SWORD nSqlType, int& nMarkers) {
  nMarkers = 1;
  switch (nDialect) {
    case CConnectionProfile::dialectSqlite:
      // SQLite keeps a date as the text it was given: "10:00:00" and
      // "10:00:00.000" are one time but two texts.
      if (nDataKind == dataDate) return "julianday(" + strName + ") IS julianday(?)";
      // The driver reads a double as SQLite renders it, to 15 digits
      // (0.30000000000000004 reads "0.3"): compared in that rendering.
      if (IsApproximate(nSqlType)) {
        nMarkers = 2;
        return "(" + strName + " IS ? OR CAST(" + strName + " AS TEXT) IS CAST(? AS TEXT))";
      }
      return strName + " IS ?";
    case CConnectionProfile::dialectPostgresql:
      return strName + " IS NOT DISTINCT FROM ?";
    case CConnectionProfile::dialectMariaDb:
      // Text compares without regard to case or trailing blanks unless binary,
      // and a CHAR column holds its text without trailing blanks; a number
      // held in a text member compares as the number it is, a FLOAT as a FLOAT
      // (0.1 as a FLOAT is no double 0.1).
      if (nSqlType == SQL_CHAR || nSqlType == SQL_WCHAR)
        return "BINARY " + strName + " <=> BINARY RTRIM(?)";
      if (nDataKind == dataText && IsCharacter(nSqlType)) return "BINARY " + strName + " <=> ?";
      if (nSqlType == SQL_REAL) return strName + " <=> CAST(? AS FLOAT)";
      return strName + " <=> ?";
    default:
      nMarkers = 2;
      return "(" + strName + " = ? OR " + strName + " IS NULL AND ? IS NULL)";
  }
}

// A statement of its own for one read, freed on every path.
class ReadStatement {
 public:
  explicit ReadStatement(CRecordset& set) {
    RETCODE nRetCode = ::SQLAllocStmt(set.m_pDatabase->m_hdbc, &m_hstmt);
    if (!set.CheckReturn(nRetCode)) {
      m_hstmt = SQL_NULL_HSTMT;
      set.ThrowError(nRetCode);
    }
  }
  ~ReadStatement() { ::SQLFreeStmt(m_hstmt, SQL_DROP); }
  ReadStatement(const ReadStatement&) = delete;
  ReadStatement& operator=(const ReadStatement&) = delete;
  HSTMT Handle() const { return m_hstmt; }

 private:
  HSTMT m_hstmt = SQL_NULL_HSTMT;
};

}  // namespace

// The road of an edit or a delete: by the table's key with the engine's own
// statement on every driver. A positioned write reaches whatever row the
// cursor stands on (psqlODBC's is "WHERE ctid = ...", a slot another row may
// take after a VACUUM), so it serves only a table with no key to find rows by.
void CRecordset::ChooseRowRoad() {
  if (!m_keyFields.empty()) {
    m_nRowRoad = roadSearched;
    return;
  }
  m_nRowRoad = m_bUsePositionedSql ? roadPositionedSql : roadSetPos;
  // Asked only of a set whose key was looked for (an updatable one).
  const BOOL bNoRoad = m_bUpdatable && !m_bUsePositionedSql && PositionedWritesImpossible();
  LPCTSTR pszRoad = m_bUsePositionedSql ? "by positioned statements" : "by SQLSetPos";
  if (bNoRoad) pszRoad = "by none: the driver writes by position only with a primary key";
  if (m_bUpdatable && DatabaseTracing())
    Trace("Warning: table %s has no key the engine could find; rows are written %s.\n",
          WriteTableName().GetString(), pszRoad);
  // Refused before anything is typed, rather than at every store.
  if (bNoRoad) m_bUpdatable = m_bAppendable = FALSE;
}

const CRecordset::FieldInfo& CRecordset::DescribedField(UINT nField) {
  FieldInfo& info = m_fieldInfo[nField - 1];
  if (info.nSqlType != 0) return info;
  SWORD cbName = 0, nSqlType = 0, nScale = 0, nNullable = 0;
  SQLULEN cbPrecision = 0;
  RETCODE nRetCode = CallWaiting([&] {
    return ::SQLDescribeCol(m_hstmt, static_cast<UWORD>(nField), nullptr, 0, &cbName, &nSqlType,
                            &cbPrecision, &nScale, &nNullable);
  });
  if (!CheckReturn(nRetCode)) ThrowError(nRetCode);
  info.nSqlType = nSqlType;
  info.cbPrecision = cbPrecision;
  info.nScale = nScale;
  return info;
}

// Binds a copied value to marker nMarker of hstmt; value and length must
// stay in place until the statement has run.
void CRecordset::BindValue(HSTMT hstmt, UWORD nMarker, UINT nField, CFieldValue& value,
                           SQLLEN& length) {
  const FieldInfo& info = DescribedField(nField);
  const SWORD nCType = CTypeOf(info.nDataKind);
  length = value.bNull ? SQL_NULL_DATA : static_cast<SQLLEN>(value.bytes.size());
  SQLULEN cbPrecision = info.cbPrecision;
  if (IsVariable(nCType) && cbPrecision < value.bytes.size()) cbPrecision = value.bytes.size();
  if (cbPrecision == 0) cbPrecision = 1;
  void* pData = value.bNull ? nullptr : const_cast<char*>(value.bytes.data());
  RETCODE nRetCode =
      ::SQLSetParam(hstmt, nMarker, nCType, m_pDatabase->m_profile.ParameterType(info.nSqlType),
                    cbPrecision, info.nScale, pData, &length);
  if (nRetCode != SQL_SUCCESS) ThrowError(nRetCode, hstmt);
}

// Builds the searched statement of the pending write and binds its markers:
//   UPDATE T SET A=?,B=? WHERE K=? AND <A holds its value read or the one written> AND ...
//   DELETE FROM T WHERE K=? AND <A holds its value read> AND <B holds its value read> ...
// A column another user set to the very value this user writes is no
// conflict: the data source compares the two in its own terms (1.7 and 1.70).
void CRecordset::BuildSearchedSql(CString& strSql) {
  CString strTable = m_strWriteTable;
  strTable.TrimLeft();
  strTable.TrimRight();
  UINT nMarker = 0;
  std::vector<CFieldValue> values;  // the copied value of each marker after the assignments
  std::vector<UINT> fields;         // and its field
  if (m_nEditMode == modeEdit) {
    strSql = "UPDATE " + strTable + " SET ";
    // The assignments bind their markers to the members, always anew.
    const DWORD dwOptions = m_dwOpenOptions;
    m_dwOpenOptions &= ~optReuseWriteStatement;
    try {
      AppendAssignmentList(m_hstmtSearched, strSql, ",");
    } catch (CException*) {
      m_dwOpenOptions = dwOptions;
      throw;
    }
    m_dwOpenOptions = dwOptions;
    strSql = strSql.Left(strSql.GetLength() - 1);
    for (UINT n = 1; n <= m_nFields; ++n)
      if (StatusIsDirty(n, CFieldTransfer::fieldColumn)) ++nMarker;
  } else {
    strSql = "DELETE FROM " + strTable;
  }
  for (size_t i = 0; i < m_keyFields.size(); ++i) {
    strSql += i == 0 ? " WHERE " : " AND ";
    strSql += m_fieldInfo[m_keyFields[i] - 1].strName + "=?";
    values.push_back(m_editValues[m_keyFields[i] - 1]);
    fields.push_back(m_keyFields[i]);
  }
  const CConnectionProfile::Dialect nDialect = m_pDatabase->m_profile.SqlDialect();
  for (UINT n = 1; n <= m_nFields && !m_bWriteByKeyAlone; ++n) {
    if (!IsChecked(n)) continue;
    const FieldInfo& info = DescribedField(n);
    int nMarkers = 0;
    const CString strHolds =
        StillHolds(nDialect, info.strName, info.nDataKind, info.nSqlType, nMarkers);
    values.insert(values.end(), static_cast<size_t>(nMarkers), m_editValues[n - 1]);
    fields.insert(fields.end(), static_cast<size_t>(nMarkers), n);
    if (m_nEditMode != modeEdit) {
      strSql += " AND " + strHolds;
      continue;
    }
    strSql += " AND (" + strHolds + " OR " + strHolds + ")";
    values.insert(values.end(), static_cast<size_t>(nMarkers), ReadField(n));
    fields.insert(fields.end(), static_cast<size_t>(nMarkers), n);
  }
  m_searchedValues = std::move(values);
  m_searchedLengths.assign(fields.size(), 0);
  for (size_t i = 0; i < fields.size(); ++i)
    BindValue(m_hstmtSearched, static_cast<UWORD>(++nMarker), fields[i], m_searchedValues[i],
              m_searchedLengths[i]);
  m_pDatabase->ApplyIdentifierQuotes(strSql.GetBuffer(0));
  strSql.ReleaseBuffer();
}

// Runs the searched statement, prepared again only when its text changed;
// returns the rows it wrote, -1 when the driver cannot tell.
SQLLEN CRecordset::ExecuteSearched() {
  if (m_hstmtSearched == SQL_NULL_HSTMT) {
    RETCODE nRetCode = ::SQLAllocStmt(m_pDatabase->m_hdbc, &m_hstmtSearched);
    if (!CheckReturn(nRetCode)) {
      m_hstmtSearched = SQL_NULL_HSTMT;
      Trace("Error: failure to allocate update statement.\n");
      RaiseDbError(nRetCode, m_pDatabase, SQL_NULL_HSTMT);
    }
  } else {
    ::SQLFreeStmt(m_hstmtSearched, SQL_CLOSE);
    ::SQLFreeStmt(m_hstmtSearched, SQL_RESET_PARAMS);
  }
  CString strSql;
  BuildSearchedSql(strSql);
  if (strSql != m_strSearchedSql) {
    m_strSearchedSql.Empty();
    RETCODE nRetCode = CallWaiting("writing the changes", m_hstmtSearched, [&] {
      return ::SQLPrepare(m_hstmtSearched,
                          reinterpret_cast<UCHAR*>(const_cast<char*>(strSql.GetString())), SQL_NTS);
    });
    if (!CheckReturn(nRetCode)) ThrowError(nRetCode, m_hstmtSearched);
    m_strSearchedSql = strSql;
  }
  RETCODE nRetCode = CallWaiting("writing the changes", m_hstmtSearched,
                                 [&] { return ::SQLExecute(m_hstmtSearched); });
  if (!CheckReturn(nRetCode)) ThrowError(nRetCode, m_hstmtSearched);
  if (nRetCode == SQL_NEED_DATA) SendLongBinaryValues(m_hstmtSearched);
  SQLLEN nRows = -1;
  if (!CheckReturn(::SQLRowCount(m_hstmtSearched, &nRows))) nRows = -1;
  if (nRows != 0) m_bWroteSearched = TRUE;
  return nRows;
}

// The columns a searched write checks: an edit those it changes, a delete
// every one but the key's, since deleting a row another user changed would
// drop their change unseen. A long value is sent at execution and not compared.
BOOL CRecordset::IsChecked(UINT nField) {
  if (m_fieldInfo[nField - 1].nDataKind == dataLongBinary) return FALSE;
  if (m_nEditMode == modeEdit) return StatusIsDirty(nField, CFieldTransfer::fieldColumn);
  return std::find(m_keyFields.begin(), m_keyFields.end(), nField) == m_keyFields.end();
}

void CRecordset::WriteSearched() {
  const SQLLEN nRows = ExecuteSearched();
  if (nRows == 0) {
    ResolveNoRowWritten(FALSE);
  } else if (nRows >= 2) {
    if (DatabaseTracing())
      Trace("Warning: %u rows affected by update operation (expected 1).\n",
            static_cast<unsigned>(nRows));
    ThrowError(DBERR_MULTIPLE_ROWS);
  }
}

// No row was written: the row is read by its key. Gone, or changed in a
// column the write checks, is a conflict. A row that already holds what an
// edit stores is written (a driver may count changed rows, not found ones).
// A row that holds every checked value as read, and still was not written,
// holds one the dialect's comparison cannot match with the value as the
// driver read it: it is written again by its key alone.
void CRecordset::ResolveNoRowWritten(BOOL bRetried) {
  if (m_keyFields.empty()) RaiseConflict(FALSE, {}, {});
  std::vector<CFieldValue> stored;
  if (!ReadStoredRow(m_editValues, stored)) RaiseConflict(TRUE, stored, {});
  std::vector<UINT> changed;
  BOOL bHoldsTyped = m_nEditMode == modeEdit;
  for (UINT n = 1; n <= m_nFields; ++n) {
    if (!IsChecked(n)) continue;
    if (stored[n - 1] != m_editValues[n - 1]) changed.push_back(n);
    if (stored[n - 1] != ReadField(n)) bHoldsTyped = FALSE;
  }
  if (bHoldsTyped) return;
  if (!changed.empty()) RaiseConflict(FALSE, stored, changed);
  if (bRetried) {
    if (DatabaseTracing()) Trace("Warning: the row is there as read, yet nothing was written.\n");
    ThrowError(DBERR_NO_ROWS_AFFECTED);
  }
  if (m_nRowRoad != roadSearched) {
    if (DatabaseTracing()) Trace("Warning: the row changed elsewhere only; writing it again.\n");
    const SQLLEN nRows = ExecuteSearched();
    if (nRows == 0) ResolveNoRowWritten(TRUE);
    if (nRows >= 2) ThrowError(DBERR_MULTIPLE_ROWS);
    return;
  }
  if (DatabaseTracing())
    Trace("Warning: the row holds every value as read; writing it by its key alone.\n");
  m_bWriteByKeyAlone = TRUE;
  SQLLEN nRows = 0;
  try {
    nRows = ExecuteSearched();
  } catch (CException*) {
    m_bWriteByKeyAlone = FALSE;
    throw;
  }
  m_bWriteByKeyAlone = FALSE;
  if (nRows == 0) ResolveNoRowWritten(TRUE);
  if (nRows >= 2) ThrowError(DBERR_MULTIPLE_ROWS);
}

// After an edit written by key: the members take the row as it is stored now,
// read back by key, so the form shows what the data source made of the typed
// values (1.70 for 1.7, 'xy' for 'xy ') and the next write expects those.
// Returns the length indicators the row is shown with.
std::vector<SQLLEN> CRecordset::TakeRowAsStored() {
  std::vector<SQLLEN> lengths(m_plColumnLength.get(), m_plColumnLength.get() + m_nFields);
  std::vector<CFieldValue> stored;
  if (m_nEditMode != modeEdit || !ReadStoredRowAfterWrite(stored)) return lengths;
  for (UINT n = 1; n <= m_nFields; ++n) {
    if (m_fieldInfo[n - 1].nDataKind == dataLongBinary) continue;
    const CFieldValue& value = stored[n - 1];
    WriteField(n, value);
    SQLLEN& length = lengths[n - 1];
    const int nKind = m_fieldInfo[n - 1].nDataKind;
    if (value.bNull)
      length = SQL_NULL_DATA;
    else if (nKind == dataText || nKind == dataBinary || length == SQL_NULL_DATA)
      length = static_cast<SQLLEN>(value.bytes.size());
  }
  std::copy(lengths.begin(), lengths.end(), m_plColumnLength.get());
  return lengths;
}

// The row just written, by the key it has now (the user may have changed
// it); FALSE when it cannot be read, which leaves the typed values shown.
BOOL CRecordset::ReadStoredRowAfterWrite(std::vector<CFieldValue>& stored) {
  try {
    return ReadStoredRow(ReadFields(), stored);
  } catch (CException* e) {
    e->Delete();  // the write has happened: a failed read only leaves the form as typed
    return FALSE;
  }
}

// Reads every column of the row whose key fields hold what row's do; FALSE
// when no row has that key any more.
BOOL CRecordset::ReadStoredRow(const std::vector<CFieldValue>& row,
                               std::vector<CFieldValue>& stored) {
  // A long value is never compared: NULL in its place keeps the driver from
  // fetching the whole value with the row.
  CString strColumns;
  for (UINT n = 1; n <= m_nFields; ++n)
    strColumns += (n == 1 ? "" : ",") + (m_fieldInfo[n - 1].nDataKind == dataLongBinary
                                             ? CString("NULL")
                                             : m_fieldInfo[n - 1].strName);
  std::vector<CFieldValue> key;
  for (UINT nField : m_keyFields) key.push_back(row[nField - 1]);

  ReadStatement read(*this);
  const HSTMT hstmt = read.Handle();
  if (!FetchRowByKey(hstmt, strColumns, key)) return FALSE;
  stored.assign(m_nFields, CFieldValue());
  for (UINT n = 1; n <= m_nFields; ++n) {
    const int nKind = m_fieldInfo[n - 1].nDataKind;
    if (nKind != dataLongBinary) stored[n - 1] = ReadStoredColumn(hstmt, n, nKind);
  }
  return TRUE;
}

// Runs "SELECT strColumns FROM <write table> WHERE <key>=?..." on hstmt with
// key's values (one for each key field) and fetches its row: FALSE where no
// row has that key.
BOOL CRecordset::FetchRowByKey(HSTMT hstmt, const CString& strColumns,
                               std::vector<CFieldValue>& key) {
  CString strTable = m_strWriteTable;
  strTable.TrimLeft();
  strTable.TrimRight();
  CString strSql = "SELECT " + strColumns + " FROM " + strTable;
  for (size_t i = 0; i < m_keyFields.size(); ++i)
    strSql += (i == 0 ? " WHERE " : " AND ") + m_fieldInfo[m_keyFields[i] - 1].strName + "=?";
  m_pDatabase->ApplyIdentifierQuotes(strSql.GetBuffer(0));
  strSql.ReleaseBuffer();

  std::vector<SQLLEN> lengths(key.size());
  for (size_t i = 0; i < key.size(); ++i)
    BindValue(hstmt, static_cast<UWORD>(i + 1), m_keyFields[i], key[i], lengths[i]);
  RETCODE nRetCode = CallWaiting("reading the stored record", hstmt, [&] {
    return ::SQLExecDirect(hstmt, reinterpret_cast<UCHAR*>(const_cast<char*>(strSql.GetString())),
                           SQL_NTS);
  });
  if (!CheckReturn(nRetCode)) ThrowError(nRetCode, hstmt);
  nRetCode = CallWaiting("reading the stored record", hstmt, [&] { return ::SQLFetch(hstmt); });
  if (!CheckReturn(nRetCode)) ThrowError(nRetCode, hstmt);
  return nRetCode != SQL_NO_DATA_FOUND;
}

// Long values a written row's load found other than written (the cursor
// shows them as they were): each is read by the row's key as stored now. A
// failure leaves the value as fetched, the trace says so; the move stands.
void CRecordset::ReadStaleLongValues() {
  std::vector<UINT> fields;
  fields.swap(m_staleLongFields);
  if (fields.empty()) return;
  if (m_keyFields.empty()) {
    if (DatabaseTracing()) Trace("Warning: a long value written here cannot be read again.\n");
    return;
  }
  if (m_fieldInfo.size() != m_nFields) ReadFieldInfo();
  CString strColumns;
  for (size_t i = 0; i < fields.size(); ++i)
    strColumns += (i == 0 ? "" : ",") + m_fieldInfo[fields[i] - 1].strName;
  std::vector<CFieldValue> key;
  for (UINT nField : m_keyFields) key.push_back(ReadField(nField));
  try {
    ReadStatement read(*this);
    const HSTMT hstmt = read.Handle();
    if (!FetchRowByKey(hstmt, strColumns, key)) return;  // gone: the next write finds it so
    for (size_t i = 0; i < fields.size(); ++i) {
      const UINT n = fields[i];
      auto& value = *static_cast<CLongBinary*>(m_fieldInfo[n - 1].pValue);
      if (ReadLongValue(*this, hstmt, static_cast<UWORD>(i + 1), value, m_plColumnLength[n - 1]))
        AddFieldStatus(n, FIELD_FLAG_NULL, CFieldTransfer::fieldColumn);
      else
        RemoveFieldStatus(n, FIELD_FLAG_NULL, CFieldTransfer::fieldColumn);
    }
  } catch (CDBException* e) {
    e->Delete();
    if (DatabaseTracing()) Trace("Warning: a long value written here could not be read again.\n");
  }
}

// One column of the row read by key, in the form its copies take.
CFieldValue CRecordset::ReadStoredColumn(HSTMT hstmt, UINT nColumn, int nDataKind) {
  const SWORD nCType = CTypeOf(nDataKind);
  CFieldValue value;
  char buffer[1024];
  for (;;) {
    SQLLEN cbValue = 0;
    RETCODE nRetCode = CallWaiting("reading the stored record", hstmt, [&] {
      return ::SQLGetData(hstmt, static_cast<UWORD>(nColumn), nCType, buffer, sizeof buffer,
                          &cbValue);
    });
    if (nRetCode == SQL_NO_DATA_FOUND) break;
    if (!CheckReturn(nRetCode)) ThrowError(nRetCode, hstmt);
    if (cbValue == SQL_NULL_DATA) return value;
    value.bNull = FALSE;
    if (!IsVariable(nCType)) {
      value.bytes.assign(
          buffer,
          static_cast<size_t>(cbValue > 0 && cbValue <= SQLLEN{sizeof buffer} ? cbValue : 0));
      break;
    }
    // A piece that filled the buffer may have more after it.
    const size_t nRoom = nCType == SQL_C_CHAR ? sizeof buffer - 1 : sizeof buffer;
    const BOOL bCut = nRetCode == SQL_SUCCESS_WITH_INFO &&
                      (cbValue == SQL_NO_TOTAL || static_cast<size_t>(cbValue) > nRoom);
    value.bytes.append(buffer, bCut ? nRoom : static_cast<size_t>(cbValue));
    if (!bCut) break;
  }
  if (nDataKind == dataText && m_pDatabase->m_bTrimTrailingBlanks) {
    size_t nLength = value.bytes.size();
    while (nLength > 0 && value.bytes[nLength - 1] == ' ') --nLength;
    value.bytes.resize(nLength);
  }
  return value;
}

void CRecordset::RaiseConflict(BOOL bGone, const std::vector<CFieldValue>& stored,
                               const std::vector<UINT>& fields) {
  m_bWriteConflict = TRUE;
  m_bConflictRowGone = bGone;
  m_conflictStored = stored;
  m_conflictFields.clear();
  for (UINT nField : fields) {
    const CFieldValue& value = stored[nField - 1];
    m_conflictFields.push_back(CConflictField{static_cast<int>(nField),
                                              m_fieldInfo[nField - 1].strName, value.bNull,
                                              FieldText(nField, value)});
  }
  if (DatabaseTracing())
    Trace(bGone ? "Warning: the row was deleted by another user; nothing written.\n"
                : "Warning: the row was changed by another user; nothing written.\n");
  ThrowError(DBERR_WRITE_CONFLICT);
}

void CRecordset::ClearConflict() {
  m_bWriteConflict = FALSE;
  m_bConflictRowGone = FALSE;
  m_conflictFields.clear();
  m_conflictStored.clear();
}

// The other user's values of the conflicting columns become what the write
// expects to find, so the next Update writes this user's values over them.
// Before a delete, the whole stored row becomes the row to delete.
void CRecordset::KeepMyValues() {
  if (!m_bWriteConflict || m_bConflictRowGone) return;
  if (m_nEditMode == modeNone) {
    for (UINT n = 1; n <= m_nFields; ++n)
      if (m_fieldInfo[n - 1].nDataKind != dataLongBinary) WriteField(n, m_conflictStored[n - 1]);
  }
  for (const CConflictField& field : m_conflictFields)
    m_editValues[field.nField - 1] = m_conflictStored[field.nField - 1];
  ClearConflict();
}

// The stored values of the conflicting columns go into the members and into
// the edit buffer, as if the row had been read with them; every other typed
// change stays in the members, pending.
void CRecordset::TakeStoredValues() {
  if (!m_bWriteConflict || m_bConflictRowGone || m_nEditMode != modeEdit) return;
  const std::vector<BYTE> typed = StoreFields(CFieldTransfer::longStatusOnly);
  RestoreEditBuffer();
  for (const CConflictField& field : m_conflictFields)
    WriteField(static_cast<UINT>(field.nField), m_conflictStored[field.nField - 1]);
  SaveEditBuffer();
  LoadFields(typed);
  for (const CConflictField& field : m_conflictFields) {
    const UINT nField = static_cast<UINT>(field.nField);
    WriteField(nField, m_conflictStored[nField - 1]);
    m_editValues[nField - 1] = m_conflictStored[nField - 1];
  }
  // Which columns differ from the new starting point is found again at Update.
  for (UINT n = 1; n <= m_nFields; ++n)
    RemoveFieldStatus(n, FIELD_FLAG_DIRTY, CFieldTransfer::fieldColumn);
  ClearConflict();
}
