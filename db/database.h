// The database classes: the connection to one ODBC data source, the database
// error, and the record set. Everything the engine offers is declared here.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "db/hashfilter.h"
#include "platform/core/cbytearray.h"
#include "platform/core/cstring.h"
#include "platform/core/ctime.h"
#include "platform/core/exception.h"
#include "platform/core/host.h"
#include "platform/core/memblock.h"
#include "platform/core/memfile.h"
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
  // Another user changed a column this user changed too, or deleted the row,
  // since it was read: nothing was written (see CRecordset::HasWriteConflict).
  DBERR_WRITE_CONFLICT = 1025,
  // A waiting call the user stopped (Cancel, Escape, quitting), or one the
  // engine stopped at the connection's time limit; SQLSTATE S1008 and S1T00.
  DBERR_CANCELLED = 1026,
  DBERR_TIMEOUT = 1027,
  // An engine call made while another call waits for the data source (by a
  // message handler run by the wait loop): refused before it does anything.
  DBERR_CALL_IN_PROGRESS = 1028,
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

// A slow ODBC call handed to the waiting helper: any callable answering a
// RETCODE, held by reference for as long as the call runs.
class DriverCall {
 public:
  DriverCall() = default;
  template <class F>
  explicit DriverCall(F& f)
      : m_pv(&f), m_pfn([](void* pv) -> RETCODE { return (*static_cast<F*>(pv))(); }) {}
  RETCODE operator()() const { return m_pfn(m_pv); }

 private:
  void* m_pv = nullptr;
  RETCODE (*m_pfn)(void*) = nullptr;
};

class CallThread;
struct WaitingCall;

// What one connection's driver does where the tested drivers differ, found
// once at Open (CDatabase::ReadProfile) from the driver's name and answers.
// Each difference is one predicate, with the evidence for it beside it, and
// the engine asks these predicates instead of looking at the driver itself.
class CConnectionProfile {
 public:
  enum Dialect { dialectOther, dialectSqlite, dialectPostgresql, dialectMariaDb };

  // The profile of a driver known by its file name (SQL_DRIVER_NAME) and its
  // static-cursor sensitivity (SQL_STATIC_SENSITIVITY).
  static CConnectionProfile Of(const CString& strDriverName, DWORD dwStaticSensitivity);

  Dialect SqlDialect() const { return m_nDialect; }
  // SQLite3: SQLSetPos UPDATE and ADD write the bound buffer of every column,
  // also of columns marked SQL_IGNORE (a NULL number came back as its NULL
  // value 32484, an untouched 1965 date as 1970-01-01, and an untouched date's
  // text gained ".000"); and it finds the row by the key it fetched, so a
  // row changed or deleted meanwhile is overwritten or "updated" with success.
  BOOL SetPosWritesIgnoredColumns() const { return m_nDialect == dialectSqlite; }
  // SQLite3: SQLSetPos UPDATE and ADD need the table to have a primary key; on
  // a table without one (an album table without it, worked through the form)
  // each failed with S1000 "incompatible rowset", so a set on such a table
  // takes no write there.
  BOOL SetPosNeedsPrimaryKey() const { return m_nDialect == dialectSqlite; }
  // MariaDB: SQLSetPos finds the row by every value it fetched ("WHERE ...
  // LIMIT 1"), so a row changed by anyone since, or written once already,
  // is not found: SQL_SUCCESS with a row count of 0.
  BOOL SetPosFindsRowsByFetchedValues() const { return m_nDialect == dialectMariaDb; }
  // Where SQLSetPos cannot be trusted to write only the changed columns of
  // the row that was read, the engine writes with a statement of its own.
  BOOL TrustsPositionedWrites() const {
    return !SetPosWritesIgnoredColumns() && !SetPosFindsRowsByFetchedValues();
  }
  // psqlODBC (row versions): SQLSetPos refuses to write a row that changed
  // at all since it was read, with SQL_SUCCESS_WITH_INFO 01S03 "the content
  // was changed before updates" and a row count of 1 all the same.
  BOOL SetPosRefusesChangedRows() const { return m_nDialect == dialectPostgresql; }
  // Only MariaDB's count after SQLSetPos UPDATE or DELETE is right: SQLite3
  // answers 0 after every SQLSetPos, psqlODBC 1 after a refused one.
  BOOL SetPosCountsRows() const { return SetPosFindsRowsByFetchedValues(); }
  // A static cursor shows the updates and deletions made through it: taken
  // from the driver's answer, except that MariaDB claims both and shows
  // neither, and SQLite3 answers 0.
  BOOL CursorShowsOwnUpdates() const { return m_bShowsUpdates; }
  BOOL CursorShowsOwnDeletes() const { return m_bShowsDeletes; }
  // SQLite3: a static cursor holds its whole result from the execution on. A
  // snapshot of 100,000 albums was read to the end, and moved to the first,
  // the last and back, while another connection held the file's exclusive
  // lock: its fetches read memory and never wait for the file or another
  // program, so they need not go to the call thread.
  // psqlODBC with UseDeclareFetch=0 (its default) reads the whole result
  // into its own memory during the execution: a snapshot of 100,000 albums
  // was read to the end, and moved to the first, the last and back, while
  // the connection's backend was stopped (SIGSTOP). With 1 it fetches from a
  // server cursor, so the setting is read from the completed connect string,
  // spelled out (a small buffer abbreviates it) and 0.
  // MariaDB Connector/ODBC stores a static cursor's whole result in the
  // client at the execution: a snapshot of 150 artists was read to the end,
  // to the last and back, while the server's process was stopped (SIGSTOP);
  // its scan of 100,000 albums through the call thread took 2.1 times the
  // bare loop.
  BOOL StaticCursorFetchesFromMemory() const {
    return m_nDialect == dialectSqlite || m_nDialect == dialectMariaDb ||
           (m_nDialect == dialectPostgresql && m_bReadsWholeResult);
  }
  // SQLite3's forward-only cursor too holds its whole result from the
  // execution on: after the first block of 100,000 rows another connection
  // took the file's exclusive lock and wrote (so the reader held no lock),
  // and the other 99,936 rows were read in 3 ms; the artist list's reading of
  // 100,000 artists had spent a fifth of its time waiting for the call
  // thread. With StepAPI=1 the driver steps the statement at each fetch
  // instead, so the completed connect string must name it empty or 0.
  BOOL ForwardOnlyCursorFetchesFromMemory() const {
    return m_nDialect == dialectSqlite && m_bReadsWholeResultForward;
  }
  // SQLite3 pads every text buffer to its end after the value (strncpy): a
  // block of 64 rows of the albums' five text columns, 1,021 bytes each to
  // hold 255 characters of any script, is 327 KB written at every fetch, and
  // the padding was a sixth of a scan. So its blocks take short texts in
  // buffers of kNarrowTextBytes and read a longer value whole from its row.
  // After a block fetch its SQLSetPos(SQL_POSITION) counts the row from the
  // one the cursor stands on (row 3 of the first block gave row 66), while a
  // fetch of the one row by its place and SQLGetData read that row whole (100
  // bytes of two-byte letters after a block of 16-byte buffers).
  BOOL PadsTextBuffers() const { return m_nDialect == dialectSqlite; }
  // SQLite3 holds a result as text and converts a value at every fetch of a
  // bound number or date, with strtol and strchr: a fifth of a scan of the
  // albums. Its conversion of a date gives NULL for a day or time that does
  // not exist (2023-02-30, month 13, 24:00:00, 23:59:60) and reads many forms
  // ('T', 'Z', an offset it drops, "2023-1-1", a time alone as today's); of a
  // number, strtol's with base 0 ("010" reads 8, "0x1A" 26, "abc" NULL). So its blocks
  // take dates and 4-byte numbers as text, read their plain forms in the
  // engine (2023-01-31 12:34:56 with a fraction of up to nine digits or
  // none, the day alone; decimal digits without a leading zero), and leave
  // every other text to the driver's conversion, from the row alone.
  BOOL KeepsValuesAsText() const { return m_nDialect == dialectSqlite; }
  // Notes what the completed connect string says of the driver's settings.
  void NoteCompletedConnect(const CString& strConnect);
  // SQLite3: with autocommit off, the driver begins its transaction at the
  // next statement it executes, and SQLSetPos writes are no statement of that
  // kind: 100 additions by SQLSetPos after SQL_AUTOCOMMIT_OFF were each synced
  // on their own and stayed after SQLTransact ROLLBACK. Once a statement has
  // run, SQLSetPos writes are inside the transaction and are rolled back.
  BOOL SetPosWritesNeedAStatementToBegin() const { return m_nDialect == dialectSqlite; }
  // SQLite3: a statement that meets another program's lock waits inside the
  // driver for its busy time-out (Timeout, in milliseconds, 100 s by default),
  // and SQLCancel does not end that wait: an UPDATE under another program's
  // BEGIN EXCLUSIVE went on waiting until the lock went. So the driver is given a
  // short Timeout (first in the connect string: of two the driver takes the
  // first, and it wins over the data source's), and the engine makes the call
  // again each time it gives up with SQLITE_BUSY (S1000, native 5, "database is
  // locked (5)", nothing done) until the user stops it or the time limit
  // passes. With 200 ms a SELECT gave up after 0.21 s, an UPDATE after 0.44 s
  // (300 ms: 0.64 s). Known by the driver's name, before the connection exists too.
  BOOL WaitsForLocksInTurns() const { return m_nDialect == dialectSqlite; }
  // A unique index with a WHERE clause holds for some rows only, and the
  // catalog functions of the tested drivers list it like any other (no
  // FILTER_CONDITION): the dialect's own catalog tells, asked with the table's
  // and the index's names as markers. nullptr where the dialect has none.
  LPCTSTR PartialIndexQuery() const;
  // SQLite3's SQLPrimaryKeys answers the columns of a unique index for a
  // table without a primary key (a nullable UNIQUE column was answered so),
  // and its SQLColumns calls every column nullable, an INTEGER PRIMARY KEY
  // too: the dialect's catalog tells a primary key of the table's own, asked
  // with the table's name; nullptr where the catalog answers only those.
  LPCTSTR TruePrimaryKeyQuery() const {
    return m_nDialect == dialectSqlite ? "SELECT 1 FROM pragma_table_info(?) WHERE pk > 0"
                                       : nullptr;
  }
  // psqlODBC 13.02 keeps every piece of a value sent at execution until the
  // execution, and its SQLCancel waits for the statement's own lock, which the
  // SQLParamData that runs the statement holds: an UPDATE of a cover row that
  // another connection held locked could not be stopped, and the window
  // waited in SQLCancel with it. A long value is bound there to its marker
  // from the member's block, as any other value, and its write stops at
  // SQLCancel as theirs do.
  BOOL SendsLongValuesBound() const { return m_nDialect == dialectPostgresql; }
  // psqlODBC describes a BYTEA column as SQL_LONGVARBINARY, yet takes a
  // parameter of that type for a large object only ("Could not convert binary
  // other than LO type"): a binary value for it is sent as SQL_VARBINARY.
  SWORD ParameterType(SWORD nDescribedType) const {
    return m_nDialect == dialectPostgresql && nDescribedType == SQL_LONGVARBINARY
               ? SWORD{SQL_VARBINARY}
               : nDescribedType;
  }
  // MariaDB counts the rows an UPDATE changed, not those it found: storing a
  // value equal to the stored one counts 0, which reads as a conflict. The
  // client's found-rows flag (bit 2 of the connectors' OPTION) makes the
  // server count found rows; 0 for a driver that needs no such flag.
  static DWORD FoundRowsOption(const CString& strDriver);

  // psqlODBC reports a login the server refused for want of a password with
  // SQLSTATE 08001 and the server's own words ("fe_sendauth: no password
  // supplied", "password authentication failed for user"), not 28000. Read
  // before the connection exists, so from the message, whatever the driver.
  static BOOL IsLoginRefused(const CString& strDiagnostics, const CString& strMessage);
  // A driver message saying the link to the data source is gone: SQLSTATE
  // class 08, or psqlODBC's S1000 "The connection has been lost", which it
  // gives when it prepares a statement on a connection whose server went
  // away (08S01 comes only from the calls after). Read from the message, as
  // the message is all there is, whatever the driver.
  static BOOL IsConnectionLostReport(const CString& strState, const CString& strMessage);

  // A write refused because this login, or the file, may not write: the
  // engine raises it as DBERR_READ_ONLY, with the driver's own messages.
  // PostgreSQL: 42501 (no right on the table) or 25006 (a read-only session);
  // psqlODBC itself answers S1C00 "Only SQL_POSITION/REFRESH is supported"
  // to a write through a cursor it opened read-only for a reader. MariaDB:
  // native 1142 and 1143 (42000, "UPDATE command denied to user"), 1290 (a
  // server started read-only), 1792 (a read-only transaction). SQLite3: the
  // native code is SQLite's, 8 (SQLITE_READONLY, "attempt to write a readonly
  // database") for a file this process may only read.
  BOOL IsRefusedForRights(const CString& strDiagnostics, const CString& strMessage) const;

  // Text is UTF-8 from the driver to the widget, whatever the user's locale.
  // psqlODBC (both drivers) takes its client encoding from the locale: LATIN1
  // under a Latin-1 one, where CJK text fails with 22P05 and an accent comes
  // as one byte. Set after connecting, the encoding holds and the DSN's own
  // ConnSettings stay (in the connect string they would replace them).
  LPCTSTR Utf8Statement() const;
  // MariaDB Connector/ODBC takes its character set from CHARSET (utf8mb4 when
  // absent, but a DSN may say latin1) and refuses SET NAMES: the setting goes
  // into the connect string, before the connection exists, so by the driver's
  // odbcinst.ini name. SQLite3 keeps text as UTF-8 and passes its bytes on.
  static LPCTSTR Utf8ConnectSetting(const CString& strDriver);

 private:
  Dialect m_nDialect = dialectOther;
  BOOL m_bShowsUpdates = TRUE;
  BOOL m_bShowsDeletes = TRUE;
  BOOL m_bReadsWholeResult = FALSE;         // psqlODBC: UseDeclareFetch=0 named
  BOOL m_bReadsWholeResultForward = FALSE;  // SQLite3: StepAPI named, empty or 0
};

class CDatabase : public CObject {
  DECLARE_DYNAMIC(CDatabase)
 public:
  CDatabase();
  ~CDatabase() override;
  CDatabase(const CDatabase&) = delete;
  CDatabase& operator=(const CDatabase&) = delete;

  // Makes a slow ODBC call (execute, fetch, SQLSetPos, connect...) so that
  // the window never blocks on it: the call runs on this connection's call
  // thread, one at a time, and is repeated while it answers
  // SQL_STILL_EXECUTING; meanwhile the window thread waits in
  // OnWaitForDataSource (or pSet's AwaitDataSource) slice by slice. A call
  // the user stops (CancelWaitingCall) or that passes the time limit is
  // cancelled (SQLCancel on hstmt, the statement the call runs on); when it
  // then fails, DBERR_CANCELLED or DBERR_TIMEOUT is raised. lpszWhat says, for
  // the status line, what the program waits for.
  template <class Call>
  RETCODE CallWaiting(CRecordset* pSet, HSTMT hstmt, LPCTSTR lpszWhat, Call&& call) {
    return RunWaitingCall(pSet, hstmt, lpszWhat, DriverCall(call), m_dwQueryTimeLimit);
  }
  RETCODE RunWaitingCall(CRecordset* pSet, HSTMT hstmt, LPCTSTR lpszWhat, DriverCall call,
                         DWORD dwLimitSeconds);
  // Asks the call being waited for, if any, to stop. TRUE when one waits.
  static BOOL CancelWaitingCall();
  // What the call being waited for does ("fetching a row"); nullptr when none waits.
  static LPCTSTR WaitingFor();
  // Raises DBERR_CALL_IN_PROGRESS while a call waits for a data source, in
  // every build: a second call would run on the busy call thread and read the
  // first one's result.
  static void RefuseWhileWaiting();
  // Before pSet (nullptr: the connection) is closed or destroyed: its waiting
  // call, if any, is cancelled and ended, and the wait told it has no set.
  void EndCallOf(const CRecordset* pSet);

  virtual BOOL Open(LPCTSTR lpszDSN, BOOL bExclusive = FALSE, BOOL bReadOnly = FALSE,
                    LPCTSTR lpszConnect = "ODBC;", BOOL bUseCursorLib = TRUE);
  virtual void Close();
  void Free();

  BOOL IsOpen() const { return m_hdbc != SQL_NULL_HDBC; }
  BOOL IsConnectionLost() const { return m_bConnectionLost; }
  BOOL AllowsUpdate() const;
  BOOL AllowsTransactions() const;
  const CString& ConnectString() const { return m_strConnect; }

  void SetLoginTimeLimit(DWORD dwSeconds) { m_dwLoginTimeout = dwSeconds; }
  // The engine holds every waiting call to this limit too (0: none), also
  // where the driver refuses the statement option or does not enforce it.
  void SetQueryTimeLimit(DWORD dwSeconds) { m_dwQueryTimeout = m_dwQueryTimeLimit = dwSeconds; }
  void SetSynchronous(BOOL bSynchronous) { m_bAsync = !bSynchronous; }

  CString QueryDatabaseName();
  void ExecuteDirect(LPCTSTR lpszSQL);
  void CancelStatement();

  // Transactions, where the driver keeps the sets' cursors across both ends
  // (AllowsTransactions); FALSE where it does not. A commit that fails is
  // rolled back and raises the driver's error.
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
  CString m_strDriverAnswer;  // the complete string the driver answered; empty when cut short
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
  // What the driver does where drivers differ, found once at Open.
  CConnectionProfile m_profile;
  // The driver's messages for the last call a verdict found answered with
  // information, read and traced under database tracing: kept for the checks
  // that follow (BuildErrorText hands them on), since a message is read once.
  struct KeptInfo {
    BOOL bKept = FALSE;
    HSTMT hstmt = SQL_NULL_HSTMT;
    CString strMessage;
    CString strDiagnostics;
  };
  KeptInfo m_keptInfo;
  // The driver reported the connection gone (SQLSTATE class 08 after it was
  // made): nothing more will work on it until it is opened again.
  BOOL m_bConnectionLost;
  // The query time limit as set, kept when the driver refuses the option.
  DWORD m_dwQueryTimeLimit;
  // The key a set found for a table and its columns (see
  // CRecordset::FindRowIdentity), kept while the connection is open.
  std::unordered_map<std::string, std::vector<UINT>> m_knownKeys;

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
  void ReadProfile();
  SWORD GetInfoShort(UWORD fInfoType, SWORD nDefault);
  CString GetInfoText(UWORD fInfoType, SWORD cbMax);
  BOOL EndTransaction(UWORD fType);
  void DrainResults();
  void DropDirectStatement();
  void WaitOneSlice();
  BOOL SliceShouldEnd() const;
  void EndWait(const WaitingCall& wait, BOOL bThroughSet);
  void StopIfDue(WaitingCall& wait);
  BOOL IsLockTurnOver(const WaitingCall& wait, RETCODE nRetCode);
  BOOL EndsLockTurns(WaitingCall& wait);
  [[noreturn]] void RaiseStopped(const WaitingCall& wait, RETCODE nRetCode);
  CallThread& TheCallThread();

  // The thread that makes this connection's slow calls, made at the first.
  std::unique_ptr<CallThread> m_pCallThread;
  // The call being waited for on this connection, while one is.
  WaitingCall* m_pWaitingCall;
  // The connection whose call is being waited for.
  static CDatabase* pWaitingConnection;
};

class CFieldTransfer;

// A large binary value kept in a movable memory block; the block may be
// larger than the value and is reused from row to row.
class CLongBinary : public CObject {
  DECLARE_DYNAMIC(CLongBinary)
 public:
  CLongBinary();
  ~CLongBinary() override;
  CLongBinary(const CLongBinary&) = delete;
  CLongBinary& operator=(const CLongBinary&) = delete;

  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;

  HGLOBAL m_hData;
  DWORD m_dwDataLength;
};

// The blocks of long values a saved record holds while the members hold
// others (moved, not copied); freed with the set when no load took them back.
class CBlocksAside {
 public:
  CBlocksAside() = default;
  ~CBlocksAside();
  CBlocksAside(const CBlocksAside&) = delete;
  CBlocksAside& operator=(const CBlocksAside&) = delete;
  void Keep(HGLOBAL hData);
  // FALSE when the block is not held here (never kept, or freed since).
  BOOL Take(HGLOBAL hData);
  void Clear();

 private:
  std::vector<HGLOBAL> m_blocks;
};

// What the describe operations report about one field or result column.
struct FieldDescription {
  int nIndex = 0;  // 0-based column index
  CString strName;
  void* pValue = nullptr;  // the member; nullptr when described from the result
  int nDataKind = 0;
  DWORD dwSize = 0;  // the member's size or the column's precision
  // A member's bound column as the driver describes it; 0 before the columns are bound.
  int nSqlType = 0;
  DWORD dwMaxChars = 0;  // text: the most characters the member takes from its column
};

enum FieldDataKind {
  dataBool = 1,
  dataByte = 2,
  dataInt = 3,
  dataLong = 4,
  dataSingle = 6,
  dataDouble = 7,
  dataDate = 8,
  dataBinary = 9,
  dataText = 10,
  dataLongBinary = 11,
};

// Field status bits kept per column and parameter.
constexpr BYTE FIELD_FLAG_DIRTY = 0x01;
constexpr BYTE FIELD_FLAG_NULL = 0x02;

// The NULL values members hold while their field is NULL.
constexpr int kNullInt = 0x7EE4;
constexpr LONG kNullLong = 0x4A4D4120;
constexpr BYTE kNullByte = 0xFF;
constexpr BOOL kNullBool = 2;

// One column this user changed that another user changed too, since the row
// was read (see CRecordset::GetConflictFields).
struct CConflictField {
  int nField;         // 1-based column number in the set's bound columns
  CString strName;    // the column's name
  BOOL bStoredNull;   // the value now stored is NULL
  CString strStored;  // the value now stored, as text (empty when NULL)
};

// A copy of one field's value, in the C form the engine binds it in (text
// bytes, a 32-bit integer, a TIMESTAMP_STRUCT, ...): what a row held when it
// was read, or what a read by key found stored.
struct CFieldValue {
  BOOL bNull = TRUE;
  std::string bytes;
  bool operator==(const CFieldValue& other) const {
    return bNull == other.bNull && (bNull || bytes == other.bytes);
  }
  bool operator!=(const CFieldValue& other) const { return !(*this == other); }
};

// The current row as it is stored now, read by its key (see
// CRecordset::RereadCurrentRow): another user's work, seen without a move.
struct CStoredRow {
  BOOL bGone = FALSE;               // no row has the key any more
  std::vector<CFieldValue> values;  // every bound column (a long value is not read)
  // The columns stored otherwise than the set read them, with the stored values.
  std::vector<CConflictField> changed;
};

// What the fix-up after each fetch does for one bound column, found once when
// the columns are bound: the member, its length indicator and status byte, and
// the kind of work, so a fetched row is fixed up without running the exchange.
struct ColumnFixup {
  enum Kind : BYTE { fixText, fixNumber, fixByte, fixBool, fixTime, fixTimestamp };
  BYTE nKind;
  void* pvMember;
  SQLLEN* plLength;
  BYTE* pbStatus;
  void* pvBound;              // where the driver writes the value: the member or a buffer
  SQLLEN cbBound;             // the bytes there (text: with its terminator)
  SWORD nCType;               // the C type it is bound as
  LONG nNull;                 // a 4-byte number: the NULL value it holds
  TIMESTAMP_STRUCT* pBuffer;  // time: the bound date buffer
};

// The rows a set fetches at once into buffers of its own, column-wise, one
// buffer and one length array per bound column; a move copies one row into
// the members. Moves forward, and to the first row, take a block of rows;
// any other move, and a write through SQLSetPos, end the blocks until the
// set goes back to the first row: meanwhile it fetches one row at a time,
// into the first row of the buffers.
struct RowBlock {
  BOOL bOn = TRUE;                  // this result is still read in blocks
  BOOL bDeletedByPosition = FALSE;  // a row of this result was deleted through SQLSetPos
  SQLULEN nSize = 0;                // the row-set size in force: the block's, or 1
  SQLULEN nAsked = 0;               // the rows the last fetch into the block asked for
  SQLULEN nRows = 0;                // rows the last fetch gave; 0 when it gave none
  SQLULEN nCurrent = 0;             // the row the members hold; nRows once past the last
  SQLLEN nStart = 1;                // while bOn: the block's first row in the result, from 1
  // The driver's cursor is elsewhere than after the block (a value was read
  // whole from its row): the next block is fetched by its place.
  BOOL bAway = FALSE;
  std::vector<SQLUSMALLINT> status;
  std::vector<std::vector<BYTE>> values;
  std::vector<std::vector<SQLLEN>> lengths;
  std::vector<SQLLEN> widths;  // the bytes of a row in each buffer: the member's, or narrow
  std::vector<SWORD> cTypes;   // the C type each column is bound as: the member's, or text
  std::vector<SQLULEN> cut;    // the values of this block each narrowed column read from the row
  std::vector<size_t> toRead;  // the columns of the current row its buffers could not give
};

// The rows of a block: a forward-only or snapshot set asks this many of the driver at once.
constexpr SQLULEN kRowBlockSize = 64;
// The buffer of a text column in the block where the driver pads every
// buffer to its end (with its terminator); a longer value is read whole.
constexpr SQLLEN kNarrowTextBytes = 64;
// The buffers of a date and of a number taken as text: their longest plain
// forms and more.
constexpr SQLLEN kDateTextBytes = 32;
constexpr SQLLEN kNumberTextBytes = 16;

// The position of a record set among its rows.
struct RowPosition {
  LONG lRowNumber;
  BOOL bLastRowSeen;
};

// A query over one statement handle of a connection, whose current row lives
// in the members of a derived class. The connection keeps every set that
// holds a statement in its list and closes them when it closes.
class CRecordset : public CObject {
  DECLARE_DYNAMIC(CRecordset)
 public:
  enum OpenType : UINT { dynaset = 0, snapshot = 1, forwardOnly = 2 };
  enum OpenOptions : DWORD {
    optNone = 0x0,
    optReadOnly = 0x4,
    optAppendOnly = 0x8,
    optReuseWriteStatement = 0x4000,
    optPrepareWrite = 0x8000,
  };
  enum OpenStatus : LONG { openStatusUnknown = -1, openStatusClosed = 0, openStatusOpen = 1 };
  enum RowNumber : LONG { rowNumberUnknown = -2, rowNumberBeforeFirst = -1 };
  enum EditMode : UINT { modeNone = 0, modeEdit = 1, modeAddNew = 2 };
  enum LockMode : BOOL { lockOptimistic = 0, lockPessimistic = 1 };
  // Move sentinels for the first and the last row.
  static constexpr LONG kMoveFirst = static_cast<LONG>(0x80000000u);
  static constexpr LONG kMoveLast = 0x7FFFFFFF;

  explicit CRecordset(CDatabase* pDatabase = nullptr);
  ~CRecordset() override;
  CRecordset(const CRecordset&) = delete;
  CRecordset& operator=(const CRecordset&) = delete;

  // Opening, moving, requerying and closing.
  virtual BOOL Open(UINT nOpenType = snapshot, LPCTSTR lpszSQL = nullptr,
                    DWORD dwOptions = optNone);
  virtual void Close();
  virtual void Move(LONG lRows);
  virtual void AddNew();
  virtual void Edit();
  virtual BOOL Update();
  virtual void Delete();
  virtual BOOL Requery();
  virtual CString DefaultConnect();
  virtual CString DefaultSql() = 0;
  virtual void SetStatementOptions(HSTMT hstmt);
  virtual void AwaitDataSource(BOOL bStillExecuting);
  virtual void TransferFields(CFieldTransfer* pFX) = 0;
  virtual BOOL CheckReturn(RETCODE nRetCode);
  virtual void BeforeBindColumns();

  BOOL IsOpen();
  void MoveToFirst() { Move(kMoveFirst); }
  void MoveToLast() { Move(kMoveLast); }
  void MoveToNext() { Move(1); }
  void MoveToPrevious() { Move(-1); }
  BOOL AtBOF() const;
  BOOL AtEOF() const;
  BOOL AtDeletedRow() const;
  LONG RowsSeen() const;
  void PositionInfo(RowPosition* pPosition) const;
  void CancelStatements();
  void SetLockMode(UINT nMode);

  // Capabilities of an open set.
  BOOL AllowsUpdate() const;
  BOOL AllowsAppend() const;
  BOOL AllowsScroll() const;
  BOOL AllowsTransactions() const;
  BOOL AllowsRequery() const;
  const CString& SqlText() const;
  const CString& WriteTableName() const;

  [[noreturn]] void ThrowError(RETCODE nRetCode, HSTMT hstmt = SQL_NULL_HSTMT);

  // After Update or Delete raised DBERR_WRITE_CONFLICT: nothing was written,
  // and an edit stays pending with the values typed into the members.
  BOOL HasWriteConflict() const { return m_bWriteConflict; }
  // The conflict is that another user deleted the row.
  BOOL IsConflictRowGone() const { return m_bWriteConflict && m_bConflictRowGone; }
  // The columns this user changed that another user changed too, with the
  // values now stored.
  const std::vector<CConflictField>& GetConflictFields() const { return m_conflictFields; }
  // The next Update writes this user's values over those columns.
  void KeepMyValues();
  // The stored values go into the members and the edit buffer; the user's
  // other changes stay pending.
  void TakeStoredValues();
  // Reads the current row by its key with a statement of its own, on the
  // call thread like every slow call (the wait line and Cancel show), and
  // compares it with the row as read (an edit's starting point while one is
  // pending). FALSE, with nothing read, when the set stands on no row, is
  // adding one, or knows no key; a failure raises the database's error.
  BOOL RereadCurrentRow(CStoredRow& row);
  // Columns of a re-read row (1-based) go into the members, as if the row had
  // been read with them: what the form shows, and what the next write expects
  // to find stored. A pending edit's typed values stay in the members.
  void TakeStoredColumns(const CStoredRow& row, const std::vector<int>& fields);
  // The members' values (a long value is not copied), and members given
  // such values (1-based fields), as typing gives them to a pending edit or
  // addition.
  std::vector<CFieldValue> FieldValues();
  void PutFieldValues(const std::vector<CFieldValue>& values, const std::vector<int>& fields);
  // A value of field nField as the user reads it.
  CString FieldValueText(UINT nField, const CFieldValue& value) const {
    return FieldText(nField, value);
  }
  // What the last edit or delete expected to find stored: the row as read.
  const std::vector<CFieldValue>& RowAsRead() const { return m_editValues; }
  // Called after every write that happened, in the write's edit mode, with
  // the members holding the row as stored (an addition as added, a delete
  // the row deleted); what it raises is dropped, the write stands.
  std::function<void(CRecordset&)> m_onWritten;
  // The columns of the table's key among the bound columns (1-based), found
  // at Open; empty when the table has no key the engine could find.
  const std::vector<UINT>& KeyFields() const { return m_keyFields; }

  // Field status, by member address or, with nullptr, every output column.
  void MarkFieldDirty(void* pv, BOOL bDirty);
  void MarkFieldNull(void* pv, BOOL bNull);
  BOOL TestFieldDirty(void* pv);
  BOOL TestFieldNull(void* pv);
  BOOL TestFieldNullable(void* pv);
  BOOL DescribeField(void* pv, FieldDescription* pDescription);
  BOOL DescribeField(int nIndex, FieldDescription* pDescription);
  void DumpFieldValues(CDumpContext& dc);

  // One exchange over all fields (the field exchange runs TransferFields).
  UINT BindParameterList(HSTMT hstmt);
  void RefreshParameterList(HSTMT hstmt);
  UINT BindColumnList();
  void PrepareColumnsForUpdate();
  void RestoreColumnsAfterUpdate();
  void FixupColumnList();
  void DetectNewValues();
  void DetectEditChanges();
  UINT AppendColumnList(CString& strSql, LPCTSTR pszSeparator);
  UINT AppendAssignmentList(HSTMT hstmt, CString& strSql, LPCTSTR pszSeparator);
  UINT AppendMarkerList(HSTMT hstmt, CString& strSql, LPCTSTR pszSeparator);
  // An edit's buffer holds no long value (one is written only once marked
  // dirty, and an edit's end leaves it as it is); an addition's sets the
  // members' long values aside, so that the record current before it comes
  // back whole.
  void SaveEditBuffer(BOOL bSetLongValuesAside = FALSE);
  void RestoreEditBuffer();
  void AbandonEdit();

  // Status and length storage, element n-1 for field n of a kind.
  void AllocFieldStatus();
  BYTE FieldStatusOf(UINT nField, int nFieldKind);
  void AddFieldStatus(UINT nField, BYTE bFlags, int nFieldKind);
  void RemoveFieldStatus(UINT nField, BYTE bFlags, int nFieldKind);
  BOOL StatusIsDirty(UINT nField, int nFieldKind);
  BOOL StatusIsNull(UINT nField, int nFieldKind);
  SQLLEN* LengthIndicatorOf(const CFieldTransfer& fx);
  BYTE* StatusCellOf(UINT nField, int nFieldKind);
  // A typed transfer says, while it binds its column, how the column is fixed up.
  void NoteColumnFixup(const ColumnFixup& fixup);

  // SQL text analysis used by Open.
  void BuildSelectSql();
  void AppendWhereOrderBy();
  BOOL AllowsWrites();
  BOOL AnalyseSqlForWrites(const CString& strSql);
  static int FindKeyword(const CString& strText, LPCTSTR pszKeyword, int nStart = 0);

  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;

  HSTMT m_hstmt;
  CDatabase* m_pDatabase;
  CString m_strWhere;
  CString m_strOrderBy;
  UINT m_nFields;
  UINT m_nParams;
  BOOL m_bRefreshParams;
  BOOL m_bHasLongBinaryColumn;
  BOOL m_bUsePositionedSql;
  DWORD m_dwPositionedStatements;
  std::unique_ptr<CMemFile> m_pEditFile;
  std::unique_ptr<CArchive> m_pEditArchive;
  // Date buffers standing for time members, one slot per column or parameter.
  std::unique_ptr<std::unique_ptr<TIMESTAMP_STRUCT>[]> m_ppColumnTimestamp;
  std::unique_ptr<std::unique_ptr<TIMESTAMP_STRUCT>[]> m_ppParamTimestamp;
  UINT m_nColumnTimestamps;
  UINT m_nParamTimestamps;
  UINT m_nOpenType;
  LONG m_lOpen;
  UINT m_nEditMode;
  BOOL m_bLastRowSeen;
  LONG m_lRowsSeen;
  LONG m_lRowNumber;
  CString m_strCursorName;
  BOOL m_bLockMode;
  DWORD m_dwScrollConcurrency;
  SQLUINTEGER m_nConcurrency;
  SQLUSMALLINT m_wRowStatus;
  HSTMT m_hstmtUpdate;
  BOOL m_bRecordsetDb;
  BOOL m_bBOF;
  BOOL m_bEOF;
  BOOL m_bUpdatable;
  BOOL m_bAppendable;
  CString m_strSQL;
  CString m_strWriteSQL;
  CString m_strWriteTable;
  BOOL m_bScrollable;
  BOOL m_bDeleted;
  UINT m_nFieldsBound;
  // Length indicators are the driver manager's SQLLEN cells (64-bit here),
  // so the driver never writes past them.
  std::unique_ptr<BYTE[]> m_pbColumnStatus;
  std::unique_ptr<SQLLEN[]> m_plColumnLength;
  std::unique_ptr<BYTE[]> m_pbParameterStatus;
  std::unique_ptr<SQLLEN[]> m_plParameterLength;
  // The fix-up of every bound column, in column order; used only when every
  // column gave one (m_bFixupTable), which also means no binding can have
  // moved, so a Requery with the same SQL keeps them.
  std::vector<ColumnFixup> m_columnFixups;
  BOOL m_bFixupTable;
  // The block a forward-only read-only set reads through, once the driver
  // took its size; nullptr while the set fetches one row at a time.
  std::unique_ptr<RowBlock> m_pBlock;
  DWORD m_dwOpenOptions;
  CString m_strOpenSql;
  CString m_strOpenWhere;
  CString m_strOpenOrderBy;

  // How an edit or a delete of this set reaches the table, chosen once at
  // Open from the connection's profile and the table's key (ChooseRowRoad).
  enum RowRoad : UINT {
    roadSetPos = 0,         // SQLSetPos on the query cursor
    roadPositionedSql = 1,  // generated statements WHERE CURRENT OF
    roadSearched = 2,       // statements of the engine's own that find the row by its key
  };
  UINT m_nRowRoad;

  // What the set knows of each bound column, read once at Open.
  struct FieldInfo {
    CString strName;
    int nDataKind = 0;
    void* pValue = nullptr;
    DWORD dwSize = 0;
    SWORD nSqlType = 0;  // described from the result when first needed
    SQLULEN cbPrecision = 0;
    SWORD nScale = 0;
  };
  std::vector<FieldInfo> m_fieldInfo;  // element n-1 for column n
  std::vector<UINT> m_keyFields;
  // The values of the row the pending edit began on (or of the row to
  // delete): what a searched write expects to find stored.
  std::vector<CFieldValue> m_editValues;
  // The searched write statement, prepared once and kept while the columns
  // it writes stay the same; the values its key and check markers are bound to.
  HSTMT m_hstmtSearched;
  CString m_strSearchedSql;
  std::vector<CFieldValue> m_searchedValues;
  std::vector<SQLLEN> m_searchedLengths;
  BOOL m_bWroteSearched;  // the last write went by the searched statement
  // The searched statement finds the row by its key and checks no value:
  // for a row read by key that holds every checked value as read.
  BOOL m_bWriteByKeyAlone = FALSE;
  // The last write's conflict.
  BOOL m_bWriteConflict;
  BOOL m_bConflictRowGone;
  std::vector<CConflictField> m_conflictFields;
  std::vector<CFieldValue> m_conflictStored;  // the stored row, every column

  // Rows this set has written where the cursor will not show the write: the
  // static cursor of SQLite3 and MariaDB goes on returning old values and
  // deleted rows, and no cursor shows a write by the engine's own statement.
  // Each is known by its identity as the driver returns the row (its key,
  // or its whole image when the table has no known key) and shown as written.
  struct WrittenRow {
    std::vector<BYTE> record;     // the fields as written (xferStore form)
    std::vector<SQLLEN> lengths;  // the length indicators as written
    BOOL bDeleted = FALSE;
  };
  std::unordered_map<std::string, WrittenRow> m_writtenRows;
  HashFilter m_writtenFilter;     // the hashes of m_writtenRows' identities
  WrittenRow* m_pCurrentWritten;  // the entry the current row is, or none
  // The identity of the current row as the driver returned it; empty until
  // it is needed.
  std::string m_strRowIdentity;
  // A call on the open cursor was cancelled: the driver manager then takes the
  // cursor for closed (as SQLFreeStmt SQL_CLOSE would leave it), so the next
  // move or write runs the query again first (ReopenCursorAfterCancel).
  BOOL m_bCursorClosedByCancel = FALSE;
  // The long values saved records set aside, and the long fields whose value
  // a written row's load found other than written (read again by key).
  CBlocksAside m_blocksAside;
  std::vector<UINT> m_staleLongFields;
  // Expires when the set is destroyed: an operation whose waiting call ended
  // because a message handler destroyed the set leaves the set alone.
  std::shared_ptr<char> m_pAlive = std::make_shared<char>();

 protected:
  // The calls of the record set that may be slow, through the connection's
  // waiting helper; lpszWhat says what the program waits for, hstmt is the
  // statement the call runs on (the query's when not given).
  template <class Call>
  RETCODE CallWaiting(LPCTSTR lpszWhat, HSTMT hstmt, Call&& call) {
    return m_pDatabase->CallWaiting(this, hstmt, lpszWhat, call);
  }
  template <class Call>
  RETCODE CallWaiting(LPCTSTR lpszWhat, Call&& call) {
    return CallWaiting(lpszWhat, m_hstmt, call);
  }
  template <class Call>
  RETCODE CallWaiting(Call&& call) {
    return CallWaiting("reading the records", call);
  }

 private:
  BOOL OpenConnection();
  void ChooseWriteRoad(DWORD dwPosOperations);
  void ChooseConcurrency();
  void ReadBackCursorType(HSTMT hstmt);
  void SetConcurrency(HSTMT hstmt);
  void PrepareWithFallback();
  RETCODE Fetch(UWORD fFetchType, SQLULEN& nRows);
  template <class Call>
  RETCODE FetchCall(LPCTSTR lpszWhat, Call&& call);
  void ClearColumnStatus();
  void InitialFetch();
  void LearnRowCount();
  void BindColumnsOnce();
  void BindRowBlock();
  RETCODE FetchFromBlock(UWORD fFetchType, SQLULEN& nRows);
  RETCODE FetchBlock(UWORD fFetchType, SQLLEN irow, SQLULEN nSize);
  void EndBlocks();
  BOOL CopyBlockRow(SQLULEN nRow);
  RETCODE ReadValuesFromRow(SQLULEN nRow);
  void BindBlockColumn(size_t nColumn, SQLLEN cbWidth, SWORD nCType);
  void WidenBlockColumns(BOOL bEvery);

 public:
  // Before SQLSetPos on the current row: the driver's row set becomes that
  // row alone, with the members' values where the driver reads them; the
  // row's number in the row set, 1.
  SQLUSMALLINT PutRowForSetPos(UWORD fOption);

 private:
  void CheckRowFetch(RETCODE nRetCode, BOOL bTrace);
  void NumberRowReached(UWORD fMoveKind, BOOL bStepFromEOF);
  void ArriveOnRow(SQLULEN nRows, BOOL bFixedUp);
  void RunOffEnd(BOOL bForward);
  void FreeFieldStorage();
  // The write side.
  BOOL WriteChanges();
  std::vector<SQLLEN> WriteBySetPos();
  void KeepUnchangedColumns(const std::vector<SQLLEN>& fetched);
  void PrepareWriteStatement();
  void AllocateWriteStatement();
  void BuildWriteSql();
  void ExecuteWriteSql();
  void SendLongBinaryValues(HSTMT hstmt);
  void SendEachLongValue(HSTMT hstmt);
  [[noreturn]] void RaiseDataAtExecFailure(RETCODE nRetCode, HSTMT hstmt);
  void AbandonDataAtExec(HSTMT hstmt);
  RETCODE SendInPieces(HSTMT hstmt, CLongBinary& value);
  void AfterWrite();
  std::vector<SQLLEN> WriteByRoad();
  void NoteRowAsRead();
  void JudgeSetPosInfo();
  BOOL SetPosNeedsNoMemory() const;
  // Row identity, values and the overlay of the set's own writes.
  void FindRowIdentity();
  void FindKeyOf(const CString& strTable, BOOL bQuoted);
  BOOL FindKeyBy(BOOL bPrimaryKey, const CString& strTable);
  UINT FieldOfColumn(const CString& strColumn) const;
  BOOL HoldsForEveryRow(const CString& strTable, const CString& strIndex,
                        const std::vector<CString>& columns);
  BOOL IsPartialIndex(const CString& strTable, const CString& strIndex);
  BOOL IsTruePrimaryKey(const CString& strTable);
  // A table without a key the driver could write by position (the profile's
  // SetPosNeedsPrimaryKey, the table's own key as the dialect's catalog tells).
  BOOL PositionedWritesImpossible();
  BOOL CatalogQueryHasRows(LPCTSTR pszQuery, std::vector<CString> args, BOOL bOnFailure);
  void ReadFieldInfo();
  void ChooseRowRoad();
  CFieldValue ReadField(UINT nField);
  void WriteField(UINT nField, const CFieldValue& value);
  CString FieldText(UINT nField, const CFieldValue& value) const;
  std::vector<CFieldValue> ReadFields();
  std::string RowIdentity();
  // The fields in the edit buffer's form, long values as nLongValues says
  // (CFieldTransfer::LongValues), and back.
  std::vector<BYTE> StoreFields(int nLongValues);
  void LoadFields(const std::vector<BYTE>& record);
  void ReadStaleLongValues();
  std::vector<BYTE> RowImage();
  void MatchWrittenRow();
  void ShowWrittenRow();
  void RememberWrite(const std::vector<SQLLEN>& lengths);
  void KeepAsWritten();
  void ForgetWrites();
  void CheckRowsAffected(HSTMT hstmt);
  void BindColumnsIfNeeded();
  void ReopenCursorAfterCancel();
  void StepBackToRow(const std::string& strIdentity, LONG lRow);
  void CloseCursor();
  // The searched road and conflicts.
  void WriteSearched();
  void BuildSearchedSql(CString& strSql);
  void BindSearchedMarkers(HSTMT hstmt);
  SQLLEN ExecuteSearched();
  void ResolveNoRowWritten(BOOL bRetried);
  BOOL IsChecked(UINT nField);
  std::vector<SQLLEN> TakeRowAsStored();
  BOOL ReadStoredRowAfterWrite(std::vector<CFieldValue>& stored);
  BOOL ReadStoredRow(const std::vector<CFieldValue>& row, std::vector<CFieldValue>& stored);
  BOOL FetchRowByKey(HSTMT hstmt, const CString& strColumns, std::vector<CFieldValue>& key);
  CFieldValue ReadStoredColumn(HSTMT hstmt, UINT nColumn, int nDataKind);
  void RaiseConflict(BOOL bGone, const std::vector<CFieldValue>& stored,
                     const std::vector<UINT>& fields);
  void ClearConflict();
  void BindValue(HSTMT hstmt, UWORD nMarker, UINT nField, CFieldValue& value, SQLLEN& length);
  const FieldInfo& DescribedField(UINT nField);
};

// The context of one exchange over the fields of a record set: which
// operation runs, and where its inputs and results are kept.
class CFieldTransfer {
 public:
  enum XferOp : UINT {
    xferBindParam = 0,
    xferRefreshParam = 1,
    xferBindColumn = 2,
    xferPrepareUpdate = 3,
    xferRestoreAfterUpdate = 4,
    xferFixup = 5,
    xferMarkForAddNew = 6,
    xferMarkForEdit = 7,
    xferColumnNames = 8,
    xferNameMarkers = 9,
    xferMarkers = 10,
    xferMarkDirty = 11,
    xferMarkNull = 12,
    xferTestDirty = 13,
    xferTestNull = 14,
    xferTestNullable = 15,
    xferStore = 16,
    xferLoad = 17,
    xferDescribeByAddress = 18,
    xferDescribeByIndex = 19,
    xferDump = 20,
  };
  enum FieldKind : int { fieldUnset = 0, fieldColumn = 1, fieldParam = 2 };
  // How a store keeps a long value: by its status alone; its block set aside
  // for the load to give back, the member holding none meanwhile; or by its
  // length and hash, what a written row is known and checked by.
  enum LongValues : int { longStatusOnly = 0, longSetAside = 1, longFingerprint = 2 };

  CFieldTransfer(UINT nXferOp, CRecordset* pRecordset, void* pvTarget = nullptr);

  void SetFieldKind(int nFieldKind);
  // Counts the field and says whether the current operation concerns it.
  BOOL IsFieldOfKind(UINT* pnField);
  // What every typed transfer does for the operations it leaves alone.
  void ExchangeDefault(LPCTSTR szName, void* pvValue, SQLLEN* plLength, int nCType, UDWORD cbValue,
                       UDWORD nPrecision);
  // The SQL type of output column nColumn (1-based) of the set's statement.
  int DescribeColumn(UINT nColumn, UDWORD* pcbPrecision = nullptr, int* pnScale = nullptr,
                     int* pnNullable = nullptr);

  UINT m_nXferOp;
  CRecordset* m_pRecordset;
  int m_nFieldKind;
  FieldDescription* m_pDescription;
  BOOL m_bFound;
  CString* m_pstrSql;
  BOOL m_bFlag;
  void* m_pvTarget;
  CArchive* m_pEditArchive;
  int m_nLongValues;  // for xferStore
  LPCTSTR m_pszSeparator;
  UINT m_nColumn;
  UINT m_nParam;
  UINT m_nMarker;
  HSTMT m_hstmtBind;
  CDumpContext* m_pDump;
};

// The typed transfers a TransferFields override calls, one per field.
void TransferText(CFieldTransfer* pFX, LPCTSTR szName, CString& value, int nMaxLength = 255,
                  int nColumnType = SQL_VARCHAR);
void TransferInt(CFieldTransfer* pFX, LPCTSTR szName, int& value);
void TransferLong(CFieldTransfer* pFX, LPCTSTR szName, LONG& value);
void TransferByte(CFieldTransfer* pFX, LPCTSTR szName, BYTE& value);
void TransferBool(CFieldTransfer* pFX, LPCTSTR szName, BOOL& value);
void TransferBinary(CFieldTransfer* pFX, LPCTSTR szName, CByteArray& value, int nMaxLength = 255);
void TransferTime(CFieldTransfer* pFX, LPCTSTR szName, CTime& value);
void TransferTimestamp(CFieldTransfer* pFX, LPCTSTR szName, TIMESTAMP_STRUCT& value);
void TransferLongBinary(CFieldTransfer* pFX, LPCTSTR szName, CLongBinary& value);
