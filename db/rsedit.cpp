// Writing a record set's rows back: Edit, AddNew, Update, Delete and the two
// write roads (SQLSetPos on the query cursor, or generated statements).
#include <algorithm>

#include "db/dbinternal.h"

namespace {

}  // namespace

// Raises a failure of SQLParamData or SQLPutData with the driver's messages.
void CRecordset::RaiseDataAtExecFailure(RETCODE nRetCode, HSTMT hstmt) {
  DBExceptionOwner error(new CDBException(nRetCode));
  error->BuildErrorText(m_pDatabase, hstmt, TRUE);
  throw error.release();
}

// Ends a write whose long values were not all sent (a failed piece, a stop):
// a cancel of the statement waiting for its data, so that nothing of it is
// written and the same write can be made again. Only that statement: a cancel
// of an idle one closes its cursor. The query's own (SQLSetPos) is taken for
// closed, and the set runs its query again before its next call.
void CRecordset::AbandonDataAtExec(HSTMT hstmt) {
  ::SQLCancel(hstmt);
  if (hstmt == m_hstmt) m_bCursorClosedByCancel = TRUE;
  if (hstmt == m_hstmtSearched) m_strSearchedSql.Empty();  // prepared again
}

void CRecordset::BindColumnsIfNeeded() {
  if (m_nFieldsBound != 0) return;
  m_nFieldsBound = BindColumnList();
  ASSERT(m_nFieldsBound == m_nFields);
}

void CRecordset::Edit() {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  ASSERT(m_nFields > 0);
  CDatabase::RefuseWhileWaiting();
  ReopenCursorAfterCancel();
  if (!m_bUpdatable) ThrowError(DBERR_READ_ONLY);
  if (m_bEOF || m_bBOF || m_bDeleted) {
    Trace("Error: Edit attempt failed - not on a record.\n");
    ThrowError(DBERR_NO_CURRENT_RECORD);
  }
  BindColumnsIfNeeded();
  if (m_nOpenType == dynaset && m_bLockMode == lockPessimistic) {
    const SQLUSMALLINT irow = PutRowForSetPos(SQL_POSITION);
    RETCODE nRetCode = CallWaiting("locking the record", [&] {
      return ::SQLSetPos(m_hstmt, irow, SQL_POSITION, SQL_LOCK_EXCLUSIVE);
    });
    if (!CheckReturn(nRetCode)) {
      Trace("Error: attempt to lock record failed during Edit function.\n");
      ThrowError(nRetCode);
    }
  }
  if (m_nEditMode != modeNone) RestoreEditBuffer();
  SaveEditBuffer();
  NoteRowAsRead();
  m_nEditMode = modeEdit;
}

// The row as the set shows it, before anything is changed: what a write
// expects to find stored, and the identity its write is remembered by.
void CRecordset::NoteRowAsRead() {
  if (m_fieldInfo.size() != m_nFields) ReadFieldInfo();
  if (m_strRowIdentity.empty()) m_strRowIdentity = RowIdentity();
  m_editValues = ReadFields();
  ClearConflict();
}

void CRecordset::AddNew() {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  ASSERT(m_nFields > 0);
  CDatabase::RefuseWhileWaiting();
  if (!m_bAppendable) ThrowError(DBERR_READ_ONLY);
  BindColumnsIfNeeded();
  if (m_nEditMode != modeNone) RestoreEditBuffer();
  SaveEditBuffer(TRUE);
  MarkFieldNull(nullptr, TRUE);
  MarkFieldDirty(nullptr, FALSE);
  ClearConflict();
  m_nEditMode = modeAddNew;
}

BOOL CRecordset::Update() {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  if (m_nEditMode != modeEdit && m_nEditMode != modeAddNew) {
    Trace("Error: must enter Edit or AddNew mode before updating.\n");
    ThrowError(DBERR_WRONG_EDIT_MODE);
  }
  return WriteChanges();
}

void CRecordset::Delete() {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  if (m_nEditMode != modeNone) {
    Trace("Error: attempted to delete while still in Edit or AddNew mode.\n");
    ThrowError(DBERR_WRONG_EDIT_MODE);
  }
  WriteChanges();
}

void CRecordset::SetLockMode(UINT nMode) {
  if (nMode == lockPessimistic) {
    ASSERT(m_pDatabase != nullptr && m_pDatabase->IsOpen());
    CDatabase::RefuseWhileWaiting();
    UDWORD dwLockTypes = 0;
    RETCODE nRetCode = ::SQLGetInfo(m_pDatabase->m_hdbc, SQL_LOCK_TYPES, &dwLockTypes, 4, nullptr);
    if (!CheckReturn(nRetCode) || (dwLockTypes & SQL_LCK_EXCLUSIVE) == 0)
      ThrowError(DBERR_LOCK_MODE_UNSUPPORTED);
  }
  m_bLockMode = nMode == lockPessimistic ? lockPessimistic : lockOptimistic;
}

BOOL CRecordset::WriteChanges() {
  CDatabase::RefuseWhileWaiting();
  ReopenCursorAfterCancel();
  if (m_nEditMode == modeAddNew) {
    if (!m_bAppendable) {
      Trace("Error: attempted to add a record to a read only recordset.\n");
      ThrowError(DBERR_READ_ONLY);
    }
  } else {
    if (!m_bUpdatable) {
      Trace("Error: attempted to update a read only recordset.\n");
      ThrowError(DBERR_READ_ONLY);
    }
    if (m_bEOF || m_bBOF || m_bDeleted) {
      Trace("Error: attempting to update recordset - but no record is current.\n");
      ThrowError(DBERR_NO_CURRENT_RECORD);
    }
  }
  if (m_nEditMode != modeNone && !TestFieldDirty(nullptr)) return FALSE;
  if (m_nEditMode == modeNone) NoteRowAsRead();
  ClearConflict();

  m_bWroteSearched = FALSE;
  const std::vector<SQLLEN> lengths = WriteByRoad();
  // The write has happened: nothing here may undo it.
  try {
    if (m_onWritten) m_onWritten(*this);
    RememberWrite(lengths);
    AfterWrite();
  } catch (CException* e) {
    e->Delete();
  }
  return TRUE;
}

// Writes the pending change by the road chosen at Open; returns the length
// indicators the row was written with.
std::vector<SQLLEN> CRecordset::WriteByRoad() {
  if (m_nEditMode != modeAddNew && m_nRowRoad == roadSearched) {
    WriteSearched();
    return TakeRowAsStored();
  }
  // SQLite3's SQLSetPos(SQL_ADD) writes the bound buffer of a long binary
  // column (6 bytes of it, whatever the value) instead of asking for its data
  // at execution: a row with one is added by the INSERT below on every driver.
  const BOOL bInsertsLongData = m_nEditMode == modeAddNew && m_bHasLongBinaryColumn;
  if (!m_bUsePositionedSql && !bInsertsLongData) return WriteBySetPos();
  const BOOL bFirstWrite = m_hstmtUpdate == SQL_NULL_HSTMT;
  PrepareWriteStatement();
  if ((m_dwOpenOptions & optReuseWriteStatement) == 0 || bFirstWrite) {
    if (m_dwOpenOptions & optReuseWriteStatement)
      m_dwOpenOptions = (m_dwOpenOptions & ~optReuseWriteStatement) | optPrepareWrite;
    BuildWriteSql();
    if (m_dwOpenOptions & optPrepareWrite)
      m_dwOpenOptions = (m_dwOpenOptions & ~optPrepareWrite) | optReuseWriteStatement;
  } else {
    // The markers stay bound from the first write; only their lengths change.
    AppendMarkerList(m_hstmtUpdate, m_strWriteSQL, ",");
  }
  ExecuteWriteSql();
  return std::vector<SQLLEN>(m_plColumnLength.get(), m_plColumnLength.get() + m_nFields);
}

void CRecordset::AfterWrite() {
  switch (m_nEditMode) {
    case modeNone:
      if (m_lRowNumber > 0) {
        if (m_lRowsSeen > 0) --m_lRowsSeen;
        --m_lRowNumber;
      }
      m_bDeleted = TRUE;
      MarkFieldNull(nullptr, TRUE);
      break;
    case modeEdit:
      AbandonEdit();
      // The written values are the row now: none of them is a change any more.
      for (UINT n = 1; n <= m_nFields; ++n)
        RemoveFieldStatus(n, FIELD_FLAG_DIRTY, CFieldTransfer::fieldColumn);
      break;
    case modeAddNew:
      if (m_pDatabase->m_bUsesCursorLibrary && m_lRowNumber >= 0) {
        if (m_lRowsSeen != -1) ++m_lRowsSeen;
        ++m_lRowNumber;
      }
      AbandonEdit();
      break;
  }
}

// Returns the length indicators the row was written with, the fetched ones
// standing for columns the driver left alone.
std::vector<SQLLEN> CRecordset::WriteBySetPos() {
  UWORD fOption = SQL_DELETE;
  if (m_nEditMode == modeEdit)
    fOption = SQL_UPDATE;
  else if (m_nEditMode == modeAddNew)
    fOption = SQL_ADD;
  const std::vector<SQLLEN> fetched(m_plColumnLength.get(), m_plColumnLength.get() + m_nFields);
  const BOOL bKeepUnchanged =
      m_pDatabase->m_profile.SetPosWritesIgnoredColumns() && m_nEditMode != modeNone;
  if (m_nEditMode != modeNone) PrepareColumnsForUpdate();
  if (bKeepUnchanged) KeepUnchangedColumns(fetched);
  std::vector<SQLLEN> written(m_plColumnLength.get(), m_plColumnLength.get() + m_nFields);
  for (UINT i = 0; i < m_nFields; ++i)
    if (written[i] == SQL_IGNORE) written[i] = fetched[i];

  const SQLUSMALLINT irow = PutRowForSetPos(fOption);
  RETCODE nRetCode = CallWaiting(
      "writing the changes", [&] { return ::SQLSetPos(m_hstmt, irow, fOption, SQL_LOCK_NO_CHANGE); });
  if (!CheckReturn(nRetCode)) {
    Trace("Error: failure updating record.\n");
    RaiseDbError(nRetCode, m_pDatabase, m_hstmt);
  }
  if (nRetCode == SQL_NEED_DATA) SendLongBinaryValues(m_hstmt);
  if (m_nEditMode != modeNone) {
    RestoreColumnsAfterUpdate();
    if (bKeepUnchanged) std::copy(written.begin(), written.end(), m_plColumnLength.get());
  }
  if (nRetCode == SQL_SUCCESS_WITH_INFO)
    JudgeSetPosInfo();
  else if (m_pDatabase->m_profile.SetPosCountsRows() && m_nEditMode != modeAddNew)
    CheckRowsAffected(m_hstmt);
  return written;
}

// Information from SQLSetPos is a success (traced by the verdict under
// database tracing) unless it says that no row, or more than one, was
// written: psqlODBC answers 01S03 for a row that changed since it was read.
void CRecordset::JudgeSetPosInfo() {
  DBExceptionOwner info(new CDBException(SQL_SUCCESS_WITH_INFO));
  info->BuildErrorText(m_pDatabase, m_hstmt, FALSE);
  if (info->m_strDiagnostics.Find("State:01S04") >= 0) ThrowError(DBERR_MULTIPLE_ROWS);
  if (info->m_strDiagnostics.Find("State:01S03") >= 0 && m_nEditMode != modeAddNew)
    ResolveNoRowWritten(FALSE);
}

// For a driver that writes every bound column: an unchanged column of an
// edited row is sent as it was fetched (its value or NULL; an unchanged date
// keeps its fetched buffer), one an addition did not set as NULL, instead of
// being marked SQL_IGNORE.
void CRecordset::KeepUnchangedColumns(const std::vector<SQLLEN>& fetched) {
  for (UINT n = 1; n <= m_nFields; ++n) {
    if (StatusIsDirty(n, CFieldTransfer::fieldColumn)) continue;
    m_plColumnLength[n - 1] = m_nEditMode == modeAddNew ? SQL_NULL_DATA : fetched[n - 1];
  }
}

void CRecordset::AllocateWriteStatement() {
  RETCODE nRetCode = ::SQLAllocStmt(m_pDatabase->m_hdbc, &m_hstmtUpdate);
  if (!CheckReturn(nRetCode)) {
    m_hstmtUpdate = SQL_NULL_HSTMT;
    Trace("Error: failure to allocate update statement.\n");
    RaiseDbError(nRetCode, m_pDatabase, m_hstmtUpdate);
  }
}

void CRecordset::PrepareWriteStatement() {
  if (m_hstmtUpdate == SQL_NULL_HSTMT) {
    AllocateWriteStatement();
    return;
  }
  if (CheckReturn(::SQLFreeStmt(m_hstmtUpdate, SQL_CLOSE))) {
    if (m_dwOpenOptions & optReuseWriteStatement) return;
    if (CheckReturn(::SQLFreeStmt(m_hstmtUpdate, SQL_RESET_PARAMS))) return;
  }
  ::SQLFreeStmt(m_hstmtUpdate, SQL_DROP);
  m_hstmtUpdate = SQL_NULL_HSTMT;
  AllocateWriteStatement();
}

void CRecordset::BuildWriteSql() {
  if (m_nEditMode == modeNone) {
    m_strWriteSQL = "DELETE FROM " + m_strWriteTable;
  } else if (m_nEditMode == modeAddNew) {
    m_strWriteSQL = "INSERT INTO " + m_strWriteTable + " (";
    AppendColumnList(m_strWriteSQL, ",");
    ASSERT(m_strWriteSQL[m_strWriteSQL.GetLength() - 1] == ',');
    m_strWriteSQL.SetAt(m_strWriteSQL.GetLength() - 1, ')');
    m_strWriteSQL += " VALUES (";
    AppendMarkerList(m_hstmtUpdate, m_strWriteSQL, ",");
    m_strWriteSQL.SetAt(m_strWriteSQL.GetLength() - 1, ')');
  } else {
    m_strWriteSQL = "UPDATE " + m_strWriteTable + " SET ";
    AppendAssignmentList(m_hstmtUpdate, m_strWriteSQL, ",");
    m_strWriteSQL.SetAt(m_strWriteSQL.GetLength() - 1, ' ');
  }

  if (m_nEditMode != modeAddNew) {
    m_strWriteSQL += " WHERE CURRENT OF ";
    if (m_strCursorName.IsEmpty()) {
      char szCursor[19] = {};
      SWORD cbCursor = 0;
      RETCODE nRetCode = ::SQLGetCursorName(m_hstmt, reinterpret_cast<UCHAR*>(szCursor),
                                            sizeof szCursor, &cbCursor);
      if (!CheckReturn(nRetCode)) ThrowError(nRetCode);
      m_strCursorName = szCursor;
    }
    m_strWriteSQL += m_strCursorName;
  }

  if (m_dwOpenOptions & optPrepareWrite) {
    RETCODE nRetCode = CallWaiting("writing the changes", m_hstmtUpdate, [&] {
      return ::SQLPrepare(m_hstmtUpdate,
                          reinterpret_cast<UCHAR*>(const_cast<char*>(m_strWriteSQL.GetString())),
                          SQL_NTS);
    });
    if (!CheckReturn(nRetCode)) ThrowError(nRetCode, m_hstmtUpdate);
  }
}

void CRecordset::ExecuteWriteSql() {
  RETCODE nRetCode;
  if (m_dwOpenOptions & optReuseWriteStatement) {
    nRetCode = CallWaiting("writing the changes", m_hstmtUpdate,
                           [&] { return ::SQLExecute(m_hstmtUpdate); });
  } else {
    nRetCode = CallWaiting("writing the changes", m_hstmtUpdate, [&] {
      return ::SQLExecDirect(m_hstmtUpdate,
                             reinterpret_cast<UCHAR*>(const_cast<char*>(m_strWriteSQL.GetString())),
                             SQL_NTS);
    });
  }
  if (!CheckReturn(nRetCode)) ThrowError(nRetCode, m_hstmtUpdate);
  if (nRetCode == SQL_NEED_DATA) SendLongBinaryValues(m_hstmtUpdate);

  CheckRowsAffected(m_hstmtUpdate);
  m_strWriteSQL.Empty();
}

// The value goes in pieces of a size every driver takes: psqlODBC refuses a
// single SQLPutData of 20 MiB into a BYTEA ("Could not convert binary other
// than LO type"), and a wait can be stopped between pieces. An empty value is
// one empty piece.
RETCODE CRecordset::SendInPieces(HSTMT hstmt, CLongBinary& value) {
  constexpr DWORD kPiece = 1 << 20;
  // Straight from the member's block, unlocked however the sending ends.
  struct Locked {
    explicit Locked(HGLOBAL h) : hData(h), p(static_cast<const char*>(::GlobalLock(h))) {}
    ~Locked() {
      if (p != nullptr) ::GlobalUnlock(hData);
    }
    HGLOBAL hData;
    const char* p;
  } block(value.m_hData);
  VERIFY(block.p != nullptr || value.m_dwDataLength == 0);
  RETCODE nRetCode = SQL_SUCCESS;
  DWORD dwSent = 0;
  do {
    const DWORD cb = std::min(kPiece, value.m_dwDataLength - dwSent);
    nRetCode = CallWaiting("sending a long value", hstmt, [&] {
      return ::SQLPutData(hstmt, const_cast<char*>(block.p) + dwSent, static_cast<SQLLEN>(cb));
    });
    dwSent += cb;
  } while (CheckReturn(nRetCode) && dwSent < value.m_dwDataLength);
  return nRetCode;
}

void CRecordset::SendLongBinaryValues(HSTMT hstmt) {
  try {
    SendEachLongValue(hstmt);
  } catch (CException*) {
    AbandonDataAtExec(hstmt);
    throw;
  }
}

void CRecordset::SendEachLongValue(HSTMT hstmt) {
  LPCTSTR kSending = "sending a long value";
  SQLPOINTER pToken = nullptr;
  RETCODE nRetCode = CallWaiting(kSending, hstmt, [&] { return ::SQLParamData(hstmt, &pToken); });
  if (!CheckReturn(nRetCode)) RaiseDataAtExecFailure(nRetCode, hstmt);
  while (nRetCode == SQL_NEED_DATA) {
    auto* pValue = static_cast<CLongBinary*>(pToken);
    ASSERT_VALID(pValue);
    nRetCode = SendInPieces(hstmt, *pValue);
    if (!CheckReturn(nRetCode)) RaiseDataAtExecFailure(nRetCode, hstmt);
    nRetCode = CallWaiting(kSending, hstmt, [&] { return ::SQLParamData(hstmt, &pToken); });
    if (!CheckReturn(nRetCode)) {
      Trace("Error: failure handling long binary value during update.\n");
      ThrowError(nRetCode, hstmt);
    }
  }
}

// A write changes exactly one row; a count the driver cannot give (a failed
// SQLRowCount, or -1) counts as one. An edit or a delete that wrote no row
// met a row another user changed or deleted: the row read by key tells which.
void CRecordset::CheckRowsAffected(HSTMT hstmt) {
  SQLLEN nRows = 0;
  if (!CheckReturn(::SQLRowCount(hstmt, &nRows)) || nRows == -1 || nRows == 1) return;
  if (DatabaseTracing())
    Trace("Warning: %u rows affected by update operation (expected 1).\n",
          static_cast<unsigned>(nRows));
  if (nRows != 0) ThrowError(DBERR_MULTIPLE_ROWS);
  if (m_nEditMode == modeAddNew) ThrowError(DBERR_NO_ROWS_AFFECTED);
  ResolveNoRowWritten(FALSE);
}
