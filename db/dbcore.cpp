// CDatabase: one connection to an ODBC data source over the shared environment.
#include <cstdlib>
#include <cstring>

#include "db/callthread.h"
#include "db/dbinternal.h"
#include "platform/core/host.h"

IMPLEMENT_DYNAMIC(CDatabase, CObject)

HENV CDatabase::henvAllConnections = SQL_NULL_HENV;
int CDatabase::nAllocated = 0;
int CDatabase::nWaiting = 0;
BOOL CDatabase::bTraceOdbcCalls = FALSE;

namespace {

constexpr DWORD kNoQueryTimeout = 0xFFFFFFFF;
// psqlODBC abbreviates its completed string to fit a small buffer (512 bytes
// gave "CX=1c305408a;A7=100"): with room for every setting it spells them out.
constexpr SWORD kConnectOutMax = 4096;

BOOL HasOdbcPrefix(const CString& strConnect) {
  // The prefix is plain ASCII, so comparing bytes never splits a multi-byte
  // character of the rest.
  return strConnect.GetLength() >= 5 && strConnect.Left(5).CompareNoCase("ODBC;") == 0;
}

// The value of a connect string's keyword (its last one, trimmed); empty when absent.
CString ConnectValue(const CString& strConnect, LPCTSTR pszKeyword) {
  CString found;
  CString rest = strConnect;
  while (!rest.IsEmpty()) {
    int semicolon = rest.Find(';');
    CString pair = semicolon < 0 ? rest : rest.Left(semicolon);
    rest = semicolon < 0 ? CString() : rest.Mid(semicolon + 1);
    int equals = pair.Find('=');
    if (equals < 0) continue;
    CString key = pair.Left(equals);
    CString value = pair.Mid(equals + 1);
    key.TrimLeft();
    key.TrimRight();
    value.TrimLeft();
    value.TrimRight();
    if (!value.IsEmpty() && key.CompareNoCase(pszKeyword) == 0) found = value;
  }
  return found;
}

// Whether the connect string names a data source or a driver, the two things
// the driver manager needs before it can connect without asking.
BOOL NamesDataSource(const CString& strConnect) {
  return !ConnectValue(strConnect, "DSN").IsEmpty() ||
         !ConnectValue(strConnect, "DRIVER").IsEmpty() ||
         !ConnectValue(strConnect, "FILEDSN").IsEmpty();
}

// The driver a connect string reaches, as odbcinst.ini names it: its DRIVER,
// or the driver of its DSN as the driver manager lists it; empty when unknown.
CString DriverOfConnectString(HENV henv, const CString& strConnect) {
  CString strDriver = ConnectValue(strConnect, "DRIVER");
  if (!strDriver.IsEmpty()) return strDriver;
  const CString strDsn = ConnectValue(strConnect, "DSN");
  if (strDsn.IsEmpty() || henv == SQL_NULL_HENV) return CString();
  UCHAR szName[SQL_MAX_DSN_LENGTH + 1];
  UCHAR szDescription[256];
  SWORD cbName = 0, cbDescription = 0;
  for (UWORD fDirection = SQL_FETCH_FIRST;; fDirection = SQL_FETCH_NEXT) {
    RETCODE nRetCode = ::SQLDataSources(henv, fDirection, szName, sizeof szName, &cbName,
                                        szDescription, sizeof szDescription, &cbDescription);
    if (nRetCode != SQL_SUCCESS && nRetCode != SQL_SUCCESS_WITH_INFO) return CString();
    if (strDsn.CompareNoCase(reinterpret_cast<const char*>(szName)) == 0)
      return reinterpret_cast<const char*>(szDescription);
  }
}

// The connect string with the bits of dwBits added to its OPTION value, or
// with OPTION=dwBits when it has none.
CString WithOptionBits(const CString& strConnect, DWORD dwBits) {
  const CString strValue = ConnectValue(strConnect, "OPTION");
  CString strBits;
  strBits.Format("%lu", static_cast<unsigned long>(
                            std::strtoul(strValue.GetString(), nullptr, 10) | dwBits));
  if (strValue == strBits) return strConnect;
  CString result;
  if (!strValue.IsEmpty()) {
    // Every OPTION pair is dropped; the one added below holds all the bits.
    CString rest = strConnect;
    while (!rest.IsEmpty()) {
      const int semicolon = rest.Find(';');
      CString pair = semicolon < 0 ? rest : rest.Left(semicolon);
      rest = semicolon < 0 ? CString() : rest.Mid(semicolon + 1);
      CString key = pair.Left(pair.Find('=') < 0 ? 0 : pair.Find('='));
      key.TrimLeft();
      key.TrimRight();
      if (key.CompareNoCase("OPTION") == 0) continue;
      result += (result.IsEmpty() ? "" : ";") + pair;
    }
  } else {
    result = strConnect;
  }
  return result + ";OPTION=" + strBits;
}

// The driver's short busy time-out, first in the string, where the driver
// waits for another program's lock in turns (WaitsForLocksInTurns).
CString LockTurnSetting() {
  constexpr int kLockTurnMilliseconds = 200;  // an UPDATE's turn ends within half a second
  CString strTurn;
  strTurn.Format("Timeout=%d;", kLockTurnMilliseconds);
  return strTurn;
}

// The connect string with the settings its driver needs there: the one that
// makes it speak UTF-8 (unless the string says already), the one that makes
// it count found rows, and a short turn of waiting for a lock.
CString WithDriverSettings(HENV henv, const CString& strConnect) {
  const CString strDriver = DriverOfConnectString(henv, strConnect);
  CString result = strConnect;
  LPCTSTR pszSetting = CConnectionProfile::Utf8ConnectSetting(strDriver);
  if (pszSetting != nullptr && ConnectValue(result, "CHARSET").IsEmpty())
    result += CString(";") + pszSetting;
  if (const DWORD dwBits = CConnectionProfile::FoundRowsOption(strDriver))
    result = WithOptionBits(result, dwBits);
  if (CConnectionProfile::Of(strDriver, 0).WaitsForLocksInTurns())
    result = LockTurnSetting() + result;
  return result;
}

// Disables the connect dialog's parent window while it is in use.
class ParentWindowDisabled {
 public:
  ParentWindowDisabled() : m_window(Host().DialogParent()) {
    m_disabled = m_window != nullptr && Host().IsWindowEnabled(m_window);
    if (m_disabled) Host().EnableWindow(m_window, FALSE);
  }
  ~ParentWindowDisabled() {
    if (m_disabled) Host().EnableWindow(m_window, TRUE);
  }
  ParentWindowDisabled(const ParentWindowDisabled&) = delete;
  ParentWindowDisabled& operator=(const ParentWindowDisabled&) = delete;
  HostWindow Window() const { return m_window; }

 private:
  HostWindow m_window;
  BOOL m_disabled;
};

}  // namespace

CDatabase::CDatabase()
    : m_hdbc(SQL_NULL_HDBC),
      m_bTransactionPending(FALSE),
      m_bTrimTrailingBlanks(FALSE),
      m_bUsesCursorLibrary(FALSE),
      m_bUpdatable(FALSE),
      m_bTransactions(FALSE),
      m_nCommitBehavior(-1),
      m_nRollbackBehavior(-1),
      m_dwGetDataSupport(0),
      m_dwLoginTimeout(15),
      m_hstmtDirect(SQL_NULL_HSTMT),
      m_dwWaitTime(0),
      m_dwQueryTimeout(15),
      m_dwMinWaitTime(50),
      m_dwMaxWaitTime(250),
      m_bAsync(TRUE),
      m_chIdentifierQuote(' '),
      m_bConnectionLost(FALSE),
      m_dwQueryTimeLimit(15),
      m_pWaitingCall(nullptr) {}

CDatabase::~CDatabase() { Free(); }

BOOL CDatabase::Open(LPCTSTR lpszDSN, BOOL bExclusive, BOOL bReadOnly, LPCTSTR lpszConnect,
                     BOOL bUseCursorLib) {
  ASSERT(!bExclusive);
  m_bUpdatable = !bReadOnly;
  try {
    if (lpszConnect != nullptr) m_strConnect = lpszConnect;
    if (!HasOdbcPrefix(m_strConnect)) {
      Trace("Error: Missing 'ODBC' prefix on connect string.\n");
      return FALSE;
    }
    m_strConnect = m_strConnect.Mid(5);
    if (lpszDSN != nullptr && *lpszDSN != '\0') {
      m_strConnect += ";DSN=";
      m_strConnect += lpszDSN;
    }
    m_bConnectionLost = FALSE;
    AllocateConnection();
    if (bUseCursorLib) {
      // The cursor library breaks every driver it wraps; asking for it
      // only "if needed" leaves scrolling drivers on their own cursors.
      ::SQLSetConnectOption(m_hdbc, SQL_ODBC_CURSORS, SQL_CUR_USE_IF_NEEDED);
    }
    if (!Connect()) {
      Free();
      return FALSE;
    }
    ReadCapabilities();
  } catch (CException*) {
    Free();
    throw;
  }
  return TRUE;
}

// Completes the connect string through the host's prompt where it names no
// data source, connects, and asks again for a login the driver refused.
// FALSE when the user cancelled.
BOOL CDatabase::Connect() {
  HostServices& host = Host();
  if (host.CanPrompt() && !NamesDataSource(m_strConnect) &&
      !host.PromptConnect(m_strConnect, ConnectPrompt::ChooseSource, CString()))
    return FALSE;
  for (;;) {
    HostWindow parent = nullptr;
    CString strComplete;
    RETCODE nRetCode = DriverConnect(parent, strComplete);
    if (nRetCode == SQL_NO_DATA_FOUND) return FALSE;
    if (CheckReturn(nRetCode)) {
      // A complete string cut short by the buffer would no longer
      // connect, nor one that dropped the driver named without a data
      // source (the SQLite3 driver answers "DSN=;Database=..."): the string
      // that did connect is kept instead.
      m_strDriverAnswer = strComplete;
      if (!NamesDataSource(strComplete)) strComplete = m_strConnect;
      m_strConnect = "ODBC;" + strComplete;
      return TRUE;
    }
    if (parent == nullptr)
      Trace("Error: No default window (the application's main window) for SQLDriverConnect.\n");
    DBExceptionOwner error(NewDbError(nRetCode, this, SQL_NULL_HSTMT));
    if (!host.CanPrompt() ||
        !CConnectionProfile::IsLoginRefused(error->m_strDiagnostics, error->m_strMessage))
      throw error.release();
    if (!host.PromptConnect(m_strConnect, ConnectPrompt::Login, error->m_strMessage)) return FALSE;
  }
}

// One SQLDriverConnect with the dialog's parent window disabled. The complete
// string comes back empty when it did not fit the buffer.
RETCODE CDatabase::DriverConnect(HostWindow& parent, CString& strComplete) {
  RefuseWhileWaiting();
  ParentWindowDisabled disabled;
  parent = disabled.Window();
  UCHAR szConnectOut[kConnectOutMax] = {};
  SWORD cbConnectOut = 0;
  // The driver manager takes a window handle for a structure of its own, so
  // it never gets one, and no driver is let prompt (asked to complete, one
  // tries a dialog of its own and answers IM008 instead of the refused login):
  // all prompting is done by the host beforehand.
  const CString strSend = WithDriverSettings(henvAllConnections, m_strConnect);
  auto connect = [&] {
    return ::SQLDriverConnect(
        m_hdbc, nullptr, reinterpret_cast<UCHAR*>(const_cast<char*>(strSend.GetString())), SQL_NTS,
        szConnectOut, kConnectOutMax, &cbConnectOut, SQL_DRIVER_NOPROMPT);
  };
  RETCODE nRetCode =
      RunWaitingCall(nullptr, SQL_NULL_HSTMT, "connecting", DriverCall(connect), m_dwLoginTimeout);
  if (cbConnectOut >= 0 && cbConnectOut < kConnectOutMax)
    strComplete = reinterpret_cast<const char*>(szConnectOut);
  return nRetCode;
}

SWORD CDatabase::GetInfoShort(UWORD fInfoType, SWORD nDefault) {
  SWORD nValue = 0;
  RETCODE nRetCode = ::SQLGetInfo(m_hdbc, fInfoType, &nValue, sizeof nValue, nullptr);
  return CheckReturn(nRetCode) ? nValue : nDefault;
}

// A text answer of the driver, empty when it cannot give one.
CString CDatabase::GetInfoText(UWORD fInfoType, SWORD cbMax) {
  CString text;
  SWORD cbValue = 0;
  RETCODE nRetCode = ::SQLGetInfo(m_hdbc, fInfoType, text.GetBuffer(cbMax), cbMax, &cbValue);
  if (!CheckReturn(nRetCode)) {
    text.ReleaseBuffer(0);
    return text;
  }
  text.ReleaseBuffer();
  return text;
}

void CDatabase::ReadCapabilities() {
  RefuseWhileWaiting();
  SWORD nConformance = 0;
  RETCODE nRetCode =
      ::SQLGetInfo(m_hdbc, SQL_ODBC_API_CONFORMANCE, &nConformance, sizeof nConformance, nullptr);
  if (!CheckReturn(nRetCode)) ThrowError(nRetCode);
  if (nConformance < SQL_OAC_LEVEL1) ThrowError(DBERR_API_CONFORMANCE);

  nRetCode =
      ::SQLGetInfo(m_hdbc, SQL_ODBC_SQL_CONFORMANCE, &nConformance, sizeof nConformance, nullptr);
  if (!CheckReturn(nRetCode)) ThrowError(nRetCode);
  if (nConformance < SQL_OSC_MINIMUM) ThrowError(DBERR_SQL_CONFORMANCE);

  m_nCommitBehavior = GetInfoShort(SQL_CURSOR_COMMIT_BEHAVIOR, -1);
  m_nRollbackBehavior = GetInfoShort(SQL_CURSOR_ROLLBACK_BEHAVIOR, -1);
  UDWORD dwGetData = 0;
  nRetCode = ::SQLGetInfo(m_hdbc, SQL_GETDATA_EXTENSIONS, &dwGetData, sizeof dwGetData, nullptr);
  m_dwGetDataSupport = CheckReturn(nRetCode) ? dwGetData : 0;
  if (m_nCommitBehavior == SQL_CB_PRESERVE && m_nRollbackBehavior == SQL_CB_PRESERVE)
    m_bTransactions = TRUE;

  if (m_bUpdatable) {
    char szReadOnly[10] = {};
    SWORD cbReadOnly = 0;
    nRetCode =
        ::SQLGetInfo(m_hdbc, SQL_DATA_SOURCE_READ_ONLY, szReadOnly, sizeof szReadOnly, &cbReadOnly);
    m_bUpdatable = CheckReturn(nRetCode) && cbReadOnly == 1 && szReadOnly[0] != 'Y';
    if (!m_bUpdatable && DatabaseTracing()) Trace("Warning: data source is readonly.\n");
  } else {
    ::SQLSetConnectOption(m_hdbc, SQL_ACCESS_MODE, SQL_MODE_READ_ONLY);
  }

  char szQuote[2] = {};
  SWORD cbQuote = 0;
  nRetCode = ::SQLGetInfo(m_hdbc, SQL_IDENTIFIER_QUOTE_CHAR, szQuote, sizeof szQuote, &cbQuote);
  // A NUL answered as the character would end every statement at its first bracket.
  m_chIdentifierQuote =
      CheckReturn(nRetCode) && cbQuote == 1 && szQuote[0] != '\0' ? szQuote[0] : ' ';

  ReadProfile();
  if (LPCTSTR pszUtf8 = m_profile.Utf8Statement()) ExecuteDirect(pszUtf8);

  if (DatabaseTracing()) {
    char szName[64] = {};
    if (CheckReturn(::SQLGetInfo(m_hdbc, SQL_DBMS_NAME, szName, sizeof szName, nullptr))) {
      Trace("DBMS: %s\n", szName);
      char szVersion[64] = {};
      if (CheckReturn(::SQLGetInfo(m_hdbc, SQL_DBMS_VER, szVersion, sizeof szVersion, nullptr)))
        Trace(", Version: %s\n", szVersion);
    }
  }
}

void CDatabase::ReadProfile() {
  UDWORD dwSensitivity = 0;
  if (!CheckReturn(::SQLGetInfo(m_hdbc, SQL_STATIC_SENSITIVITY, &dwSensitivity,
                                sizeof dwSensitivity, nullptr)))
    dwSensitivity = 0;
  m_profile = CConnectionProfile::Of(GetInfoText(SQL_DRIVER_NAME, 64), dwSensitivity);
  // The driver's own answer names its settings, also where it named no data source.
  m_profile.NoteCompletedConnect(m_strDriverAnswer.IsEmpty() ? m_strConnect : m_strDriverAnswer);
}

namespace {

// The last value of a key in a connect string, its blanks trimmed (key names
// are case-blind, the last of a key stands); bFound FALSE where it is absent.
CString LastSetting(const CString& strConnect, const char* pszKey, BOOL& bFound) {
  CString strLower = ";" + strConnect;
  strLower.MakeLower();
  const CString strKey = CString(";") + pszKey + "=";
  CString strValue;
  bFound = FALSE;
  for (int nAt = strLower.Find(strKey); nAt >= 0; nAt = strLower.Find(strKey, nAt + 1)) {
    const int nValue = nAt + strKey.GetLength();
    const int nEnd = strLower.Find(';', nValue);
    strValue = nEnd < 0 ? strLower.Mid(nValue) : strLower.Mid(nValue, nEnd - nValue);
    strValue.TrimLeft();
    strValue.TrimRight();
    bFound = TRUE;
  }
  return strValue;
}

}  // namespace

void CConnectionProfile::NoteCompletedConnect(const CString& strConnect) {
  BOOL bFound = FALSE;
  m_bReadsWholeResult = LastSetting(strConnect, "usedeclarefetch", bFound) == "0";
  const CString strStep = LastSetting(strConnect, "stepapi", bFound);
  m_bReadsWholeResultForward = bFound && (strStep.IsEmpty() || strStep == "0");
}

CConnectionProfile CConnectionProfile::Of(const CString& strDriverName, DWORD dwStaticSensitivity) {
  CString strDriver = strDriverName;
  strDriver.MakeLower();
  CConnectionProfile profile;
  if (strDriver.Find("sqlite") >= 0)
    profile.m_nDialect = dialectSqlite;
  else if (strDriver.Find("maodbc") >= 0 || strDriver.Find("mariadb") >= 0)
    profile.m_nDialect = dialectMariaDb;
  else if (strDriver.Find("psqlodbc") >= 0)
    profile.m_nDialect = dialectPostgresql;
  if (profile.m_nDialect == dialectMariaDb) dwStaticSensitivity = 0;
  profile.m_bShowsUpdates = (dwStaticSensitivity & SQL_SS_UPDATES) != 0;
  profile.m_bShowsDeletes = (dwStaticSensitivity & SQL_SS_DELETIONS) != 0;
  return profile;
}

LPCTSTR CConnectionProfile::Utf8Statement() const {
  return m_nDialect == dialectPostgresql ? "SET client_encoding TO 'UTF8'" : nullptr;
}

namespace {

BOOL NamesMariaDbDriver(const CString& strDriver) {
  CString strLower = strDriver;
  strLower.MakeLower();
  return strLower.Find("mariadb") >= 0 || strLower.Find("maodbc") >= 0;
}

}  // namespace

LPCTSTR CConnectionProfile::Utf8ConnectSetting(const CString& strDriver) {
  return NamesMariaDbDriver(strDriver) ? "CHARSET=utf8mb4" : nullptr;
}

DWORD CConnectionProfile::FoundRowsOption(const CString& strDriver) {
  return NamesMariaDbDriver(strDriver) ? 2 : 0;
}

LPCTSTR CConnectionProfile::PartialIndexQuery() const {
  switch (m_nDialect) {
    case dialectSqlite:
      return "SELECT 1 FROM pragma_index_list(?) WHERE name = ? AND partial = 1";
    case dialectPostgresql:
      return "SELECT 1 FROM pg_index i JOIN pg_class t ON t.oid = i.indrelid "
             "JOIN pg_class c ON c.oid = i.indexrelid "
             "WHERE t.relname = ? AND c.relname = ? AND i.indpred IS NOT NULL";
    default:
      return nullptr;  // MariaDB has no partial indexes
  }
}

BOOL CConnectionProfile::IsConnectionLostReport(const CString& strState,
                                                const CString& strMessage) {
  return strState.Left(2) == "08" ||
         (strState == "S1000" && strMessage.Find("The connection has been lost") >= 0);
}

BOOL CConnectionProfile::IsLoginRefused(const CString& strDiagnostics, const CString& strMessage) {
  if (strDiagnostics.Find("State:28000") >= 0) return TRUE;
  CString message = strMessage;
  message.MakeLower();
  return message.Find("no password supplied") >= 0 ||
         message.Find("password authentication failed") >= 0;
}

void CDatabase::SetConnectOption(UWORD fOption, SQLULEN vParam, const char* pszWarning) {
  RETCODE nRetCode = ::SQLSetConnectOption(m_hdbc, fOption, vParam);
  if (nRetCode != SQL_SUCCESS && nRetCode != SQL_SUCCESS_WITH_INFO && DatabaseTracing())
    Trace("%s", pszWarning);
}

void CDatabase::AllocateConnection() {
  if (m_hdbc != SQL_NULL_HDBC) return;
  RefuseWhileWaiting();
  if (henvAllConnections == SQL_NULL_HENV) {
    ASSERT(nAllocated == 0);
    if (!CheckReturn(::SQLAllocEnv(&henvAllConnections))) {
      henvAllConnections = SQL_NULL_HENV;
      ThrowMemoryException();
    }
  }
  RETCODE nRetCode = ::SQLAllocConnect(henvAllConnections, &m_hdbc);
  if (!CheckReturn(nRetCode)) {
    m_hdbc = SQL_NULL_HDBC;
    ThrowError(nRetCode);
  }
  ++nAllocated;

  if (bTraceOdbcCalls) {
    ::SQLSetConnectOption(m_hdbc, SQL_OPT_TRACEFILE, reinterpret_cast<SQLULEN>("odbccall.txt"));
    ::SQLSetConnectOption(m_hdbc, SQL_OPT_TRACE, SQL_OPT_TRACE_ON);
  }
  SetConnectOption(SQL_LOGIN_TIMEOUT, m_dwLoginTimeout,
                   "Warning: Failure setting login timeout.\n");
  if (!m_bUpdatable)
    SetConnectOption(SQL_ACCESS_MODE, SQL_MODE_READ_ONLY,
                     "Warning: Failure setting read only access mode.\n");
}

void CDatabase::Close() {
  while (!m_listRecordsets.IsEmpty()) {
    CRecordset* pSet = m_listRecordsets.GetHead();
    pSet->Close();
    pSet->m_pDatabase = nullptr;
  }
  EndCallOf(nullptr);
  m_knownKeys.clear();
  if (m_hdbc != SQL_NULL_HDBC) {
    // A driver refuses to disconnect while a transaction is open, and the
    // handle could then never be freed: end it without writing, once.
    if (!CheckReturn(::SQLDisconnect(m_hdbc))) {
      ::SQLTransact(henvAllConnections, m_hdbc, SQL_ROLLBACK);
      ::SQLDisconnect(m_hdbc);
    }
    ::SQLFreeConnect(m_hdbc);
    m_hdbc = SQL_NULL_HDBC;
    ASSERT(nAllocated > 0);
    --nAllocated;
  }
}

void CDatabase::Free() {
  try {
    Close();
  } catch (CException* e) {
    Trace("Error: exception by CDatabase::Close() ignored in CDatabase::Free().\n");
    e->Delete();
  }
  if (henvAllConnections != SQL_NULL_HENV && nAllocated == 0) {
    if (::SQLFreeEnv(henvAllConnections) != SQL_SUCCESS)
      Trace("Error: SQLFreeEnv failure ignored in CDatabase::Free().\n");
    henvAllConnections = SQL_NULL_HENV;
  }
}

BOOL CDatabase::AllowsUpdate() const {
  ASSERT(IsOpen());
  return m_bUpdatable;
}

BOOL CDatabase::AllowsTransactions() const {
  ASSERT(IsOpen());
  return m_bTransactions;
}

CString CDatabase::QueryDatabaseName() {
  ASSERT(IsOpen());
  RefuseWhileWaiting();
  return GetInfoText(SQL_DATABASE_NAME, 64);
}

void CDatabase::ApplyStatementOptions(HSTMT hstmt) {
  RefuseWhileWaiting();
  if (m_dwQueryTimeout != kNoQueryTimeout &&
      !CheckReturn(::SQLSetStmtOption(hstmt, SQL_QUERY_TIMEOUT, m_dwQueryTimeout)))
    m_dwQueryTimeout = kNoQueryTimeout;
  if (m_bAsync && !CheckReturn(::SQLSetStmtOption(hstmt, SQL_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON)))
    m_bAsync = FALSE;
}

void CDatabase::OnWaitForDataSource(BOOL bStillExecuting) {
  if (!bStillExecuting) {
    if (m_dwWaitTime == 0) return;
    const BOOL bShown = m_dwWaitTime == m_dwMaxWaitTime;
    m_dwWaitTime = 0;
    --nWaiting;
    if (DatabaseTracing()) Trace("DONE WAITING for datasource.\n");
    // Once the wait is over, so that what the host does then may use the data source.
    if (bShown) {
      Host().DoWaitCursor(-1);
      Host().ShowWaitNotice(nullptr, nullptr);
    }
    return;
  }
  if (m_dwWaitTime == 0) {
    ++nWaiting;
    m_dwWaitTime = m_dwMinWaitTime;
    if (DatabaseTracing()) Trace("WAITING for datasource.\n");
  } else if (m_dwWaitTime == m_dwMinWaitTime) {
    m_dwWaitTime = m_dwMaxWaitTime;
    Host().DoWaitCursor(1);
    Host().ShowWaitNotice(WaitingFor(), &CDatabase::CancelWaitingCall);
  }
  WaitOneSlice();
}

// Keeps the user interface alive for one slice: dispatches what arrives and
// runs idle processing otherwise. The slice ends early when the call ends.
void CDatabase::WaitOneSlice() {
  HostServices& host = Host();
  const DWORD dwStart = host.GetTickCount();
  while (host.GetTickCount() - dwStart < m_dwWaitTime && !SliceShouldEnd()) {
    if (!host.IsMessageWaiting()) {
      host.OnIdle(-1);
      continue;
    }
    try {
      host.PumpMessage();
    } catch (CException* e) {
      Trace("Error: caught exception in OnWaitForDataSource - continuing.\n");
      e->Delete();
    }
  }
}

BOOL CDatabase::CheckReturn(RETCODE nRetCode) {
  return JudgeReturn(nRetCode, FALSE, this, SQL_NULL_HSTMT);
}

void CDatabase::ThrowError(RETCODE nRetCode) { RaiseDbError(nRetCode, this, m_hstmtDirect); }

void CDatabase::ExecuteDirect(LPCTSTR lpszSQL) {
  ASSERT(IsOpen());
  ASSERT(m_hstmtDirect == SQL_NULL_HSTMT);
  RefuseWhileWaiting();
  RETCODE nRetCode = ::SQLAllocStmt(m_hdbc, &m_hstmtDirect);
  if (!CheckReturn(nRetCode)) {
    m_hstmtDirect = SQL_NULL_HSTMT;
    ThrowError(nRetCode);
  }
  try {
    ApplyStatementOptions(m_hstmtDirect);
    nRetCode = CallWaiting(nullptr, m_hstmtDirect, "running a statement", [&] {
      return ::SQLExecDirect(m_hstmtDirect, reinterpret_cast<UCHAR*>(const_cast<char*>(lpszSQL)),
                             SQL_NTS);
    });
    if (!CheckReturn(nRetCode)) ThrowError(nRetCode);
    DrainResults();
  } catch (CException*) {
    ::SQLCancel(m_hstmtDirect);
    DropDirectStatement();
    throw;
  }
  DropDirectStatement();
}

// Reads and discards every result of the direct statement; a failure here
// only ends the draining.
void CDatabase::DrainResults() {
  LPCTSTR what = "reading a statement's results";
  RETCODE nRetCode;
  do {
    SWORD nColumns = 0;
    CallWaiting(nullptr, m_hstmtDirect, what,
                [&] { return ::SQLNumResultCols(m_hstmtDirect, &nColumns); });
    if (nColumns != 0) {
      do
        nRetCode =
            CallWaiting(nullptr, m_hstmtDirect, what, [&] { return ::SQLFetch(m_hstmtDirect); });
      while (CheckReturn(nRetCode) && nRetCode != SQL_NO_DATA_FOUND);
    }
    nRetCode =
        CallWaiting(nullptr, m_hstmtDirect, what, [&] { return ::SQLMoreResults(m_hstmtDirect); });
  } while (CheckReturn(nRetCode) && nRetCode != SQL_NO_DATA_FOUND);
}

void CDatabase::DropDirectStatement() {
  ::SQLFreeStmt(m_hstmtDirect, SQL_DROP);
  m_hstmtDirect = SQL_NULL_HSTMT;
}

void CDatabase::CancelStatement() {
  ASSERT(IsOpen());
  ::SQLCancel(m_hstmtDirect);
}

BOOL CDatabase::BeginTransaction() {
  ASSERT(IsOpen());
  if (!m_bTransactions) return FALSE;
  ASSERT(!m_bTransactionPending);
  RefuseWhileWaiting();
  RETCODE nRetCode = ::SQLSetConnectOption(m_hdbc, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF);
  // Refused, the connection still commits each statement: there is no transaction to end.
  m_bTransactionPending = CheckReturn(nRetCode);
  if (!m_bTransactionPending) return FALSE;
  // The transaction holds every write from here, also those made through SQLSetPos.
  if (!m_profile.SetPosWritesNeedAStatementToBegin()) return TRUE;
  try {
    ExecuteDirect("SELECT 1");
  } catch (CException*) {
    EndTransaction(SQL_ROLLBACK);  // the connection commits each statement again
    throw;
  }
  return TRUE;
}

BOOL CDatabase::CommitTransaction() { return EndTransaction(SQL_COMMIT); }

BOOL CDatabase::RollbackTransaction() { return EndTransaction(SQL_ROLLBACK); }

// The end may wait (SQLite's commit waits for other programs' readers), so it is a
// waiting call. Whatever comes of it, the connection commits each statement again
// and no part of the transaction is left to be committed by that: a failed commit
// is rolled back and raised with the driver's message.
BOOL CDatabase::EndTransaction(UWORD fType) {
  ASSERT(IsOpen());
  if (!m_bTransactions) return FALSE;
  ASSERT(m_bTransactionPending);
  RefuseWhileWaiting();
  struct AutoCommitAgain {
    CDatabase* pdb;
    ~AutoCommitAgain() {
      ::SQLSetConnectOption(pdb->m_hdbc, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_ON);
      pdb->m_bTransactionPending = FALSE;
    }
  } again{this};
  auto transact = [&] { return ::SQLTransact(henvAllConnections, m_hdbc, fType); };
  RETCODE nRetCode;
  try {
    nRetCode = RunWaitingCall(nullptr, SQL_NULL_HSTMT,
                              fType == SQL_COMMIT ? "storing the changes" : "undoing the changes",
                              DriverCall(transact), m_dwQueryTimeLimit);
  } catch (CException*) {
    ::SQLTransact(henvAllConnections, m_hdbc, SQL_ROLLBACK);
    throw;
  }
  if (CheckReturn(nRetCode)) return TRUE;
  if (fType != SQL_COMMIT) return FALSE;
  DBExceptionOwner error(NewDbError(nRetCode, this, SQL_NULL_HSTMT));
  ::SQLTransact(henvAllConnections, m_hdbc, SQL_ROLLBACK);
  throw error.release();
}

void CDatabase::ApplyIdentifierQuotes(LPTSTR lpszSQL) const {
  // Brackets and quotes are ASCII and never occur inside a multi-byte
  // character, so a byte scan steps over such characters whole.
  BOOL bInLiteral = FALSE;
  char* pchDest = lpszSQL;
  for (const char* pch = lpszSQL; *pch != '\0'; ++pch) {
    if (*pch == '\'') {
      *pchDest++ = *pch;
      if (pch[1] == '\'')
        *pchDest++ = *++pch;
      else
        bInLiteral = !bInLiteral;
    } else if (!bInLiteral && (*pch == '[' || *pch == ']')) {
      if (pch[1] == *pch)
        *pchDest++ = *++pch;
      else
        *pchDest++ = m_chIdentifierQuote;
    } else {
      *pchDest++ = *pch;
    }
  }
  *pchDest = '\0';
}

void CDatabase::AssertValid() const { CObject::AssertValid(); }

void CDatabase::Dump(CDumpContext& dc) const {
  CObject::Dump(dc);
  dc << "m_hdbc = " << static_cast<const void*>(m_hdbc);
  dc << "\nm_strConnect = " << MaskPasswords(m_strConnect);
  dc << "\nm_bUpdatable = " << m_bUpdatable;
  dc << "\nm_bTransactions = " << m_bTransactions;
  dc << "\nm_bTransactionPending = " << m_bTransactionPending;
  dc << "\nm_dwLoginTimeout = " << m_dwLoginTimeout;
  dc << "\nm_dwQueryTimeout = " << m_dwQueryTimeout;
  dc << "\nm_bAsync = " << m_bAsync;
  if (dc.GetDepth() > 0) {
    dc << "\nwith env:";
    dc << "\n\tnAllocated = " << nAllocated;
    dc << "\n\thenvAllConnections = " << static_cast<const void*>(henvAllConnections);
  }
  dc << "\n";
}
