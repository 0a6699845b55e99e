// The field exchange: the context that one run over a record set's fields
// carries, the behaviour every typed transfer shares, the record-set
// operations that start each run, and the per-field status and length storage.
#include <algorithm>
#include <cstring>
#include <new>

#include "db/dbinternal.h"

// --- CFieldTransfer ---

CFieldTransfer::CFieldTransfer(UINT nXferOp, CRecordset* pRecordset, void* pvTarget)
    : m_nXferOp(nXferOp),
      m_pRecordset(pRecordset),
      m_nFieldKind(fieldUnset),
      m_pDescription(nullptr),
      m_bFound(FALSE),
      m_pstrSql(nullptr),
      m_bFlag(FALSE),
      m_pvTarget(pvTarget),
      m_pEditArchive(nullptr),
      m_nLongValues(longStatusOnly),
      m_pszSeparator(nullptr),
      m_nColumn(0),
      m_nParam(0),
      m_nMarker(0),
      m_hstmtBind(SQL_NULL_HSTMT),
      m_pDump(nullptr) {
  ASSERT(nXferOp <= xferDump);
  ASSERT_VALID(pRecordset);
  ASSERT(pRecordset->m_hstmt != SQL_NULL_HSTMT);
}

void CFieldTransfer::SetFieldKind(int nFieldKind) {
  ASSERT(nFieldKind == fieldColumn || nFieldKind == fieldParam);
  m_nFieldKind = nFieldKind;
}

BOOL CFieldTransfer::IsFieldOfKind(UINT* pnField) {
  ASSERT(pnField != nullptr);
  // The counter moves for every field, so a field has one number in every run.
  if (m_nFieldKind == fieldColumn) {
    *pnField = ++m_nColumn;
    ASSERT(m_nColumn <= m_pRecordset->m_nFields);
  } else {
    ASSERT(m_nFieldKind == fieldParam);
    *pnField = ++m_nParam;
    ASSERT(m_nParam <= m_pRecordset->m_nParams);
  }
  switch (m_nXferOp) {
    case xferBindParam:
    case xferRefreshParam:
      return m_nFieldKind == fieldParam;
    case xferMarkNull:
    case xferTestNull:
    case xferTestNullable:
      return TRUE;
    default:
      return m_nFieldKind == fieldColumn;
  }
}

namespace {

// The parts of the default exchange that each handle one operation.
class DefaultExchange {
 public:
  DefaultExchange(CFieldTransfer& fx, LPCTSTR szName, void* pvValue, SQLLEN* plLength, int nCType,
                  UDWORD cbValue, UDWORD nPrecision)
      : m_fx(fx),
        m_rs(*fx.m_pRecordset),
        m_szName(szName),
        m_pvValue(pvValue),
        m_plLength(plLength),
        m_nCType(static_cast<SWORD>(nCType)),
        m_cbValue(cbValue),
        m_nPrecision(nPrecision),
        m_nField(fx.m_nFieldKind == CFieldTransfer::fieldColumn ? fx.m_nColumn : fx.m_nParam) {}

  void Run();

 private:
  BOOL IsDirty() const { return m_rs.StatusIsDirty(m_nField, m_fx.m_nFieldKind); }
  BOOL IsNull() const { return m_rs.StatusIsNull(m_nField, m_fx.m_nFieldKind); }
  BOOL Matches() const {
    return m_fx.m_pvTarget == m_pvValue ||
           (m_fx.m_pvTarget == nullptr && m_fx.m_nFieldKind == CFieldTransfer::fieldColumn);
  }
  SQLLEN ValueOrNull() const { return IsNull() ? SQL_NULL_DATA : static_cast<SQLLEN>(m_cbValue); }

  void BindParam();
  void BindColumn();
  void CompareWithSaved();
  void AppendName(BOOL bAssignment);
  void BindMarker();
  void MarkDirty();
  void TestNullable();
  void Store();
  void Load();
  void CheckSavedAddress();

  CFieldTransfer& m_fx;
  CRecordset& m_rs;
  LPCTSTR m_szName;
  void* m_pvValue;
  SQLLEN* m_plLength;
  SWORD m_nCType;
  UDWORD m_cbValue;
  UDWORD m_nPrecision;
  UINT m_nField;
};

void DefaultExchange::Run() {
  switch (m_fx.m_nXferOp) {
    case CFieldTransfer::xferBindParam:
      return BindParam();
    case CFieldTransfer::xferRefreshParam:
      return;
    case CFieldTransfer::xferBindColumn:
      return BindColumn();
    case CFieldTransfer::xferPrepareUpdate:
      *m_plLength = IsDirty() ? ValueOrNull() : SQL_IGNORE;
      return;
    case CFieldTransfer::xferRestoreAfterUpdate:
      if (!IsDirty()) *m_plLength = static_cast<SQLLEN>(m_cbValue);
      return;
    case CFieldTransfer::xferMarkForEdit:
      return CompareWithSaved();
    case CFieldTransfer::xferColumnNames:
      return AppendName(FALSE);
    case CFieldTransfer::xferNameMarkers:
      AppendName(TRUE);
      return BindMarker();
    case CFieldTransfer::xferMarkers:
      return BindMarker();
    case CFieldTransfer::xferMarkDirty:
      return MarkDirty();
    case CFieldTransfer::xferTestDirty:
      if (!Matches()) return;
      if (IsDirty()) m_fx.m_bFlag = TRUE;
      m_fx.m_bFound = TRUE;
      return;
    case CFieldTransfer::xferTestNull:
      if (!Matches()) return;
      if (IsNull()) m_fx.m_bFlag = TRUE;
      m_fx.m_bFound = TRUE;
      return;
    case CFieldTransfer::xferTestNullable:
      return TestNullable();
    case CFieldTransfer::xferStore:
      return Store();
    case CFieldTransfer::xferLoad:
      return Load();
    default:
      // Fix-up, new values, mark NULL, describe and dump belong to the typed transfers.
      ASSERT(FALSE);
  }
}

void DefaultExchange::BindParam() {
  *m_plLength = ValueOrNull();
  // The C type names the SQL type too; an unsigned C type has no SQL type of its own.
  const SWORD nSqlType = m_nCType == SQL_C_UTINYINT ? SWORD{SQL_TINYINT} : m_nCType;
  RETCODE nRetCode = ::SQLSetParam(m_fx.m_hstmtBind, static_cast<UWORD>(m_nField), m_nCType,
                                   nSqlType, m_nPrecision, 0, m_pvValue, m_plLength);
  if (nRetCode != SQL_SUCCESS) m_rs.ThrowError(nRetCode, m_fx.m_hstmtBind);
}

void DefaultExchange::BindColumn() {
  RETCODE nRetCode = ::SQLBindCol(m_rs.m_hstmt, static_cast<UWORD>(m_nField), m_nCType, m_pvValue,
                                  static_cast<SQLLEN>(m_cbValue), m_plLength);
  if (!m_rs.CheckReturn(nRetCode)) m_rs.ThrowError(nRetCode);
}

void DefaultExchange::CompareWithSaved() {
  CArchive& ar = *m_fx.m_pEditArchive;
  BYTE bSaved = 0;
  ar >> bSaved;
  BOOL bChanged;
  if (bSaved & FIELD_FLAG_NULL) {
    bChanged = !IsNull();
  } else {
    bChanged = IsNull();
    DWORD cbSaved = 0;
    ar >> cbSaved;
    if (cbSaved != m_cbValue) bChanged = TRUE;
    // Every saved byte is read to stay in step with the next field.
    const BYTE* pbValue = static_cast<const BYTE*>(m_pvValue);
    for (DWORD i = 0; i < cbSaved; ++i) {
      BYTE b = 0;
      ar >> b;
      if (!bChanged && pbValue[i] != b) bChanged = TRUE;
    }
  }
  if (bChanged) m_rs.AddFieldStatus(m_nField, FIELD_FLAG_DIRTY, CFieldTransfer::fieldColumn);
  CheckSavedAddress();
  if ((m_fx.m_pvTarget == nullptr || m_fx.m_pvTarget == m_pvValue) && IsDirty())
    m_fx.m_bFlag = TRUE;
}

void DefaultExchange::AppendName(BOOL bAssignment) {
  if (!IsDirty()) return;
  ASSERT(m_szName != nullptr && *m_szName != '\0');
  *m_fx.m_pstrSql += m_szName;
  if (bAssignment)
    *m_fx.m_pstrSql += "=";
  else
    *m_fx.m_pstrSql += m_fx.m_pszSeparator;
}

void DefaultExchange::BindMarker() {
  if (!IsDirty()) return;
  *m_plLength = ValueOrNull();
  // A kept write statement has its markers bound already.
  if (m_rs.m_dwOpenOptions & CRecordset::optReuseWriteStatement) return;
  *m_fx.m_pstrSql += "?";
  *m_fx.m_pstrSql += m_fx.m_pszSeparator;
  ++m_fx.m_nMarker;
  SWORD nSqlType = m_rs.m_pDatabase->m_profile.ParameterType(
      static_cast<SWORD>(m_fx.DescribeColumn(m_nField)));
  RETCODE nRetCode = ::SQLSetParam(m_fx.m_hstmtBind, static_cast<UWORD>(m_fx.m_nMarker), m_nCType,
                                   nSqlType, m_nPrecision, 0, m_pvValue, m_plLength);
  if (nRetCode != SQL_SUCCESS) m_rs.ThrowError(nRetCode, m_fx.m_hstmtBind);
}

void DefaultExchange::MarkDirty() {
  if (!Matches()) return;
  if (m_fx.m_bFlag)
    m_rs.AddFieldStatus(m_nField, FIELD_FLAG_DIRTY, m_fx.m_nFieldKind);
  else
    m_rs.RemoveFieldStatus(m_nField, FIELD_FLAG_DIRTY, m_fx.m_nFieldKind);
  m_fx.m_bFound = TRUE;
}

void DefaultExchange::TestNullable() {
  if (!Matches()) return;
  if (m_fx.m_nFieldKind == CFieldTransfer::fieldParam) {
    m_fx.m_bFlag = TRUE;
  } else {
    int nNullable = SQL_NO_NULLS;
    m_fx.DescribeColumn(m_nField, nullptr, nullptr, &nNullable);
    if (nNullable == SQL_NULLABLE || nNullable == SQL_NULLABLE_UNKNOWN) m_fx.m_bFlag = TRUE;
  }
  m_fx.m_bFound = TRUE;
}

void DefaultExchange::Store() {
  CArchive& ar = *m_fx.m_pEditArchive;
  ar << m_rs.FieldStatusOf(m_nField, CFieldTransfer::fieldColumn);
  if (!IsNull()) {
    ar << static_cast<DWORD>(m_cbValue);
    if (m_cbValue != 0) ar.Write(m_pvValue, m_cbValue);
  }
  ar << static_cast<const void*>(m_pvValue);
}

void DefaultExchange::Load() {
  CArchive& ar = *m_fx.m_pEditArchive;
  BYTE bSaved = 0;
  ar >> bSaved;
  m_rs.AddFieldStatus(m_nField, bSaved, CFieldTransfer::fieldColumn);
  if (IsNull()) {
    *m_plLength = SQL_NULL_DATA;
  } else {
    DWORD cbSaved = 0;
    ar >> cbSaved;
    ASSERT(cbSaved <= m_cbValue);
    *m_plLength = static_cast<SQLLEN>(cbSaved);
    if (cbSaved != 0 && ar.Read(m_pvValue, cbSaved) != cbSaved)
      ThrowArchiveException(CArchiveException::endOfFile);
  }
  CheckSavedAddress();
}

void DefaultExchange::CheckSavedAddress() {
  const void* pvSaved = nullptr;
  *m_fx.m_pEditArchive >> pvSaved;
  // An empty binary value has no storage, so there is no address to compare.
  if (pvSaved == nullptr || m_pvValue == nullptr || pvSaved == m_pvValue) return;
  Trace("Error: field address (column %u) has changed!\n", m_nField);
  ASSERT(FALSE);
}

template <class Call>
RETCODE StatementCall(CRecordset& rs, Call&& call) {
  return rs.m_pDatabase->CallWaiting(&rs, rs.m_hstmt, "describing the result", call);
}

RETCODE CountResultColumns(CRecordset& rs, SWORD& nColumns) {
  nColumns = 0;
  return StatementCall(rs, [&] { return ::SQLNumResultCols(rs.m_hstmt, &nColumns); });
}

// The field-exchange kind of a column's SQL type; 0 for a type no member holds.
int DataKindOf(SWORD nSqlType) {
  switch (nSqlType) {
    case SQL_BIT:
      return dataBool;
    case SQL_TINYINT:
      return dataByte;
    case SQL_SMALLINT:
      return dataInt;
    case SQL_INTEGER:
      return dataLong;
    case SQL_REAL:
      return dataSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return dataDouble;
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
      return dataDate;
    case SQL_BINARY:
    case SQL_VARBINARY:
      return dataBinary;
    case SQL_CHAR:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_VARCHAR:
      return dataText;
    case SQL_LONGVARBINARY:
    case SQL_LONGVARCHAR:
      return dataLongBinary;
    default:
      return 0;
  }
}

// The arrays come into being the first time any of them is needed.
void EnsureFieldStatus(CRecordset& rs) {
  if ((rs.m_nFields != 0 && rs.m_pbColumnStatus == nullptr) ||
      (rs.m_nParams != 0 && rs.m_pbParameterStatus == nullptr))
    rs.AllocFieldStatus();
}

BYTE& StatusCell(CRecordset& rs, UINT nField, int nFieldKind) {
  EnsureFieldStatus(rs);
  if (nFieldKind == CFieldTransfer::fieldColumn) {
    ASSERT(nField >= 1 && nField <= rs.m_nFields);
    return rs.m_pbColumnStatus[nField - 1];
  }
  ASSERT(nFieldKind == CFieldTransfer::fieldParam);
  ASSERT(nField >= 1 && nField <= rs.m_nParams);
  return rs.m_pbParameterStatus[nField - 1];
}

// A column of the result beyond those the set declares: described from the statement.
BOOL DescribeResultColumn(CRecordset& rs, int nIndex, FieldDescription* pDescription) {
  SWORD nColumns = 0;
  if (!rs.CheckReturn(CountResultColumns(rs, nColumns)) || nColumns < nIndex + 1) return FALSE;
  char szName[65] = {};
  SWORD cbName = 0, nSqlType = 0, nScale = 0, nNullable = 0;
  SQLULEN cbPrecision = 0;
  RETCODE nRetCode = StatementCall(rs, [&] {
    return ::SQLDescribeCol(rs.m_hstmt, static_cast<UWORD>(nIndex + 1),
                            reinterpret_cast<SQLCHAR*>(szName), sizeof szName, &cbName, &nSqlType,
                            &cbPrecision, &nScale, &nNullable);
  });
  if (!rs.CheckReturn(nRetCode)) return FALSE;
  pDescription->dwSize = static_cast<DWORD>(cbPrecision);
  pDescription->strName = szName;
  pDescription->pValue = nullptr;
  // A type that no member kind holds (BIGINT among them) is data, not a
  // programming error: it is described with kind 0.
  pDescription->nDataKind = DataKindOf(nSqlType);
  if (pDescription->nDataKind == 0 && DatabaseTracing())
    Trace("Warning: column %d has SQL type %d, which no field kind holds.\n", nIndex + 1,
          static_cast<int>(nSqlType));
  return TRUE;
}

}  // namespace

void CFieldTransfer::ExchangeDefault(LPCTSTR szName, void* pvValue, SQLLEN* plLength, int nCType,
                                     UDWORD cbValue, UDWORD nPrecision) {
  ASSERT(plLength != nullptr);
  DefaultExchange(*this, szName, pvValue, plLength, nCType, cbValue, nPrecision).Run();
}

int CFieldTransfer::DescribeColumn(UINT nColumn, UDWORD* pcbPrecision, int* pnScale,
                                   int* pnNullable) {
  CRecordset& rs = *m_pRecordset;
  SWORD nColumns = 0;
  RETCODE nCountCode = CountResultColumns(rs, nColumns);
  if (!rs.CheckReturn(nCountCode)) rs.ThrowError(nCountCode);
  // A result without the column the field list names comes from the data
  // source, not from the program: it is reported, not asserted.
  if (nColumn < 1 || nColumn > static_cast<UINT>(nColumns))
    rs.ThrowError(DBERR_UNEXPECTED_COLUMN_TYPE);
  SWORD cbName = 0, nSqlType = 0, nScale = 0, nNullable = 0;
  SQLULEN cbPrecision = 0;
  RETCODE nRetCode = StatementCall(rs, [&] {
    return ::SQLDescribeCol(rs.m_hstmt, static_cast<UWORD>(nColumn), nullptr, 0, &cbName, &nSqlType,
                            &cbPrecision, &nScale, &nNullable);
  });
  if (!rs.CheckReturn(nRetCode)) rs.ThrowError(nRetCode);
  if (pnScale != nullptr) *pnScale = nScale;
  if (pnNullable != nullptr) *pnNullable = nNullable;
  if (pcbPrecision != nullptr)
    *pcbPrecision = static_cast<UDWORD>(std::min<SQLULEN>(cbPrecision, 0x7FFE));
  return nSqlType;
}

// --- the record-set operations that run one exchange over all fields ---

UINT CRecordset::BindParameterList(HSTMT hstmt) {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  CFieldTransfer fx(CFieldTransfer::xferBindParam, this);
  fx.m_hstmtBind = hstmt;
  TransferFields(&fx);
  return fx.m_nParam;
}

void CRecordset::RefreshParameterList(HSTMT hstmt) {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  if (!m_bRefreshParams) return;
  CFieldTransfer fx(CFieldTransfer::xferRefreshParam, this);
  fx.m_hstmtBind = hstmt;
  TransferFields(&fx);
}

UINT CRecordset::BindColumnList() {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  ASSERT(m_nFieldsBound == 0);
  ASSERT(m_nFields >= 1 && m_nFields <= 255);
  m_columnFixups.clear();
  m_columnFixups.reserve(m_nFields);
  m_bFixupTable = FALSE;
  CFieldTransfer fx(CFieldTransfer::xferBindColumn, this);
  fx.m_hstmtBind = m_hstmt;
  TransferFields(&fx);
  // A column that gave no fix-up (a binary one, or a transfer of the
  // application's own) leaves every row to the whole exchange.
  m_bFixupTable = m_columnFixups.size() == m_nFields;
  return fx.m_nColumn;
}

void CRecordset::NoteColumnFixup(const ColumnFixup& fixup) { m_columnFixups.push_back(fixup); }

// A set that reads forward only, or a snapshot, takes its rows from the
// driver a block at a time: one call for many rows. Its columns are bound
// again, to the block's buffers. A driver that refuses the block's size (or
// answers with another) leaves the set fetching one row at a time. A dynaset
// shows each row as it is when the set arrives on it, and positioned
// statements write the cursor's row set: those sets fetch one row at a time.
void CRecordset::BindRowBlock() {
  m_pBlock.reset();
  if (!m_bFixupTable || m_nOpenType == dynaset) return;
  if (m_nOpenType == forwardOnly && (m_bUpdatable || m_bAppendable)) return;
  if (m_bUsePositionedSql && (m_bUpdatable || m_bAppendable)) return;
  SQLUSMALLINT bExists = SQL_FALSE;
  if (!CheckReturn(::SQLGetFunctions(m_pDatabase->m_hdbc, SQL_API_SQLEXTENDEDFETCH, &bExists)) ||
      bExists == SQL_FALSE)
    return;
  RETCODE nRetCode = ::SQLSetStmtOption(m_hstmt, SQL_ROWSET_SIZE, kRowBlockSize);
  SQLULEN nInForce = kRowBlockSize;
  if (nRetCode == SQL_SUCCESS_WITH_INFO &&
      !CheckReturn(::SQLGetStmtOption(m_hstmt, SQL_ROWSET_SIZE, &nInForce)))
    nInForce = 0;
  if (!CheckReturn(nRetCode) || nInForce != kRowBlockSize) {
    // Every message of the refusal is read, so none is taken for a later call's.
    DBExceptionOwner refusal(new CDBException(nRetCode));
    refusal->BuildErrorText(m_pDatabase, m_hstmt, FALSE);
    ::SQLSetStmtOption(m_hstmt, SQL_ROWSET_SIZE, 1);
    if (DatabaseTracing())
      Trace("Warning: driver refused a row set of %u rows, fetching one row at a time.\n",
            static_cast<unsigned>(kRowBlockSize));
    return;
  }
  auto block = std::make_unique<RowBlock>();
  block->nSize = kRowBlockSize;
  block->status.resize(kRowBlockSize);
  const size_t nColumns = m_columnFixups.size();
  block->values.resize(nColumns);
  block->lengths.assign(nColumns, std::vector<SQLLEN>(kRowBlockSize));
  block->widths.assign(nColumns, 0);
  block->cTypes.assign(nColumns, SQL_C_DEFAULT);
  block->cut.assign(nColumns, 0);
  m_pBlock = std::move(block);
  // A value the block's buffer does not give as the member's binding would is
  // read again from its row, found by its place: only a snapshot can go there.
  const CConnectionProfile& profile = m_pDatabase->m_profile;
  const BOOL bFindsRows = m_bScrollable && m_nOpenType == snapshot;
  for (size_t k = 0; k < nColumns; ++k) {
    const ColumnFixup& c = m_columnFixups[k];
    if (bFindsRows && profile.PadsTextBuffers() && c.nKind == ColumnFixup::fixText &&
        c.cbBound > kNarrowTextBytes)
      BindBlockColumn(k, kNarrowTextBytes, SQL_C_CHAR);
    else if (bFindsRows && profile.KeepsValuesAsText() && c.nKind == ColumnFixup::fixTime)
      BindBlockColumn(k, kDateTextBytes, SQL_C_CHAR);
    else if (bFindsRows && profile.KeepsValuesAsText() && c.nKind == ColumnFixup::fixNumber &&
             c.nCType == SQL_C_LONG)
      BindBlockColumn(k, kNumberTextBytes, SQL_C_CHAR);
    else
      BindBlockColumn(k, c.cbBound, c.nCType);
  }
}

// Column k of the block, as nCType in buffers of cbWidth bytes a row.
void CRecordset::BindBlockColumn(size_t k, SQLLEN cbWidth, SWORD nCType) {
  RowBlock& block = *m_pBlock;
  block.values[k].assign(static_cast<size_t>(cbWidth) * kRowBlockSize, 0);
  block.widths[k] = cbWidth;
  block.cTypes[k] = nCType;
  RETCODE nRetCode = ::SQLBindCol(m_hstmt, static_cast<UWORD>(k + 1), nCType,
                                  block.values[k].data(), cbWidth, block.lengths[k].data());
  if (!CheckReturn(nRetCode)) ThrowError(nRetCode);
}

void CRecordset::PrepareColumnsForUpdate() {
  if (m_nEditMode != modeEdit && m_nEditMode != modeAddNew) return;
  CFieldTransfer fx(CFieldTransfer::xferPrepareUpdate, this);
  fx.m_hstmtBind = m_hstmt;
  TransferFields(&fx);
}

void CRecordset::RestoreColumnsAfterUpdate() {
  if (m_nEditMode != modeEdit && m_nEditMode != modeAddNew) return;
  CFieldTransfer fx(CFieldTransfer::xferRestoreAfterUpdate, this);
  fx.m_hstmtBind = m_hstmt;
  TransferFields(&fx);
}

void CRecordset::FixupColumnList() {
  ASSERT(m_nFieldsBound != 0);
  if (m_bFixupTable) {
    for (const ColumnFixup& fixup : m_columnFixups) FixupBoundColumn(*this, fixup);
    return;
  }
  CFieldTransfer fx(CFieldTransfer::xferFixup, this);
  fx.m_hstmtBind = m_hstmt;
  TransferFields(&fx);
}

void CRecordset::DetectNewValues() {
  CFieldTransfer fx(CFieldTransfer::xferMarkForAddNew, this);
  TransferFields(&fx);
}

void CRecordset::DetectEditChanges() {
  ASSERT(m_pEditFile != nullptr);
  // A fresh reader from the start each time, so changes may be looked for again and again.
  m_pEditArchive.reset();
  m_pEditFile->SeekToBegin();
  m_pEditArchive = std::make_unique<CArchive>(m_pEditFile.get(), CArchive::load, 512);
  CFieldTransfer fx(CFieldTransfer::xferMarkForEdit, this);
  fx.m_pEditArchive = m_pEditArchive.get();
  TransferFields(&fx);
}

namespace {

// One run of a list operation: the dirty columns' names, assignments or
// markers appended to strSql, markers bound on hstmt; returns the columns met.
UINT AppendList(CRecordset& rs, UINT nXferOp, HSTMT hstmt, CString& strSql, LPCTSTR pszSeparator) {
  CFieldTransfer fx(nXferOp, &rs);
  fx.m_hstmtBind = hstmt;
  fx.m_pstrSql = &strSql;
  fx.m_pszSeparator = pszSeparator;
  rs.TransferFields(&fx);
  return fx.m_nColumn;
}

}  // namespace

UINT CRecordset::AppendColumnList(CString& strSql, LPCTSTR pszSeparator) {
  return AppendList(*this, CFieldTransfer::xferColumnNames, SQL_NULL_HSTMT, strSql, pszSeparator);
}

UINT CRecordset::AppendAssignmentList(HSTMT hstmt, CString& strSql, LPCTSTR pszSeparator) {
  ASSERT(hstmt != SQL_NULL_HSTMT);
  return AppendList(*this, CFieldTransfer::xferNameMarkers, hstmt, strSql, pszSeparator);
}

UINT CRecordset::AppendMarkerList(HSTMT hstmt, CString& strSql, LPCTSTR pszSeparator) {
  ASSERT(hstmt != SQL_NULL_HSTMT);
  return AppendList(*this, CFieldTransfer::xferMarkers, hstmt, strSql, pszSeparator);
}

void CRecordset::MarkFieldDirty(void* pv, BOOL bDirty) {
  CFieldTransfer fx(CFieldTransfer::xferMarkDirty, this, pv);
  fx.m_bFlag = bDirty;
  TransferFields(&fx);
  // A set without columns has nothing for "every column" to find.
  ASSERT(fx.m_bFound || (pv == nullptr && m_nFields == 0));
}

void CRecordset::MarkFieldNull(void* pv, BOOL bNull) {
  CFieldTransfer fx(CFieldTransfer::xferMarkNull, this, pv);
  fx.m_bFlag = bNull;
  TransferFields(&fx);
  ASSERT(fx.m_bFound || (pv == nullptr && m_nFields == 0));
}

BOOL CRecordset::TestFieldDirty(void* pv) {
  if (m_nEditMode == modeNone) return FALSE;
  ASSERT(m_pEditFile != nullptr);
  // The flags are brought up to date with every change made since the edit began.
  if (m_nEditMode == modeEdit)
    DetectEditChanges();
  else
    DetectNewValues();
  CFieldTransfer fx(CFieldTransfer::xferTestDirty, this, pv);
  TransferFields(&fx);
  ASSERT(fx.m_bFound || (pv == nullptr && m_nFields == 0));
  return fx.m_bFlag;
}

BOOL CRecordset::TestFieldNull(void* pv) {
  CFieldTransfer fx(CFieldTransfer::xferTestNull, this, pv);
  TransferFields(&fx);
  ASSERT(fx.m_bFound || (pv == nullptr && m_nFields == 0));
  return fx.m_bFlag;
}

BOOL CRecordset::TestFieldNullable(void* pv) {
  CFieldTransfer fx(CFieldTransfer::xferTestNullable, this, pv);
  TransferFields(&fx);
  ASSERT(fx.m_bFound || (pv == nullptr && m_nFields == 0));
  return fx.m_bFlag;
}

BOOL CRecordset::DescribeField(void* pv, FieldDescription* pDescription) {
  ReopenCursorAfterCancel();  // the description comes from the open result
  FieldDescription local;
  if (pDescription == nullptr) pDescription = &local;
  pDescription->pValue = pv;
  CFieldTransfer fx(CFieldTransfer::xferDescribeByAddress, this);
  fx.m_pDescription = pDescription;
  TransferFields(&fx);
  return fx.m_bFound;
}

BOOL CRecordset::DescribeField(int nIndex, FieldDescription* pDescription) {
  ASSERT(nIndex >= 0);
  ReopenCursorAfterCancel();
  FieldDescription local;
  if (pDescription == nullptr) pDescription = &local;
  pDescription->nIndex = nIndex;
  if (static_cast<UINT>(nIndex) >= m_nFields)
    return DescribeResultColumn(*this, nIndex, pDescription);
  CFieldTransfer fx(CFieldTransfer::xferDescribeByIndex, this);
  fx.m_pDescription = pDescription;
  TransferFields(&fx);
  return fx.m_bFound;
}

void CRecordset::DumpFieldValues(CDumpContext& dc) {
  CFieldTransfer fx(CFieldTransfer::xferDump, this);
  fx.m_pDump = &dc;
  TransferFields(&fx);
}

void CRecordset::SaveEditBuffer(BOOL bSetLongValuesAside) {
  ASSERT(m_nFieldsBound != 0);
  m_pEditArchive.reset();
  m_pEditFile.reset();
  try {
    m_pEditFile = std::make_unique<CMemFile>(1024);
    m_pEditArchive = std::make_unique<CArchive>(m_pEditFile.get(), CArchive::store, 512);
    CFieldTransfer fx(CFieldTransfer::xferStore, this);
    fx.m_pEditArchive = m_pEditArchive.get();
    fx.m_nLongValues =
        bSetLongValuesAside ? CFieldTransfer::longSetAside : CFieldTransfer::longStatusOnly;
    TransferFields(&fx);
    m_pEditArchive->Close();
  } catch (...) {
    m_pEditArchive.reset();
    m_pEditFile.reset();
    throw;
  }
}

void CRecordset::RestoreEditBuffer() {
  ASSERT(m_nFieldsBound != 0);
  ASSERT(m_pEditFile != nullptr);
  m_pEditArchive.reset();
  m_pEditFile->SeekToBegin();
  try {
    m_pEditArchive = std::make_unique<CArchive>(m_pEditFile.get(), CArchive::load, 512);
    // The load adds the saved bits to clean status bytes.
    EnsureFieldStatus(*this);
    if (m_nFields != 0) std::fill_n(m_pbColumnStatus.get(), m_nFields, BYTE{0});
    CFieldTransfer fx(CFieldTransfer::xferLoad, this);
    fx.m_pEditArchive = m_pEditArchive.get();
    TransferFields(&fx);
  } catch (...) {
    m_pEditArchive.reset();
    m_pEditFile.reset();
    throw;
  }
  m_pEditArchive.reset();
  m_pEditFile.reset();
}

// --- status and length storage ---

void CRecordset::AllocFieldStatus() {
  try {
    if (m_nFields != 0) {
      m_pbColumnStatus = std::make_unique<BYTE[]>(m_nFields);
      m_plColumnLength = std::make_unique<SQLLEN[]>(m_nFields);
    }
    if (m_nParams != 0) {
      m_pbParameterStatus = std::make_unique<BYTE[]>(m_nParams);
      m_plParameterLength = std::make_unique<SQLLEN[]>(m_nParams);
    }
  } catch (const std::bad_alloc&) {
    Close();
    ThrowMemoryException();
  } catch (CMemoryException*) {
    Close();
    throw;
  }
}

BYTE CRecordset::FieldStatusOf(UINT nField, int nFieldKind) {
  return StatusCell(*this, nField, nFieldKind);
}

void CRecordset::AddFieldStatus(UINT nField, BYTE bFlags, int nFieldKind) {
  StatusCell(*this, nField, nFieldKind) |= bFlags;
}

void CRecordset::RemoveFieldStatus(UINT nField, BYTE bFlags, int nFieldKind) {
  StatusCell(*this, nField, nFieldKind) &= static_cast<BYTE>(~bFlags);
}

BOOL CRecordset::StatusIsDirty(UINT nField, int nFieldKind) {
  return (StatusCell(*this, nField, nFieldKind) & FIELD_FLAG_DIRTY) != 0;
}

BOOL CRecordset::StatusIsNull(UINT nField, int nFieldKind) {
  return (StatusCell(*this, nField, nFieldKind) & FIELD_FLAG_NULL) != 0;
}

BYTE* CRecordset::StatusCellOf(UINT nField, int nFieldKind) {
  return &StatusCell(*this, nField, nFieldKind);
}

SQLLEN* CRecordset::LengthIndicatorOf(const CFieldTransfer& fx) {
  EnsureFieldStatus(*this);
  if (fx.m_nFieldKind == CFieldTransfer::fieldColumn) {
    ASSERT(fx.m_nColumn >= 1 && fx.m_nColumn <= m_nFields);
    return &m_plColumnLength[fx.m_nColumn - 1];
  }
  ASSERT(fx.m_nFieldKind == CFieldTransfer::fieldParam);
  ASSERT(fx.m_nParam >= 1 && fx.m_nParam <= m_nParams);
  return &m_plParameterLength[fx.m_nParam - 1];
}

void CRecordset::FreeFieldStorage() {
  m_pEditArchive.reset();
  m_pEditFile.reset();
  m_pbColumnStatus.reset();
  m_pbParameterStatus.reset();
  m_ppColumnTimestamp.reset();
  m_nColumnTimestamps = 0;
  m_ppParamTimestamp.reset();
  m_nParamTimestamps = 0;
  m_plColumnLength.reset();
  m_plParameterLength.reset();
  m_columnFixups.clear();
  m_bFixupTable = FALSE;
  m_pBlock.reset();
  m_blocksAside.Clear();
  m_staleLongFields.clear();
}
