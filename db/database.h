// The database classes: the connection to one ODBC data source, the database
// error, and the record set. Everything the engine offers is declared here.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <memory>

#include "platform/core/cstring.h"
#include "platform/core/exception.h"
#include "platform/core/host.h"
#include "platform/core/object.h"
#include "platform/core/ptrlist.h"
#include "platform/core/types.h"

class CDatabase;
class CRecordset;

// The engine's own error codes; code c has the message string c + DBERR_STRING_BASE.
enum : RETCODE {
  DBERR_CONNECT_FAILED = 1001,
  DBERR_FORWARD_ONLY = 1002,
  DBERR_NO_COLUMNS = 1003,
  DBERR_UNEXPECTED_COLUMN_TYPE = 1004,
  DBERR_WRONG_EDIT_MODE = 1005,
  DBERR_MULTIPLE_ROWS = 1006,
  DBERR_NO_CURRENT_RECORD = 1007,
  DBERR_NO_ROWS_AFFECTED = 1008,
  DBERR_READ_ONLY = 1009,
  DBERR_NO_LONG_BINARY_SUPPORT = 1010,
  DBERR_ODBC_LOAD_FAILED = 1011,
  DBERR_NO_DYNASET = 1012,
  DBERR_NO_SNAPSHOT = 1013,
  DBERR_API_CONFORMANCE = 1014,
  DBERR_SQL_CONFORMANCE = 1015,
  DBERR_SCROLL_PAST_END = 1016,
  DBERR_DRIVER_NO_DYNASETS = 1017,
  DBERR_ODBC_LEVEL2_REQUIRED = 1018,
  DBERR_NO_POSITIONED_UPDATES = 1019,
  DBERR_LOCK_MODE_UNSUPPORTED = 1020,
  DBERR_DATA_TRUNCATED = 1021,
  DBERR_ROW_FETCH = 1022,
  DBERR_ENTRY_POINT_MISSING = 1023,
  DBERR_UPDATE_DELETE_FAILED = 1024,
};
constexpr UINT DBERR_STRING_BASE = 61080;

// A database failure: an ODBC return code or one of the DBERR_ codes, the
// message for the user and one "State:" line per driver message.
class CDBException : public CException {
  DECLARE_DYNAMIC(CDBException)
 public:
  explicit CDBException(RETCODE nCode = SQL_SUCCESS);

  // Appends every pending driver message of the connection (and statement)
  // to m_strMessage and m_strDiagnostics; traces them when bTrace.
  void BuildErrorText(CDatabase* pdb, HSTMT hstmt, BOOL bTrace = TRUE);

  RETCODE m_nCode;
  CString m_strMessage;
  CString m_strDiagnostics;
};

// Owns a caught or freshly built database error until it is thrown on.
using DBExceptionOwner = std::unique_ptr<CDBException, ExceptionDeleter>;

// Builds the exception RaiseDbError throws, without throwing it.
CDBException* NewDbError(RETCODE nCode, CDatabase* pdb, HSTMT hstmt);
[[noreturn]] void RaiseDbError(RETCODE nCode, CDatabase* pdb, HSTMT hstmt);

// Writes a text to the trace in lines of at most 80 characters.
void TraceWrapped(const CString& text);

// The connect string with the value of every password key replaced by
// asterisks, for traces, dumps and messages.
CString MaskPasswords(const CString& strConnect);

// Issues an ODBC call for as long as it answers SQL_STILL_EXECUTING, with
// onWait(TRUE) between attempts and onWait(FALSE) once at the end.
template <class Wait, class Call>
RETCODE CallWaiting(Wait&& onWait, Call&& call) {
  RETCODE nRetCode;
  while ((nRetCode = call()) == SQL_STILL_EXECUTING) onWait(TRUE);
  onWait(FALSE);
  return nRetCode;
}

class CDatabase : public CObject {
  DECLARE_DYNAMIC(CDatabase)
 public:
  CDatabase();
  ~CDatabase() override;
  CDatabase(const CDatabase&) = delete;
  CDatabase& operator=(const CDatabase&) = delete;

  virtual BOOL Open(LPCTSTR lpszDSN, BOOL bExclusive = FALSE, BOOL bReadOnly = FALSE,
                    LPCTSTR lpszConnect = "ODBC;", BOOL bUseCursorLib = TRUE);
  virtual void Close();
  void Free();

  BOOL IsOpen() const { return m_hdbc != SQL_NULL_HDBC; }
  BOOL AllowsUpdate() const;
  BOOL AllowsTransactions() const;
  const CString& ConnectString() const { return m_strConnect; }

  void SetLoginTimeLimit(DWORD dwSeconds) { m_dwLoginTimeout = dwSeconds; }
  void SetQueryTimeLimit(DWORD dwSeconds) { m_dwQueryTimeout = dwSeconds; }
  void SetSynchronous(BOOL bSynchronous) { m_bAsync = !bSynchronous; }

  CString QueryDatabaseName();
  void ExecuteDirect(LPCTSTR lpszSQL);
  void CancelStatement();

  BOOL BeginTransaction();
  BOOL CommitTransaction();
  BOOL RollbackTransaction();

  virtual void ApplyStatementOptions(HSTMT hstmt);
  virtual void OnWaitForDataSource(BOOL bStillExecuting);
  virtual BOOL CheckReturn(RETCODE nRetCode);
  [[noreturn]] void ThrowError(RETCODE nRetCode);

  // Rewrites [name] into the data source's own identifier quotes, in place.
  void ApplyIdentifierQuotes(LPTSTR lpszSQL) const;

  static BOOL IsWaitingForDataSource() { return nWaiting != 0; }

  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;

  HDBC m_hdbc;
  BOOL m_bTransactionPending;
  BOOL m_bTrimTrailingBlanks;
  // TRUE only when the driver manager's cursor library serves this
  // connection. Connections ask for it "if needed", which loads it for no
  // driver that scrolls by itself, so the engine never counts on it and the
  // flag stays FALSE: an added row is counted by the driver's own cursor.
  BOOL m_bUsesCursorLibrary;
  CString m_strConnect;
  CTypedPtrList<CRecordset> m_listRecordsets;
  BOOL m_bUpdatable;
  BOOL m_bTransactions;
  SWORD m_nCommitBehavior;
  SWORD m_nRollbackBehavior;
  DWORD m_dwGetDataSupport;
  DWORD m_dwLoginTimeout;
  HSTMT m_hstmtDirect;
  DWORD m_dwWaitTime;
  DWORD m_dwQueryTimeout;
  DWORD m_dwMinWaitTime;
  DWORD m_dwMaxWaitTime;
  BOOL m_bAsync;
  char m_chIdentifierQuote;

  // The environment shared by every connection of the process.
  static HENV henvAllConnections;
  static int nAllocated;
  // Connections inside a wait for the data source.
  static int nWaiting;
  // Makes each new connection log its ODBC calls to "odbccall.txt".
  static BOOL bTraceOdbcCalls;

 protected:
  void AllocateConnection();

 private:
  void SetConnectOption(UWORD fOption, SQLULEN vParam, const char* pszWarning);
  BOOL Connect();
  RETCODE DriverConnect(HostWindow& parent, CString& strComplete);
  void ReadCapabilities();
  SWORD GetInfoShort(UWORD fInfoType, SWORD nDefault);
  CString GetInfoText(UWORD fInfoType, SWORD cbMax);
  BOOL EndTransaction(UWORD fType);
  void DrainResults();
  void DropDirectStatement();
  void WaitOneSlice();
};

// A query over one statement handle of a connection. The connection keeps
// every set that holds a statement in its list and closes them when it closes.
class CRecordset : public CObject {
  DECLARE_DYNAMIC(CRecordset)
 public:
  explicit CRecordset(CDatabase* pDatabase = nullptr);
  ~CRecordset() override;
  CRecordset(const CRecordset&) = delete;
  CRecordset& operator=(const CRecordset&) = delete;

  virtual void Close();
  virtual void AwaitDataSource(BOOL bStillExecuting);
  virtual BOOL CheckReturn(RETCODE nRetCode);
  [[noreturn]] void ThrowError(RETCODE nRetCode, HSTMT hstmt = SQL_NULL_HSTMT);

  HSTMT m_hstmt;
  CDatabase* m_pDatabase;
};
