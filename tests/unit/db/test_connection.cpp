// Connecting: the connect string, the driver's answers and the shared environment.
#include <sstream>

#include "tests/unit/db/dbfixture.h"

using fakeodbc::CallsTo;
using fakeodbc::CountCalls;

namespace {

// The connect string the driver manager was handed by the last SQLDriverConnect.
std::string HandedString() {
  auto calls = CallsTo("SQLDriverConnect");
  return calls.empty() ? "<none>" : calls.back().text;
}

// Tells whether the option was set to this value at least once, whatever the driver replied.
// Recorded arguments are numbers, option first and value second; an option with a text value has
// to be looked up through call.text instead.
bool SetOption(UWORD option, SQLULEN value) {
  for (const auto& call : CallsTo("SQLSetConnectOption"))
    if (call.args.size() >= 2 && call.args[0] == option &&
        static_cast<SQLULEN>(call.args[1]) == value)
      return true;
  return false;
}

}  // namespace

using Connection = DbTest;

TEST_F(Connection, PrefixIsTestedWithoutRegardToCase) {
  // The semicolon belongs to the prefix, so "ODBC" alone is refused just as "DSN=Fake" is.
  struct Case {
    const char* connect;
    bool opens;
  } cases[] = {
      {"ODBC;", true}, {"odbc;", true},     {"OdBc;UID=a", true},
      {"ODBC", false}, {"DSN=Fake", false}, {"ODBD;", false},
  };
  for (const auto& c : cases) {
    // Clearing the call log and the trace for each row keeps one row's calls and messages from
    // satisfying the next.
    fakeodbc::Reset();
    trace.text.clear();
    CDatabase db;
    EXPECT_EQ(db.Open("Fake", FALSE, FALSE, c.connect, TRUE), c.opens ? TRUE : FALSE) << c.connect;
    EXPECT_EQ(db.IsOpen(), c.opens ? TRUE : FALSE) << c.connect;
    bool traced =
        trace.text.find("Error: Missing 'ODBC' prefix on connect string.\n") != std::string::npos;
    EXPECT_EQ(traced, !c.opens) << c.connect;
    if (!c.opens) {
      // The refusal must come before anything is allocated, so there is nothing to undo.
      EXPECT_EQ(CountCalls("SQLAllocEnv"), 0u) << c.connect;
      EXPECT_EQ(CDatabase::nAllocated, 0);
    }
  }
}

TEST_F(Connection, NoConnectStringOnNewConnectionIsMissingPrefix) {
  CDatabase db;
  // A missing prefix makes Open return FALSE; it does not throw.
  EXPECT_FALSE(db.Open(nullptr, FALSE, FALSE, nullptr, TRUE));
  EXPECT_FALSE(db.IsOpen());
  EXPECT_NE(trace.text.find("Missing 'ODBC' prefix"), std::string::npos);
  EXPECT_EQ(fakeodbc::LiveEnvironments(), 0);
}

TEST_F(Connection, StringHandedToDriverManager) {
  // The prefix is cut off and a given data source is appended as ";DSN=name". With nothing left
  // after the prefix, the result starts with a semicolon, as in ";DSN=Book CDs". A null or empty
  // name appends nothing.
  struct Case {
    const char* dsn;
    const char* connect;
    const char* handed;
  } cases[] = {
      {nullptr, "ODBC;", ""},
      {"", "ODBC;", ""},
      {"Book CDs", "ODBC;", ";DSN=Book CDs"},
      {"Book CDs", "ODBC;UID=ann", "UID=ann;DSN=Book CDs"},
      {nullptr, "ODBC;DSN=Book CDs;", "DSN=Book CDs;"},
  };
  for (const auto& c : cases) {
    fakeodbc::Reset();
    CDatabase db;
    db.Open(c.dsn, FALSE, FALSE, c.connect, TRUE);
    EXPECT_EQ(HandedString(), c.handed) << c.connect;
    // The checked access makes the test fail, not read past the end, if no connect was recorded.
    auto call = CallsTo("SQLDriverConnect").at(0);
    EXPECT_EQ(call.window, nullptr);
    // The fixture's host offers neither a window nor a prompt, so the driver must be told not to
    // ask for one either.
    EXPECT_EQ(call.args.back(), SQL_DRIVER_NOPROMPT);
  }
}

// Each driver is told to speak UTF-8 its own way: MariaDB's by CHARSET in the
// connect string (by its DRIVER or by its DSN's driver), unless the string
// says so itself; psqlODBC's by a statement once connected; others not at all.
TEST_F(Connection, EachDriverIsToldToSpeakUtf8) {
  // Keys match in any letter case and with spaces around the equals sign. An OPTION lacking bit 2
  // is taken out and written again at the end: 1 becomes 1 | 2 = 3. 67108866 is 67108864 + 2 and
  // has the bit already, so it stays where it was.
  struct Case {
    const char* what;
    const char* connect;
    const char* driverName;  // SQL_DRIVER_NAME, read once connected
    const char* handed;
    const char* statement;  // executed after connecting; nullptr: none
  } cases[] = {
      {"MariaDB by its driver", "ODBC;DRIVER={MariaDB Unicode};Server=h", "libmaodbc.so",
       "DRIVER={MariaDB Unicode};Server=h;CHARSET=utf8mb4;OPTION=2", nullptr},
      {"MariaDB by its DSN", "ODBC;DSN=Shared", "libmaodbc.so",
       "DSN=Shared;CHARSET=utf8mb4;OPTION=2", nullptr},
      {"MariaDB told already", "ODBC;DSN=Shared;charset = utf8mb4", "libmaodbc.so",
       "DSN=Shared;charset = utf8mb4;OPTION=2", nullptr},
      // MariaDB counts found rows (OPTION bit 2), with the options the string gives kept.
      {"MariaDB with options of its own", "ODBC;DSN=Shared;Option = 1;UID=u", "libmaodbc.so",
       "DSN=Shared;UID=u;CHARSET=utf8mb4;OPTION=3", nullptr},
      {"MariaDB counting found rows already", "ODBC;DSN=Shared;OPTION=67108866", "libmaodbc.so",
       "DSN=Shared;OPTION=67108866;CHARSET=utf8mb4", nullptr},
      {"PostgreSQL", "ODBC;DSN=Pg", "psqlodbcw.so", "DSN=Pg", "SET client_encoding TO 'UTF8'"},
      {"SQLite", "ODBC;DSN=Local", "libsqlite3odbc.so", "Timeout=200;DSN=Local", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakeodbc::Reset();
    // The connect string has to be complete before the driver can be asked its name, so a DSN's
    // driver is looked up in this list. "Shared" finds "shared", which shows that the lookup
    // ignores letter case.
    fakeodbc::SetDataSources(
        {{"Local", "SQLite3"}, {"shared", "MariaDB Unicode"}, {"Pg", "PostgreSQL Unicode"}});
    fakeodbc::SetInfoText(SQL_DRIVER_NAME, c.driverName);
    CDatabase db;
    ASSERT_TRUE(db.Open(nullptr, FALSE, FALSE, c.connect, TRUE));
    EXPECT_EQ(HandedString(), c.handed);
    auto executed = CallsTo("SQLExecDirect");
    // Rows without a statement also show that connecting executes nothing else.
    if (c.statement == nullptr) {
      EXPECT_TRUE(executed.empty());
    } else {
      ASSERT_EQ(executed.size(), 1u);
      EXPECT_EQ(executed[0].text, c.statement);
    }
  }
}

// SQLite3 waits for another program's lock in short turns the engine repeats:
// its busy time-out goes first in the string, before any Timeout of the string's
// own (the driver takes the first) and in place of the data source's.
TEST_F(Connection, SqliteIsGivenAShortBusyTimeOutFirst) {
  // The driver is recognised from DRIVER in the first row and from the data source list in the
  // second. The Timeout=5000 of the string stays, but behind the engine's 200. Both PostgreSQL
  // rows pass unchanged.
  struct Case {
    const char* connect;
    const char* handed;
  } cases[] = {
      {"ODBC;DRIVER={SQLite3};NoCreat=1;Database=/c.db",
       "Timeout=200;DRIVER={SQLite3};NoCreat=1;Database=/c.db"},
      {"ODBC;DSN=Local;Timeout=5000", "Timeout=200;DSN=Local;Timeout=5000"},
      {"ODBC;DSN=Pg", "DSN=Pg"},
      {"ODBC;DRIVER={PostgreSQL Unicode};Server=h", "DRIVER={PostgreSQL Unicode};Server=h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.connect);
    fakeodbc::Reset();
    fakeodbc::SetDataSources({{"Local", "SQLite3"}, {"Pg", "PostgreSQL Unicode"}});
    CDatabase db;
    ASSERT_TRUE(db.Open(nullptr, FALSE, FALSE, c.connect, TRUE));
    EXPECT_EQ(HandedString(), c.handed);
  }
}

TEST_F(Connection, ConnectStringBecomesTheDriversCompleteString) {
  // The driver's completed string is stored with "ODBC;" in front, so it can be given to Open
  // again as it stands.
  fakeodbc::SetConnectOut("DSN=Fake;Database=/tmp/fake.db;Timeout=100");
  CDatabase db;
  OpenFake(db);
  EXPECT_STREQ(db.ConnectString(), "ODBC;DSN=Fake;Database=/tmp/fake.db;Timeout=100");
}

TEST_F(Connection, CompleteStringTooLongForItsBufferKeepsTheStringThatConnected) {
  // At 5,009 bytes the answer does not fit, and a cut string could lose settings. What was handed
  // over is kept: "ODBC;" followed by ";DSN=Fake", hence the two semicolons.
  fakeodbc::SetConnectOut("DSN=Fake;" + std::string(5000, 'x'));
  CDatabase db;
  OpenFake(db);
  EXPECT_STREQ(db.ConnectString(), "ODBC;;DSN=Fake");
}

// psqlODBC spells every setting out in some 1,500 bytes when the buffer has
// room (and abbreviates them in a small one): the whole string is kept.
TEST_F(Connection, ALongCompleteStringIsKeptWhole) {
  // The setting after the filler would be the first thing lost if the end were cut off.
  const std::string settings = "DSN=Fake;" + std::string(1500, 'y') + ";UseDeclareFetch=0";
  fakeodbc::SetConnectOut(settings);
  CDatabase db;
  OpenFake(db);
  EXPECT_EQ(std::string(db.ConnectString()), "ODBC;" + settings);
}

TEST_F(Connection, CancelledDialogLeavesEverythingFreed) {
  // SQLDriverConnect gives this code when the user cancels. It is a choice and not an error, so
  // Open returns FALSE without throwing.
  fakeodbc::Queue("SQLDriverConnect", SQL_NO_DATA_FOUND);
  CDatabase db;
  EXPECT_FALSE(db.Open(nullptr, FALSE, FALSE, "ODBC;", TRUE));
  EXPECT_FALSE(db.IsOpen());
  // The count and the shared handle must both return to their starting values, or a later Open
  // would take the environment for one still in use.
  EXPECT_EQ(CDatabase::nAllocated, 0);
  EXPECT_EQ(CDatabase::henvAllConnections, nullptr);
  EXPECT_EQ(fakeodbc::LiveEnvironments(), 0);
  EXPECT_EQ(fakeodbc::LiveConnections(), 0);
}

TEST_F(Connection, DriverErrorIsRaisedAfterFreeing) {
  // The driver's text is split: the leading bracketed parts become the origin in the diagnostics,
  // and the rest, with a newline added, becomes the message.
  fakeodbc::Queue("SQLDriverConnect", SQL_ERROR,
                  {{"IM002", 0,
                    "[unixODBC][Driver Manager]Data source name not found and no default driver "
                    "specified"}});
  CDatabase db;
  CDBException e = Raised([&] { db.Open("Nowhere", FALSE, FALSE, "ODBC;", TRUE); });
  EXPECT_EQ(e.m_nCode, SQL_ERROR);
  EXPECT_STREQ(e.m_strMessage, "Data source name not found and no default driver specified\n");
  EXPECT_STREQ(e.m_strDiagnostics, "State:IM002,Native:0,Origin:[unixODBC][Driver Manager]\n");
  EXPECT_FALSE(db.IsOpen());
  // The environment is already released when the exception reaches the caller, who has nothing to
  // clean up but the exception.
  EXPECT_EQ(fakeodbc::LiveEnvironments(), 0);
  // The fixture's host has no window, and the failed connect mentions that in the trace besides
  // raising the driver's error.
  EXPECT_NE(trace.text.find("Error: No default window (the application's main window) for "
                            "SQLDriverConnect.\n"),
            std::string::npos);
}

TEST_F(Connection, ReadOnlyAnswers) {
  // The comparison is exact: a capital Y means read-only, while a lower-case y does not. A longer
  // answer such as "NO", or none at all, counts as read-only.
  struct Case {
    const char* name;
    std::function<void()> script;
    BOOL updatable;
  } cases[] = {
      {"N", [] { fakeodbc::SetInfoText(SQL_DATA_SOURCE_READ_ONLY, "N"); }, TRUE},
      {"Y", [] { fakeodbc::SetInfoText(SQL_DATA_SOURCE_READ_ONLY, "Y"); }, FALSE},
      {"lower y", [] { fakeodbc::SetInfoText(SQL_DATA_SOURCE_READ_ONLY, "y"); }, TRUE},
      {"longer", [] { fakeodbc::SetInfoText(SQL_DATA_SOURCE_READ_ONLY, "NO"); }, FALSE},
      {"no answer", [] { fakeodbc::FailInfo(SQL_DATA_SOURCE_READ_ONLY); }, FALSE},
  };
  // The read-only warning is written only while database tracing is on.
  SetTraceOptions(TRACE_OPT_DATABASE);
  for (const auto& c : cases) {
    fakeodbc::Reset();
    trace.text.clear();
    // The script has to follow Reset, which would otherwise wipe the answer it sets up.
    c.script();
    CDatabase db;
    OpenFake(db);
    EXPECT_EQ(db.AllowsUpdate(), c.updatable) << c.name;
    bool warned = trace.text.find("Warning: data source is readonly.\n") != std::string::npos;
    EXPECT_EQ(warned, !c.updatable) << c.name;
  }
}

TEST_F(Connection, ReadOnlyOpenDoesNotAskAndSetsAccessModeBeforeAndAfterConnecting) {
  CDatabase db;
  OpenFake(db, TRUE);
  EXPECT_FALSE(db.AllowsUpdate());
  // The caller has already decided on read-only, so the driver's answer could change nothing and
  // is not requested.
  for (const auto& call : CallsTo("SQLGetInfo"))
    EXPECT_NE(call.args.at(0), SQL_DATA_SOURCE_READ_ONLY);
  // Filtering the full log, not one function's calls, keeps the order between the two functions
  // visible.
  std::vector<std::string> order;
  for (const auto& call : fakeodbc::Calls())
    if (call.function == "SQLDriverConnect" ||
        (call.function == "SQLSetConnectOption" && call.args.at(0) == SQL_ACCESS_MODE))
      order.push_back(call.function);
  EXPECT_EQ(order, (std::vector<std::string>{"SQLSetConnectOption", "SQLDriverConnect",
                                             "SQLSetConnectOption"}));
}

TEST_F(Connection, ConformanceBelowTheMinimumIsRefused) {
  // SQL_OSC_MINIMUM is 0, so only a negative level lies below it. The -1 travels as the unsigned
  // 65535 and must be read back as a signed 16-bit value to be refused.
  struct Case {
    UWORD info;
    SQLUSMALLINT value;
    RETCODE code;
    const char* message;
  } cases[] = {
      {SQL_ODBC_API_CONFORMANCE, SQL_OAC_NONE, DBERR_API_CONFORMANCE,
       "ODBC driver incompatible with these database classes (API_CONFORMANCE >= "
       "SQL_OAC_LEVEL1 required)."},
      {SQL_ODBC_SQL_CONFORMANCE, static_cast<SQLUSMALLINT>(-1), DBERR_SQL_CONFORMANCE,
       "ODBC driver incompatible with these database classes (SQL_CONFORMANCE >= "
       "SQL_OSC_MINIMUM required)."},
  };
  for (const auto& c : cases) {
    fakeodbc::Reset();
    fakeodbc::SetInfo(c.info, c.value);
    CDatabase db;
    CDBException e = Raised([&] { OpenFake(db); });
    EXPECT_EQ(e.m_nCode, c.code);
    EXPECT_STREQ(e.m_strMessage, c.message);
    EXPECT_FALSE(db.IsOpen());
    // The levels can be asked only once connected, so a refusal has to disconnect and free the
    // connection again.
    EXPECT_EQ(fakeodbc::LiveConnections(), 0);
  }
}

TEST_F(Connection, ConformanceQuestionTheDriverCannotAnswerIsAnError) {
  // A required level has no fallback: when the question itself fails, the driver's own error is
  // raised, not the incompatibility message.
  fakeodbc::FailInfo(SQL_ODBC_API_CONFORMANCE, SQL_ERROR, {{"S1096", 7, "[Fake]no such item"}});
  CDatabase db;
  CDBException e = Raised([&] { OpenFake(db); });
  EXPECT_EQ(e.m_nCode, SQL_ERROR);
  EXPECT_STREQ(e.m_strMessage, "no such item\n");
  EXPECT_STREQ(e.m_strDiagnostics, "State:S1096,Native:7,Origin:[Fake]\n");
}

TEST_F(Connection, CapabilitiesTheDriverCannotAnswerFallBack) {
  for (UWORD info : {SQL_CURSOR_COMMIT_BEHAVIOR, SQL_CURSOR_ROLLBACK_BEHAVIOR,
                     SQL_GETDATA_EXTENSIONS, SQL_IDENTIFIER_QUOTE_CHAR})
    fakeodbc::FailInfo(info);
  CDatabase db;
  OpenFake(db);
  // -1 marks a cursor behaviour as unknown. Without knowing what a commit or rollback does to open
  // cursors, the connection does not offer transactions.
  EXPECT_EQ(db.m_nCommitBehavior, -1);
  EXPECT_EQ(db.m_nRollbackBehavior, -1);
  EXPECT_EQ(db.m_dwGetDataSupport, 0u);
  // A space is ODBC's own sign for a driver without identifier quoting, so it also serves when
  // there is no answer.
  EXPECT_EQ(db.m_chIdentifierQuote, ' ');
  EXPECT_FALSE(db.AllowsTransactions());
}

TEST_F(Connection, CapabilitiesAreRead) {
  // The answer is a mask of several bits and is kept whole.
  fakeodbc::SetInfo32(SQL_GETDATA_EXTENSIONS, 0xf);
  fakeodbc::SetInfoText(SQL_IDENTIFIER_QUOTE_CHAR, "`");
  CDatabase db;
  OpenFake(db);
  EXPECT_EQ(db.m_dwGetDataSupport, 0xfu);
  EXPECT_EQ(db.m_chIdentifierQuote, '`');
  EXPECT_EQ(db.m_nCommitBehavior, SQL_CB_PRESERVE);
}

TEST_F(Connection, AQuoteCharacterIsTakenOnlyWhenTheDriverGivesOne) {
  struct Case {
    // The answer is a std::string because a plain C string could not tell a single zero byte from
    // an empty answer. Only exactly one non-zero character is accepted; two quotes are refused,
    // not shortened to one.
    std::string answer;
    char quote;
  } cases[] = {{"\"", '"'}, {std::string(1, '\0'), ' '}, {"", ' '}, {"\"\"", ' '}};
  for (const auto& c : cases) {
    fakeodbc::Reset();
    fakeodbc::SetInfoText(SQL_IDENTIFIER_QUOTE_CHAR, c.answer);
    CDatabase db;
    OpenFake(db);
    EXPECT_EQ(db.m_chIdentifierQuote, c.quote) << c.answer.size() << " bytes";
  }
}

TEST_F(Connection, CursorLibraryIsAskedForOnlyIfNeeded) {
  {
    CDatabase db;
    OpenFake(db);
    // The driver manager may add its cursor library where the driver lacks scrolling, but is not
    // told to use it regardless.
    EXPECT_TRUE(SetOption(SQL_ODBC_CURSORS, SQL_CUR_USE_IF_NEEDED));
    EXPECT_FALSE(SetOption(SQL_ODBC_CURSORS, SQL_CUR_USE_ODBC));
    EXPECT_FALSE(db.m_bUsesCursorLibrary);
  }
  fakeodbc::Reset();
  CDatabase db;
  // With the last argument FALSE the cursor option is left out altogether, not set to some other
  // value.
  ASSERT_TRUE(db.Open("Fake", FALSE, FALSE, "ODBC;", FALSE));
  // Without this check the loop below would also pass if no option had been set at all.
  EXPECT_EQ(CountCalls("SQLSetConnectOption") > 0, true);
  for (const auto& call : CallsTo("SQLSetConnectOption"))
    EXPECT_NE(call.args.at(0), SQL_ODBC_CURSORS);
}

TEST_F(Connection, RefusedConnectOptionsAreWarningsOnly) {
  fakeodbc::ReplyConnectOption(SQL_LOGIN_TIMEOUT, SQL_ERROR);
  fakeodbc::ReplyConnectOption(SQL_ACCESS_MODE, SQL_ERROR);
  // The warnings looked for below are written only while this bit is on.
  SetTraceOptions(TRACE_OPT_DATABASE);
  CDatabase db;
  // The limit governs the connecting itself, so it has to be set before Open.
  db.SetLoginTimeLimit(42);
  OpenFake(db, TRUE);
  EXPECT_TRUE(db.IsOpen());
  // The attempt is recorded even though the driver refused it.
  EXPECT_TRUE(SetOption(SQL_LOGIN_TIMEOUT, 42));
  EXPECT_NE(trace.text.find("Warning: Failure setting login timeout.\n"), std::string::npos);
  EXPECT_NE(trace.text.find("Warning: Failure setting read only access mode.\n"),
            std::string::npos);
}

TEST_F(Connection, StatusTracesOnlyUnderDatabaseTracing) {
  {
    // The first connection runs with the options at 0, as the fixture leaves them, and must stay
    // silent about the DBMS.
    CDatabase db;
    OpenFake(db);
  }
  EXPECT_EQ(trace.text.find("DBMS:"), std::string::npos);
  SetTraceOptions(TRACE_OPT_DATABASE);
  fakeodbc::Reset();
  CDatabase db;
  OpenFake(db);
  EXPECT_NE(trace.text.find("DBMS: FakeDB\n, Version: 01.00.0000\n"), std::string::npos);
}

TEST_F(Connection, OdbcCallLogIsRequestedWhenSwitchedOn) {
  // The switch is static and applies to each connection opened while it is on, so it is turned off
  // again right after Open.
  CDatabase::bTraceOdbcCalls = TRUE;
  CDatabase db;
  OpenFake(db);
  CDatabase::bTraceOdbcCalls = FALSE;
  EXPECT_TRUE(SetOption(SQL_OPT_TRACE, SQL_OPT_TRACE_ON));
  auto calls = CallsTo("SQLSetConnectOption");
  bool file = false;
  // The file name is a text value, so it is found in call.text and SetOption cannot look for it.
  for (const auto& call : calls)
    file = file || (call.args.at(0) == SQL_OPT_TRACEFILE && call.text == "odbccall.txt");
  EXPECT_TRUE(file);
}

TEST_F(Connection, DatabaseName) {
  fakeodbc::SetInfoText(SQL_DATABASE_NAME, "/home/ann/.local/share/quillon/collection.db");
  CDatabase db;
  OpenFake(db);
  EXPECT_STREQ(db.QueryDatabaseName(), "/home/ann/.local/share/quillon/collection.db");
  // The name is requested afresh on each call: once the driver stops answering, the result is
  // empty and not the name from before.
  fakeodbc::FailInfo(SQL_DATABASE_NAME);
  EXPECT_STREQ(db.QueryDatabaseName(), "");
}

TEST_F(Connection, TwoConnectionsShareOneEnvironment) {
  // The connections are freed one at a time to show which step releases the environment they
  // share.
  auto first = std::make_unique<CDatabase>();
  auto second = std::make_unique<CDatabase>();
  OpenFake(*first);
  OpenFake(*second);
  EXPECT_EQ(CountCalls("SQLAllocEnv"), 1u);
  EXPECT_EQ(CDatabase::nAllocated, 2);
  HENV shared = CDatabase::henvAllConnections;

  // Freeing one of two connections lowers the count from 2 to 1, so the handle must stay valid for
  // the other.
  first->Free();
  EXPECT_EQ(CDatabase::henvAllConnections, shared);
  EXPECT_EQ(fakeodbc::LiveEnvironments(), 1);
  second->Close();  // closing alone keeps the environment
  EXPECT_EQ(fakeodbc::LiveEnvironments(), 1);
  // The last Free takes the count to 0 and releases the environment.
  second->Free();
  EXPECT_EQ(CDatabase::henvAllConnections, nullptr);
  EXPECT_EQ(fakeodbc::LiveEnvironments(), 0);

  // A freed object can be opened again, which allocates a second environment because the first is
  // gone.
  OpenFake(*first);
  EXPECT_EQ(CountCalls("SQLAllocEnv"), 2u);
}

TEST_F(Connection, ClosedConnectionOpensAgain) {
  CDatabase db;
  OpenFake(db);
  db.Close();
  EXPECT_FALSE(db.IsOpen());
  EXPECT_STREQ(db.ConnectString(), "ODBC;;DSN=Fake");  // kept by Close
  ASSERT_TRUE(db.Open(nullptr, FALSE, FALSE, "ODBC;DSN=Fake", TRUE));
  // Close left this object counted, so opening it again must not count it twice; otherwise the
  // environment would outlive its last user.
  EXPECT_EQ(CDatabase::nAllocated, 1);
}

TEST_F(Connection, CloseClosesEveryRecordSet) {
  CDatabase db;
  OpenFake(db);
  // Constructing a set on an open connection is enough to register it and allocate its statement;
  // it need not be opened.
  BareSet first(&db);
  BareSet second(&db);
  ASSERT_EQ(db.m_listRecordsets.GetCount(), 2);
  ASSERT_EQ(fakeodbc::LiveStatements(), 2);

  db.Close();
  EXPECT_TRUE(db.m_listRecordsets.IsEmpty());
  // The sets outlive their connection's handles, so their links are cleared and their destructors
  // have no freed statement to touch.
  for (CRecordset* set : {&first, &second}) {
    EXPECT_EQ(set->m_pDatabase, nullptr);
    EXPECT_EQ(set->m_hstmt, nullptr);
  }
  EXPECT_EQ(fakeodbc::LiveStatements(), 0);
}

TEST_F(Connection, RecordSetWhoseStatementCannotBeAllocatedStaysUnregistered) {
  CDatabase db;
  OpenFake(db);
  // The failure shows only as a null statement. Such a set stays off the list, so Close finds only
  // sets that hold one.
  fakeodbc::Queue("SQLAllocStmt", SQL_ERROR, {{"S1001", 0, "[Fake]out of statements"}});
  BareSet set(&db);
  EXPECT_EQ(set.m_hstmt, nullptr);
  EXPECT_TRUE(db.m_listRecordsets.IsEmpty());
}

TEST_F(Connection, DumpHidesThePassword) {
  fakeodbc::SetConnectOut("DSN=Fake;UID=ann;PwD=s3cret;Port=5432");
  CDatabase db;
  OpenFake(db);
  // Masking applies to the dump alone: the stored string keeps the password, which a later connect
  // would need.
  EXPECT_STREQ(db.ConnectString(), "ODBC;DSN=Fake;UID=ann;PwD=s3cret;Port=5432");

  std::ostringstream out;
  CDumpContext dc(&out);
  dc.SetDepth(1);
  db.Dump(dc);
  std::string dump = out.str();
  EXPECT_EQ(dump.find("s3cret"), std::string::npos);
  // The match stops at the dollar sign because the address after it differs from run to run.
  EXPECT_NE(dump.find("\nm_strConnect = ODBC;DSN=Fake;UID=ann;PwD=********;Port=5432\n"
                      "m_bUpdatable = 1\nm_bTransactions = 1\nm_bTransactionPending = 0\n"
                      "m_dwLoginTimeout = 15\nm_dwQueryTimeout = 15\nm_bAsync = 1\nwith env:\n"
                      "\tnAllocated = 1\n\thenvAllConnections = $"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("m_hdbc = $"), std::string::npos);
  EXPECT_EQ(dump.back(), '\n');
}

TEST(Passwords, MaskedInAnyLetterCaseAndForm) {
  // The key must be a whole word, so PWDX, MYPWD and pwd_x stay as they are. In a braced value a
  // doubled brace stands for one brace and a semicolon is ordinary text, so {se;cr}}et} is masked
  // as a unit. Otherwise the value runs to the next semicolon or the end, which in a driver's
  // message takes the words after it too. The mask has a fixed length and so does not betray the
  // password's.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"DSN=a;PWD=secret;UID=u", "DSN=a;PWD=********;UID=u"},
      {"ODBC;pwd=secret", "ODBC;pwd=********"},
      {"DSN=a;Pwd={se;cr}}et};UID=u", "DSN=a;Pwd=********;UID=u"},
      {"DSN=a;Password=x", "DSN=a;Password=********"},
      {"DSN=a;PWDX=1;UID=u", "DSN=a;PWDX=1;UID=u"},
      {"near \"=\": syntax error", "near \"=\": syntax error"},
      {"", ""},
      {";DSN=Book CDs", ";DSN=Book CDs"},
      {"DSN=a; Pwd = s;UID=u", "DSN=a; Pwd =********;UID=u"},
      {"DSN=a;PWD={x}y;UID=u", "DSN=a;PWD=********;UID=u"},
      {"[drv]login failed for password=hunter2 now", "[drv]login failed for password=********"},
      {"UID=pwd;MYPWD=1;pwd_x=2", "UID=pwd;MYPWD=1;pwd_x=2"},
  };
  for (const auto& c : cases) EXPECT_STREQ(MaskPasswords(c.in), c.out) << c.in;
}
