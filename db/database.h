// The database classes: the connection to one ODBC data source, the database
// error, and the record set. Everything the engine offers is declared here.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <utility>
#include <vector>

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
  // A waiting call the user stopped (Cancel, Escape, quitting), or one the
  // engine stopped at the connection's time limit; SQLSTATE S1008 and S1T00.
  DBERR_CANCELLED = 1026,
  DBERR_TIMEOUT = 1027,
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
  // cancelled; when it then fails, DBERR_CANCELLED or DBERR_TIMEOUT is raised.
  // lpszWhat says, for the status line, what the program waits for.
  template <class Call>
  RETCODE CallWaiting(CRecordset* pSet, LPCTSTR lpszWhat, Call&& call) {
    return RunWaitingCall(pSet, lpszWhat, DriverCall(call), m_dwQueryTimeLimit);
  }
  RETCODE RunWaitingCall(CRecordset* pSet, LPCTSTR lpszWhat, DriverCall call, DWORD dwLimitSeconds);
  // Asks the call being waited for, if any, to stop. TRUE when one waits.
  static BOOL CancelWaitingCall();
  // What the call being waited for does ("fetching a row"); nullptr when none waits.
  static LPCTSTR WaitingFor();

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
  // What the driver was seen to do, found once at Open from its name and
  // its static-cursor sensitivity (see ReadDriverQuirks):
  // SQLSetPos writes every bound column, whatever SQL_IGNORE says;
  BOOL m_bSetPosWritesIgnoredColumns;
  // a static cursor shows the updates and deletions made through it;
  BOOL m_bCursorShowsOwnUpdates;
  BOOL m_bCursorShowsOwnDeletes;
  // SQLSetPos finds the row to write by the values the cursor fetched (so a
  // row written once must be fetched again before its next write), and counts
  // the rows it updated or deleted.
  BOOL m_bSetPosFindsRowsByFetchedValues;
  // The driver reported the connection gone (SQLSTATE class 08 after it was
  // made): nothing more will work on it until it is opened again.
  BOOL m_bConnectionLost;
  // The query time limit as set, kept when the driver refuses the option.
  DWORD m_dwQueryTimeLimit;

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
  void ReadDriverQuirks();
  SWORD GetInfoShort(UWORD fInfoType, SWORD nDefault);
  CString GetInfoText(UWORD fInfoType, SWORD cbMax);
  BOOL EndTransaction(UWORD fType);
  void DrainResults();
  void DropDirectStatement();
  void WaitOneSlice();
  BOOL SliceShouldEnd() const;
  void StopIfDue(WaitingCall& wait);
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

// What the describe operations report about one field or result column.
struct FieldDescription {
  int nIndex = 0;  // 0-based column index
  CString strName;
  void* pValue = nullptr;  // the member; nullptr when described from the result
  int nDataKind = 0;
  DWORD dwSize = 0;  // the member's size or the column's precision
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
  void SaveEditBuffer();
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
  DWORD m_dwOpenOptions;
  CString m_strOpenSql;
  CString m_strOpenWhere;
  CString m_strOpenOrderBy;

  // Rows this set has written, for a driver whose static cursor goes on
  // returning the old values and the deleted rows: each is known by the
  // image the driver returns for it, and shown as written.
  struct WrittenRow {
    std::vector<BYTE> key;        // the row's image as the driver returns it
    std::vector<BYTE> record;     // the fields as written (xferStore form)
    std::vector<SQLLEN> lengths;  // the length indicators as written
    BOOL bDeleted = FALSE;
  };
  std::vector<WrittenRow> m_writtenRows;
  int m_nCurrentWritten;        // the entry the current row is, or -1
  std::vector<BYTE> m_editKey;  // the image of the row the pending edit began on

 protected:
  // The calls of the record set that may be slow, through the connection's
  // waiting helper; lpszWhat says what the program waits for.
  template <class Call>
  RETCODE CallWaiting(LPCTSTR lpszWhat, Call&& call) {
    return m_pDatabase->CallWaiting(this, lpszWhat, call);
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
  void ClearColumnStatus();
  void InitialFetch();
  void LearnRowCount();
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
  void AfterWrite();
  // Overlay of the set's own writes.
  BOOL TracksOwnWrites() const;
  std::vector<BYTE> StoreFields();
  std::vector<BYTE> RowImage();
  void MatchWrittenRow();
  void ShowWrittenRow();
  void RememberWrite(const std::vector<SQLLEN>& lengths);
  void ForgetWrites();
  void CheckRowsAffected(HSTMT hstmt);
  void RefetchWrittenRow();
  void BindColumnsIfNeeded();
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
