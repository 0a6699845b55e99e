// Self-tests of the scriptable ODBC stand-in: what the engine's unit tests rely on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fakeodbc.h"

namespace {

using fakeodbc::Diag;

SQLCHAR* Sql(const char* text) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text)); }

struct Error {
  SQLRETURN rc;
  std::string state;
  SQLINTEGER native = 0;
  std::string message;
};

// One SQLError call with a roomy buffer.
Error NextError(SQLHENV env, SQLHDBC dbc, SQLHSTMT stmt) {
  SQLCHAR state[6] = {};
  SQLCHAR message[256] = {};
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  SQLRETURN rc = SQLError(env, dbc, stmt, state, &native, message, sizeof message, &length);
  return {rc, reinterpret_cast<char*>(state), native, reinterpret_cast<char*>(message)};
}

class FakeOdbc : public ::testing::Test {
 protected:
  void SetUp() override { fakeodbc::Reset(); }
  void TearDown() override { fakeodbc::Reset(); }

  void Connect() {
    ASSERT_EQ(SQL_SUCCESS, SQLAllocEnv(&env));
    ASSERT_EQ(SQL_SUCCESS, SQLAllocConnect(env, &dbc));
    ASSERT_EQ(SQL_SUCCESS, SQLDriverConnect(dbc, nullptr, Sql("DSN=x"), SQL_NTS, nullptr, 0, nullptr,
                                            SQL_DRIVER_NOPROMPT));
  }
  void Open() {
    Connect();
    ASSERT_EQ(SQL_SUCCESS, SQLAllocStmt(dbc, &stmt));
  }
  SQLRETURN Exec(const char* sql) { return SQLExecDirect(stmt, Sql(sql), SQL_NTS); }
  std::string StmtState() { return NextError(nullptr, nullptr, stmt).state; }

  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  SQLHSTMT stmt = SQL_NULL_HSTMT;
};

// --- scripted replies and SQLError

TEST_F(FakeOdbc, ScriptedErrorReturnsAtOnceAndItsDiagnosticsComeBackOldestFirst) {
  ASSERT_EQ(SQL_SUCCESS, SQLAllocEnv(&env));
  ASSERT_EQ(SQL_SUCCESS, SQLAllocConnect(env, &dbc));
  fakeodbc::Queue("SQLDriverConnect", SQL_ERROR, {{"08001", 7, "no server"}, {"01000", 0, "and more"}});

  EXPECT_EQ(SQL_ERROR, SQLDriverConnect(dbc, nullptr, Sql("DSN=x"), SQL_NTS, nullptr, 0, nullptr, 0));
  EXPECT_FALSE(fakeodbc::IsConnected(dbc));

  Error first = NextError(env, dbc, nullptr);
  EXPECT_EQ(SQL_SUCCESS, first.rc);
  EXPECT_EQ("08001", first.state);
  EXPECT_EQ(7, first.native);
  EXPECT_EQ("no server", first.message);
  EXPECT_EQ("01000", NextError(env, dbc, nullptr).state);
  EXPECT_EQ(SQL_NO_DATA_FOUND, NextError(env, dbc, nullptr).rc);

  // The FIFO is used up: the next connect behaves by default, and a new call
  // clears what an earlier one left.
  fakeodbc::AddDiag(dbc, {"HY000", 0, "stale"});
  EXPECT_EQ(SQL_SUCCESS, SQLDriverConnect(dbc, nullptr, Sql("DSN=x"), SQL_NTS, nullptr, 0, nullptr, 0));
  EXPECT_TRUE(fakeodbc::IsConnected(dbc));
  EXPECT_EQ(SQL_NO_DATA_FOUND, NextError(env, dbc, nullptr).rc);
}

TEST_F(FakeOdbc, ScriptedSuccessWithInfoStillDoesTheWork) {
  ASSERT_EQ(SQL_SUCCESS, SQLAllocEnv(&env));
  ASSERT_EQ(SQL_SUCCESS, SQLAllocConnect(env, &dbc));
  fakeodbc::Queue("SQLDriverConnect", SQL_SUCCESS_WITH_INFO, {{"01000", 0, "changed database"}});
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLDriverConnect(dbc, nullptr, Sql("DSN=x"), SQL_NTS, nullptr, 0, nullptr, 0));
  EXPECT_TRUE(fakeodbc::IsConnected(dbc));
  EXPECT_EQ("changed database", NextError(env, dbc, nullptr).message);
}

TEST_F(FakeOdbc, SqlErrorPicksTheMostSpecificHandleAndTruncatesTheMessage) {
  Open();
  fakeodbc::AddDiag(env, {"E0000", 1, "on env"});
  fakeodbc::AddDiag(dbc, {"D0000", 2, "on dbc"});
  fakeodbc::AddDiag(stmt, {"S0000", 3, "on statement"});
  EXPECT_EQ("S0000", NextError(env, dbc, stmt).state);
  EXPECT_EQ("D0000", NextError(env, dbc, nullptr).state);
  EXPECT_EQ("E0000", NextError(env, nullptr, nullptr).state);

  fakeodbc::AddDiag(stmt, {"S1000", 0, "0123456789"});
  SQLCHAR state[6];
  SQLCHAR message[5];
  SQLSMALLINT length = 0;
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLError(nullptr, nullptr, stmt, state, nullptr, message, sizeof message, &length));
  EXPECT_STREQ("0123", reinterpret_cast<char*>(message));
  EXPECT_EQ(10, length);
  EXPECT_EQ(SQL_NO_DATA_FOUND, NextError(nullptr, nullptr, stmt).rc);
}

TEST_F(FakeOdbc, StillExecutingRepliesComeFirstAndBlockOtherCalls) {
  Open();
  fakeodbc::StillExecuting("SQLExecDirect", 2);
  EXPECT_EQ(SQL_STILL_EXECUTING, Exec("UPDATE t SET a = 1"));
  SQLLEN rows = 0;
  EXPECT_EQ(SQL_ERROR, SQLRowCount(stmt, &rows));  // only the waiting call may come back
  EXPECT_EQ("S1010", StmtState());
  EXPECT_EQ(SQL_STILL_EXECUTING, Exec("UPDATE t SET a = 1"));
  EXPECT_EQ(SQL_SUCCESS, Exec("UPDATE t SET a = 1"));
  EXPECT_EQ(SQL_SUCCESS, SQLRowCount(stmt, &rows));
  EXPECT_EQ(1, rows);
  EXPECT_EQ(3u, fakeodbc::CountCalls("SQLExecDirect"));
}

// --- handles

TEST_F(FakeOdbc, CallsOnHandlesThatAreNotLiveAreRejectedAndLogged) {
  Open();
  SQLHSTMT dropped = SQL_NULL_HSTMT;
  ASSERT_EQ(SQL_SUCCESS, SQLAllocStmt(dbc, &dropped));
  ASSERT_EQ(SQL_SUCCESS, SQLFreeStmt(dropped, SQL_DROP));
  int bogus = 0;

  struct Case {
    const char* what;
    SQLRETURN (*call)(void* h);
    void* handle;
  };
  const Case cases[] = {
      {"dropped statement", [](void* h) { return SQLExecDirect(h, Sql("SELECT 1"), SQL_NTS); }, dropped},
      {"connection as statement", [](void* h) { return SQLFetch(h); }, dbc},
      {"statement as connection", [](void* h) { return SQLDisconnect(h); }, stmt},
      {"address of no handle", [](void* h) { return SQLAllocConnect(h, nullptr); }, &bogus},
      {"null environment", [](void* h) { return SQLFreeEnv(h); }, nullptr},
  };
  for (const auto& c : cases) {
    size_t before = fakeodbc::Calls().size();
    EXPECT_EQ(SQL_INVALID_HANDLE, c.call(c.handle)) << c.what;
    ASSERT_EQ(before + 1, fakeodbc::Calls().size()) << c.what;
    EXPECT_EQ(c.handle, fakeodbc::Calls().back().handle) << c.what;
  }
  EXPECT_EQ(SQL_INVALID_HANDLE, NextError(nullptr, nullptr, nullptr).rc);
}

TEST_F(FakeOdbc, HandlesAreFreedInOrderAndDisconnectDropsStatements) {
  Open();
  EXPECT_EQ(1, fakeodbc::LiveEnvironments());
  EXPECT_EQ(1, fakeodbc::LiveConnections());
  EXPECT_EQ(1, fakeodbc::LiveStatements());

  EXPECT_EQ(SQL_ERROR, SQLFreeConnect(dbc));
  EXPECT_EQ("S1010", NextError(env, dbc, nullptr).state);
  EXPECT_EQ(SQL_ERROR, SQLFreeEnv(env));

  EXPECT_EQ(SQL_SUCCESS, SQLDisconnect(dbc));
  EXPECT_EQ(0, fakeodbc::LiveStatements());
  EXPECT_EQ(SQL_INVALID_HANDLE, SQLFreeStmt(stmt, SQL_DROP));
  EXPECT_EQ(SQL_ERROR, SQLDisconnect(dbc));
  EXPECT_EQ("08003", NextError(env, dbc, nullptr).state);
  EXPECT_EQ(SQL_ERROR, SQLAllocStmt(dbc, &stmt));
  EXPECT_EQ(SQL_NULL_HSTMT, stmt);

  EXPECT_EQ(SQL_SUCCESS, SQLFreeConnect(dbc));
  EXPECT_EQ(SQL_SUCCESS, SQLFreeEnv(env));
  EXPECT_EQ(0, fakeodbc::LiveEnvironments());
  EXPECT_EQ(0, fakeodbc::LiveConnections());
  EXPECT_EQ("SQLAllocEnv SQLAllocConnect SQLDriverConnect SQLAllocStmt SQLFreeConnect SQLError SQLFreeEnv "
            "SQLDisconnect SQLFreeStmt SQLDisconnect SQLError SQLAllocStmt SQLFreeConnect SQLFreeEnv",
            fakeodbc::Sequence());
}

TEST_F(FakeOdbc, ResetFreesLeftoverHandles) {
  Open();
  fakeodbc::Queue("SQLFetch", SQL_ERROR);
  fakeodbc::Reset();
  EXPECT_EQ(0, fakeodbc::LiveEnvironments() + fakeodbc::LiveConnections() + fakeodbc::LiveStatements());
  EXPECT_TRUE(fakeodbc::Calls().empty());
  EXPECT_EQ(SQL_INVALID_HANDLE, SQLFetch(stmt));
}

// --- connecting and connection options

TEST_F(FakeOdbc, DriverConnectLogsItsArgumentsAndCopiesTheCompleteString) {
  ASSERT_EQ(SQL_SUCCESS, SQLAllocEnv(&env));
  ASSERT_EQ(SQL_SUCCESS, SQLAllocConnect(env, &dbc));
  fakeodbc::SetConnectOut("DSN=Book CDs;UID=ann;");
  int window = 0;
  SQLCHAR out[10];
  SQLSMALLINT length = 0;
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
            SQLDriverConnect(dbc, &window, Sql("DSN=Book CDs"), 7, out, sizeof out, &length, SQL_DRIVER_COMPLETE));
  EXPECT_STREQ("DSN=Book ", reinterpret_cast<char*>(out));
  EXPECT_EQ(21, length);
  EXPECT_EQ("01004", NextError(env, dbc, nullptr).state);

  auto call = fakeodbc::CallsTo("SQLDriverConnect").at(0);
  EXPECT_EQ(dbc, call.handle);
  EXPECT_EQ(&window, call.window);
  EXPECT_EQ("DSN=Boo", call.text);
  EXPECT_EQ((std::vector<long long>{7, 10, SQL_DRIVER_COMPLETE}), call.args);

  EXPECT_EQ(SQL_ERROR, SQLDriverConnect(dbc, nullptr, Sql("DSN=x"), SQL_NTS, nullptr, 0, nullptr, 0));
  EXPECT_EQ("08002", NextError(env, dbc, nullptr).state);
}

TEST_F(FakeOdbc, DriverConnectEchoesTheInputByDefault) {
  ASSERT_EQ(SQL_SUCCESS, SQLAllocEnv(&env));
  ASSERT_EQ(SQL_SUCCESS, SQLAllocConnect(env, &dbc));
  SQLCHAR out[64];
  SQLSMALLINT length = 0;
  EXPECT_EQ(SQL_SUCCESS, SQLDriverConnect(dbc, nullptr, Sql("DSN=a;UID=b"), SQL_NTS, out, sizeof out, &length,
                                          SQL_DRIVER_NOPROMPT));
  EXPECT_STREQ("DSN=a;UID=b", reinterpret_cast<char*>(out));
  EXPECT_EQ(11, length);
}

TEST_F(FakeOdbc, ConnectOptionsAreStoredUnlessTheReplyFails) {
  Connect();
  EXPECT_TRUE(fakeodbc::AutoCommit(dbc));
  EXPECT_EQ(SQL_SUCCESS, SQLSetConnectOption(dbc, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF));
  EXPECT_FALSE(fakeodbc::AutoCommit(dbc));
  SQLUINTEGER value = 99;
  EXPECT_EQ(SQL_SUCCESS, SQLGetConnectOption(dbc, SQL_AUTOCOMMIT, &value));
  EXPECT_EQ(SQLUINTEGER{SQL_AUTOCOMMIT_OFF}, value);

  fakeodbc::ReplyConnectOption(SQL_LOGIN_TIMEOUT, SQL_ERROR, {{"S1C00", 0, "not capable"}});
  for (int attempt = 0; attempt < 2; ++attempt) {  // the reply holds for every later set
    EXPECT_EQ(SQL_ERROR, SQLSetConnectOption(dbc, SQL_LOGIN_TIMEOUT, 30));
    EXPECT_EQ("S1C00", NextError(env, dbc, nullptr).state);
  }
  EXPECT_EQ(SQL_SUCCESS, SQLGetConnectOption(dbc, SQL_LOGIN_TIMEOUT, &value));
  EXPECT_EQ(0u, value);
  EXPECT_EQ(SQL_SUCCESS, SQLSetConnectOption(dbc, SQL_ACCESS_MODE, SQL_MODE_READ_ONLY));

  fakeodbc::ReplyConnectOption(SQL_ODBC_CURSORS, SQL_SUCCESS_WITH_INFO, {{"01S02", 0, "changed"}});
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLSetConnectOption(dbc, SQL_ODBC_CURSORS, SQL_CUR_USE_IF_NEEDED));
  EXPECT_EQ(SQL_SUCCESS, SQLGetConnectOption(dbc, SQL_ODBC_CURSORS, &value));
  EXPECT_EQ(SQLUINTEGER{SQL_CUR_USE_IF_NEEDED}, value);
  EXPECT_EQ((std::vector<long long>{SQL_ODBC_CURSORS, SQL_CUR_USE_IF_NEEDED}),
            fakeodbc::CallsTo("SQLSetConnectOption").back().args);
}

TEST_F(FakeOdbc, StatementOptionReplyCanSubstituteTheValue) {
  Open();
  fakeodbc::ReplyStmtOption(SQL_ASYNC_ENABLE, SQL_SUCCESS_WITH_INFO, {{"01S02", 0, "Option value changed"}},
                            SQL_ASYNC_ENABLE_OFF);
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLSetStmtOption(stmt, SQL_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON));
  EXPECT_EQ("01S02", StmtState());
  SQLUINTEGER value = 99;
  EXPECT_EQ(SQL_SUCCESS, SQLGetStmtOption(stmt, SQL_ASYNC_ENABLE, &value));
  EXPECT_EQ(SQLUINTEGER{SQL_ASYNC_ENABLE_OFF}, value);

  EXPECT_EQ(SQL_SUCCESS, SQLSetStmtOption(stmt, SQL_CONCURRENCY, SQL_CONCUR_LOCK));
  EXPECT_EQ(SQL_SUCCESS, SQLGetStmtOption(stmt, SQL_CONCURRENCY, &value));
  EXPECT_EQ(SQLUINTEGER{SQL_CONCUR_LOCK}, value);
}

// --- driver information

TEST_F(FakeOdbc, GetInfoAnswersTheDefaultsInTheirOwnWidths) {
  Connect();
  struct Case {
    SQLUSMALLINT type;
    SQLUINTEGER value;
    SQLSMALLINT width;
  };
  const Case numbers[] = {
      {SQL_ODBC_API_CONFORMANCE, 1, 2},    {SQL_ODBC_SQL_CONFORMANCE, 0, 2},  {SQL_CURSOR_COMMIT_BEHAVIOR, 2, 2},
      {SQL_CURSOR_ROLLBACK_BEHAVIOR, 2, 2}, {SQL_TXN_CAPABLE, 1, 2},          {SQL_GETDATA_EXTENSIONS, 0xb, 4},
      {SQL_SCROLL_OPTIONS, 0x11, 4},       {SQL_POS_OPERATIONS, 0x1f, 4},     {SQL_POSITIONED_STATEMENTS, 0, 4},
      {SQL_SCROLL_CONCURRENCY, 0x2, 4},    {SQL_LOCK_TYPES, 1, 4},            {SQL_STATIC_SENSITIVITY, 0, 4},
  };
  for (const auto& c : numbers) {
    SQLUINTEGER value = 0xdeadbeef;
    SQLSMALLINT length = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLGetInfo(dbc, c.type, &value, sizeof value, &length)) << c.type;
    EXPECT_EQ(c.width, length) << c.type;
    SQLUINTEGER expected = c.width == 2 ? (0xdead0000u | c.value) : c.value;  // a 16-bit answer leaves the rest
    EXPECT_EQ(expected, value) << c.type;
  }
  const std::pair<SQLUSMALLINT, const char*> texts[] = {
      {SQL_DATA_SOURCE_READ_ONLY, "N"}, {SQL_IDENTIFIER_QUOTE_CHAR, "\""}, {SQL_DBMS_NAME, "FakeDB"},
      {SQL_DBMS_VER, "01.00.0000"},     {SQL_DATABASE_NAME, "fake.db"},
  };
  for (const auto& [type, text] : texts) {
    char value[64];
    SQLSMALLINT length = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLGetInfo(dbc, type, value, sizeof value, &length)) << type;
    EXPECT_STREQ(text, value);
    EXPECT_EQ(static_cast<SQLSMALLINT>(std::strlen(text)), length);
  }
}

TEST_F(FakeOdbc, GetInfoIsScriptable) {
  Connect();
  fakeodbc::SetInfo(SQL_CURSOR_COMMIT_BEHAVIOR, SQL_CB_CLOSE);
  fakeodbc::SetInfo32(SQL_SCROLL_OPTIONS, SQL_SO_FORWARD_ONLY);
  fakeodbc::SetInfoText(SQL_DBMS_NAME, "PostgreSQL");
  fakeodbc::FailInfo(SQL_POS_OPERATIONS, SQL_ERROR, {{"S1C00", 0, "no"}});

  SQLUSMALLINT v16 = 0;
  EXPECT_EQ(SQL_SUCCESS, SQLGetInfo(dbc, SQL_CURSOR_COMMIT_BEHAVIOR, &v16, sizeof v16, nullptr));
  EXPECT_EQ(SQL_CB_CLOSE, v16);
  SQLUINTEGER v32 = 0;
  EXPECT_EQ(SQL_SUCCESS, SQLGetInfo(dbc, SQL_SCROLL_OPTIONS, &v32, sizeof v32, nullptr));
  EXPECT_EQ(SQLUINTEGER{SQL_SO_FORWARD_ONLY}, v32);

  char text[5];
  SQLSMALLINT length = 0;
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetInfo(dbc, SQL_DBMS_NAME, text, sizeof text, &length));
  EXPECT_STREQ("Post", text);
  EXPECT_EQ(10, length);

  EXPECT_EQ(SQL_ERROR, SQLGetInfo(dbc, SQL_POS_OPERATIONS, &v32, sizeof v32, nullptr));
  EXPECT_EQ("S1C00", NextError(env, dbc, nullptr).state);
  EXPECT_EQ(SQL_ERROR, SQLGetInfo(dbc, SQL_MAX_COLUMNS_IN_TABLE, &v16, sizeof v16, nullptr));
  EXPECT_EQ("S1096", NextError(env, dbc, nullptr).state);
}

TEST_F(FakeOdbc, GetFunctionsSingleAndAll) {
  Connect();
  fakeodbc::SetFunction(SQL_API_SQLSETPOS, false);
  SQLUSMALLINT exists = 7;
  EXPECT_EQ(SQL_SUCCESS, SQLGetFunctions(dbc, SQL_API_SQLSETPOS, &exists));
  EXPECT_EQ(SQL_FALSE, exists);
  EXPECT_EQ(SQL_SUCCESS, SQLGetFunctions(dbc, SQL_API_SQLEXTENDEDFETCH, &exists));
  EXPECT_EQ(SQL_TRUE, exists);

  SQLUSMALLINT all[100] = {};
  EXPECT_EQ(SQL_SUCCESS, SQLGetFunctions(dbc, SQL_API_ALL_FUNCTIONS, all));
  EXPECT_EQ(SQL_FALSE, all[SQL_API_SQLSETPOS]);
  EXPECT_EQ(SQL_TRUE, all[SQL_API_SQLEXTENDEDFETCH]);
  EXPECT_EQ(SQL_TRUE, all[SQL_API_SQLMORERESULTS]);
  fakeodbc::SetFunction(SQL_API_SQLSETPOS, true);
  EXPECT_EQ(SQL_SUCCESS, SQLGetFunctions(dbc, SQL_API_SQLSETPOS, &exists));
  EXPECT_EQ(SQL_TRUE, exists);
}

// --- statements at connection level

TEST_F(FakeOdbc, ExecDirectProducesTheQueuedResultsInTurn) {
  Open();
  fakeodbc::QueueResult({{"ArtistID", SQL_INTEGER, 10}, {"Name", SQL_VARCHAR, 50}},
                        {{"1", "Ann"}, {"2", std::nullopt}});
  ASSERT_EQ(SQL_SUCCESS, Exec("SELECT ArtistID, Name FROM Artist"));
  SQLSMALLINT columns = 0;
  EXPECT_EQ(SQL_SUCCESS, SQLNumResultCols(stmt, &columns));
  EXPECT_EQ(2, columns);
  SQLLEN rows = 0;
  EXPECT_EQ(SQL_SUCCESS, SQLRowCount(stmt, &rows));
  EXPECT_EQ(-1, rows);

  EXPECT_EQ(SQL_ERROR, Exec("SELECT 1"));  // a cursor is still open
  EXPECT_EQ("24000", StmtState());

  EXPECT_EQ(SQL_SUCCESS, SQLFetch(stmt));
  EXPECT_EQ(SQL_SUCCESS, SQLFetch(stmt));
  EXPECT_EQ(SQL_NO_DATA_FOUND, SQLFetch(stmt));
  EXPECT_EQ(SQL_NO_DATA_FOUND, SQLMoreResults(stmt));
  EXPECT_EQ(SQL_SUCCESS, SQLNumResultCols(stmt, &columns));
  EXPECT_EQ(0, columns);
  EXPECT_EQ(SQL_ERROR, SQLFetch(stmt));
  EXPECT_EQ("24000", StmtState());

  // Nothing queued: no columns and one row affected.
  ASSERT_EQ(SQL_SUCCESS, Exec("DELETE FROM Artist WHERE ArtistID = 2"));
  EXPECT_EQ(SQL_SUCCESS, SQLNumResultCols(stmt, &columns));
  EXPECT_EQ(0, columns);
  EXPECT_EQ(SQL_SUCCESS, SQLRowCount(stmt, &rows));
  EXPECT_EQ(1, rows);
  EXPECT_EQ("DELETE FROM Artist WHERE ArtistID = 2", fakeodbc::CallsTo("SQLExecDirect").back().text);
}

TEST_F(FakeOdbc, FailedExecutionLeavesTheQueuedResultForTheNextOne) {
  Open();
  fakeodbc::QueueResult({{"a", SQL_INTEGER, 10}}, {{"1"}});
  fakeodbc::Queue("SQLExecDirect", SQL_ERROR, {{"42000", 1, "near FOR: syntax error"}});
  EXPECT_EQ(SQL_ERROR, Exec("SELECT a FROM t FOR UPDATE OF a"));
  EXPECT_EQ("42000", StmtState());
  ASSERT_EQ(SQL_SUCCESS, Exec("SELECT a FROM t"));
  EXPECT_EQ(SQL_SUCCESS, SQLFetch(stmt));
}

TEST_F(FakeOdbc, FreeStmtCloseAndCancelEndTheCursor) {
  Open();
  fakeodbc::QueueResult({{"a", SQL_INTEGER, 10}}, {{"1"}});
  fakeodbc::QueueResult({{"a", SQL_INTEGER, 10}}, {{"2"}});
  ASSERT_EQ(SQL_SUCCESS, Exec("SELECT a FROM t"));
  EXPECT_EQ(SQL_SUCCESS, SQLCancel(stmt));
  EXPECT_EQ(SQL_SUCCESS, SQLFreeStmt(stmt, SQL_CLOSE));
  ASSERT_EQ(SQL_SUCCESS, Exec("SELECT a FROM t"));
  EXPECT_EQ(SQL_SUCCESS, SQLFetch(stmt));
  EXPECT_EQ(SQL_ERROR, SQLFreeStmt(stmt, 42));
  EXPECT_EQ("S1092", StmtState());
  EXPECT_EQ(SQL_SUCCESS, SQLFreeStmt(stmt, SQL_DROP));
  EXPECT_EQ(0, fakeodbc::LiveStatements());
}

TEST_F(FakeOdbc, TransactionsCloseCursorsAsTheDriverSays) {
  Open();
  struct Case {
    SQLUSMALLINT behaviour;
    SQLUSMALLINT type;
    bool cursorSurvives;
  };
  const Case cases[] = {
      {SQL_CB_PRESERVE, SQL_COMMIT, true},
      {SQL_CB_CLOSE, SQL_COMMIT, false},
      {SQL_CB_DELETE, SQL_ROLLBACK, false},
  };
  for (const auto& c : cases) {
    fakeodbc::SetInfo(c.type == SQL_COMMIT ? SQL_CURSOR_COMMIT_BEHAVIOR : SQL_CURSOR_ROLLBACK_BEHAVIOR, c.behaviour);
    fakeodbc::QueueResult({{"a", SQL_INTEGER, 10}}, {{"1"}, {"2"}});
    ASSERT_EQ(SQL_SUCCESS, SQLFreeStmt(stmt, SQL_CLOSE));
    ASSERT_EQ(SQL_SUCCESS, Exec("SELECT a FROM t"));
    EXPECT_EQ(SQL_SUCCESS, SQLTransact(env, dbc, c.type));
    EXPECT_EQ(c.cursorSurvives ? SQL_SUCCESS : SQL_ERROR, SQLFetch(stmt)) << c.behaviour;
  }
  EXPECT_EQ(SQL_SUCCESS, SQLTransact(env, SQL_NULL_HDBC, SQL_COMMIT));
  EXPECT_EQ(env, fakeodbc::CallsTo("SQLTransact").back().handle);
  EXPECT_EQ(SQL_ERROR, SQLTransact(env, dbc, 7));
  EXPECT_EQ("S1012", NextError(env, dbc, nullptr).state);
}

TEST_F(FakeOdbc, DataSourcesAreListedFirstThenNext) {
  ASSERT_EQ(SQL_SUCCESS, SQLAllocEnv(&env));
  fakeodbc::SetDataSources({{"Book CDs", "SQLite3"}, {"Shared", "PostgreSQL Unicode"}});
  SQLCHAR name[5];
  SQLCHAR description[64];
  SQLSMALLINT nameLength = 0, descriptionLength = 0;
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLDataSources(env, SQL_FETCH_FIRST, name, sizeof name, &nameLength, description,
                                                  sizeof description, &descriptionLength));
  EXPECT_STREQ("Book", reinterpret_cast<char*>(name));
  EXPECT_EQ(8, nameLength);
  EXPECT_EQ(SQL_SUCCESS, SQLDataSources(env, SQL_FETCH_NEXT, nullptr, 0, &nameLength, description,
                                        sizeof description, &descriptionLength));
  EXPECT_STREQ("PostgreSQL Unicode", reinterpret_cast<char*>(description));
  EXPECT_EQ(SQL_NO_DATA_FOUND, SQLDataSources(env, SQL_FETCH_NEXT, nullptr, 0, nullptr, nullptr, 0, nullptr));
  EXPECT_EQ(SQL_SUCCESS, SQLDataSources(env, SQL_FETCH_FIRST, nullptr, 0, &nameLength, nullptr, 0, nullptr));
  EXPECT_EQ(8, nameLength);
}

}  // namespace
