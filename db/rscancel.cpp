// A record set's cursor after a cancelled call: the driver manager takes a
// cancel on a statement whose cursor is open for a close of that cursor, also
// while a call on it runs on the connection's call thread, so the set runs its
// query again and comes back to its row, keeping any pending edit.
#include "db/dbinternal.h"

// Runs the query again and steps back to the current row; the members (what
// the user typed, or the row as it was), the edit mode and the edit buffer
// stay as they were.
void CRecordset::ReopenCursorAfterCancel() {
  // Not inside the wait that set it: no call may start there.
  if (!m_bCursorClosedByCancel || CDatabase::IsWaitingForDataSource()) return;
  m_bCursorClosedByCancel = FALSE;
  if (DatabaseTracing()) Trace("Warning: cursor closed by a cancel; running the query again.\n");
  const LONG lRow = m_lRowNumber;
  const UINT nEditMode = m_nEditMode;
  // The long values moved aside, not copied: the fetches below read others.
  const std::vector<BYTE> fields = StoreFields(CFieldTransfer::longSetAside);
  std::unique_ptr<CMemFile> pEditFile = std::move(m_pEditFile);
  std::unique_ptr<CArchive> pEditArchive = std::move(m_pEditArchive);
  const std::string strIdentity = m_strRowIdentity;
  const auto editValues = m_editValues;
  m_nEditMode = modeNone;  // the fetches below leave the pending edit alone

  CloseCursor();
  RETCODE nRetCode = CallWaiting("running the query again", [&] { return ::SQLExecute(m_hstmt); });
  if (!CheckReturn(nRetCode)) ThrowError(nRetCode);
  m_nFieldsBound = 0;
  InitialFetch();
  StepBackToRow(strIdentity, lRow);

  LoadFields(fields);
  m_pEditFile = std::move(pEditFile);
  m_pEditArchive = std::move(pEditArchive);
  m_strRowIdentity = strIdentity;
  m_editValues = editValues;
  m_nEditMode = nEditMode;
}

// Finds the row again by its identity: another user may have added or deleted
// rows before it meanwhile, so its number may be another row's now. A row no
// longer there is stepped to by number, where its pending write will find it
// gone by its key.
void CRecordset::StepBackToRow(const std::string& strIdentity, LONG lRow) {
  while (!m_bEOF && m_lRowNumber < lRow) Move(1);
  if (strIdentity.empty() || (!m_bEOF && RowIdentity() == strIdentity)) return;
  for (MoveToFirst(); !m_bEOF; Move(1))
    if (RowIdentity() == strIdentity) return;
  for (MoveToFirst(); !m_bEOF && m_lRowNumber < lRow;) Move(1);
}

// Closing a cursor may reach the server (psqlODBC closes its portal there), so
// it waits like any slow call; a failure only means there was nothing to close.
void CRecordset::CloseCursor() {
  CallWaiting("closing the query", [&] { return ::SQLFreeStmt(m_hstmt, SQL_CLOSE); });
}
