// Opening a record set: the SELECT text, writability, the capability branches
// and the cursor and concurrency chosen.
#include "tests/unit/db/tableset.h"

using fakeodbc::CallsTo;
using fakeodbc::CountCalls;

namespace {

// The order counts: the SELECT text expected in SelectTexts names the columns as they are listed
// here.
const std::vector<std::string> kArtistColumns = {"ArtistID", "FirstName", "LastName", "Note"};
const std::vector<std::string> kAlbumColumns = {"AlbumID",      "AlbumCounter", "ArtistID",
                                                "GroupID",      "AlbumTitle",   "LabelCo",
                                                "YearReleased", "Notes",        "MusicType"};

// Takes the last recorded SQLPrepare. The placeholder makes a comparison fail readably when
// nothing was prepared, where back() on an empty list would be undefined.
std::string Prepared() {
  auto calls = CallsTo("SQLPrepare");
  return calls.empty() ? "<none>" : calls.back().text;
}

// The value last set for a statement option, or -1.
long long StmtOption(UWORD option) {
  long long value = -1;
  // There is no early exit, so a later call overwrites an earlier one and the last value set is
  // left. args holds the option first, then its value.
  for (const auto& call : CallsTo("SQLSetStmtOption"))
    if (call.args.at(0) == option) value = call.args.at(1);
  return value;
}

}  // namespace

using Opening = DbTest;

// A bare table name grows into a SELECT over the columns, with two spaces before FROM. Text that
// is already a call or a select is kept, and the column list does not show in it. WHERE and ORDER
// BY are added only when they are not empty. Bracketed names become double-quoted ones, but
// brackets inside a literal stay: [Album Title] = '[x]' gives "Album Title" = '[x]'.
TEST_F(Opening, SelectTexts) {
  struct Case {
    const char* name;
    std::string table;
    std::vector<std::string> columns, params;
    const char *where, *orderBy, *prepared;
  } cases[] = {
      {"artist set",
       "Artist",
       kArtistColumns,
       {},
       "",
       "ArtistID",
       "SELECT ArtistID,FirstName,LastName,Note  FROM Artist ORDER BY ArtistID"},
      {"album set",
       "Album",
       kAlbumColumns,
       {"ArtistIDParam"},
       "ArtistID = ?",
       "AlbumID",
       "SELECT AlbumID,AlbumCounter,ArtistID,GroupID,AlbumTitle,LabelCo,YearReleased,Notes,"
       "MusicType  FROM Album WHERE ArtistID = ? ORDER BY AlbumID"},
      {"procedure",
       "{CALL ListAlbums(?)}",
       {"a"},
       {"p"},
       "x = 1",
       "a",
       "{CALL ListAlbums(?)} WHERE x = 1 ORDER BY a"},
      {"lower-case select",
       "select a from t",
       {"a"},
       {},
       "a > 1",
       "a",
       "select a from t WHERE a > 1 ORDER BY a"},
      {"bracketed names",
       "[Old Albums]",
       {"a"},
       {},
       "[Album Title] = '[x]'",
       "",
       "SELECT a  FROM \"Old Albums\" WHERE \"Album Title\" = '[x]'"},
  };
  for (const auto& c : cases) {
    // Each case starts with an empty call record, so Prepared() cannot answer with the text of the
    // case before.
    fakeodbc::Reset();
    CDatabase db;
    OpenFake(db);
    // Declared after db so that it is destroyed first, as it holds a pointer to the connection.
    TableSet set(&db, c.table, c.columns, c.params);
    // Filter and sort are set before Open, which builds them into the statement text.
    set.m_strWhere = c.where;
    set.m_strOrderBy = c.orderBy;
    QueueResultFor(set);
    ASSERT_TRUE(set.Open()) << c.name;
    EXPECT_EQ(Prepared(), c.prepared) << c.name;
  }
}

// The parameter's value is set before Open and must have reached the driver by the time the
// statement runs: the 7 assigned here shows up as the text "7" among the values recorded with
// SQLExecute.
TEST_F(Opening, ParametersAreBoundBeforeExecution) {
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "Album", {"AlbumID"}, {"ArtistIDParam"});
  set.m_paramValues[0] = 7;
  set.m_strWhere = "ArtistID = ?";
  QueueResultFor(set);
  ASSERT_TRUE(set.Open());
  auto executions = CallsTo("SQLExecute");
  ASSERT_EQ(executions.size(), 1u);
  EXPECT_EQ(executions[0].values, (std::vector<std::optional<std::string>>{"7"}));
}

TEST_F(Opening, ForUpdateOfComesLastOnThePositionedRoad) {
  // These operations leave out SQL_POS_UPDATE, SQL_POS_DELETE and SQL_POS_ADD, so SQLSetPos cannot
  // write, and the set turns to the positioned statements offered below.
  fakeodbc::SetInfo32(SQL_POS_OPERATIONS, SQL_POS_POSITION | SQL_POS_REFRESH);
  fakeodbc::SetInfo32(SQL_POSITIONED_STATEMENTS, SQL_PS_POSITIONED_DELETE |
                                                     SQL_PS_POSITIONED_UPDATE |
                                                     SQL_PS_SELECT_FOR_UPDATE);
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "Album", {"AlbumID"});
  set.m_strOrderBy = "AlbumID";
  QueueResultFor(set);
  ASSERT_TRUE(set.Open());
  EXPECT_TRUE(set.m_bUsePositionedSql);
  EXPECT_EQ(Prepared(), "SELECT AlbumID  FROM Album ORDER BY AlbumID FOR UPDATE OF ");
}

// Calls the analysis directly, with no open. A comma, JOIN, GROUP BY or UNION makes the text
// read-only, but not inside a literal or a bracketed name. Keywords are matched with the spaces
// around them, so GROUP BY after a newline is taken as part of the table name. A doubled bracket
// opens no name, which leaves the comma in [[t, u]] visible.
TEST_F(Opening, WritabilityFromTheStatementText) {
  struct Case {
    const char* sql;
    bool writable;
    const char* table;
  } cases[] = {
      {"SELECT a FROM t", true, "t"},
      {"SELECT a FROM t WHERE b = 1 ORDER BY a", true, "t"},
      {"SELECT a FROM t ORDER BY a", true, "t"},
      {"select a from t where x = 1", true, "t"},
      {"SELECT a FROM t, u", false, ""},
      {"SELECT a FROM t JOIN u ON t.k = u.k", false, ""},
      {"SELECT a FROM t WHERE b = 'x,y'", true, "t"},
      {"SELECT a FROM t WHERE b = ' JOIN '", true, "t"},
      {"SELECT a FROM [t, u]", true, "[t, u]"},
      {"SELECT a FROM [[t, u]]", false, ""},
      {"SELECT 'it''s FROM ' FROM t", true, "t"},
      {"SELECT a FROM t GROUP BY a", false, ""},
      {"SELECT a FROM t\nGROUP BY a", true, "t\nGROUP BY a"},
      {"SELECT a FROM t UNION SELECT a FROM u", false, ""},
      {"SELECT a", false, ""},
      {"SELECT a FROM t WHERE c = ' GROUP BY '", true, "t"},
      {"SELECT a  FROM ", false, ""},
      {"SELECT a FROM \t WHERE b = 1", false, ""},
      {"SELECT a FROM WHERE b = 1", false, ""},
  };
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "t", {"a"});
  for (const auto& c : cases) {
    // The set is shared by all cases, so the table found by the last one is cleared; otherwise it
    // could still be there when a refused text expects an empty name.
    set.m_strWriteTable = "";
    EXPECT_EQ(set.AnalyseSqlForWrites(c.sql) != FALSE, c.writable) << c.sql;
    EXPECT_STREQ(set.m_strWriteTable, c.table) << c.sql;
  }
}

// The position is the zero-based index of the keyword's leading space, and letter case is ignored.
// The literal 'x FROM y' fills indexes 0 to 9 with its quotes, so the match is at 10. A doubled
// quote stays inside its literal, and an unclosed literal hides the rest of the text, giving -1.
TEST_F(Opening, FindKeywordSkipsLiteralsAndBracketedNames) {
  struct Case {
    const char* text;
    const char* keyword;
    int position;
  } cases[] = {
      {"a FROM b", " FROM ", 1},           {"a from b", " FROM ", 1},
      {"'x FROM y' FROM b", " FROM ", 10}, {"[x FROM y] FROM b", " FROM ", 10},
      {"'it''s' FROM b", " FROM ", 7},     {"[[ FROM b", " FROM ", 2},
      {"'unclosed FROM b", " FROM ", -1},  {"nothing here", " FROM ", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CRecordset::FindKeyword(c.text, c.keyword), c.position) << c.text;
}

// The open asks for no restriction, so it is the statement alone that takes away both updating and
// appending; the set still opens and can be read.
TEST_F(Opening, ProcedureCallsAndJoinsOpenReadOnly) {
  for (const char* sql : {"{call ListAlbums}", "SELECT a FROM t, u"}) {
    fakeodbc::Reset();
    CDatabase db;
    OpenFake(db);
    TableSet set(&db, sql, {"a"});
    QueueResultFor(set);
    ASSERT_TRUE(set.Open());
    EXPECT_FALSE(set.AllowsUpdate()) << sql;
    EXPECT_FALSE(set.AllowsAppend()) << sql;
  }
}

TEST_F(Opening, SnapshotOnAStaticCursorWithRowVersionsOrLocks) {
  // Both ways of guarding a write are offered, so the ROWVER asserted below shows that row
  // versions are preferred to locks.
  fakeodbc::SetInfo32(SQL_SCROLL_CONCURRENCY, SQL_SCCO_LOCK | SQL_SCCO_OPT_ROWVER);
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "t", {"a"});
  QueueResultFor(set);
  ASSERT_TRUE(set.Open());
  EXPECT_EQ(StmtOption(SQL_CURSOR_TYPE), SQL_CURSOR_STATIC);
  EXPECT_EQ(StmtOption(SQL_CONCURRENCY), SQL_CONCUR_ROWVER);
  EXPECT_TRUE(set.AllowsScroll());
  EXPECT_TRUE(set.AllowsUpdate());
  EXPECT_FALSE(set.m_bUsePositionedSql);
}

// optReadOnly forbids both kinds of write and optAppendOnly forbids only updates. Given together,
// optAppendOnly wins for appending: the set may add rows but not change them.
TEST_F(Opening, OptionsDecideUpdateAndAppend) {
  struct Case {
    UINT type;
    DWORD options;
    BOOL updatable, appendable;
  } cases[] = {
      {CRecordset::snapshot, CRecordset::optNone, TRUE, TRUE},
      {CRecordset::snapshot, CRecordset::optReadOnly, FALSE, FALSE},
      {CRecordset::snapshot, CRecordset::optAppendOnly, FALSE, TRUE},
      {CRecordset::snapshot, CRecordset::optReadOnly | CRecordset::optAppendOnly, FALSE, TRUE},
      {CRecordset::forwardOnly, CRecordset::optAppendOnly, FALSE, TRUE},
  };
  for (const auto& c : cases) {
    fakeodbc::Reset();
    CDatabase db;
    OpenFake(db);
    // Counted after connecting, because the connection may put questions of its own; only those
    // asked by the set's Open should count.
    size_t questionsBefore = CountCalls("SQLGetInfo");
    TableSet set(&db, "t", {"a"});
    QueueResultFor(set);
    ASSERT_TRUE(set.Open(c.type, nullptr, c.options));
    EXPECT_EQ(set.AllowsUpdate(), c.updatable) << c.options;
    EXPECT_EQ(set.AllowsAppend(), c.appendable) << c.options;
    // A forward-only set needs no scrolling, so it opens without asking about it and leaves the
    // cursor type and concurrency unset, which StmtOption reports as -1.
    if (c.type == CRecordset::forwardOnly) {
      EXPECT_EQ(CountCalls("SQLGetFunctions"), 0u);
      EXPECT_EQ(CountCalls("SQLGetInfo"), questionsBefore);
      EXPECT_EQ(StmtOption(SQL_CURSOR_TYPE), -1);
      EXPECT_EQ(StmtOption(SQL_CONCURRENCY), -1);
    }
  }
}

// Without SQLExtendedFetch a snapshot still opens, but reads forward only. Scrolling and updating
// are lost while appending stays, and m_nOpenType keeps the type that was asked for, so callers
// must look at AllowsScroll rather than the type.
TEST_F(Opening, DriverWithoutExtendedFetchOpensForwardOnly) {
  fakeodbc::SetFunction(SQL_API_SQLEXTENDEDFETCH, false);
  SetTraceOptions(TRACE_OPT_DATABASE);
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "t", {"a"});
  QueueResultFor(set);
  ASSERT_TRUE(set.Open());
  EXPECT_FALSE(set.AllowsScroll());
  EXPECT_FALSE(set.AllowsUpdate());
  EXPECT_TRUE(set.AllowsAppend());
  EXPECT_EQ(set.m_nOpenType, CRecordset::snapshot);
  EXPECT_EQ(StmtOption(SQL_CURSOR_TYPE), -1);
  EXPECT_NE(trace.text.find("Warning: SQLExtendedFetch not supported by driver\n"
                            "and/or cursor library not loaded. Opening forwardOnly.\n"),
            std::string::npos);
}

// A dynaset needs a keyset cursor and a snapshot a static one; each case offers only another kind,
// an old driver version or no answer. The refusal comes before anything is prepared, and the set
// ends up without a statement and out of the connection's list.
TEST_F(Opening, RefusedCapabilitiesLeaveTheSetClosed) {
  struct Case {
    const char* name;
    std::function<void()> script;
    UINT type;
    RETCODE code;
  } cases[] = {
      {"driver below level 2", [] { fakeodbc::SetInfoText(SQL_ODBC_VER, "01.50.0000"); },
       CRecordset::snapshot, DBERR_ODBC_LEVEL2_REQUIRED},
      {"no keyset cursor", [] { fakeodbc::SetInfo32(SQL_SCROLL_OPTIONS, SQL_SO_STATIC); },
       CRecordset::dynaset, DBERR_NO_DYNASET},
      {"no static cursor", [] { fakeodbc::SetInfo32(SQL_SCROLL_OPTIONS, SQL_SO_FORWARD_ONLY); },
       CRecordset::snapshot, DBERR_NO_SNAPSHOT},
      {"scroll options unanswered", [] { fakeodbc::FailInfo(SQL_SCROLL_OPTIONS); },
       CRecordset::snapshot, SQL_ERROR},
  };
  for (const auto& c : cases) {
    fakeodbc::Reset();
    // Runs after Reset, which would wipe the script, and before the connection and the set put
    // their questions.
    c.script();
    CDatabase db;
    OpenFake(db);
    TableSet set(&db, "t", {"a"});
    QueueResultFor(set);
    EXPECT_EQ(Raised([&] { set.Open(c.type); }).m_nCode, c.code) << c.name;
    EXPECT_EQ(set.m_hstmt, nullptr) << c.name;
    // The caller's connection stays attached after the failure, unlike one the set made itself,
    // which is dropped when connecting fails.
    EXPECT_EQ(set.m_pDatabase, &db) << c.name;
    EXPECT_TRUE(db.m_listRecordsets.IsEmpty()) << c.name;
    EXPECT_EQ(CountCalls("SQLPrepare"), 0u) << c.name;
  }
}

// SQLSetPos can only position here, so the set must ask about positioned statements. State S1096,
// an information type the driver does not know, counts as "none" and the set opens without
// updates; another error such as S1000 is raised.
TEST_F(Opening, PositionedStatementsTheDriverCannotAnswer) {
  fakeodbc::SetInfo32(SQL_POS_OPERATIONS, SQL_POS_POSITION);
  fakeodbc::FailInfo(SQL_POSITIONED_STATEMENTS, SQL_ERROR, {{"S1096", 0, "[Fake]no such item"}});
  {
    CDatabase db;
    OpenFake(db);
    TableSet set(&db, "t", {"a"});
    QueueResultFor(set);
    ASSERT_TRUE(set.Open());
    EXPECT_FALSE(set.AllowsUpdate());
  }
  // The first set and connection are gone by now, as their block has ended. Reset drops the
  // scripted answers too, so the position operations have to be scripted again.
  fakeodbc::Reset();
  fakeodbc::SetInfo32(SQL_POS_OPERATIONS, SQL_POS_POSITION);
  fakeodbc::FailInfo(SQL_POSITIONED_STATEMENTS, SQL_ERROR, {{"S1000", 0, "[Fake]general"}});
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "t", {"a"});
  QueueResultFor(set);
  EXPECT_EQ(Raised([&] { set.Open(); }).m_nCode, SQL_ERROR);
  EXPECT_NE(trace.text.find("Error: determining if POSITIONED UPDATES supported.\n"),
            std::string::npos);
}

// Each refusal with S1C00 moves one step down the chain: row versions, locks, read-only. After two
// refusals the set opens read-only and cannot append either; a third refusal leaves nothing to try
// and the error is raised.
TEST_F(Opening, ConcurrencyFallsBackOnEachRefusedPrepare) {
  const fakeodbc::Diag refused{"S1C00", 0, "[Fake]concurrency not capable"};
  struct Case {
    int refusals;
    std::vector<long long> concurrencies;
    // Checked only where the open succeeds, and expected of AllowsAppend as well.
    BOOL updatable;
    bool raised;
  } cases[] = {
      {0, {SQL_CONCUR_ROWVER}, TRUE, false},
      {1, {SQL_CONCUR_ROWVER, SQL_CONCUR_LOCK}, TRUE, false},
      {2, {SQL_CONCUR_ROWVER, SQL_CONCUR_LOCK, SQL_CONCUR_READ_ONLY}, FALSE, false},
      {3, {SQL_CONCUR_ROWVER, SQL_CONCUR_LOCK, SQL_CONCUR_READ_ONLY}, FALSE, true},
  };
  for (const auto& c : cases) {
    fakeodbc::Reset();
    fakeodbc::SetInfo32(SQL_SCROLL_CONCURRENCY, SQL_SCCO_LOCK | SQL_SCCO_OPT_ROWVER);
    // One failure is queued per refusal and each SQLPrepare uses one up, so the attempt after the
    // last refusal succeeds.
    for (int i = 0; i < c.refusals; ++i) fakeodbc::Queue("SQLPrepare", SQL_ERROR, {refused});
    CDatabase db;
    OpenFake(db);
    TableSet set(&db, "t", {"a"});
    if (c.raised) {
      QueueResultFor(set);
      EXPECT_EQ(Raised([&] { set.Open(); }).m_nCode, SQL_ERROR);
      EXPECT_EQ(set.m_hstmt, nullptr);
    } else {
      QueueResultFor(set);
      ASSERT_TRUE(set.Open()) << c.refusals;
      EXPECT_EQ(set.AllowsUpdate(), c.updatable) << c.refusals;
      EXPECT_EQ(set.AllowsAppend(), c.updatable) << c.refusals;
    }
    // Collects every concurrency set, in order, since StmtOption would show only the last step of
    // the chain.
    std::vector<long long> set_to;
    for (const auto& call : CallsTo("SQLSetStmtOption"))
      if (call.args.at(0) == SQL_CONCURRENCY) set_to.push_back(call.args.at(1));
    EXPECT_EQ(set_to, c.concurrencies) << c.refusals;
    // One attempt per refusal plus the one that succeeds, but no more than the three steps: 1
    // refusal gives 2 prepares, while 3 refusals give min(4, 3) = 3.
    EXPECT_EQ(CountCalls("SQLPrepare"), std::min<size_t>(c.refusals + 1, 3)) << c.refusals;
  }
}

// S0002 says nothing about concurrency, so no fallback is tried. The message loses the driver's
// bracketed prefix and gains a newline at its end.
TEST_F(Opening, OtherPrepareFailuresAreRaisedWithTheDriversMessage) {
  fakeodbc::Queue("SQLPrepare", SQL_ERROR, {{"S0002", 1, "[SQLite]no such table: Album"}});
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "Album", {"a"});
  QueueResultFor(set);
  CDBException e = Raised([&] { set.Open(); });
  EXPECT_STREQ(e.m_strMessage, "no such table: Album\n");
  EXPECT_NE(trace.text.find("Error: ODBC failure on SQLPrepare.\n"), std::string::npos);
  EXPECT_EQ(set.m_hstmt, nullptr);
}

// State 01S02 means that the driver accepted the call but put another value in place of the one
// asked for. The set has to read the option back and go by that value, for the concurrency as well
// as for what its cursor can do.
TEST_F(Opening, SubstitutedCursorTypeAndConcurrencyAreReadBack) {
  fakeodbc::SetInfo32(SQL_SCROLL_CONCURRENCY, SQL_SCCO_LOCK);
  fakeodbc::ReplyStmtOption(SQL_CONCURRENCY, SQL_SUCCESS_WITH_INFO,
                            {{"01S02", 0, "[Fake]option value changed"}}, SQL_CONCUR_ROWVER);
  {
    CDatabase db;
    OpenFake(db);
    TableSet set(&db, "t", {"a"});
    QueueResultFor(set);
    ASSERT_TRUE(set.Open());
    EXPECT_EQ(set.m_nConcurrency, static_cast<SQLUINTEGER>(SQL_CONCUR_ROWVER));
  }
  fakeodbc::Reset();
  fakeodbc::ReplyStmtOption(SQL_CURSOR_TYPE, SQL_SUCCESS_WITH_INFO,
                            {{"01S02", 0, "[Fake]option value changed"}}, SQL_CURSOR_FORWARD_ONLY);
  // Two rows, so that one move forward can succeed before the move back is refused.
  QueueRows({"a", "b"});
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "t", {"a"});
  ASSERT_TRUE(set.Open());
  EXPECT_FALSE(set.AllowsScroll());
  EXPECT_FALSE(set.AllowsUpdate());
  set.MoveToNext();
  EXPECT_EQ(set.Current(), "b");
  EXPECT_EQ(Raised([&] { set.MoveToPrevious(); }).m_nCode, DBERR_FORWARD_ONLY);
  EXPECT_EQ(CountCalls("SQLExtendedFetch"), 0u);
}

TEST_F(Opening, OwnConnectionFromTheDefaultConnectString) {
  class OwnSet : public TableSet {
   public:
    // With no connection passed in, the set makes its own from DefaultConnect.
    OwnSet() : TableSet(nullptr, "t", {"a"}) {}
    CString DefaultConnect() override { return "ODBC;DSN=Book CDs;"; }
  };
  {
    OwnSet set;
    QueueResultFor(set);
    ASSERT_TRUE(set.Open());
    EXPECT_TRUE(set.m_bRecordsetDb);
    EXPECT_EQ(CallsTo("SQLDriverConnect").at(0).text, "DSN=Book CDs;");
  }
  EXPECT_EQ(fakeodbc::LiveConnections(), 0);  // the owned connection went with the set

  fakeodbc::Reset();
  {
    // SQL_NO_DATA_FOUND is what SQLDriverConnect returns when its dialog is cancelled. Open then
    // returns FALSE instead of raising, and keeps the connection object so that a second Open can
    // try again.
    fakeodbc::Queue("SQLDriverConnect", SQL_NO_DATA_FOUND);
    OwnSet set;
    QueueResultFor(set);
    EXPECT_FALSE(set.Open());
    EXPECT_NE(set.m_pDatabase, nullptr);
    QueueResultFor(set);
    EXPECT_TRUE(set.Open());  // tried again
    EXPECT_EQ(CountCalls("SQLDriverConnect"), 2u);
  }

  fakeodbc::Reset();
  fakeodbc::Queue("SQLDriverConnect", SQL_ERROR, {{"08001", 0, "[Fake]unreachable"}});
  OwnSet failing;
  QueueResultFor(failing);
  EXPECT_EQ(Raised([&] { failing.Open(); }).m_nCode, SQL_ERROR);
  // After an error, unlike after a cancel, the set lets go of the connection object it made.
  EXPECT_EQ(failing.m_pDatabase, nullptr);
}
