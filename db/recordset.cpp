// CRecordset: a query over one statement handle of a connection.
#include "db/dbinternal.h"

IMPLEMENT_DYNAMIC(CRecordset, CObject)

CRecordset::CRecordset(CDatabase* pDatabase) : m_hstmt(SQL_NULL_HSTMT), m_pDatabase(pDatabase) {
  if (m_pDatabase == nullptr || !m_pDatabase->IsOpen()) return;
  ASSERT_VALID(m_pDatabase);
  ASSERT_NOT_WAITING();
  // Without a statement now, Open allocates one later: the failure is not
  // the constructor's to report.
  try {
    if (!CheckReturn(::SQLAllocStmt(m_pDatabase->m_hdbc, &m_hstmt))) ThrowError(SQL_INVALID_HANDLE);
    m_pDatabase->m_listRecordsets.AddTail(this);
  } catch (CException* e) {
    e->Delete();
    m_hstmt = SQL_NULL_HSTMT;
  }
}

CRecordset::~CRecordset() {
  try {
    Close();
  } catch (CException* e) {
    e->Delete();
  }
}

void CRecordset::Close() {
  if (m_hstmt != SQL_NULL_HSTMT) {
    ASSERT_NOT_WAITING();
    ::SQLFreeStmt(m_hstmt, SQL_DROP);
    m_hstmt = SQL_NULL_HSTMT;
  }
  if (m_pDatabase != nullptr) {
    POSITION pos = m_pDatabase->m_listRecordsets.Find(this);
    if (pos != nullptr) m_pDatabase->m_listRecordsets.RemoveAt(pos);
  }
}

void CRecordset::AwaitDataSource(BOOL bStillExecuting) {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  m_pDatabase->OnWaitForDataSource(bStillExecuting);
}

BOOL CRecordset::CheckReturn(RETCODE nRetCode) {
  return JudgeReturn(nRetCode, TRUE, m_pDatabase, m_hstmt);
}

void CRecordset::ThrowError(RETCODE nRetCode, HSTMT hstmt) {
  RaiseDbError(nRetCode, m_pDatabase, hstmt != SQL_NULL_HSTMT ? hstmt : m_hstmt);
}
