// A row's identity and values, and the set's own writes shown where the
// cursor does not show them. SQLite3's and MariaDB's static cursors return
// an updated row with its old values and a deleted row as a live one, and no
// cursor shows a write made by the engine's own statement. Each written row
// is known by its identity as the driver returns it (the table's key, found
// once at Open; the row's whole image where the table has none) and shown as
// written. The memory is a hash map: a fetch costs the same however many rows
// were written, and only sets that have written anything pay for it.
#include <cstdio>
#include <cstring>

#include "db/dbinternal.h"

namespace {

std::vector<BYTE> FileBytes(CMemFile& file) {
  std::vector<BYTE> bytes(file.GetLength());
  file.SeekToBegin();
  if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

template <class T>
std::string BytesOf(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
T ValueOf(const CFieldValue& value) {
  T result{};
  if (value.bytes.size() == sizeof result) std::memcpy(&result, value.bytes.data(), sizeof result);
  return result;
}

// The member of a date column is a time value or an ODBC timestamp.
BOOL HoldsTimestamp(const CRecordset::FieldInfo& info) {
  return info.dwSize == sizeof(TIMESTAMP_STRUCT);
}

// The 4-byte integer the engine binds an int or LONG member as.
using Int32 = SQLINTEGER;

}  // namespace

// --- the key ---

namespace {

// A name as the catalog spells it: without the quotes the set's SQL may put
// around it ([x], "x", `x`), and whether it was quoted.
CString Unquoted(const CString& strName, BOOL* pbQuoted = nullptr) {
  CString name = strName;
  name.TrimLeft();
  name.TrimRight();
  const int n = name.GetLength();
  const BOOL bQuoted =
      n >= 2 && ((name[0] == '[' && name[n - 1] == ']') || (name[0] == '"' && name[n - 1] == '"') ||
                 (name[0] == '`' && name[n - 1] == '`'));
  if (pbQuoted != nullptr) *pbQuoted = bQuoted;
  return bQuoted ? name.Mid(1, n - 2) : name;
}

}  // namespace

// The key of the table the set writes: its primary key, else a unique index
// that holds for every row (not partial, every column NOT NULL), as long as
// every column of it is a bound column. Found once, so that each write and
// each fetched row can be known by it.
void CRecordset::FindRowIdentity() {
  m_keyFields.clear();
  ReadFieldInfo();
  BOOL bQuoted = FALSE;
  const CString strTable = Unquoted(m_strWriteTable, &bQuoted);
  // Found once per connection for a table and the set's columns: the catalog
  // questions read the data source, which another program may hold locked,
  // and a set opened again for each artist would ask them every time.
  std::string strKnown = strTable.GetString();
  for (const FieldInfo& info : m_fieldInfo) strKnown += std::string("\n") + info.strName.GetString();
  const auto known = m_pDatabase->m_knownKeys.find(strKnown);
  if (known != m_pDatabase->m_knownKeys.end()) {
    m_keyFields = known->second;
    return;
  }
  FindKeyOf(strTable, bQuoted);
  m_pDatabase->m_knownKeys[strKnown] = m_keyFields;
}

void CRecordset::FindKeyOf(const CString& strTable, BOOL bQuoted) {
  // A quoted name is meant as it stands; a plain one may have been folded
  // by the server (PostgreSQL keeps it in lower case).
  CString strLower = strTable;
  strLower.MakeLower();
  for (BOOL bPrimary : {TRUE, FALSE}) {
    if (FindKeyBy(bPrimary, strTable)) return;
    if (!bQuoted && strLower != strTable && FindKeyBy(bPrimary, strLower)) return;
  }
  if (DatabaseTracing())
    Trace("Warning: no key found for table %s; rows are known by their values.\n",
          strTable.GetString());
}

namespace {

// A catalog question on a statement of its own, freed on every path.
class CatalogStatement {
 public:
  explicit CatalogStatement(CRecordset& set) : m_set(set) {
    if (!set.CheckReturn(::SQLAllocStmt(set.m_pDatabase->m_hdbc, &m_hstmt)))
      m_hstmt = SQL_NULL_HSTMT;
  }
  ~CatalogStatement() {
    if (m_hstmt != SQL_NULL_HSTMT) ::SQLFreeStmt(m_hstmt, SQL_DROP);
  }
  CatalogStatement(const CatalogStatement&) = delete;
  CatalogStatement& operator=(const CatalogStatement&) = delete;
  HSTMT Handle() const { return m_hstmt; }

  // Column nColumn of the current row as text; FALSE when it is NULL or unreadable.
  BOOL Text(UWORD nColumn, CString& text) {
    char sz[256] = {};
    SQLLEN cb = 0;
    if (!m_set.CheckReturn(::SQLGetData(m_hstmt, nColumn, SQL_C_CHAR, sz, sizeof sz, &cb)) ||
        cb == SQL_NULL_DATA)
      return FALSE;
    text = sz;
    return TRUE;
  }

  // Runs a catalog call and reads each row it answers; FALSE when the call
  // or a fetch fails. onRow answers FALSE to stop reading.
  template <class Call, class OnRow>
  BOOL ForEachRow(Call&& call, OnRow&& onRow) {
    if (m_hstmt == SQL_NULL_HSTMT) return FALSE;
    LPCTSTR what = "reading the table's key";
    RETCODE nRetCode = m_set.m_pDatabase->CallWaiting(&m_set, m_hstmt, what, call);
    if (!m_set.CheckReturn(nRetCode)) return FALSE;
    auto fetch = [&] { return ::SQLFetch(m_hstmt); };
    while ((nRetCode = m_set.m_pDatabase->CallWaiting(&m_set, m_hstmt, what, fetch)) !=
           SQL_NO_DATA_FOUND) {
      if (!m_set.CheckReturn(nRetCode)) return FALSE;
      if (!onRow()) break;
    }
    return TRUE;
  }

 private:
  CRecordset& m_set;
  HSTMT m_hstmt = SQL_NULL_HSTMT;
};

// One unique index as the catalog lists it.
struct UniqueIndex {
  CString strName;
  std::vector<CString> columns;
  BOOL bFiltered = FALSE;  // the catalog gives a filter condition
};

}  // namespace

// The bound column a catalog's column name is, 0 when none: a quoted field
// name matches as spelt first, and any name then without regard to case, as
// the dialects fold plain names.
UINT CRecordset::FieldOfColumn(const CString& strColumn) const {
  for (BOOL bExact : {TRUE, FALSE}) {
    for (UINT n = 1; n <= m_nFields; ++n) {
      BOOL bQuoted = FALSE;
      const CString strName = Unquoted(m_fieldInfo[n - 1].strName, &bQuoted);
      if (bExact ? bQuoted && strName == strColumn : strName.CompareNoCase(strColumn) == 0)
        return n;
    }
  }
  return 0;
}

// The columns of the primary key (SQLPrimaryKeys) or of the first unique
// index that holds for every row (SQLStatistics), mapped to bound columns.
BOOL CRecordset::FindKeyBy(BOOL bPrimaryKey, const CString& strTable) {
  std::vector<UniqueIndex> indexes;
  auto* pszTable = reinterpret_cast<UCHAR*>(const_cast<char*>(strTable.GetString()));
  CatalogStatement catalog(*this);
  const HSTMT hstmt = catalog.Handle();
  const BOOL bRead = catalog.ForEachRow(
      [&] {
        return bPrimaryKey ? ::SQLPrimaryKeys(hstmt, nullptr, 0, nullptr, 0, pszTable, SQL_NTS)
                           : ::SQLStatistics(hstmt, nullptr, 0, nullptr, 0, pszTable, SQL_NTS,
                                             SQL_INDEX_UNIQUE, SQL_QUICK);
      },
      [&] {
        // Primary keys: the column name is column 4. Statistics: index name
        // 6, type 7 (0 for the table's own row), column name 9, filter 13.
        CString strColumn, strName, strType, strFilter;
        if (!bPrimaryKey && (!catalog.Text(7, strType) || strType == "0")) return TRUE;
        catalog.Text(6, strName);  // the index's name, or the primary key's
        if (indexes.empty() || indexes.back().strName != strName)
          indexes.push_back(UniqueIndex{strName, {}, FALSE});
        if (!catalog.Text(bPrimaryKey ? 4 : 9, strColumn)) indexes.back().bFiltered = TRUE;
        if (!bPrimaryKey && catalog.Text(13, strFilter) && !strFilter.IsEmpty())
          indexes.back().bFiltered = TRUE;
        indexes.back().columns.push_back(strColumn);
        return TRUE;
      });
  if (!bRead) return FALSE;
  for (const UniqueIndex& index : indexes) {
    std::vector<UINT> fields;
    for (const CString& strColumn : index.columns) {
      const UINT nField = FieldOfColumn(strColumn);
      if (nField == 0 || m_fieldInfo[nField - 1].nDataKind == dataLongBinary) break;
      fields.push_back(nField);
    }
    if (fields.size() != index.columns.size() || index.bFiltered) continue;
    if ((!bPrimaryKey || !IsTruePrimaryKey(strTable)) &&
        !HoldsForEveryRow(strTable, index.strName, index.columns))
      continue;
    m_keyFields = fields;
    return TRUE;
  }
  return FALSE;
}

// A primary key the catalog answers is the table's own, unless the dialect
// says it answers a unique index where the table has none.
BOOL CRecordset::IsTruePrimaryKey(const CString& strTable) {
  LPCTSTR pszQuery = m_pDatabase->m_profile.TruePrimaryKeyQuery();
  return pszQuery == nullptr || CatalogQueryHasRows(pszQuery, {strTable}, FALSE);
}

// A catalog that cannot be asked leaves the driver's road open.
BOOL CRecordset::PositionedWritesImpossible() {
  if (!m_pDatabase->m_profile.SetPosNeedsPrimaryKey()) return FALSE;
  LPCTSTR pszQuery = m_pDatabase->m_profile.TruePrimaryKeyQuery();
  return pszQuery != nullptr && !CatalogQueryHasRows(pszQuery, {Unquoted(m_strWriteTable)}, TRUE);
}

// A unique index is a row's identity only when it covers every row: not a
// partial index (UNIQUE ... WHERE), and no column of it may be NULL, since
// rows with NULL there are neither unique nor found by "column = ?".
BOOL CRecordset::HoldsForEveryRow(const CString& strTable, const CString& strIndex,
                                  const std::vector<CString>& columns) {
  auto* pszTable = reinterpret_cast<UCHAR*>(const_cast<char*>(strTable.GetString()));
  CatalogStatement catalog(*this);
  const HSTMT hstmt = catalog.Handle();
  BOOL bNotNull = TRUE;
  const BOOL bRead = catalog.ForEachRow(
      [&] { return ::SQLColumns(hstmt, nullptr, 0, nullptr, 0, pszTable, SQL_NTS, nullptr, 0); },
      [&] {
        // Column name 4, NULLABLE 11.
        CString strColumn, strNullable;
        if (!catalog.Text(4, strColumn) || !catalog.Text(11, strNullable)) return TRUE;
        for (const CString& strKey : columns)
          if (strKey.CompareNoCase(strColumn) == 0 && strNullable != "0") bNotNull = FALSE;
        return TRUE;
      });
  if (!bRead || !bNotNull) return FALSE;
  return !IsPartialIndex(strTable, strIndex);
}

// The catalog functions do not say whether an index is partial on the tested
// drivers (no FILTER_CONDITION): the dialect's own catalog does.
BOOL CRecordset::IsPartialIndex(const CString& strTable, const CString& strIndex) {
  LPCTSTR pszQuery = m_pDatabase->m_profile.PartialIndexQuery();
  return pszQuery != nullptr && CatalogQueryHasRows(pszQuery, {strTable, strIndex}, TRUE);
}

// Whether a query of the dialect's catalog, its markers bound to the texts,
// answers any row; bOnFailure when it cannot be asked.
BOOL CRecordset::CatalogQueryHasRows(LPCTSTR pszQuery, std::vector<CString> args, BOOL bOnFailure) {
  CatalogStatement catalog(*this);
  const HSTMT hstmt = catalog.Handle();
  if (hstmt == SQL_NULL_HSTMT) return bOnFailure;
  std::vector<SQLLEN> lengths(args.size(), SQL_NTS);
  for (size_t i = 0; i < args.size(); ++i)
    if (!CheckReturn(::SQLSetParam(hstmt, static_cast<UWORD>(i + 1), SQL_C_CHAR, SQL_VARCHAR, 255,
                                   0, args[i].GetBuffer(0), &lengths[i])))
      return bOnFailure;
  BOOL bRows = FALSE;
  const BOOL bRead = catalog.ForEachRow(
      [&] {
        return ::SQLExecDirect(hstmt, reinterpret_cast<UCHAR*>(const_cast<char*>(pszQuery)),
                               SQL_NTS);
      },
      [&] {
        bRows = TRUE;
        return FALSE;
      });
  return bRead ? bRows : bOnFailure;
}

void CRecordset::ReadFieldInfo() {
  m_fieldInfo.assign(m_nFields, FieldInfo());
  for (UINT n = 1; n <= m_nFields; ++n) {
    FieldDescription description;
    if (!DescribeField(static_cast<int>(n - 1), &description)) continue;
    FieldInfo& info = m_fieldInfo[n - 1];
    info.strName = description.strName;
    info.nDataKind = description.nDataKind;
    info.pValue = description.pValue;
    info.dwSize = description.dwSize;
  }
}

// --- field values ---

CFieldValue CRecordset::ReadField(UINT nField) {
  const FieldInfo& info = m_fieldInfo[nField - 1];
  CFieldValue value;
  value.bNull = StatusIsNull(nField, CFieldTransfer::fieldColumn);
  if (info.nDataKind == dataDate && !HoldsTimestamp(info) && m_ppColumnTimestamp &&
      nField <= m_nColumnTimestamps && m_ppColumnTimestamp[nField - 1]) {
    // The fetched buffer holds the value to the fraction, and also a date a
    // time value cannot hold (read as NULL, yet stored).
    value.bNull = m_plColumnLength[nField - 1] == SQL_NULL_DATA;
    if (!value.bNull) value.bytes = BytesOf(*m_ppColumnTimestamp[nField - 1]);
    return value;
  }
  if (value.bNull) return value;
  const void* pv = info.pValue;
  switch (info.nDataKind) {
    case dataText: {
      const CString& text = *static_cast<const CString*>(pv);
      value.bytes.assign(text.GetString(), static_cast<size_t>(text.GetLength()));
      break;
    }
    case dataInt:
      value.bytes = BytesOf(static_cast<Int32>(*static_cast<const int*>(pv)));
      break;
    case dataLong:
      value.bytes = BytesOf(static_cast<Int32>(*static_cast<const LONG*>(pv)));
      break;
    case dataByte:
      value.bytes = BytesOf(*static_cast<const BYTE*>(pv));
      break;
    case dataBool:
      value.bytes = BytesOf(static_cast<unsigned char>(*static_cast<const BOOL*>(pv) != 0));
      break;
    case dataSingle:
      value.bytes = BytesOf(*static_cast<const float*>(pv));
      break;
    case dataDouble:
      value.bytes = BytesOf(*static_cast<const double*>(pv));
      break;
    case dataDate:
      value.bytes = HoldsTimestamp(info) ? BytesOf(*static_cast<const TIMESTAMP_STRUCT*>(pv))
                                         : BytesOf(TimestampOf(*static_cast<const CTime*>(pv)));
      break;
    case dataBinary: {
      const CByteArray& bytes = *static_cast<const CByteArray*>(pv);
      value.bytes.assign(reinterpret_cast<const char*>(bytes.GetData()),
                         static_cast<size_t>(bytes.GetSize()));
      break;
    }
    default:
      break;  // a long binary value is not copied: it is never a key nor checked
  }
  return value;
}

// Puts a stored value into a member, with its NULL flag.
void CRecordset::WriteField(UINT nField, const CFieldValue& value) {
  const FieldInfo& info = m_fieldInfo[nField - 1];
  void* pv = info.pValue;
  if (value.bNull) {
    MarkFieldNull(pv, TRUE);
    return;
  }
  switch (info.nDataKind) {
    case dataText:
      *static_cast<CString*>(pv) =
          CString(value.bytes.data(), static_cast<int>(value.bytes.size()));
      break;
    case dataInt:
      *static_cast<int*>(pv) = ValueOf<Int32>(value);
      break;
    case dataLong:
      *static_cast<LONG*>(pv) = ValueOf<Int32>(value);
      break;
    case dataByte:
      *static_cast<BYTE*>(pv) = ValueOf<BYTE>(value);
      break;
    case dataBool:
      *static_cast<BOOL*>(pv) = ValueOf<unsigned char>(value) != 0;
      break;
    case dataSingle:
      *static_cast<float*>(pv) = ValueOf<float>(value);
      break;
    case dataDouble:
      *static_cast<double*>(pv) = ValueOf<double>(value);
      break;
    case dataDate: {
      const auto ts = ValueOf<TIMESTAMP_STRUCT>(value);
      if (HoldsTimestamp(info))
        *static_cast<TIMESTAMP_STRUCT*>(pv) = ts;
      else
        *static_cast<CTime*>(pv) = CTime(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second);
      if (m_ppColumnTimestamp && nField <= m_nColumnTimestamps && m_ppColumnTimestamp[nField - 1])
        *m_ppColumnTimestamp[nField - 1] = ts;
      break;
    }
    case dataBinary: {
      CByteArray& bytes = *static_cast<CByteArray*>(pv);
      bytes.SetSize(static_cast<int>(value.bytes.size()));
      if (!value.bytes.empty())
        std::memcpy(bytes.GetData(), value.bytes.data(), value.bytes.size());
      break;
    }
    default:
      return;
  }
  MarkFieldNull(pv, FALSE);
}

// A value as the user reads it.
CString CRecordset::FieldText(UINT nField, const CFieldValue& value) const {
  if (value.bNull) return CString();
  CString text;
  switch (m_fieldInfo[nField - 1].nDataKind) {
    case dataText:
      return CString(value.bytes.data(), static_cast<int>(value.bytes.size()));
    case dataInt:
    case dataLong:
      text.Format("%ld", static_cast<long>(ValueOf<Int32>(value)));
      return text;
    case dataByte:
      text.Format("%u", static_cast<unsigned>(ValueOf<BYTE>(value)));
      return text;
    case dataBool:
      return ValueOf<unsigned char>(value) != 0 ? "1" : "0";
    case dataSingle:
      text.Format("%g", static_cast<double>(ValueOf<float>(value)));
      return text;
    case dataDouble:
      text.Format("%g", ValueOf<double>(value));
      return text;
    case dataDate: {
      const auto ts = ValueOf<TIMESTAMP_STRUCT>(value);
      text.Format("%04d-%02u-%02u %02u:%02u:%02u", ts.year, ts.month, ts.day, ts.hour, ts.minute,
                  ts.second);
      if (ts.fraction != 0) {
        // The fraction to the digit it has: ".5", ".000123".
        char fraction[16];
        std::snprintf(fraction, sizeof fraction, ".%09u", static_cast<unsigned>(ts.fraction));
        for (char* end = fraction + std::strlen(fraction) - 1; *end == '0'; --end) *end = '\0';
        text += fraction;
      }
      return text;
    }
    default:
      for (char ch : value.bytes) {
        CString hex;
        hex.Format("%02X", static_cast<unsigned>(static_cast<unsigned char>(ch)));
        text += hex;
      }
      return text;
  }
}

std::vector<CFieldValue> CRecordset::ReadFields() {
  std::vector<CFieldValue> values;
  values.reserve(m_nFields);
  for (UINT n = 1; n <= m_nFields; ++n) values.push_back(ReadField(n));
  return values;
}

// The current row's identity from the members as the driver filled them.
std::string CRecordset::RowIdentity() {
  if (m_keyFields.empty()) {
    const std::vector<BYTE> image = RowImage();
    return std::string(image.begin(), image.end());
  }
  std::string identity;
  for (UINT nField : m_keyFields) {
    const CFieldValue value = ReadField(nField);
    identity += value.bNull ? 'N' : 'V';
    identity += std::to_string(value.bytes.size());
    identity += ':';
    identity += value.bytes;
  }
  return identity;
}

// --- the overlay of the set's own writes ---

// The fields of the current record in the edit buffer's form.
std::vector<BYTE> CRecordset::StoreFields(int nLongValues) {
  CMemFile file(1024);
  {
    CArchive archive(&file, CArchive::store, 512);
    CFieldTransfer fx(CFieldTransfer::xferStore, this);
    fx.m_pEditArchive = &archive;
    fx.m_nLongValues = nLongValues;
    TransferFields(&fx);
    archive.Close();
  }
  return FileBytes(file);
}

// Brings the fields back from StoreFields' form, with their status bits.
void CRecordset::LoadFields(const std::vector<BYTE>& record) {
  CMemFile file(1024);
  file.Write(record.data(), static_cast<UINT>(record.size()));
  file.SeekToBegin();
  CArchive archive(&file, CArchive::load, 512);
  ClearColumnStatus();  // the load adds the saved bits
  CFieldTransfer fx(CFieldTransfer::xferLoad, this);
  fx.m_pEditArchive = &archive;
  TransferFields(&fx);
}

std::vector<BYTE> CRecordset::RowImage() {
  std::vector<BYTE> image = StoreFields(CFieldTransfer::longFingerprint);
  const BYTE* pLengths = reinterpret_cast<const BYTE*>(m_plColumnLength.get());
  image.insert(image.end(), pLengths, pLengths + m_nFields * sizeof(SQLLEN));
  return image;
}

void CRecordset::MatchWrittenRow() {
  m_strRowIdentity = RowIdentity();
  m_pCurrentWritten = nullptr;
  if (!m_writtenFilter.MayHold(std::hash<std::string>()(m_strRowIdentity))) return;
  auto found = m_writtenRows.find(m_strRowIdentity);
  if (found != m_writtenRows.end()) m_pCurrentWritten = &found->second;
  if (m_pCurrentWritten != nullptr && m_pCurrentWritten->bDeleted) m_wRowStatus = SQL_ROW_DELETED;
}

// A written row's long values are known by their fingerprints: one the
// cursor shows otherwise is read again by the row's key.
void CRecordset::ShowWrittenRow() {
  if (m_pCurrentWritten == nullptr || m_pCurrentWritten->bDeleted) return;
  m_staleLongFields.clear();
  LoadFields(m_pCurrentWritten->record);
  std::copy(m_pCurrentWritten->lengths.begin(), m_pCurrentWritten->lengths.end(),
            m_plColumnLength.get());
  for (UINT n = 1; n <= m_nFields; ++n)
    RemoveFieldStatus(n, FIELD_FLAG_DIRTY, CFieldTransfer::fieldColumn);
  ReadStaleLongValues();
}

// Whether the cursor itself shows the write SQLSetPos just made.
BOOL CRecordset::SetPosNeedsNoMemory() const {
  const CConnectionProfile& profile = m_pDatabase->m_profile;
  return m_nEditMode == modeNone ? profile.CursorShowsOwnDeletes()
                                 : profile.CursorShowsOwnUpdates();
}

// After a write of the current row: it is now known as written (or deleted).
// An addition is not the current row, which AbandonEdit brings back.
void CRecordset::RememberWrite(const std::vector<SQLLEN>& lengths) {
  if (m_nEditMode == modeAddNew) return;
  if (!m_bWroteSearched && SetPosNeedsNoMemory()) return;
  if (m_pCurrentWritten == nullptr) {
    if (m_strRowIdentity.empty()) return;  // never known: nothing to show it by
    m_pCurrentWritten = &m_writtenRows[m_strRowIdentity];
    m_writtenFilter.Add(std::hash<std::string>()(m_strRowIdentity));
  }
  if (m_nEditMode == modeNone) {
    m_pCurrentWritten->bDeleted = TRUE;
    return;
  }
  m_pCurrentWritten->record = StoreFields(CFieldTransfer::longFingerprint);
  m_pCurrentWritten->lengths = lengths;
}

void CRecordset::ForgetWrites() {
  m_writtenRows.clear();
  m_writtenFilter.Clear();
  m_pCurrentWritten = nullptr;
  m_strRowIdentity.clear();
}
