// CRecordset: construction, verdicts, errors, the queries of an open set,
// closing and destruction.
#include "db/dbinternal.h"

// Carries a record set from construction to destruction and holds the ODBC statement its queries
// run on. The constructor takes a statement and enters the set in the database's list. Close drops
// every statement, takes the set off the list and puts back most of the starting state. The Allows
// queries, SqlText and WriteTableName assert a live statement, so they belong between those two
// points. ODBC results pass through CheckReturn, and ThrowError turns a bad one into an exception
// carrying the database and statement.
IMPLEMENT_DYNAMIC(CRecordset, CObject)

CRecordset::CRecordset(CDatabase* pDatabase)
    : m_hstmt(SQL_NULL_HSTMT),
      m_pDatabase(pDatabase),
      m_nFields(0),
      m_nParams(0),
      m_bRefreshParams(FALSE),
      m_bHasLongBinaryColumn(FALSE),
      m_bUsePositionedSql(FALSE),
      m_dwPositionedStatements(0),
      m_nColumnTimestamps(0),
      m_nParamTimestamps(0),
      m_nOpenType(snapshot),
      m_lOpen(openStatusUnknown),
      m_nEditMode(modeNone),
      m_bLastRowSeen(FALSE),
      m_lRowsSeen(0),
      m_lRowNumber(rowNumberUnknown),
      m_bLockMode(lockOptimistic),
      m_dwScrollConcurrency(0),
      m_nConcurrency(SQL_CONCUR_READ_ONLY),
      m_wRowStatus(SQL_ROW_SUCCESS),
      m_hstmtUpdate(SQL_NULL_HSTMT),
      m_bRecordsetDb(FALSE),
      m_bBOF(TRUE),
      m_bEOF(TRUE),
      m_bUpdatable(FALSE),
      m_bAppendable(FALSE),
      m_bScrollable(FALSE),
      m_bDeleted(FALSE),
      m_nFieldsBound(0),
      m_bFixupTable(FALSE),
      m_dwOpenOptions(optNone),
      m_nRowRoad(roadSetPos),
      m_hstmtSearched(SQL_NULL_HSTMT),
      m_bWroteSearched(FALSE),
      m_bWriteConflict(FALSE),
      m_bConflictRowGone(FALSE),
      m_pCurrentWritten(nullptr) {
  // Without a statement now, Open allocates one later (and refuses while a
  // call waits): the failure is not the constructor's to report.
  if (m_pDatabase == nullptr || !m_pDatabase->IsOpen() || CDatabase::IsWaitingForDataSource())
    return;
  ASSERT_VALID(m_pDatabase);
  try {
    if (!CRecordset::CheckReturn(::SQLAllocStmt(m_pDatabase->m_hdbc, &m_hstmt)))
      ThrowError(SQL_INVALID_HANDLE);
    // Listed only once the statement exists; the list holds a bare pointer, which Close must take
    // out before the set goes away.
    m_pDatabase->m_listRecordsets.AddTail(this);
  } catch (CException* e) {
    e->Delete();
    m_hstmt = SQL_NULL_HSTMT;
  }
}

// Close runs before the database is deleted, because it still needs m_pDatabase to leave the list.
// It is named with its class since the derived part is already destroyed here.
CRecordset::~CRecordset() {
  try {
    if (m_hstmt != SQL_NULL_HSTMT) CRecordset::Close();
    // m_bRecordsetDb marks a database this set owns; one that was passed in stays with its caller.
    if (m_bRecordsetDb) delete m_pDatabase;
    m_pDatabase = nullptr;
  } catch (CException* e) {
    // An exception leaving a destructor would end the program, so it is traced and dropped.
    Trace("Error: Exception ignored in ~CRecordset().\n");
    e->Delete();
  }
}

CString CRecordset::DefaultConnect() { return "ODBC;"; }

void CRecordset::BeforeBindColumns() {}

// Works on a set with no statement, since each handle is tested before it is dropped and nulled
// after. A second Close finds no list entry and at most traces a warning.
void CRecordset::Close() {
  ASSERT(m_pDatabase != nullptr);
  if (m_pDatabase != nullptr) m_pDatabase->EndCallOf(this);
  m_strCursorName.Empty();
  m_nEditMode = modeNone;
  m_bCursorClosedByCancel = FALSE;
  ForgetWrites();
  FreeFieldStorage();
  if (m_hstmt != SQL_NULL_HSTMT) {
    ::SQLFreeStmt(m_hstmt, SQL_DROP);
    m_hstmt = SQL_NULL_HSTMT;
  }
  if (m_hstmtUpdate != SQL_NULL_HSTMT) {
    ::SQLFreeStmt(m_hstmtUpdate, SQL_DROP);
    m_hstmtUpdate = SQL_NULL_HSTMT;
  }
  if (m_hstmtSearched != SQL_NULL_HSTMT) {
    ::SQLFreeStmt(m_hstmtSearched, SQL_DROP);
    m_hstmtSearched = SQL_NULL_HSTMT;
  }
  // ExecuteSearched skips SQLPrepare when its text equals this one; a text left over from the
  // dropped statement would make it execute a new handle that was never prepared.
  m_strSearchedSql.Empty();
  m_keyFields.clear();
  // DescribedField trusts an entry whose type is filled in, so entries kept from this query would
  // describe the wrong columns in the next.
  m_fieldInfo.clear();
  m_nRowRoad = roadSetPos;
  ClearConflict();
  if (m_pDatabase != nullptr) {
    POSITION pos = m_pDatabase->m_listRecordsets.Find(this);
    if (pos != nullptr)
      m_pDatabase->m_listRecordsets.RemoveAt(pos);
    else if (DatabaseTracing())
      Trace("WARNING: CRecordset not found in m_pDatabase->m_listRecordsets.\n");
  }
  m_lOpen = openStatusClosed;
  // Both ends TRUE at once stands for a set with no rows, as in the constructor.
  m_bBOF = m_bEOF = TRUE;
  m_bDeleted = m_bAppendable = m_bUpdatable = m_bScrollable = FALSE;
  m_bRefreshParams = m_bHasLongBinaryColumn = FALSE;
  m_bLockMode = lockOptimistic;
  m_nFieldsBound = 0;
}

// Only an open verdict is remembered; otherwise the driver is asked each time for the number of
// result columns. A statement yielding 3 columns is open, one yielding 0 is closed.
BOOL CRecordset::IsOpen() {
  if (m_hstmt == SQL_NULL_HSTMT) return FALSE;
  if (m_lOpen == openStatusOpen) return TRUE;
  SWORD nColumns = 0;
  RETCODE nRetCode = ::SQLNumResultCols(m_hstmt, &nColumns);
  if (!CheckReturn(nRetCode)) {
    // The owner frees the exception on the early return below; release() hands it over to whoever
    // catches the throw.
    DBExceptionOwner error(new CDBException(nRetCode));
    error->BuildErrorText(m_pDatabase, m_hstmt, FALSE);
    // A statement never executed is simply not open.
    if (error->m_strDiagnostics.Find("State:S1010") >= 0) return FALSE;
    Trace("Error: SQLNumResultCols failed during IsOpen().\n");
    TraceWrapped(error->m_strMessage);
    TraceWrapped(error->m_strDiagnostics);
    throw error.release();
  }
  m_lOpen = nColumns != 0 ? openStatusOpen : openStatusClosed;
  return m_lOpen == openStatusOpen;
}

BOOL CRecordset::AtBOF() const { return m_bBOF; }
BOOL CRecordset::AtEOF() const { return m_bEOF; }
BOOL CRecordset::AtDeletedRow() const { return m_bDeleted; }
LONG CRecordset::RowsSeen() const { return m_lRowsSeen; }

void CRecordset::PositionInfo(RowPosition* pPosition) const {
  ASSERT(pPosition != nullptr);
  pPosition->lRowNumber = m_lRowNumber;
  pPosition->bLastRowSeen = m_bLastRowSeen;
}

// The call in progress may be on any of the three statements, so each one that exists is
// cancelled; the results are ignored.
void CRecordset::CancelStatements() {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  ::SQLCancel(m_hstmt);
  if (m_hstmtUpdate != SQL_NULL_HSTMT) ::SQLCancel(m_hstmtUpdate);
  if (m_hstmtSearched != SQL_NULL_HSTMT) ::SQLCancel(m_hstmtSearched);
}

// A connection found after the set opened that it may not write (the program
// learnt it from a refusal) takes every set on it with it.
BOOL CRecordset::AllowsUpdate() const {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  return m_bUpdatable && m_pDatabase->m_bUpdatable;
}

BOOL CRecordset::AllowsAppend() const {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  return m_bAppendable && m_pDatabase->m_bUpdatable;
}

BOOL CRecordset::AllowsScroll() const {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  return m_bScrollable;
}

BOOL CRecordset::AllowsTransactions() const {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  return m_pDatabase->m_bTransactions;
}

BOOL CRecordset::AllowsRequery() const {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  return TRUE;
}

const CString& CRecordset::SqlText() const {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  return m_strSQL;
}

// The name may have blanks around it; the statement builders trim a copy of their own.
const CString& CRecordset::WriteTableName() const {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  return m_strWriteTable;
}

void CRecordset::AwaitDataSource(BOOL bStillExecuting) {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  m_pDatabase->OnWaitForDataSource(bStillExecuting);
}

// Judges with the set's main statement, whichever handle the code came from; callers working on
// another handle pass that one to ThrowError.
BOOL CRecordset::CheckReturn(RETCODE nRetCode) {
  return JudgeReturn(nRetCode, TRUE, m_pDatabase, m_hstmt);
}

// A null hstmt falls back to the main statement. Code that wants no statement at all, such as a
// failed allocation in ExecuteSearched, calls RaiseDbError itself.
void CRecordset::ThrowError(RETCODE nRetCode, HSTMT hstmt) {
  RaiseDbError(nRetCode, m_pDatabase, hstmt != SQL_NULL_HSTMT ? hstmt : m_hstmt);
}

void CRecordset::AssertValid() const {
  CObject::AssertValid();
  if (m_pDatabase != nullptr) m_pDatabase->AssertValid();
}

void CRecordset::Dump(CDumpContext& dc) const {
  CObject::Dump(dc);
  dc << "m_nOpenType = " << m_nOpenType;
  dc << "\nm_strSQL = " << m_strSQL;
  dc << "\nm_hstmt = " << static_cast<const void*>(m_hstmt);
  dc << "\nm_bRecordsetDb = " << m_bRecordsetDb;
  dc << "\nm_lOpen = " << m_lOpen;
  dc << "\nm_bScrollable = " << m_bScrollable;
  dc << "\nm_bUpdatable = " << m_bUpdatable;
  dc << "\nm_bAppendable = " << m_bAppendable;
  dc << "\nm_nFields = " << m_nFields;
  dc << "\nm_nFieldsBound = " << m_nFieldsBound;
  dc << "\nm_nParams = " << m_nParams;
  dc << "\nm_bEOF = " << m_bEOF;
  dc << "\nm_bBOF = " << m_bBOF;
  dc << "\nm_bDeleted = " << m_bDeleted;
  dc << "\nm_bLockMode = " << m_bLockMode;
  dc << "\nm_nEditMode = " << m_nEditMode;
  dc << "\nm_strCursorName = " << m_strCursorName;
  dc << "\nm_hstmtUpdate = " << static_cast<const void*>(m_hstmtUpdate);
  dc << "\nDump values for each field in current record.";
  // Without bound fields there are no values of a current record to print. The cast is needed
  // because DumpFieldValues is not const.
  if (m_hstmt != SQL_NULL_HSTMT && m_nFieldsBound != 0)
    const_cast<CRecordset*>(this)->DumpFieldValues(dc);
  // At depth 0 the dump stops at the set; a greater depth follows the pointer into the database as
  // well.
  if (dc.GetDepth() > 0) {
    if (m_pDatabase == nullptr) {
      dc << "with no database\n";
    } else {
      dc << "with database: ";
      m_pDatabase->Dump(dc);
    }
  }
}
