// Opening a record set: its connection and statement, the SELECT text, whether
// it can be written, cursor and concurrency, preparing and executing.
#include <cstring>

#include "db/dbinternal.h"

namespace {

// The length test comes first, so a text shorter than the prefix never matches. Callers pass
// prefixes that end in a space: "select a from t" matches "SELECT ", while a table called
// "Selections" does not.
BOOL StartsWithNoCase(const CString& text, LPCTSTR pszPrefix) {
  int nLength = static_cast<int>(std::strlen(pszPrefix));
  return text.GetLength() >= nLength && text.Left(nLength).CompareNoCase(pszPrefix) == 0;
}

// Raises the error of a failed capability question after its trace line. A
// question put to the connection has its messages there, one put to the
// statement (an option set) on the statement.
void CheckCapability(CRecordset& set, RETCODE nRetCode, LPCTSTR pszTrace,
                     BOOL bOfStatement = FALSE) {
  if (set.CheckReturn(nRetCode)) return;
  Trace("%s", pszTrace);
  RaiseDbError(nRetCode, set.m_pDatabase, bOfStatement ? set.m_hstmt : SQL_NULL_HSTMT);
}

}  // namespace

// Takes a statement if there is none, then sets its options, builds and judges the SQL text,
// prepares, executes and goes to the first row. FALSE comes back only when OpenConnection gives up
// without an error; other failures leave as exceptions, after Close once the statement exists.
BOOL CRecordset::Open(UINT nOpenType, LPCTSTR lpszSQL, DWORD dwOptions) {
  ASSERT(m_lOpen != openStatusOpen);
  ASSERT(nOpenType <= forwardOnly);
  ASSERT(dwOptions == optNone ||
         (dwOptions & (optReadOnly | optAppendOnly | optReuseWriteStatement)) != 0);
  ASSERT(nOpenType != forwardOnly || (dwOptions & (optReadOnly | optAppendOnly)) != 0);
  CDatabase::RefuseWhileWaiting();

  m_nOpenType = nOpenType;
  // optNone gives a set that can both append and update, optAppendOnly one that can only append,
  // optReadOnly one that can do neither. The steps below only ever take these rights away.
  m_bAppendable = (dwOptions & optAppendOnly) != 0 || (dwOptions & optReadOnly) == 0;
  m_bUpdatable = (dwOptions & (optReadOnly | optAppendOnly)) == 0;

  if (m_hstmt == SQL_NULL_HSTMT) {
    try {
      if (!OpenConnection()) return FALSE;
    } catch (CException*) {
      if (DatabaseTracing()) Trace("Error: CDatabase create for CRecordset failed.\n");
      // A connection made by OpenConnection for this set alone is dropped, and the null pointer
      // makes the next Open create a new one. A connection supplied from outside is left alone.
      if (m_bRecordsetDb) {
        delete m_pDatabase;
        m_pDatabase = nullptr;
      }
      throw;
    }
  }

  // A connection that may not write makes no set that could.
  if (!m_pDatabase->m_bUpdatable) m_bUpdatable = m_bAppendable = FALSE;
  try {
    if ((m_nFields != 0 && !m_pbColumnStatus) || (m_nParams != 0 && !m_pbParameterStatus))
      AllocFieldStatus();
    // The options come before the text: they settle m_bUpdatable and m_bUsePositionedSql, on which
    // AllowsWrites and the FOR UPDATE test below depend.
    SetStatementOptions(m_hstmt);
    m_strSQL = lpszSQL != nullptr ? CString(lpszSQL) : DefaultSql();
    if (m_nParams != 0) VERIFY(BindParameterList(m_hstmt) == m_nParams);
    BuildSelectSql();
    AppendWhereOrderBy();
    // This runs on the text with its WHERE and ORDER BY already added, so a UNION or GROUP BY
    // brought in through m_strWhere also makes the set read only. When the answer is TRUE,
    // m_strWriteTable has been filled on the way.
    if ((m_bUpdatable || m_bAppendable) && !AllowsWrites()) m_bUpdatable = m_bAppendable = FALSE;
    if (m_bUpdatable) FindRowIdentity();
    ChooseRowRoad();
    if (m_bUpdatable && m_bUsePositionedSql &&
        (m_dwPositionedStatements & SQL_PS_SELECT_FOR_UPDATE) != 0)
      m_strSQL += " FOR UPDATE OF ";
    m_pDatabase->ApplyIdentifierQuotes(m_strSQL.GetBuffer(0));
    m_strSQL.ReleaseBuffer();

    // Requery compares m_strWhere and m_strOrderBy with the copies kept here and, when either has
    // changed, opens again with these options. The caller's text is kept rather than the finished
    // m_strSQL, which already carries the old filter and would get a second one.
    m_dwOpenOptions = dwOptions;
    m_strOpenSql = lpszSQL != nullptr ? lpszSQL : "";
    m_strOpenWhere = m_strWhere;
    m_strOpenOrderBy = m_strOrderBy;

    PrepareWithFallback();
    RETCODE nRetCode = CallWaiting("running the query", [&] { return ::SQLExecute(m_hstmt); });
    if (!CheckReturn(nRetCode)) ThrowError(nRetCode);
    m_lOpen = openStatusOpen;
    // Move goes to InitialFetch, which binds the columns, as long as m_nFieldsBound is 0, so this
    // call has to stand ahead of the first move.
    BeforeBindColumns();
    MoveToFirst();
  } catch (CException*) {
    Close();
    throw;
  }
  return TRUE;
}

// Finds or makes the connection and takes a statement on it. FALSE when the
// connection could not be opened without an error (a cancelled prompt).
BOOL CRecordset::OpenConnection() {
  if (m_pDatabase == nullptr) {
    m_pDatabase = new CDatabase;
    m_bRecordsetDb = TRUE;
  }
  CString strConnect = DefaultConnect();
  if (!m_pDatabase->IsOpen() && !m_pDatabase->Open("", FALSE, FALSE, strConnect, TRUE))
    return FALSE;
  if (!CheckReturn(::SQLAllocStmt(m_pDatabase->m_hdbc, &m_hstmt))) {
    // A null handle makes the next Open come through here again instead of working on a statement
    // that was never allocated.
    m_hstmt = SQL_NULL_HSTMT;
    ThrowError(SQL_INVALID_HANDLE);
  }
  // The set joins the connection's list only once it has a statement, so the failures above leave
  // no entry behind.
  m_pDatabase->m_listRecordsets.AddTail(this);
  return TRUE;
}

void CRecordset::SetStatementOptions(HSTMT hstmt) {
  m_pDatabase->ApplyStatementOptions(hstmt);
  // Read only is the starting point at each open. It stays in force unless ChooseConcurrency finds
  // something better, and PrepareWithFallback takes it as the sign that there is nothing left to
  // fall back to.
  m_nConcurrency = SQL_CONCUR_READ_ONLY;
  if (m_nOpenType == forwardOnly) {
    ASSERT(!m_bUpdatable);
    return;
  }

  HDBC hdbc = m_pDatabase->m_hdbc;
  SQLUSMALLINT bExists = SQL_FALSE;
  CheckCapability(*this, ::SQLGetFunctions(hdbc, SQL_API_SQLEXTENDEDFETCH, &bExists),
                  "Error: ODBC failure determining whether recordset is scrollable.\n");
  // With this FALSE, Fetch calls SQLFetch and Move refuses anything but a single step forward.
  m_bScrollable = bExists != SQL_FALSE;
  if (!m_bScrollable) {
    if (DatabaseTracing())
      Trace(
          "Warning: SQLExtendedFetch not supported by driver\n"
          "and/or cursor library not loaded. Opening forwardOnly.\n");
    m_bUpdatable = FALSE;
    return;
  }

  const char* const kCapabilityError = "Error: ODBC failure checking for driver capabilities.\n";
  char szVersion[30] = {};
  SWORD cbValue = 0;
  CheckCapability(*this, ::SQLGetInfo(hdbc, SQL_ODBC_VER, szVersion, sizeof szVersion, &cbValue),
                  kCapabilityError);
  // The version is text of the form "##.##" and two characters decide: "01.00" is refused, "02.50"
  // and "03.80" pass.
  if (szVersion[0] == '0' && szVersion[1] < '2') ThrowError(DBERR_ODBC_LEVEL2_REQUIRED);

  UDWORD dwScrollOptions = 0;
  CheckCapability(*this, ::SQLGetInfo(hdbc, SQL_SCROLL_OPTIONS, &dwScrollOptions, 4, &cbValue),
                  kCapabilityError);
  SQLUINTEGER nCursorType;
  // forwardOnly has returned above, so whatever is not a dynaset here is a snapshot. A driver
  // without the wanted cursor raises an error; the other kind is not tried in its place.
  if (m_nOpenType == dynaset) {
    if ((dwScrollOptions & SQL_SO_KEYSET_DRIVEN) == 0) ThrowError(DBERR_NO_DYNASET);
    nCursorType = SQL_CURSOR_KEYSET_DRIVEN;
  } else {
    if ((dwScrollOptions & SQL_SO_STATIC) == 0) ThrowError(DBERR_NO_SNAPSHOT);
    nCursorType = SQL_CURSOR_STATIC;
  }

  UDWORD dwPosOperations = 0;
  CheckCapability(*this, ::SQLGetInfo(hdbc, SQL_POS_OPERATIONS, &dwPosOperations, 4, &cbValue),
                  kCapabilityError);
  // ChooseWriteRoad may clear m_bUpdatable, so it runs before the concurrency is chosen: a set
  // that cannot update keeps SQL_CONCUR_READ_ONLY.
  ChooseWriteRoad(dwPosOperations);
  if (m_bUpdatable && m_pDatabase->m_bUpdatable) ChooseConcurrency();

  RETCODE nRetCode = ::SQLSetStmtOption(hstmt, SQL_CURSOR_TYPE, nCursorType);
  CheckCapability(*this, nRetCode, "Error: ODBC failure setting recordset cursor type.\n", TRUE);
  // A driver that puts another value in place of the one asked for answers with success and
  // information, so only then is the cursor type read back.
  if (nRetCode == SQL_SUCCESS_WITH_INFO) ReadBackCursorType(hstmt);
  SetConcurrency(hstmt);
}

// SQLSetPos where the driver can update, delete and add by position,
// otherwise positioned statements where the driver has them.
void CRecordset::ChooseWriteRoad(DWORD dwPosOperations) {
  const DWORD kAll = SQL_POS_UPDATE | SQL_POS_DELETE | SQL_POS_ADD;
  // All three operations are needed. A driver that can update and delete by position but not add
  // goes on to the question about positioned statements.
  if ((dwPosOperations & kAll) == kAll) {
    m_bUsePositionedSql = FALSE;
    return;
  }
  UDWORD dwStatements = 0;
  RETCODE nRetCode =
      ::SQLGetInfo(m_pDatabase->m_hdbc, SQL_POSITIONED_STATEMENTS, &dwStatements, 4, nullptr);
  if (nRetCode != SQL_SUCCESS) {
    // The question was put to the connection, so its answer is read there:
    // the statement holds no message about it.
    DBExceptionOwner error(new CDBException(nRetCode));
    error->BuildErrorText(m_pDatabase, SQL_NULL_HSTMT, TRUE);
    // S1096 is the ODBC 2 state for an information type the driver does not know. It counts as
    // having no positioned statements: updating is given up, but the open goes on and
    // m_bAppendable is untouched.
    if (error->m_strDiagnostics.Find("State:S1096") >= 0) {
      m_bUpdatable = FALSE;
      return;
    }
    Trace("Error: determining if POSITIONED UPDATES supported.\n");
    ThrowError(nRetCode);
  }
  m_dwPositionedStatements = dwStatements;
  const DWORD kBoth = SQL_PS_POSITIONED_DELETE | SQL_PS_POSITIONED_UPDATE;
  // Having just one of the two statements is not enough, since an updatable set must be able to
  // both change and delete its rows.
  if ((m_dwPositionedStatements & kBoth) == kBoth)
    m_bUsePositionedSql = TRUE;
  else
    m_bUpdatable = FALSE;
}

void CRecordset::ChooseConcurrency() {
  UDWORD dwConcurrency = 0;
  CheckCapability(
      *this, ::SQLGetInfo(m_pDatabase->m_hdbc, SQL_SCROLL_CONCURRENCY, &dwConcurrency, 4, nullptr),
      "Error: ODBC failure checking recordset updatability.\n");
  m_dwScrollConcurrency = dwConcurrency;
  // Pessimistic locking is not traded for an optimistic kind: without lock support m_nConcurrency
  // stays at the read only value set by SetStatementOptions.
  if (m_bLockMode == lockPessimistic) {
    if (m_dwScrollConcurrency & SQL_SCCO_LOCK)
      m_nConcurrency = SQL_CONCUR_LOCK;
    else if (DatabaseTracing())
      Trace("Warning: locking not supported, setting recordset read only.\n");
    return;
  }
  // Row versions are preferred, then comparing values, and locks come last. A driver offering
  // SQL_SCCO_LOCK and SQL_SCCO_OPT_VALUES therefore gets SQL_CONCUR_VALUES.
  if (m_dwScrollConcurrency & SQL_SCCO_OPT_ROWVER)
    m_nConcurrency = SQL_CONCUR_ROWVER;
  else if (m_dwScrollConcurrency & SQL_SCCO_OPT_VALUES)
    m_nConcurrency = SQL_CONCUR_VALUES;
  else if (m_dwScrollConcurrency & SQL_SCCO_LOCK)
    m_nConcurrency = SQL_CONCUR_LOCK;
}

// A driver that substitutes a forward-only cursor for the one asked for
// leaves a set that cannot scroll; it must not be taken for one that can.
void CRecordset::ReadBackCursorType(HSTMT hstmt) {
  // The starting value is anything but forward only, so the set loses scrolling only on the
  // driver's own word. Other substitutions, such as static for keyset, are accepted as they are.
  SQLUINTEGER nInForce = SQL_CURSOR_STATIC;
  if (CheckReturn(::SQLGetStmtOption(hstmt, SQL_CURSOR_TYPE, &nInForce)) &&
      nInForce == SQL_CURSOR_FORWARD_ONLY) {
    m_bScrollable = FALSE;
    m_bUpdatable = FALSE;
  }
}

// Sets m_nConcurrency on the statement and keeps the value the driver put
// in force when it substituted another.
void CRecordset::SetConcurrency(HSTMT hstmt) {
  RETCODE nRetCode = ::SQLSetStmtOption(hstmt, SQL_CONCURRENCY, m_nConcurrency);
  CheckCapability(*this, nRetCode, "Error: ODBC failure setting recordset concurrency.\n", TRUE);
  // If the value cannot be read back, the requested one stands. PrepareWithFallback picks its next
  // step from m_nConcurrency, so it should match what the statement really uses.
  SQLUINTEGER nInForce = m_nConcurrency;
  if (nRetCode == SQL_SUCCESS_WITH_INFO &&
      CheckReturn(::SQLGetStmtOption(hstmt, SQL_CONCURRENCY, &nInForce)))
    m_nConcurrency = nInForce;
}

// Prepares the text, stepping down the concurrency each time the driver answers S1C00, not
// capable. With locks on offer, a refused SQL_CONCUR_ROWVER is followed by SQL_CONCUR_LOCK and
// then SQL_CONCUR_READ_ONLY; a failure under read only, or with any other state, is thrown.
void CRecordset::PrepareWithFallback() {
  for (;;) {
    RETCODE nRetCode = CallWaiting("preparing the query", [&] {
      return ::SQLPrepare(
          m_hstmt, reinterpret_cast<UCHAR*>(const_cast<char*>(m_strSQL.GetString())), SQL_NTS);
    });
    if (CheckReturn(nRetCode)) return;
    DBExceptionOwner error(new CDBException(nRetCode));
    error->BuildErrorText(m_pDatabase, m_hstmt, TRUE);
    if (m_nConcurrency == SQL_CONCUR_READ_ONLY || error->m_strDiagnostics.Find("State:S1C00") < 0) {
      Trace("Error: ODBC failure on SQLPrepare.\n");
      // Exceptions travel as pointers here, so the owner must let go of this one or it would be
      // destroyed on the way to its catcher.
      throw error.release();
    }
    if (DatabaseTracing()) Trace("Warning: Driver does not support requested concurrency.\n");
    if ((m_dwScrollConcurrency & SQL_SCCO_LOCK) &&
        (m_nConcurrency == SQL_CONCUR_ROWVER || m_nConcurrency == SQL_CONCUR_VALUES)) {
      m_nConcurrency = SQL_CONCUR_LOCK;
    } else {
      m_nConcurrency = SQL_CONCUR_READ_ONLY;
      m_bUpdatable = m_bAppendable = FALSE;
      if (DatabaseTracing()) Trace("Warning: Setting recordset read only.\n");
    }
    // The new choice has to reach the statement before the next SQLPrepare, or the same refusal
    // would come back.
    SetConcurrency(m_hstmt);
  }
}

void CRecordset::BuildSelectSql() {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  // A procedure call or a complete SELECT is used as it stands. Any other text is taken as what
  // follows FROM, so the set must then have fields to name.
  if (StartsWithNoCase(m_strSQL, "{call ") || StartsWithNoCase(m_strSQL, "SELECT ")) return;
  ASSERT(m_nFields != 0);
  CString strTable = m_strSQL;
  m_strSQL = "SELECT ";
  MarkFieldDirty(nullptr, TRUE);
  if (AppendColumnList(m_strSQL, ",") == 0) {
    Trace("Error: no field names - at least 1 required.\n");
    ThrowError(DBERR_NO_COLUMNS);
  }
  // The list ends with a separator, which becomes a space: columns A and B of table T give "SELECT
  // A,B  FROM T".
  m_strSQL.SetAt(m_strSQL.GetLength() - 1, ' ');
  m_strSQL += " FROM ";
  m_strSQL += strTable;
}

// The clauses are added to a caller's own SELECT too, with no look at what it holds. A text that
// already has a WHERE must therefore not be combined with m_strWhere, nor one with an ORDER BY
// with m_strOrderBy.
void CRecordset::AppendWhereOrderBy() {
  if (!m_strWhere.IsEmpty()) {
    m_strSQL += " WHERE ";
    m_strSQL += m_strWhere;
  }
  if (!m_strOrderBy.IsEmpty()) {
    m_strSQL += " ORDER BY ";
    m_strSQL += m_strOrderBy;
  }
}

BOOL CRecordset::AllowsWrites() {
  if (StartsWithNoCase(m_strSQL, "{call ")) return FALSE;
  if (!AnalyseSqlForWrites(m_strSQL)) return FALSE;
  // For SQLSetPos a long binary column is bound without room, so its value must come through
  // SQLGetData on a bound column, which SQL_GD_BOUND announces. Positioned statements do not need
  // this.
  if (m_bHasLongBinaryColumn && !m_bUsePositionedSql &&
      (m_pDatabase->m_dwGetDataSupport & SQL_GD_BOUND) == 0) {
    if (DatabaseTracing())
      Trace("Warning: Setting recordset read only due to lack of SQLGetData support.\n");
    return FALSE;
  }
  return TRUE;
}

// Accepts a text that reads from one table and stores that table in m_strWriteTable; a refusal
// leaves the member as it was. For "SELECT A FROM T WHERE B=1", " FROM " is found at 8 and " WHERE
// " at 15, so the clause is " FROM T" and the table "T".
BOOL CRecordset::AnalyseSqlForWrites(const CString& strSql) {
  struct Refusal {
    LPCTSTR pszKeyword;
    LPCTSTR pszWarning;
  };
  int nFrom = FindKeyword(strSql, " FROM ");
  if (nFrom < 0) {
    if (DatabaseTracing()) Trace("Warning: Missing ' FROM ', recordset not updatable \n");
    return FALSE;
  }
  const Refusal refusals[] = {
      {" GROUP BY ", "Warning: SQL contains ' GROUP BY ', recordset not updatable \n"},
      {" UNION ", "Warning: SQL contains ' UNION ', recordset not updatable \n"},
  };
  // The whole text is searched, so a GROUP BY inside a subquery of the WHERE clause refuses
  // writing as well.
  for (const Refusal& refusal : refusals) {
    if (FindKeyword(strSql, refusal.pszKeyword) >= 0) {
      if (DatabaseTracing()) Trace("%s", refusal.pszWarning);
      return FALSE;
    }
  }

  // The FROM clause ends at the first WHERE or ORDER BY after it.
  int nEnd = strSql.GetLength();
  for (LPCTSTR pszEnd : {" WHERE ", " ORDER BY "}) {
    int nFound = FindKeyword(strSql, pszEnd, nFrom);
    if (nFound >= 0 && nFound < nEnd) nEnd = nFound;
  }
  CString strFrom = strSql.Mid(nFrom, nEnd - nFrom);
  // Commas inside brackets or quotes are passed over by FindKeyword, so a table named [A,B] is not
  // taken for a join.
  if (FindKeyword(strFrom, ",") >= 0 || FindKeyword(strFrom, " JOIN ") >= 0) {
    if (DatabaseTracing()) Trace("Warning: SQL contains join, recordset not updatable \n");
    return FALSE;
  }
  // " FROM " with nothing after it, or with " WHERE " at once, names no table to write.
  CString strTable = strFrom.Mid(6);
  // Only the copy is trimmed, for the test; the table text is stored as written.
  CString strName = strTable;
  strName.TrimLeft();
  if (strName.IsEmpty()) {
    if (DatabaseTracing()) Trace("Warning: Missing ' FROM ', recordset not updatable \n");
    return FALSE;
  }
  m_strWriteTable = strTable;
  return TRUE;
}

// Gives the position of the first occurrence at or after nStart that lies outside quotes and
// brackets, or -1. The keyword must be in capitals, since only the text is converted. In "SELECT '
// FROM ' FROM T" the occurrence at 8 is inside the literal and is rejected; the quote at 14 closes
// it, and 15 is returned.
int CRecordset::FindKeyword(const CString& strText, LPCTSTR pszKeyword, int nStart) {
  CString strUpper = strText;
  strUpper.MakeUpper();
  const int nKeyword = static_cast<int>(std::strlen(pszKeyword));
  // Literal and bracket state at `nScanned`, carried forward as the search
  // moves on, so every character is walked once.
  BOOL bInLiteral = FALSE;
  int nOpen = 0;
  // The scan begins at 0 even when nStart is further on, because a quote or bracket opened before
  // nStart still decides what is inside.
  int nScanned = 0;
  const char* psz = strUpper.GetString();
  for (int nFound = strUpper.Find(pszKeyword, nStart); nFound >= 0;
       nFound = strUpper.Find(pszKeyword, nFound + nKeyword)) {
    while (nScanned < nFound) {
      char ch = psz[nScanned];
      // nScanned is below nFound here, so the character after it is still within the string.
      char chNext = psz[nScanned + 1];
      // A doubled quote leaves the state unchanged, which suits both an escaped quote inside a
      // literal and an empty literal outside one.
      if (ch == '\'' && chNext == '\'') {
        nScanned += 2;
        continue;
      }
      if (ch == '\'') {
        bInLiteral = !bInLiteral;
      } else if (!bInLiteral && (ch == '[' || ch == ']') && chNext == ch) {
        nScanned += 2;
        continue;
      } else if (!bInLiteral && ch == '[') {
        ++nOpen;
      } else if (!bInLiteral && ch == ']') {
        // A stray closing bracket can take the count below zero; the test below treats that as
        // being outside brackets.
        --nOpen;
      }
      ++nScanned;
    }
    // An escaped pair straddling the occurrence has already carried the scan past it.
    if (nScanned == nFound && !bInLiteral && nOpen <= 0) return nFound;
  }
  return -1;
}
