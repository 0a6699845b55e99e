// Self-tests of the scriptable ODBC stand-in: what the engine's unit tests rely on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "fakeodbc.h"

namespace {

using fakeodbc::Diag;

SQLCHAR* Sql(const char* text) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text)); }

// One diagnostic record together with the return code of the SQLError call that fetched it. The
// code must be looked at to tell an empty record from none at all.
struct Error {
  SQLRETURN rc;
  std::string state;
  SQLINTEGER native = 0;
  std::string message;
};

// One SQLError call with a roomy buffer.
Error NextError(SQLHENV env, SQLHDBC dbc, SQLHSTMT stmt) {
  // A SQLSTATE is five characters plus the terminator. Zeroing the buffers keeps the conversions
  // to std::string below defined even when the call writes nothing.
  SQLCHAR state[6] = {};
  SQLCHAR message[256] = {};
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  SQLRETURN rc = SQLError(env, dbc, stmt, state, &native, message, sizeof message, &length);
  return {rc, reinterpret_cast<char*>(state), native, reinterpret_cast<char*>(message)};
}

// Holds the three handles a test works with. Tests may leave them allocated, since the reset in
// TearDown frees whatever is left over.
class FakeOdbc : public ::testing::Test {
 protected:
  void SetUp() override { fakeodbc::Reset(); }
  void TearDown() override { fakeodbc::Reset(); }

  // An ASSERT leaves only this helper, not the test that called it: after a failure here the test
  // body runs on with whatever handles it has.
  void Connect() {
    ASSERT_EQ(SQL_SUCCESS, SQLAllocEnv(&env));
    ASSERT_EQ(SQL_SUCCESS, SQLAllocConnect(env, &dbc));
    ASSERT_EQ(SQL_SUCCESS, SQLDriverConnect(dbc, nullptr, Sql("DSN=x"), SQL_NTS, nullptr, 0,
                                            nullptr, SQL_DRIVER_NOPROMPT));
  }
  void Open() {
    Connect();
    ASSERT_EQ(SQL_SUCCESS, SQLAllocStmt(dbc, &stmt));
  }
  SQLRETURN Exec(const char* sql) { return SQLExecDirect(stmt, Sql(sql), SQL_NTS); }
  // Takes the oldest record off the statement, so two calls in a row read two different records.
  std::string StmtState() { return NextError(nullptr, nullptr, stmt).state; }

  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  SQLHSTMT stmt = SQL_NULL_HSTMT;
};

// --- scripted replies and SQLError

TEST_F(FakeOdbc, ScriptedErrorReturnsAtOnceAndItsDiagnosticsComeBackOldestFirst) {
  ASSERT_EQ(SQL_SUCCESS, SQLAllocEnv(&env));
  ASSERT_EQ(SQL_SUCCESS, SQLAllocConnect(env, &dbc));
  // The reply waits in the queue until the next SQLDriverConnect, which takes it along with both
  // diagnostics.
  fakeodbc::Queue("SQLDriverConnect", SQL_ERROR,
                  {{"08001", 7, "no server"}, {"01000", 0, "and more"}});

  EXPECT_EQ(SQL_ERROR,
            SQLDriverConnect(dbc, nullptr, Sql("DSN=x"), SQL_NTS, nullptr, 0, nullptr, 0));
  // An error reply ends the call before the default behaviour, so the connection must still be
  // closed.
  EXPECT_FALSE(fakeodbc::IsConnected(dbc));

  // With both an environment and a connection given, SQLError reads the connection, where the
  // failed call left its records.
  Error first = NextError(env, dbc, nullptr);
  EXPECT_EQ(SQL_SUCCESS, first.rc);
  EXPECT_EQ("08001", first.state);
  EXPECT_EQ(7, first.native);
  EXPECT_EQ("no server", first.message);
  EXPECT_EQ("01000", NextError(env, dbc, nullptr).state);
  // Two records were attached and two were taken, so the third read finds nothing.
  EXPECT_EQ(SQL_NO_DATA_FOUND, NextError(env, dbc, nullptr).rc);

  // The FIFO is used up: the next connect behaves by default, and a new call
  // clears what an earlier one left.
  fakeodbc::AddDiag(dbc, {"HY000", 0, "stale"});
  EXPECT_EQ(SQL_SUCCESS,
            SQLDriverConnect(dbc, nullptr, Sql("DSN=x"), SQL_NTS, nullptr, 0, nullptr, 0));
  EXPECT_TRUE(fakeodbc::IsConnected(dbc));
  // The stale record was attached by hand just before the connect; finding none here shows that
  // the call dropped it.
  EXPECT_EQ(SQL_NO_DATA_FOUND, NextError(env, dbc, nullptr).rc);
}

TEST_F(FakeOdbc, ScriptedSuccessWithInfoStillDoesTheWork) {
  ASSERT_EQ(SQL_SUCCESS, SQLAllocEnv(&env));
  ASSERT_EQ(SQL_SUCCESS, SQLAllocConnect(env, &dbc));
  // Unlike an error, this code lets the call go on: the connection opens and the caller gets the
  // warning as well.
  fakeodbc::Queue("SQLDriverConnect", SQL_SUCCESS_WITH_INFO, {{"01000", 0, "changed database"}});
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
            SQLDriverConnect(dbc, nullptr, Sql("DSN=x"), SQL_NTS, nullptr, 0, nullptr, 0));
  EXPECT_TRUE(fakeodbc::IsConnected(dbc));
  EXPECT_EQ("changed database", NextError(env, dbc, nullptr).message);
}

TEST_F(FakeOdbc, SqlErrorPicksTheMostSpecificHandleAndTruncatesTheMessage) {
  Open();
  // One record on each level, so the state that comes back tells which handle SQLError chose.
  fakeodbc::AddDiag(env, {"E0000", 1, "on env"});
  fakeodbc::AddDiag(dbc, {"D0000", 2, "on dbc"});
  fakeodbc::AddDiag(stmt, {"S0000", 3, "on statement"});
  EXPECT_EQ("S0000", NextError(env, dbc, stmt).state);
  // With the statement left out the connection is next, and then the environment. The records
  // there were untouched by the read before.
  EXPECT_EQ("D0000", NextError(env, dbc, nullptr).state);
  EXPECT_EQ("E0000", NextError(env, nullptr, nullptr).state);

  fakeodbc::AddDiag(stmt, {"S1000", 0, "0123456789"});
  SQLCHAR state[6];
  // Room for four characters and the terminator: "0123456789" comes back as "0123", while the
  // length reports the full 10.
  SQLCHAR message[5];
  SQLSMALLINT length = 0;
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
            SQLError(nullptr, nullptr, stmt, state, nullptr, message, sizeof message, &length));
  EXPECT_STREQ("0123", reinterpret_cast<char*>(message));
  EXPECT_EQ(10, length);
  // A truncated message still counts as delivered: the record is gone, and the rest of the text
  // cannot be fetched by asking again.
  EXPECT_EQ(SQL_NO_DATA_FOUND, NextError(nullptr, nullptr, stmt).rc);
}

// SQLGetDiagRec reads a record by its number and leaves it for SQLError.
TEST_F(FakeOdbc, DiagRecordsArePeekedNotTaken) {
  Open();
  fakeodbc::Queue("SQLExecDirect", SQL_ERROR, {{"S1000", 5, "locked"}, {"01000", 0, "second"}});
  EXPECT_EQ(SQL_ERROR, Exec("UPDATE t SET a = 1"));
  SQLCHAR state[6] = {};
  SQLINTEGER native = 0;
  // Record 2 is read before record 1 on purpose: records are addressed by number, from 1, and not
  // handed out in turn.
  EXPECT_EQ(SQL_SUCCESS,
            SQLGetDiagRec(SQL_HANDLE_STMT, stmt, 2, state, &native, nullptr, 0, nullptr));
  EXPECT_STREQ("01000", reinterpret_cast<char*>(state));
  EXPECT_EQ(SQL_SUCCESS,
            SQLGetDiagRec(SQL_HANDLE_STMT, stmt, 1, state, &native, nullptr, 0, nullptr));
  EXPECT_EQ(5, native);
  // Only two records exist, and asking beyond the last is answered with no data, not with an
  // error.
  EXPECT_EQ(SQL_NO_DATA_FOUND,
            SQLGetDiagRec(SQL_HANDLE_STMT, stmt, 3, state, &native, nullptr, 0, nullptr));
  // After three peeks both records are still there, and SQLError hands them out in their original
  // order.
  const Error first = NextError(nullptr, nullptr, stmt);
  EXPECT_EQ("S1000", first.state);
  EXPECT_EQ("locked", first.message);
  EXPECT_EQ("01000", StmtState());
}

TEST_F(FakeOdbc, StillExecutingRepliesComeFirstAndBlockOtherCalls) {
  Open();
  // The first two calls answer that they are still running, and the third does the work. An engine
  // that polls makes the same call again and again, as here.
  fakeodbc::StillExecuting("SQLExecDirect", 2);
  EXPECT_EQ(SQL_STILL_EXECUTING, Exec("UPDATE t SET a = 1"));
  SQLLEN rows = 0;
  EXPECT_EQ(SQL_ERROR, SQLRowCount(stmt, &rows));  // only the waiting call may come back
  EXPECT_EQ("S1010", StmtState());
  // The refused SQLRowCount in between has not used up a reply: this is still the second of the
  // two.
  EXPECT_EQ(SQL_STILL_EXECUTING, Exec("UPDATE t SET a = 1"));
  EXPECT_EQ(SQL_SUCCESS, Exec("UPDATE t SET a = 1"));
  EXPECT_EQ(SQL_SUCCESS, SQLRowCount(stmt, &rows));
  // Nothing was queued, so the default count for a statement without a result applies.
  EXPECT_EQ(1, rows);
  // Each poll is logged as a call of its own: two that were still executing plus the one that
  // finished.
  EXPECT_EQ(3u, fakeodbc::CountCalls("SQLExecDirect"));
}

// A held call answers after its time, as scripted; SQLCancel from another
// thread ends the hold at once with S1008, and the next call is not held.
TEST_F(FakeOdbc, HeldCallsWaitTheirTimeOrTheirCancel) {
  using Clock = std::chrono::steady_clock;
  Open();
  fakeodbc::Hold("SQLExecDirect", 150);
  // A steady clock is needed for the measured time, as a wall clock may be set back or forward
  // during the wait.
  Clock::time_point start = Clock::now();
  EXPECT_EQ(SQL_SUCCESS, Exec("UPDATE t SET a = 1"));
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(150));

  // Far longer than the test may take: if the cancel did not end the hold, the time limit below
  // would catch it.
  fakeodbc::Hold("SQLExecDirect", 30000);
  // Queued to show that a cancelled call does not take its scripted reply.
  fakeodbc::Queue("SQLExecDirect", SQL_SUCCESS);
  start = Clock::now();
  // The launch policy forces a thread of its own. The call blocks while it is held, and the cancel
  // has to come from another thread.
  auto held = std::async(std::launch::async, [&] { return Exec("UPDATE t SET a = 2"); });
  while (fakeodbc::HeldCalls() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Sent only once the wait above has seen the call being held. An earlier cancel would find
  // nothing to end, and the call would then sit out its whole hold.
  EXPECT_EQ(SQL_SUCCESS, SQLCancel(stmt));
  // Collecting the result also waits for the other thread, so the reads of the statement after
  // this do not overlap with it.
  EXPECT_EQ(SQL_ERROR, held.get());
  // A generous bound for slow machines that is still well below the 30 seconds of the hold.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ("S1008", StmtState());
  EXPECT_EQ(0, fakeodbc::HeldCalls());
  EXPECT_EQ(SQL_SUCCESS, Exec("UPDATE t SET a = 3"));  // the queued reply was left for it
}

// --- handles

TEST_F(FakeOdbc, CallsOnHandlesThatAreNotLiveAreRejectedAndLogged) {
  Open();
  // Allocated and dropped again at once, to have an address that once was a statement but no
  // longer is.
  SQLHSTMT dropped = SQL_NULL_HSTMT;
  ASSERT_EQ(SQL_SUCCESS, SQLAllocStmt(dbc, &dropped));
  ASSERT_EQ(SQL_SUCCESS, SQLFreeStmt(dropped, SQL_DROP));
  // A readable address that is no handle: the call has to be refused, not treat the integer as an
  // environment.
  int bogus = 0;

  // The call is a plain function pointer, which works because the lambdas in the table capture
  // nothing. The handle is passed as void* so that one signature fits all three handle types.
  struct Case {
    const char* what;
    SQLRETURN (*call)(void* h);
    void* handle;
  };
  const Case cases[] = {
      {"dropped statement", [](void* h) { return SQLExecDirect(h, Sql("SELECT 1"), SQL_NTS); },
       dropped},
      {"connection as statement", [](void* h) { return SQLFetch(h); }, dbc},
      {"statement as connection", [](void* h) { return SQLDisconnect(h); }, stmt},
      {"address of no handle", [](void* h) { return SQLAllocConnect(h, nullptr); }, &bogus},
      {"null environment", [](void* h) { return SQLFreeEnv(h); }, nullptr},
  };
  for (const auto& c : cases) {
    // Taken afresh for each case, so the check below shows that exactly one entry was added, even
    // though the call was rejected.
    size_t before = fakeodbc::Calls().size();
    EXPECT_EQ(SQL_INVALID_HANDLE, c.call(c.handle)) << c.what;
    ASSERT_EQ(before + 1, fakeodbc::Calls().size()) << c.what;
    // The log keeps the pointer as it was passed, which lets a test find out which dead handle was
    // used.
    EXPECT_EQ(c.handle, fakeodbc::Calls().back().handle) << c.what;
  }
  // With all three handles null there is nothing to read from, which is an invalid handle and not
  // an empty list.
  EXPECT_EQ(SQL_INVALID_HANDLE, NextError(nullptr, nullptr, nullptr).rc);
}

TEST_F(FakeOdbc, HandlesAreFreedInOrderAndDisconnectDropsStatements) {
  Open();
  EXPECT_EQ(1, fakeodbc::LiveEnvironments());
  EXPECT_EQ(1, fakeodbc::LiveConnections());
  EXPECT_EQ(1, fakeodbc::LiveStatements());

  // A connection that is still open cannot be freed; it has to be disconnected first.
  EXPECT_EQ(SQL_ERROR, SQLFreeConnect(dbc));
  EXPECT_EQ("S1010", NextError(env, dbc, nullptr).state);
  // The environment in turn is refused while a connection is allocated in it.
  EXPECT_EQ(SQL_ERROR, SQLFreeEnv(env));

  EXPECT_EQ(SQL_SUCCESS, SQLDisconnect(dbc));
  // Disconnecting frees the statements of the connection, so the pointer kept in stmt is dead and
  // the drop that follows is rejected.
  EXPECT_EQ(0, fakeodbc::LiveStatements());
  EXPECT_EQ(SQL_INVALID_HANDLE, SQLFreeStmt(stmt, SQL_DROP));
  EXPECT_EQ(SQL_ERROR, SQLDisconnect(dbc));
  EXPECT_EQ("08003", NextError(env, dbc, nullptr).state);
  // A statement needs an open connection. The call also clears the output handle, so the dead
  // pointer from before is replaced by null.
  EXPECT_EQ(SQL_ERROR, SQLAllocStmt(dbc, &stmt));
  EXPECT_EQ(SQL_NULL_HSTMT, stmt);

  EXPECT_EQ(SQL_SUCCESS, SQLFreeConnect(dbc));
  EXPECT_EQ(SQL_SUCCESS, SQLFreeEnv(env));
  EXPECT_EQ(0, fakeodbc::LiveEnvironments());
  EXPECT_EQ(0, fakeodbc::LiveConnections());
  // The log shows rejected and failed calls too, and an SQLError for each NextError above.
  // SQLFreeEnv appears without one after it because its error was never read.
  EXPECT_EQ(
      "SQLAllocEnv SQLAllocConnect SQLDriverConnect SQLAllocStmt SQLFreeConnect SQLError "
      "SQLFreeEnv "
      "SQLDisconnect SQLFreeStmt SQLDisconnect SQLError SQLAllocStmt SQLFreeConnect SQLFreeEnv",
      fakeodbc::Sequence());
}

TEST_F(FakeOdbc, ResetFreesLeftoverHandles) {
  Open();
  // Left unused on purpose, so that the reset has a script to clear as well as handles.
  fakeodbc::Queue("SQLFetch", SQL_ERROR);
  fakeodbc::Reset();
  // The counts cannot be negative, so a sum of zero means that none of the three kinds is left.
  EXPECT_EQ(
      0, fakeodbc::LiveEnvironments() + fakeodbc::LiveConnections() + fakeodbc::LiveStatements());
  EXPECT_TRUE(fakeodbc::Calls().empty());
  // The old statement pointer must be unknown now: the answer is an invalid handle and not the
  // error queued before the reset.
  EXPECT_EQ(SQL_INVALID_HANDLE, SQLFetch(stmt));
}

// --- connecting and connection options

TEST_F(FakeOdbc, DriverConnectLogsItsArgumentsAndCopiesTheCompleteString) {
  ASSERT_EQ(SQL_SUCCESS, SQLAllocEnv(&env));
  ASSERT_EQ(SQL_SUCCESS, SQLAllocConnect(env, &dbc));
  fakeodbc::SetConnectOut("DSN=Book CDs;UID=ann;");
  // Only its address matters: the fake logs the window pointer and the test compares it.
  int window = 0;
  // Ten bytes hold nine characters and the terminator, so the 21-character string is cut after
  // "DSN=Book ".
  SQLCHAR out[10];
  SQLSMALLINT length = 0;
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLDriverConnect(dbc, &window, Sql("DSN=Book CDs"), 7, out,
                                                    sizeof out, &length, SQL_DRIVER_COMPLETE));
  EXPECT_STREQ("DSN=Book ", reinterpret_cast<char*>(out));
  // The full length, not the length copied: a caller can tell from it how large a buffer it needs.
  EXPECT_EQ(21, length);
  EXPECT_EQ("01004", NextError(env, dbc, nullptr).state);

  auto call = fakeodbc::CallsTo("SQLDriverConnect").at(0);
  EXPECT_EQ(dbc, call.handle);
  EXPECT_EQ(&window, call.window);
  // The input length of 7 is honoured: the log has the first seven characters, although the string
  // passed is longer.
  EXPECT_EQ("DSN=Boo", call.text);
  // Only the integer arguments, in declaration order: input length, output buffer size, completion
  // mode. Pointers are not among them.
  EXPECT_EQ((std::vector<long long>{7, 10, SQL_DRIVER_COMPLETE}), call.args);

  // The truncation was only a warning, so the connection is open and a second connect is refused
  // with 08002.
  EXPECT_EQ(SQL_ERROR,
            SQLDriverConnect(dbc, nullptr, Sql("DSN=x"), SQL_NTS, nullptr, 0, nullptr, 0));
  EXPECT_EQ("08002", NextError(env, dbc, nullptr).state);
}

TEST_F(FakeOdbc, DriverConnectEchoesTheInputByDefault) {
  ASSERT_EQ(SQL_SUCCESS, SQLAllocEnv(&env));
  ASSERT_EQ(SQL_SUCCESS, SQLAllocConnect(env, &dbc));
  SQLCHAR out[64];
  SQLSMALLINT length = 0;
  // Without SetConnectOut the completed string is the input itself, and a buffer that is large
  // enough gives plain success.
  EXPECT_EQ(SQL_SUCCESS, SQLDriverConnect(dbc, nullptr, Sql("DSN=a;UID=b"), SQL_NTS, out,
                                          sizeof out, &length, SQL_DRIVER_NOPROMPT));
  EXPECT_STREQ("DSN=a;UID=b", reinterpret_cast<char*>(out));
  EXPECT_EQ(11, length);
}

TEST_F(FakeOdbc, ConnectOptionsAreStoredUnlessTheReplyFails) {
  Connect();
  // A new connection commits automatically; the two reads around the set show that the fake tracks
  // the change.
  EXPECT_TRUE(fakeodbc::AutoCommit(dbc));
  EXPECT_EQ(SQL_SUCCESS, SQLSetConnectOption(dbc, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF));
  EXPECT_FALSE(fakeodbc::AutoCommit(dbc));
  // Starts with a value no answer here uses, so a call that wrote nothing would be noticed.
  SQLUINTEGER value = 99;
  EXPECT_EQ(SQL_SUCCESS, SQLGetConnectOption(dbc, SQL_AUTOCOMMIT, &value));
  EXPECT_EQ(SQLUINTEGER{SQL_AUTOCOMMIT_OFF}, value);

  // Unlike Queue, which serves a call by function name, this reply belongs to one option and other
  // options are not affected.
  fakeodbc::ReplyConnectOption(SQL_LOGIN_TIMEOUT, SQL_ERROR, {{"S1C00", 0, "not capable"}});
  for (int attempt = 0; attempt < 2; ++attempt) {  // the reply holds for every later set
    EXPECT_EQ(SQL_ERROR, SQLSetConnectOption(dbc, SQL_LOGIN_TIMEOUT, 30));
    EXPECT_EQ("S1C00", NextError(env, dbc, nullptr).state);
  }
  EXPECT_EQ(SQL_SUCCESS, SQLGetConnectOption(dbc, SQL_LOGIN_TIMEOUT, &value));
  // Both attempts failed, so the 30 was never stored and the option still reads as its default.
  EXPECT_EQ(0u, value);
  // A different option on the same connection still succeeds while the login timeout goes on
  // failing.
  EXPECT_EQ(SQL_SUCCESS, SQLSetConnectOption(dbc, SQL_ACCESS_MODE, SQL_MODE_READ_ONLY));

  fakeodbc::ReplyConnectOption(SQL_ODBC_CURSORS, SQL_SUCCESS_WITH_INFO, {{"01S02", 0, "changed"}});
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
            SQLSetConnectOption(dbc, SQL_ODBC_CURSORS, SQL_CUR_USE_IF_NEEDED));
  // A warning without a substitute keeps the value the caller asked for, although the diagnostic
  // says it was changed.
  EXPECT_EQ(SQL_SUCCESS, SQLGetConnectOption(dbc, SQL_ODBC_CURSORS, &value));
  EXPECT_EQ(SQLUINTEGER{SQL_CUR_USE_IF_NEEDED}, value);
  EXPECT_EQ((std::vector<long long>{SQL_ODBC_CURSORS, SQL_CUR_USE_IF_NEEDED}),
            fakeodbc::CallsTo("SQLSetConnectOption").back().args);
}

TEST_F(FakeOdbc, StatementOptionReplyCanSubstituteTheValue) {
  Open();
  // The last argument is what gets stored in place of the requested value, the way a driver
  // downgrades an option and warns about it.
  fakeodbc::ReplyStmtOption(SQL_ASYNC_ENABLE, SQL_SUCCESS_WITH_INFO,
                            {{"01S02", 0, "Option value changed"}}, SQL_ASYNC_ENABLE_OFF);
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLSetStmtOption(stmt, SQL_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON));
  EXPECT_EQ("01S02", StmtState());
  SQLUINTEGER value = 99;
  EXPECT_EQ(SQL_SUCCESS, SQLGetStmtOption(stmt, SQL_ASYNC_ENABLE, &value));
  // The caller asked for ON and reads OFF. Code that checks only for success would miss the
  // difference, so the option has to be read back.
  EXPECT_EQ(SQLUINTEGER{SQL_ASYNC_ENABLE_OFF}, value);

  // No reply is scripted for this option, so the requested value is stored as it is.
  EXPECT_EQ(SQL_SUCCESS, SQLSetStmtOption(stmt, SQL_CONCURRENCY, SQL_CONCUR_LOCK));
  EXPECT_EQ(SQL_SUCCESS, SQLGetStmtOption(stmt, SQL_CONCURRENCY, &value));
  EXPECT_EQ(SQLUINTEGER{SQL_CONCUR_LOCK}, value);
}

// --- driver information

TEST_F(FakeOdbc, GetInfoAnswersTheDefaultsInTheirOwnWidths) {
  Connect();
  // The width is the number of bytes the answer takes: ODBC defines some information types as
  // 16-bit and others as 32-bit values.
  struct Case {
    SQLUSMALLINT type;
    SQLUINTEGER value;
    SQLSMALLINT width;
  };
  const Case numbers[] = {
      {SQL_ODBC_API_CONFORMANCE, 1, 2},
      {SQL_ODBC_SQL_CONFORMANCE, 0, 2},
      {SQL_CURSOR_COMMIT_BEHAVIOR, 2, 2},
      {SQL_CURSOR_ROLLBACK_BEHAVIOR, 2, 2},
      {SQL_TXN_CAPABLE, 1, 2},
      {SQL_GETDATA_EXTENSIONS, 0xb, 4},
      {SQL_SCROLL_OPTIONS, 0x11, 4},
      {SQL_POS_OPERATIONS, 0x1f, 4},
      {SQL_POSITIONED_STATEMENTS, 0, 4},
      {SQL_SCROLL_CONCURRENCY, 0x2, 4},
      {SQL_LOCK_TYPES, 1, 4},
      {SQL_STATIC_SENSITIVITY, 0, 4},
  };
  for (const auto& c : numbers) {
    // A pattern that makes untouched bytes visible after a 16-bit answer.
    SQLUINTEGER value = 0xdeadbeef;
    SQLSMALLINT length = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLGetInfo(dbc, c.type, &value, sizeof value, &length)) << c.type;
    EXPECT_EQ(c.width, length) << c.type;
    // For a 16-bit answer of 2 the result is 0xdead0002: the low half is written and the upper
    // half keeps the pattern. This layout assumes a little-endian machine.
    SQLUINTEGER expected =
        c.width == 2 ? (0xdead0000u | c.value) : c.value;  // a 16-bit answer leaves the rest
    EXPECT_EQ(expected, value) << c.type;
  }
  const std::pair<SQLUSMALLINT, const char*> texts[] = {
      {SQL_DATA_SOURCE_READ_ONLY, "N"}, {SQL_IDENTIFIER_QUOTE_CHAR, "\""},
      {SQL_DBMS_NAME, "FakeDB"},        {SQL_DBMS_VER, "01.00.0000"},
      {SQL_DATABASE_NAME, "fake.db"},
  };
  for (const auto& [type, text] : texts) {
    char value[64];
    SQLSMALLINT length = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLGetInfo(dbc, type, value, sizeof value, &length)) << type;
    EXPECT_STREQ(text, value);
    // The reported length of a text does not include its terminator.
    EXPECT_EQ(static_cast<SQLSMALLINT>(std::strlen(text)), length);
  }
}

TEST_F(FakeOdbc, GetInfoIsScriptable) {
  Connect();
  // Overrides the defaults one type at a time, each through the setter that matches the width or
  // kind of the answer.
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

  // Four characters and the terminator fit, so "PostgreSQL" is cut to "Post" and the length still
  // reports 10.
  char text[5];
  SQLSMALLINT length = 0;
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetInfo(dbc, SQL_DBMS_NAME, text, sizeof text, &length));
  EXPECT_STREQ("Post", text);
  EXPECT_EQ(10, length);

  EXPECT_EQ(SQL_ERROR, SQLGetInfo(dbc, SQL_POS_OPERATIONS, &v32, sizeof v32, nullptr));
  EXPECT_EQ("S1C00", NextError(env, dbc, nullptr).state);
  // A type that was never set has no default to fall back on and is refused with S1096, unlike the
  // failure scripted just above, which carries its own state.
  EXPECT_EQ(SQL_ERROR, SQLGetInfo(dbc, SQL_MAX_COLUMNS_IN_TABLE, &v16, sizeof v16, nullptr));
  EXPECT_EQ("S1096", NextError(env, dbc, nullptr).state);
}

TEST_F(FakeOdbc, GetFunctionsSingleAndAll) {
  Connect();
  fakeodbc::SetFunction(SQL_API_SQLSETPOS, false);
  // Neither SQL_TRUE nor SQL_FALSE, so an answer that was not written would show.
  SQLUSMALLINT exists = 7;
  EXPECT_EQ(SQL_SUCCESS, SQLGetFunctions(dbc, SQL_API_SQLSETPOS, &exists));
  EXPECT_EQ(SQL_FALSE, exists);
  EXPECT_EQ(SQL_SUCCESS, SQLGetFunctions(dbc, SQL_API_SQLEXTENDEDFETCH, &exists));
  EXPECT_EQ(SQL_TRUE, exists);

  // For SQL_API_ALL_FUNCTIONS the call fills an array of 100 elements indexed by function number.
  // A smaller array would be overrun.
  SQLUSMALLINT all[100] = {};
  EXPECT_EQ(SQL_SUCCESS, SQLGetFunctions(dbc, SQL_API_ALL_FUNCTIONS, all));
  EXPECT_EQ(SQL_FALSE, all[SQL_API_SQLSETPOS]);
  EXPECT_EQ(SQL_TRUE, all[SQL_API_SQLEXTENDEDFETCH]);
  EXPECT_EQ(SQL_TRUE, all[SQL_API_SQLMORERESULTS]);
  // The setting can be switched back within a test, and the next question sees it at once.
  fakeodbc::SetFunction(SQL_API_SQLSETPOS, true);
  EXPECT_EQ(SQL_SUCCESS, SQLGetFunctions(dbc, SQL_API_SQLSETPOS, &exists));
  EXPECT_EQ(SQL_TRUE, exists);
}

// --- statements at connection level

TEST_F(FakeOdbc, ExecDirectProducesTheQueuedResultsInTurn) {
  Open();
  // Column entries give name, type and precision; scale and nullability keep their defaults. The
  // second row's name is NULL.
  fakeodbc::QueueResult({{"ArtistID", SQL_INTEGER, 10}, {"Name", SQL_VARCHAR, 50}},
                        {{"1", "Ann"}, {"2", std::nullopt}});
  ASSERT_EQ(SQL_SUCCESS, Exec("SELECT ArtistID, Name FROM Artist"));
  SQLSMALLINT columns = 0;
  EXPECT_EQ(SQL_SUCCESS, SQLNumResultCols(stmt, &columns));
  EXPECT_EQ(2, columns);
  SQLLEN rows = 0;
  EXPECT_EQ(SQL_SUCCESS, SQLRowCount(stmt, &rows));
  // The driver does not know the number of rows of an open result, and -1 says so.
  EXPECT_EQ(-1, rows);

  // Refused before the queue is touched. The first result stays open, as the fetches below show.
  EXPECT_EQ(SQL_ERROR, Exec("SELECT 1"));  // a cursor is still open
  EXPECT_EQ("24000", StmtState());

  EXPECT_EQ(SQL_SUCCESS, SQLFetch(stmt));
  EXPECT_EQ(SQL_SUCCESS, SQLFetch(stmt));
  // Running past the last row does not close the cursor; SQLMoreResults does that next.
  EXPECT_EQ(SQL_NO_DATA_FOUND, SQLFetch(stmt));
  EXPECT_EQ(SQL_NO_DATA_FOUND, SQLMoreResults(stmt));
  EXPECT_EQ(SQL_SUCCESS, SQLNumResultCols(stmt, &columns));
  // With the cursor gone the statement describes no columns, and a fetch is a cursor state error
  // instead of the end of data.
  EXPECT_EQ(0, columns);
  EXPECT_EQ(SQL_ERROR, SQLFetch(stmt));
  EXPECT_EQ("24000", StmtState());

  // Nothing queued: no columns and one row affected.
  ASSERT_EQ(SQL_SUCCESS, Exec("DELETE FROM Artist WHERE ArtistID = 2"));
  EXPECT_EQ(SQL_SUCCESS, SQLNumResultCols(stmt, &columns));
  EXPECT_EQ(0, columns);
  EXPECT_EQ(SQL_SUCCESS, SQLRowCount(stmt, &rows));
  EXPECT_EQ(1, rows);
  // The entry carries the SQL text, which is how engine tests check the statements that were
  // generated.
  EXPECT_EQ("DELETE FROM Artist WHERE ArtistID = 2",
            fakeodbc::CallsTo("SQLExecDirect").back().text);
}

TEST_F(FakeOdbc, FailedExecutionLeavesTheQueuedResultForTheNextOne) {
  Open();
  fakeodbc::QueueResult({{"a", SQL_INTEGER, 10}}, {{"1"}});
  // The failing reply ends the call before it reaches the queue of results, so the order of these
  // two script lines does not matter.
  fakeodbc::Queue("SQLExecDirect", SQL_ERROR, {{"42000", 1, "near FOR: syntax error"}});
  EXPECT_EQ(SQL_ERROR, Exec("SELECT a FROM t FOR UPDATE OF a"));
  EXPECT_EQ("42000", StmtState());
  // Models an engine that retries without FOR UPDATE: the second attempt gets the result meant for
  // the first.
  ASSERT_EQ(SQL_SUCCESS, Exec("SELECT a FROM t"));
  EXPECT_EQ(SQL_SUCCESS, SQLFetch(stmt));
}

TEST_F(FakeOdbc, FreeStmtCloseAndCancelEndTheCursor) {
  Open();
  // Two results, because the statement is executed twice and each execution takes one.
  fakeodbc::QueueResult({{"a", SQL_INTEGER, 10}}, {{"1"}});
  fakeodbc::QueueResult({{"a", SQL_INTEGER, 10}}, {{"2"}});
  ASSERT_EQ(SQL_SUCCESS, Exec("SELECT a FROM t"));
  EXPECT_EQ(SQL_SUCCESS, SQLCancel(stmt));
  // No call is held at the cancel above, so that leaves the cursor alone. It is this close that
  // lets the next execution through.
  EXPECT_EQ(SQL_SUCCESS, SQLFreeStmt(stmt, SQL_CLOSE));
  ASSERT_EQ(SQL_SUCCESS, Exec("SELECT a FROM t"));
  EXPECT_EQ(SQL_SUCCESS, SQLFetch(stmt));
  // An unknown option is refused and changes nothing, so the drop after it still finds a live
  // statement.
  EXPECT_EQ(SQL_ERROR, SQLFreeStmt(stmt, 42));
  EXPECT_EQ("S1092", StmtState());
  // Dropping works with the cursor still open; no close is needed first.
  EXPECT_EQ(SQL_SUCCESS, SQLFreeStmt(stmt, SQL_DROP));
  EXPECT_EQ(0, fakeodbc::LiveStatements());
}

TEST_F(FakeOdbc, TransactionsCloseCursorsAsTheDriverSays) {
  Open();
  // Pairs a behaviour the driver reports with the kind of transaction end it applies to, and says
  // whether the open cursor must outlive it.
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
    // Commit and rollback have separate settings, so the one that matches the transaction type of
    // the case is changed.
    fakeodbc::SetInfo(
        c.type == SQL_COMMIT ? SQL_CURSOR_COMMIT_BEHAVIOR : SQL_CURSOR_ROLLBACK_BEHAVIOR,
        c.behaviour);
    // Two rows, so that a surviving cursor has something to fetch after the transaction.
    fakeodbc::QueueResult({{"a", SQL_INTEGER, 10}}, {{"1"}, {"2"}});
    // The cursor preserved in the first case is still open when the second begins, and without
    // this close its execution would be refused. Closing with no cursor open is harmless.
    ASSERT_EQ(SQL_SUCCESS, SQLFreeStmt(stmt, SQL_CLOSE));
    ASSERT_EQ(SQL_SUCCESS, Exec("SELECT a FROM t"));
    EXPECT_EQ(SQL_SUCCESS, SQLTransact(env, dbc, c.type));
    // A closed cursor shows as an error on the fetch, a preserved one goes on with its first row.
    EXPECT_EQ(c.cursorSurvives ? SQL_SUCCESS : SQL_ERROR, SQLFetch(stmt)) << c.behaviour;
  }
  EXPECT_EQ(SQL_SUCCESS, SQLTransact(env, SQL_NULL_HDBC, SQL_COMMIT));
  // With no connection given, the transaction ends for the whole environment and the call is
  // logged on that handle.
  EXPECT_EQ(env, fakeodbc::CallsTo("SQLTransact").back().handle);
  EXPECT_EQ(SQL_ERROR, SQLTransact(env, dbc, 7));
  EXPECT_EQ("S1012", NextError(env, dbc, nullptr).state);
}

TEST_F(FakeOdbc, DataSourcesAreListedFirstThenNext) {
  ASSERT_EQ(SQL_SUCCESS, SQLAllocEnv(&env));
  fakeodbc::SetDataSources({{"Book CDs", "SQLite3"}, {"Shared", "PostgreSQL Unicode"}});
  // Holds four characters, so "Book CDs" is cut to "Book" with a warning while the length reports
  // 8.
  SQLCHAR name[5];
  SQLCHAR description[64];
  SQLSMALLINT nameLength = 0, descriptionLength = 0;
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
            SQLDataSources(env, SQL_FETCH_FIRST, name, sizeof name, &nameLength, description,
                           sizeof description, &descriptionLength));
  EXPECT_STREQ("Book", reinterpret_cast<char*>(name));
  EXPECT_EQ(8, nameLength);
  // Moves on to the second source although the first name was cut. Output pointers may be null
  // when the caller does not want that part.
  EXPECT_EQ(SQL_SUCCESS, SQLDataSources(env, SQL_FETCH_NEXT, nullptr, 0, &nameLength, description,
                                        sizeof description, &descriptionLength));
  EXPECT_STREQ("PostgreSQL Unicode", reinterpret_cast<char*>(description));
  EXPECT_EQ(SQL_NO_DATA_FOUND,
            SQLDataSources(env, SQL_FETCH_NEXT, nullptr, 0, nullptr, nullptr, 0, nullptr));
  // Starting over with FIRST works after the list has ended, so one environment can list its
  // sources repeatedly.
  EXPECT_EQ(SQL_SUCCESS,
            SQLDataSources(env, SQL_FETCH_FIRST, nullptr, 0, &nameLength, nullptr, 0, nullptr));
  EXPECT_EQ(8, nameLength);
}

// --- results: scrolling, description, conversions

class FakeResult : public FakeOdbc {
 protected:
  void SetUp() override {
    FakeOdbc::SetUp();
    Open();
    fakeodbc::QueueResult(
        {{"AlbumID", SQL_INTEGER, 10, 0, SQL_NO_NULLS}, {"Title", SQL_VARCHAR, 40}},
        {{"1", "Blue"}, {"2", "Kind of Blue"}, {"3", std::nullopt}});
    ASSERT_EQ(SQL_SUCCESS, Exec("SELECT AlbumID, Title FROM Album"));
    // Bound before any fetch, so each later fetch writes the album number into id and its length
    // into idLength.
    ASSERT_EQ(SQL_SUCCESS, SQLBindCol(stmt, 1, SQL_C_SLONG, &id, 0, &idLength));
  }
  SQLRETURN Scroll(SQLUSMALLINT type, SQLLEN row = 0) {
    // Both outputs are set to a value no fetch here yields, so a test notices if the call leaves
    // one unwritten.
    status = 99;
    fetched = 99;
    return SQLExtendedFetch(stmt, type, row, &fetched, &status);
  }
  SQLINTEGER id = 0;
  SQLLEN idLength = 0;
  SQLULEN fetched = 0;
  SQLUSMALLINT status = 0;
};

TEST_F(FakeResult, ExtendedFetchScrollsLikeAStaticCursor) {
  // One fetch and what it must give. The steps run on a single cursor, so each begins where the
  // one before left off.
  struct Step {
    SQLUSMALLINT type;
    SQLLEN row;
    SQLRETURN rc;
    SQLINTEGER id;  // the bound column after the step (0: no row)
  };
  // Positions run from 0, before the first row, to 4, after the last of three. RELATIVE adds to
  // the position: from 4, an offset of -2 gives row 2. A negative ABSOLUTE counts from the end, so
  // -1 is row 3 and -4 falls before the first. Adding or moving a step changes the start of those
  // after it.
  const Step steps[] = {
      {SQL_FETCH_PRIOR, 0, SQL_NO_DATA_FOUND, 0},  // before the first row already
      {SQL_FETCH_NEXT, 0, SQL_SUCCESS, 1},
      {SQL_FETCH_LAST, 0, SQL_SUCCESS, 3},
      {SQL_FETCH_NEXT, 0, SQL_NO_DATA_FOUND, 0},  // now after the last
      {SQL_FETCH_PRIOR, 0, SQL_SUCCESS, 3},
      {SQL_FETCH_ABSOLUTE, 2, SQL_SUCCESS, 2},
      {SQL_FETCH_RELATIVE, -1, SQL_SUCCESS, 1},
      {SQL_FETCH_RELATIVE, -1, SQL_NO_DATA_FOUND, 0},
      {SQL_FETCH_NEXT, 0, SQL_SUCCESS, 1},  // before first: NEXT is the first row
      {SQL_FETCH_ABSOLUTE, -1, SQL_SUCCESS, 3},
      {SQL_FETCH_RELATIVE, 0, SQL_SUCCESS, 3},
      {SQL_FETCH_ABSOLUTE, 4, SQL_NO_DATA_FOUND, 0},
      {SQL_FETCH_RELATIVE, -2, SQL_SUCCESS, 2},  // after last: counted from the end
      {SQL_FETCH_FIRST, 0, SQL_SUCCESS, 1},
      {SQL_FETCH_ABSOLUTE, -4, SQL_NO_DATA_FOUND, 0},
      {SQL_FETCH_ABSOLUTE, 0, SQL_NO_DATA_FOUND, 0},
  };
  int n = 0;
  for (const auto& step : steps) {
    // Cleared each time, so a step that finds no row cannot pass with the number left over from
    // the last one.
    id = 0;
    EXPECT_EQ(step.rc, Scroll(step.type, step.row)) << "step " << n;
    EXPECT_EQ(step.id, id) << "step " << n;
    // A fetch without a row must report zero rows, not leave the preset value.
    EXPECT_EQ(step.rc == SQL_SUCCESS ? 1u : 0u, fetched) << "step " << n;
    if (step.rc == SQL_SUCCESS) {
      EXPECT_EQ(SQL_ROW_SUCCESS, status) << "step " << n;
      // The length of a bound integer is its size in bytes, not its number of digits.
      EXPECT_EQ(4, idLength) << "step " << n;
    }
    ++n;
  }
  // Bookmarks are not supported and are refused with S1106; the call is still logged with its
  // arguments.
  EXPECT_EQ(SQL_ERROR, Scroll(SQL_FETCH_BOOKMARK, 1));
  EXPECT_EQ("S1106", StmtState());
  EXPECT_EQ((std::vector<long long>{SQL_FETCH_BOOKMARK, 1}),
            fakeodbc::CallsTo("SQLExtendedFetch").back().args);
}

// Row sets of several rows, where the test allows them: NEXT fills element i
// of each bound array with the i-th row after the cursor, column-wise; a
// short last row set marks the rest SQL_ROW_NOROW; a size above the allowed
// one is answered 01S02 with one row.
TEST_F(FakeResult, ARowSetOfSeveralRowsFillsTheBoundArraysColumnWise) {
  // The limit is still 1 here, so asking for 2 is answered with a warning and a size of 1.
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLSetStmtOption(stmt, SQL_ROWSET_SIZE, 2));
  // Has to start at zero: SQLGetStmtOption writes a 32-bit value, and SQLULEN may be wider.
  SQLULEN size = 0;
  EXPECT_EQ(SQL_SUCCESS, SQLGetStmtOption(stmt, SQL_ROWSET_SIZE, &size));
  EXPECT_EQ(1u, size);
  // Only after this does the same request for two rows succeed.
  fakeodbc::SetMaxRowsetSize(2);
  ASSERT_EQ(SQL_SUCCESS, SQLSetStmtOption(stmt, SQL_ROWSET_SIZE, 2));
  SQLINTEGER ids[2] = {};
  SQLLEN idLengths[2] = {};
  char titles[2][20] = {};
  SQLLEN titleLengths[2] = {};
  SQLUSMALLINT statuses[2] = {};
  // Replaces the fixture's binding of column 1, which has room for a single row and would be
  // overrun by two.
  ASSERT_EQ(SQL_SUCCESS, SQLBindCol(stmt, 1, SQL_C_SLONG, ids, 0, idLengths));
  // The buffer size is also the distance between rows: row i of the set starts 20 bytes times i
  // into the array, which is exactly titles[i].
  ASSERT_EQ(SQL_SUCCESS, SQLBindCol(stmt, 2, SQL_C_CHAR, titles, 20, titleLengths));
  // The first set takes rows 1 and 2, and the row count reports both.
  ASSERT_EQ(SQL_SUCCESS, SQLExtendedFetch(stmt, SQL_FETCH_NEXT, 0, &fetched, statuses));
  EXPECT_EQ(2u, fetched);
  EXPECT_EQ(1, ids[0]);
  EXPECT_EQ(2, ids[1]);
  EXPECT_STREQ("Blue", titles[0]);
  EXPECT_STREQ("Kind of Blue", titles[1]);
  EXPECT_EQ(12, titleLengths[1]);
  EXPECT_EQ(SQL_ROW_SUCCESS, statuses[1]);
  ASSERT_EQ(SQL_SUCCESS, SQLExtendedFetch(stmt, SQL_FETCH_NEXT, 0, &fetched, statuses));
  // Only row 3 is left, so one row is fetched and the second status says there is none. Code that
  // reads the arrays must go by the count or the status, since element 1 is not filled.
  EXPECT_EQ(1u, fetched);
  EXPECT_EQ(3, ids[0]);
  EXPECT_EQ(SQL_NULL_DATA, titleLengths[0]);
  EXPECT_EQ(SQL_ROW_SUCCESS, statuses[0]);
  EXPECT_EQ(SQL_ROW_NOROW, statuses[1]);
  EXPECT_EQ(SQL_NO_DATA_FOUND, SQLExtendedFetch(stmt, SQL_FETCH_NEXT, 0, &fetched, statuses));
  EXPECT_EQ(0u, fetched);
  // Going back to the first row is possible after the end was reached, and it fills a whole set
  // again.
  ASSERT_EQ(SQL_SUCCESS, SQLExtendedFetch(stmt, SQL_FETCH_FIRST, 0, &fetched, statuses));
  EXPECT_EQ(2u, fetched);
  EXPECT_EQ(1, ids[0]);
  EXPECT_EQ(2, ids[1]);
  // With more than one row per set LAST is refused, although the same fetch works with single
  // rows.
  EXPECT_EQ(SQL_ERROR, SQLExtendedFetch(stmt, SQL_FETCH_LAST, 0, &fetched, statuses));
  EXPECT_EQ("S1106", StmtState());
}

TEST_F(FakeResult, DescribeColAndColAttributesComeFromTheColumns) {
  // Three characters and the terminator fit, so "AlbumID" becomes "Alb" and its length reads 7.
  SQLCHAR name[4];
  // Scale and nullable start at 9, a value neither answer can have, so the zeros read back were
  // really written.
  SQLSMALLINT nameLength = 0, type = 0, scale = 9, nullable = 9;
  SQLULEN precision = 0;
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLDescribeCol(stmt, 1, name, sizeof name, &nameLength, &type,
                                                  &precision, &scale, &nullable));
  EXPECT_STREQ("Alb", reinterpret_cast<char*>(name));
  EXPECT_EQ(7, nameLength);
  EXPECT_EQ(SQL_INTEGER, type);
  EXPECT_EQ(10u, precision);
  EXPECT_EQ(0, scale);
  EXPECT_EQ(SQL_NO_NULLS, nullable);
  // A caller may pass null for every part it does not need. Column 2 was scripted without a
  // nullability and so reports the default.
  EXPECT_EQ(SQL_SUCCESS,
            SQLDescribeCol(stmt, 2, nullptr, 0, nullptr, nullptr, nullptr, nullptr, &nullable));
  EXPECT_EQ(SQL_NULLABLE, nullable);
  // The result has two columns; a number beyond them is refused with S1002.
  EXPECT_EQ(SQL_ERROR,
            SQLDescribeCol(stmt, 3, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ("S1002", StmtState());

  struct Case {
    SQLUSMALLINT column, attribute;
    SQLLEN value;
  };
  // Precision and length differ for the integer column, ten digits against four bytes, but agree
  // for the text column.
  const Case cases[] = {
      {1, SQL_COLUMN_TYPE, SQL_INTEGER}, {1, SQL_COLUMN_PRECISION, 10}, {1, SQL_COLUMN_LENGTH, 4},
      {2, SQL_COLUMN_TYPE, SQL_VARCHAR}, {2, SQL_COLUMN_PRECISION, 40}, {2, SQL_COLUMN_LENGTH, 40},
  };
  for (const auto& c : cases) {
    SQLLEN value = -7;
    EXPECT_EQ(SQL_SUCCESS,
              SQLColAttributes(stmt, c.column, c.attribute, nullptr, 0, nullptr, &value));
    EXPECT_EQ(c.value, value) << c.column << "/" << c.attribute;
  }
}

TEST_F(FakeResult, GetDataHandsOutLongTextPieceByPiece) {
  ASSERT_EQ(SQL_SUCCESS, Scroll(SQL_FETCH_ABSOLUTE, 2));  // "Kind of Blue", 12 bytes
  char piece[5];
  SQLLEN length = 0;
  // Size zero returns the truncation warning and the length but uses up no data, so the loop below
  // still gets the whole text.
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetData(stmt, 2, SQL_C_CHAR, piece, 0, &length));
  EXPECT_EQ(12, length);  // a zero-length buffer only asks for the size
  EXPECT_EQ("01004", StmtState());

  std::string whole;
  std::vector<SQLLEN> lengths;
  SQLRETURN rc;
  // Each call hands out four characters and a terminator and goes on where the last stopped. The
  // text ends when no data is reported, not with the first success.
  while ((rc = SQLGetData(stmt, 2, SQL_C_CHAR, piece, sizeof piece, &length)) !=
         SQL_NO_DATA_FOUND) {
    ASSERT_NE(SQL_ERROR, rc);
    whole += piece;
    lengths.push_back(length);
  }
  EXPECT_EQ("Kind of Blue", whole);
  // Each length is what was left before that call: 12, then 8 and 4 after four characters each
  // time.
  EXPECT_EQ((std::vector<SQLLEN>{12, 8, 4}), lengths);

  // Another column, or the same one after a fetch, starts afresh.
  SQLINTEGER number = 0;
  EXPECT_EQ(SQL_SUCCESS, SQLGetData(stmt, 1, SQL_C_LONG, &number, 0, nullptr));
  EXPECT_EQ(2, number);
  // A number is handed out in one piece, so a second request for it finds nothing left.
  EXPECT_EQ(SQL_NO_DATA_FOUND, SQLGetData(stmt, 1, SQL_C_LONG, &number, 0, nullptr));
  // Fetching the same row again rewinds the reading position, so the title can be read once more
  // from the start.
  ASSERT_EQ(SQL_SUCCESS, Scroll(SQL_FETCH_RELATIVE, 0));
  // Binary pieces use the whole buffer, since no terminator is added: four bytes here are "Kind",
  // and the next four are " of ".
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetData(stmt, 2, SQL_C_BINARY, piece, 4, &length));
  EXPECT_EQ(0, std::memcmp("Kind", piece, 4)) << "binary: no terminator";
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetData(stmt, 2, SQL_C_BINARY, piece, 4, &length));
  EXPECT_EQ(0, std::memcmp(" of ", piece, 4));
  // Eight bytes were left when the second piece was asked for.
  EXPECT_EQ(8, length);

  ASSERT_EQ(SQL_SUCCESS, Scroll(SQL_FETCH_LAST));
  // Only the indicator can say that a value is NULL. Without one the call fails with 22002, and
  // the value is not used up: the next call, with an indicator, gets it.
  EXPECT_EQ(SQL_ERROR, SQLGetData(stmt, 2, SQL_C_CHAR, piece, sizeof piece, nullptr))
      << "NULL needs an indicator";
  EXPECT_EQ("22002", StmtState());
  EXPECT_EQ(SQL_SUCCESS, SQLGetData(stmt, 2, SQL_C_CHAR, piece, sizeof piece, &length));
  EXPECT_EQ(SQL_NULL_DATA, length);
  // Even a NULL counts as delivered once it has been reported.
  EXPECT_EQ(SQL_NO_DATA_FOUND, SQLGetData(stmt, 2, SQL_C_CHAR, piece, sizeof piece, &length));
  EXPECT_EQ(SQL_NO_DATA_FOUND, Scroll(SQL_FETCH_NEXT));
  // The cursor now stands after the last row, so there is no row to read from.
  EXPECT_EQ(SQL_ERROR, SQLGetData(stmt, 1, SQL_C_LONG, &number, 0, nullptr));
  EXPECT_EQ("24000", StmtState());
}

// Each value converted to one C type through SQLGetData.
TEST_F(FakeOdbc, TextValuesConvertToTheRequestedCType) {
  Open();
  // A scripted text, the C type it is asked for, and the expected outcome. The bytes are left
  // empty where the conversion fails, because the buffer is not compared then.
  struct Case {
    const char* what;
    SQLSMALLINT sqlType;
    std::string text;
    SQLSMALLINT cType;
    SQLRETURN rc;
    std::string state;
    std::vector<unsigned char> bytes;  // expected buffer contents
  };
  // Turns a value into its bytes in memory, so that one comparison serves numbers, dates and
  // structures alike.
  auto bytesOf = [](const auto& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    return std::vector<unsigned char>(p, p + sizeof v);
  };
  // The last member counts billionths of a second, so ".25" in the text becomes 250000000.
  TIMESTAMP_STRUCT stamp{2024, 2, 29, 13, 5, 59, 250000000};
  // A date without a time converts to a timestamp at midnight.
  TIMESTAMP_STRUCT midnight{1999, 12, 31, 0, 0, 0, 0};
  DATE_STRUCT date{1959, 8, 17};
  // The range cases come in pairs around a limit: 40000 is too large for a signed short, which
  // ends at 32767, but fits an unsigned one. A lost fraction is only a warning, 2.75 gives 2,
  // whereas a number out of range is an error.
  const Case cases[] = {
      {"long", SQL_INTEGER, "-42", SQL_C_LONG, SQL_SUCCESS, "", bytesOf(SQLINTEGER{-42})},
      {"default of INTEGER", SQL_INTEGER, "7", SQL_C_DEFAULT, SQL_SUCCESS, "",
       bytesOf(SQLINTEGER{7})},
      {"ulong", SQL_INTEGER, "4000000000", SQL_C_ULONG, SQL_SUCCESS, "",
       bytesOf(SQLUINTEGER{4000000000u})},
      {"short", SQL_SMALLINT, "-300", SQL_C_SSHORT, SQL_SUCCESS, "", bytesOf(SQLSMALLINT{-300})},
      {"short too big", SQL_INTEGER, "40000", SQL_C_SHORT, SQL_ERROR, "22003", {}},
      {"ushort", SQL_INTEGER, "40000", SQL_C_USHORT, SQL_SUCCESS, "", bytesOf(SQLUSMALLINT{40000})},
      {"tinyint", SQL_TINYINT, "-5", SQL_C_STINYINT, SQL_SUCCESS, "",
       bytesOf(static_cast<signed char>(-5))},
      {"utinyint", SQL_TINYINT, "200", SQL_C_UTINYINT, SQL_SUCCESS, "",
       bytesOf(static_cast<unsigned char>(200))},
      {"tinyint too small", SQL_TINYINT, "-129", SQL_C_TINYINT, SQL_ERROR, "22003", {}},
      {"bit", SQL_BIT, "1", SQL_C_BIT, SQL_SUCCESS, "", {1}},
      {"bit out of range", SQL_BIT, "2", SQL_C_BIT, SQL_ERROR, "22003", {}},
      {"fraction cut", SQL_DOUBLE, "2.75", SQL_C_LONG, SQL_SUCCESS_WITH_INFO, "01S07",
       bytesOf(SQLINTEGER{2})},
      {"not a number", SQL_VARCHAR, "abc", SQL_C_LONG, SQL_ERROR, "22005", {}},
      {"double", SQL_DOUBLE, "0.1", SQL_C_DOUBLE, SQL_SUCCESS, "", bytesOf(0.1)},
      {"default of REAL", SQL_REAL, "1.5", SQL_C_DEFAULT, SQL_SUCCESS, "", bytesOf(1.5f)},
      {"timestamp", SQL_TIMESTAMP, "2024-02-29 13:05:59.25", SQL_C_TIMESTAMP, SQL_SUCCESS, "",
       bytesOf(stamp)},
      {"date as timestamp", SQL_DATE, "1999-12-31", SQL_C_TIMESTAMP, SQL_SUCCESS, "",
       bytesOf(midnight)},
      {"date", SQL_DATE, "1959-08-17", SQL_C_DEFAULT, SQL_SUCCESS, "", bytesOf(date)},
      {"bad date", SQL_DATE, "1959-13-17", SQL_C_DATE, SQL_ERROR, "22005", {}},
      {"binary keeps every byte",
       SQL_LONGVARBINARY,
       std::string("\0\xff\x01", 3),
       SQL_C_DEFAULT,
       SQL_SUCCESS,
       "",
       {0, 0xff, 1}},
      {"char", SQL_INTEGER, "12", SQL_C_CHAR, SQL_SUCCESS, "", {'1', '2', 0}},
  };
  for (const auto& c : cases) {
    // Closes the cursor of the case before; the execution below would otherwise be refused.
    ASSERT_EQ(SQL_SUCCESS, SQLFreeStmt(stmt, SQL_CLOSE));
    fakeodbc::QueueResult({{"v", c.sqlType, 20}}, {{c.text}});
    ASSERT_EQ(SQL_SUCCESS, Exec("SELECT v FROM t"));
    ASSERT_EQ(SQL_SUCCESS, SQLFetch(stmt));
    unsigned char buffer[32];
    // Filled with a pattern that differs from zero, so a conversion that writes too few bytes is
    // noticed.
    std::memset(buffer, 0xee, sizeof buffer);
    SQLLEN length = 0;
    EXPECT_EQ(c.rc, SQLGetData(stmt, 1, c.cType, buffer, sizeof buffer, &length)) << c.what;
    // A state is read only when the call was not a plain success. This also takes the record off
    // before the next case.
    EXPECT_EQ(c.state, c.rc == SQL_SUCCESS ? "" : StmtState()) << c.what;
    if (c.rc == SQL_ERROR) continue;
    // Only as many bytes as expected are compared; what lies behind them in the buffer does not
    // matter.
    EXPECT_EQ(c.bytes, std::vector<unsigned char>(buffer, buffer + c.bytes.size())) << c.what;
    // For text the expected bytes include the terminator but the reported length does not: "12" is
    // three bytes with a length of 2.
    SQLLEN expected = c.cType == SQL_C_CHAR ? static_cast<SQLLEN>(c.bytes.size() - 1)
                                            : static_cast<SQLLEN>(c.bytes.size());
    EXPECT_EQ(expected, length) << c.what;
  }
}

TEST_F(FakeResult, BoundColumnsAreFilledAtEachFetchAndTruncationWarns) {
  // Five characters and the terminator: "Blue" fits, while "Kind of Blue" is cut to "Kind " with
  // its length still given as 12.
  char title[6];
  SQLLEN titleLength = 0;
  ASSERT_EQ(SQL_SUCCESS, SQLBindCol(stmt, 2, SQL_C_CHAR, title, sizeof title, &titleLength));
  EXPECT_EQ(SQL_SUCCESS, SQLFetch(stmt));
  EXPECT_STREQ("Blue", title);
  EXPECT_EQ(4, titleLength);
  // The truncated column makes the whole fetch return a warning, but the row is fetched and the
  // cursor has moved on.
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLFetch(stmt));
  EXPECT_EQ("01004", StmtState());
  EXPECT_STREQ("Kind ", title);
  EXPECT_EQ(12, titleLength);
  EXPECT_EQ(SQL_SUCCESS, SQLFetch(stmt));
  EXPECT_EQ(3, id);
  // A NULL is reported through the length alone, so the title buffer is not checked for this row.
  EXPECT_EQ(SQL_NULL_DATA, titleLength);

  // Drops all column bindings at once. The fetch after it succeeds but leaves id at zero.
  EXPECT_EQ(SQL_SUCCESS, SQLFreeStmt(stmt, SQL_UNBIND));
  id = 0;
  EXPECT_EQ(SQL_SUCCESS, Scroll(SQL_FETCH_FIRST));
  EXPECT_EQ(0, id);
  // An unknown C type is refused when binding, not later at the fetch.
  EXPECT_EQ(SQL_ERROR, SQLBindCol(stmt, 1, 12345, &id, 0, nullptr));
  EXPECT_EQ("S1003", StmtState());
}

TEST_F(FakeOdbc, CursorNamesAreNumberedUnlessSet) {
  Connect();
  SQLHSTMT second = SQL_NULL_HSTMT;
  ASSERT_EQ(SQL_SUCCESS, SQLAllocStmt(dbc, &stmt));
  ASSERT_EQ(SQL_SUCCESS, SQLAllocStmt(dbc, &second));
  SQLCHAR name[32];
  SQLSMALLINT length = 0;
  EXPECT_EQ(SQL_SUCCESS, SQLGetCursorName(second, name, sizeof name, &length));
  // The names are numbered in the order of allocation, starting at 1 after a reset, so the second
  // statement has number 2.
  EXPECT_STREQ("SQL_CUR2", reinterpret_cast<char*>(name));
  EXPECT_EQ(SQL_SUCCESS, SQLSetCursorName(stmt, Sql("albums"), SQL_NTS));
  // Four bytes hold "alb" and the terminator; the reported length is that of the whole name.
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetCursorName(stmt, name, 4, &length));
  EXPECT_STREQ("alb", reinterpret_cast<char*>(name));
  EXPECT_EQ(6, length);
  EXPECT_EQ("albums", fakeodbc::CallsTo("SQLSetCursorName").at(0).text);
}

TEST_F(FakeOdbc, RowCountsFollowTheQueueThenTheDefaults) {
  Open();
  // A queued 0 is a real answer, a statement that touched no row, and must not be mistaken for an
  // empty queue.
  fakeodbc::QueueRowCount(0);
  fakeodbc::QueueRowCount(5);
  SQLLEN rows = 0;
  // The first two executions take the queued counts in order; the third finds the queue empty and
  // gets the default of 1.
  const SQLLEN expected[] = {0, 5, 1};
  for (SQLLEN n : expected) {
    ASSERT_EQ(SQL_SUCCESS, Exec("UPDATE t SET a = 1"));
    EXPECT_EQ(SQL_SUCCESS, SQLRowCount(stmt, &rows));
    EXPECT_EQ(n, rows);
  }
}

// --- parameters

TEST_F(FakeOdbc, ParameterValuesAreReadFromTheBuffersAtExecution) {
  Open();
  char name[16] = "Miles";
  SQLLEN nameLength = SQL_NTS;
  char code[8] = "ABCDEFG";
  // Shorter than the text in the buffer, so only "ABC" may arrive.
  SQLLEN codeLength = 3;
  SQLINTEGER id = 17;
  // For a type of fixed size the length is not used: with 0 here the value 17 is still read in
  // full.
  SQLLEN idLength = 0;
  SQLSMALLINT year = -1;
  TIMESTAMP_STRUCT when{2001, 9, 30, 8, 7, 6, 0};
  // Contains a zero byte, which must not end the value as it would in a text.
  unsigned char blob[3] = {0, 0xff, 'x'};
  SQLLEN blobLength = 3;
  double price = 9.99;
  SQLLEN nullLength = SQL_NULL_DATA;

  // Eight question marks but seven parameters: the last one stands inside a literal and must not
  // be asked for.
  ASSERT_EQ(SQL_SUCCESS,
            SQLPrepare(stmt, Sql("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?, '?')"), SQL_NTS));
  ASSERT_EQ(SQL_SUCCESS, SQLSetParam(stmt, 1, SQL_C_CHAR, SQL_VARCHAR, 15, 0, name, &nameLength));
  ASSERT_EQ(SQL_SUCCESS, SQLBindParameter(stmt, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_CHAR, 7, 0,
                                          code, 8, &codeLength));
  // SQL_C_DEFAULT takes the C type from the SQL type, which makes this buffer a 32-bit integer.
  ASSERT_EQ(SQL_SUCCESS, SQLBindParameter(stmt, 3, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_INTEGER, 10,
                                          0, &id, 0, &idLength));
  // A null indicator is allowed here: a number needs no length, and the value is simply taken as
  // not NULL.
  ASSERT_EQ(SQL_SUCCESS, SQLSetParam(stmt, 4, SQL_C_SHORT, SQL_SMALLINT, 5, 0, &year, nullptr));
  ASSERT_EQ(SQL_SUCCESS,
            SQLSetParam(stmt, 5, SQL_C_TIMESTAMP, SQL_TIMESTAMP, 19, 0, &when, nullptr));
  ASSERT_EQ(SQL_SUCCESS, SQLBindParameter(stmt, 6, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_VARBINARY, 3,
                                          0, blob, 3, &blobLength));
  ASSERT_EQ(SQL_SUCCESS, SQLBindParameter(stmt, 7, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0,
                                          &price, 0, &nullLength));
  ASSERT_EQ(SQL_SUCCESS, SQLExecute(stmt));
  // Changes two variables without binding again. The second execution must see both, since
  // bindings hold addresses and not copies.
  nullLength = 0;
  year = 1959;
  ASSERT_EQ(SQL_SUCCESS, SQLExecute(stmt));

  auto runs = fakeodbc::CallsTo("SQLExecute");
  ASSERT_EQ(2u, runs.size());
  using V = std::vector<std::optional<std::string>>;
  EXPECT_EQ((V{"Miles", "ABC", "17", "-1", "2001-09-30 08:07:06", std::string("\0\xffx", 3),
               std::nullopt}),
            runs[0].values);
  EXPECT_EQ("1959", runs[1].values[3]);
  // The price was NULL in the first run because of its indicator alone; the buffer held 9.99 all
  // along.
  EXPECT_EQ("9.99", runs[1].values[6]);
  EXPECT_EQ("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?, '?')", runs[1].text);
  // The first SQLBindParameter call is for parameter 2, because parameter 1 was bound with
  // SQLSetParam. The last integer is the buffer size.
  EXPECT_EQ((std::vector<long long>{2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_CHAR, 7, 0, 8}),
            fakeodbc::CallsTo("SQLBindParameter").at(0).args);

  ASSERT_EQ(SQL_SUCCESS, SQLFreeStmt(stmt, SQL_RESET_PARAMS));
  // The prepared text survives the reset of the parameters: the failure is about a missing
  // parameter, 07001, and not about a missing statement, S1010.
  EXPECT_EQ(SQL_ERROR, SQLExecute(stmt));
  EXPECT_EQ("07001", StmtState());
}

TEST_F(FakeOdbc, DataAtExecutionIsAskedForParameterByParameter) {
  Open();
  SQLINTEGER id = 4;
  SQLLEN idLength = 0;
  // Nothing is ever stored in these. Their addresses serve as tokens that come back from
  // SQLParamData.
  int noteToken = 0, coverToken = 0;
  SQLLEN noteLength = SQL_DATA_AT_EXEC;
  // The second way to announce data at execution, carrying the length in advance; both forms must
  // lead to the same sequence.
  SQLLEN coverLength = SQL_LEN_DATA_AT_EXEC(6);
  ASSERT_EQ(SQL_SUCCESS, SQLBindParameter(stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_LONGVARCHAR,
                                          100, 0, &noteToken, 0, &noteLength));
  ASSERT_EQ(SQL_SUCCESS, SQLBindParameter(stmt, 2, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY,
                                          100, 0, &coverToken, 0, &coverLength));
  ASSERT_EQ(SQL_SUCCESS, SQLBindParameter(stmt, 3, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 10, 0,
                                          &id, 0, &idLength));
  // Used up only when the execution completes, not when it first asks for data.
  fakeodbc::QueueRowCount(1);

  ASSERT_EQ(SQL_NEED_DATA, Exec("UPDATE Album SET Notes = ?, Cover = ? WHERE AlbumID = ?"));
  SQLLEN rows = 0;
  EXPECT_EQ(SQL_ERROR, SQLRowCount(stmt, &rows)) << "only the data may come now";
  EXPECT_EQ("S1010", StmtState());
  SQLPOINTER token = nullptr;
  // The first call names the first missing parameter. Until it is made there is no current item,
  // and SQLPutData would be refused.
  ASSERT_EQ(SQL_NEED_DATA, SQLParamData(stmt, &token));
  EXPECT_EQ(&noteToken, token);
  EXPECT_EQ(SQL_SUCCESS, SQLPutData(stmt, Sql("liner "), SQL_NTS));
  // The given length wins over the terminator: of "notes!" only five characters are taken, and
  // they are joined to the piece before.
  EXPECT_EQ(SQL_SUCCESS, SQLPutData(stmt, Sql("notes!"), 5));
  ASSERT_EQ(SQL_NEED_DATA, SQLParamData(stmt, &token));
  EXPECT_EQ(&coverToken, token);
  // The length must be explicit, because the data contains a zero byte.
  EXPECT_EQ(SQL_SUCCESS, SQLPutData(stmt, const_cast<char*>("\x89PNG\0\1"), 6));
  // No parameter is left to ask for, since the third was bound normally, so this call carries out
  // the update.
  ASSERT_EQ(SQL_SUCCESS, SQLParamData(stmt, &token));

  auto run = fakeodbc::CallsTo("SQLExecDirect").at(0);
  using V = std::vector<std::optional<std::string>>;
  // The delivered data appears in the entry of the execution itself, so a test can compare all
  // parameters in one place.
  EXPECT_EQ((V{"liner notes", std::string("\x89PNG\0\1", 6), "4"}), run.values);
  EXPECT_EQ("notes", fakeodbc::CallsTo("SQLPutData").at(1).text);
  EXPECT_EQ(SQL_SUCCESS, SQLRowCount(stmt, &rows));
  // The sequence is over, so further data has nowhere to go.
  EXPECT_EQ(SQL_ERROR, SQLPutData(stmt, Sql("late"), SQL_NTS));
  EXPECT_EQ("S1010", StmtState());

  // Cancel ends a sequence half way; a NULL given as data is NULL.
  ASSERT_EQ(SQL_NEED_DATA, Exec("UPDATE Album SET Notes = ?, Cover = ? WHERE AlbumID = ?"));
  EXPECT_EQ(SQL_SUCCESS, SQLCancel(stmt));
  // After the cancel the statement no longer waits for data, and the next execution starts from
  // the beginning.
  EXPECT_EQ(SQL_ERROR, SQLParamData(stmt, &token));
  // The cover now is an ordinary NULL parameter, so only the note is asked for and a single
  // SQLPutData completes the sequence.
  coverLength = SQL_NULL_DATA;
  ASSERT_EQ(SQL_NEED_DATA, Exec("UPDATE Album SET Notes = ?, Cover = ? WHERE AlbumID = ?"));
  ASSERT_EQ(SQL_NEED_DATA, SQLParamData(stmt, &token));
  EXPECT_EQ(SQL_SUCCESS, SQLPutData(stmt, nullptr, SQL_NULL_DATA));
  ASSERT_EQ(SQL_SUCCESS, SQLParamData(stmt, &token));
  // The two NULLs came by different ways, one delivered as data and one through the indicator, and
  // look the same in the log.
  EXPECT_EQ((V{std::nullopt, std::nullopt, "4"}), fakeodbc::CallsTo("SQLExecDirect").back().values);
}

// --- positioned operations

TEST_F(FakeResult, SetPosWritesTheBoundValuesIntoTheResult) {
  char title[16] = "";
  SQLLEN titleLength = 0;
  ASSERT_EQ(SQL_SUCCESS, SQLBindCol(stmt, 2, SQL_C_CHAR, title, sizeof title, &titleLength));
  // A positioned operation needs a current row; this one makes the row with AlbumID 2 current.
  ASSERT_EQ(SQL_SUCCESS, Scroll(SQL_FETCH_ABSOLUTE, 2));

  // Update the title only.
  std::strcpy(title, "Milestones");
  titleLength = SQL_NTS;
  // Tells SQLSetPos to leave the album number alone, although the column is bound.
  idLength = SQL_IGNORE;
  fakeodbc::QueueRowCount(1);
  // The row number counts within the row set, which has one row here. It means the current row,
  // not the first row of the result.
  EXPECT_EQ(SQL_SUCCESS, SQLSetPos(stmt, 1, SQL_UPDATE, SQL_LOCK_NO_CHANGE));
  using V = std::vector<std::optional<std::string>>;
  auto update = fakeodbc::CallsTo("SQLSetPos").back();
  EXPECT_EQ((V{"<ignore>", "Milestones"}), update.values);
  EXPECT_EQ((std::vector<long long>{1, SQL_UPDATE, SQL_LOCK_NO_CHANGE}), update.args);
  // Both buffers are cleared before the row is fetched again, so the values checked next come from
  // the result and not from the update.
  id = 0;
  std::strcpy(title, "");
  ASSERT_EQ(SQL_SUCCESS, Scroll(SQL_FETCH_RELATIVE, 0));
  EXPECT_EQ(2, id) << "an ignored column keeps its value";
  EXPECT_STREQ("Milestones", title);

  // Add a row with a NULL title; it appears at the end.
  id = 9;
  // The fetch before has already overwritten the SQL_IGNORE, but the indicator is set again so
  // that the number is written to the new row.
  idLength = 0;
  titleLength = SQL_NULL_DATA;
  EXPECT_EQ(SQL_SUCCESS, SQLSetPos(stmt, 1, SQL_ADD, SQL_LOCK_NO_CHANGE));
  EXPECT_EQ((V{"9", std::nullopt}), fakeodbc::CallsTo("SQLSetPos").back().values);
  // The added row is the last one now, after the three scripted ones.
  ASSERT_EQ(SQL_SUCCESS, Scroll(SQL_FETCH_LAST));
  EXPECT_EQ(9, id);
  EXPECT_EQ(SQL_NULL_DATA, titleLength);

  // Delete the first row: its status says so at the next fetch.
  ASSERT_EQ(SQL_SUCCESS, Scroll(SQL_FETCH_FIRST));
  EXPECT_EQ(SQL_SUCCESS, SQLSetPos(stmt, 1, SQL_DELETE, SQL_LOCK_NO_CHANGE));
  SQLLEN rows = 0;
  EXPECT_EQ(SQL_SUCCESS, SQLRowCount(stmt, &rows));
  // No count is queued any more, as the update took it, so this is the default for a single row.
  EXPECT_EQ(1, rows);
  ASSERT_EQ(SQL_SUCCESS, Scroll(SQL_FETCH_NEXT));
  EXPECT_EQ(SQL_ROW_SUCCESS, status);
  // Moves away and back, because the status is reported by a fetch. The deleted row keeps its
  // place in the result and is marked, not skipped.
  ASSERT_EQ(SQL_SUCCESS, Scroll(SQL_FETCH_PRIOR));
  EXPECT_EQ(SQL_ROW_DELETED, status);

  // Row 2 does not exist in a row set of one.
  EXPECT_EQ(SQL_ERROR, SQLSetPos(stmt, 2, SQL_POSITION, SQL_LOCK_NO_CHANGE));
  EXPECT_EQ("S1107", StmtState());
  // Leaves the cursor before the first row, so the update that follows has no row to work on.
  EXPECT_EQ(SQL_NO_DATA_FOUND, Scroll(SQL_FETCH_ABSOLUTE, 0));
  EXPECT_EQ(SQL_ERROR, SQLSetPos(stmt, 1, SQL_UPDATE, SQL_LOCK_NO_CHANGE)) << "no current row";
  EXPECT_EQ("24000", StmtState());
}

TEST_F(FakeResult, SetPosTakesLongDataAtExecution) {
  int token = 0;
  // The zero means that no length is given in advance; it is still a request for data at execution
  // and not an empty value.
  SQLLEN titleLength = SQL_LEN_DATA_AT_EXEC(0);
  ASSERT_EQ(SQL_SUCCESS, SQLBindCol(stmt, 2, SQL_C_CHAR, &token, 0, &titleLength));
  // A null buffer removes the binding the fixture made, so the update must not touch the album
  // number.
  ASSERT_EQ(SQL_SUCCESS,
            SQLBindCol(stmt, 1, SQL_C_SLONG, nullptr, 0, nullptr));  // unbound: left alone
  ASSERT_EQ(SQL_SUCCESS_WITH_INFO, Scroll(SQL_FETCH_FIRST));  // "Blue" does not fit the token
  // Set again because the fetch has just stored the length of "Blue" in this variable. Left that
  // way, the update would read the token as text.
  titleLength = SQL_LEN_DATA_AT_EXEC(0);
  ASSERT_EQ(SQL_NEED_DATA, SQLSetPos(stmt, 1, SQL_UPDATE, SQL_LOCK_NO_CHANGE));
  SQLPOINTER asked = nullptr;
  ASSERT_EQ(SQL_NEED_DATA, SQLParamData(stmt, &asked));
  // As with parameters, the token is the bound address, here that of the column's buffer.
  EXPECT_EQ(&token, asked);
  ASSERT_EQ(SQL_SUCCESS, SQLPutData(stmt, Sql("Sketches"), SQL_NTS));
  // The row is changed only by this call, once all the data has arrived.
  ASSERT_EQ(SQL_SUCCESS, SQLParamData(stmt, &asked));
  using V = std::vector<std::optional<std::string>>;
  // An unbound column is logged in the same way as one marked SQL_IGNORE.
  EXPECT_EQ((V{"<ignore>", "Sketches"}), fakeodbc::CallsTo("SQLSetPos").back().values);

  char title[16];
  SQLLEN length = 0;
  // Reads the current row without a new fetch, so the update is visible at once.
  ASSERT_EQ(SQL_SUCCESS, SQLGetData(stmt, 2, SQL_C_CHAR, title, sizeof title, &length));
  EXPECT_STREQ("Sketches", title);
  SQLINTEGER id2 = 0;
  ASSERT_EQ(SQL_SUCCESS, SQLGetData(stmt, 1, SQL_C_LONG, &id2, 0, nullptr));
  // The first column still holds its scripted number, as it took no part in the update.
  EXPECT_EQ(1, id2);
}

}  // namespace

// --- catalog answers

TEST_F(FakeOdbc, CatalogAnswersTheScriptedKeysInTheOdbcLayout) {
  // Two columns, so that the numbering of the key parts can be checked as well.
  fakeodbc::SetPrimaryKey("Album", {"AlbumID", "Disc"});
  fakeodbc::SetUniqueIndex("Album", "ByTitle", {"AlbumTitle"});
  // Lies in the queue during all catalog calls; it must still be there at the end.
  fakeodbc::QueueResult({{"x", SQL_VARCHAR, 10}}, {{"not for the catalog"}});
  Open();
  // Reads a column of the current row as text and makes NULL visible, so that whole rows can be
  // compared as strings.
  auto column = [&](SQLUSMALLINT n) {
    char text[64] = {};
    SQLLEN length = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLGetData(stmt, n, SQL_C_CHAR, text, sizeof text, &length));
    return length == SQL_NULL_DATA ? std::string("<null>") : std::string(text);
  };
  ASSERT_EQ(SQL_SUCCESS, SQLPrimaryKeys(stmt, nullptr, 0, nullptr, 0, Sql("Album"), SQL_NTS));
  // Column 4 is the column name and column 5 its place in the key, counted from 1.
  std::vector<std::string> keys;
  while (SQLFetch(stmt) == SQL_SUCCESS) keys.push_back(column(4) + "#" + column(5));
  EXPECT_EQ(keys, (std::vector<std::string>{"AlbumID#1", "Disc#2"}));
  SQLFreeStmt(stmt, SQL_CLOSE);

  // Names are matched as given; the table's own row comes first.
  ASSERT_EQ(SQL_SUCCESS, SQLStatistics(stmt, nullptr, 0, nullptr, 0, Sql("album"), SQL_NTS,
                                       SQL_INDEX_UNIQUE, SQL_QUICK));
  ASSERT_EQ(SQL_SUCCESS, SQLFetch(stmt));
  // Column 7 holds the kind of row. For "album" only the table's own row comes, since the index
  // was scripted for "Album".
  EXPECT_EQ(column(7), std::to_string(SQL_TABLE_STAT));
  EXPECT_EQ(SQLFetch(stmt), SQL_NO_DATA_FOUND);
  // A catalog answer is an open cursor like any other and has to be closed before the next call.
  SQLFreeStmt(stmt, SQL_CLOSE);
  ASSERT_EQ(SQL_SUCCESS, SQLStatistics(stmt, nullptr, 0, nullptr, 0, Sql("Album"), SQL_NTS,
                                       SQL_INDEX_UNIQUE, SQL_QUICK));
  std::vector<std::string> rows;
  while (SQLFetch(stmt) == SQL_SUCCESS) rows.push_back(column(6) + ":" + column(9));
  // Column 6 is the index name and column 9 the column in it. Both are NULL in the table's own
  // row, so code that collects indexes has to skip that row.
  EXPECT_EQ(rows, (std::vector<std::string>{"<null>:<null>", "ByTitle:AlbumTitle"}));
  SQLFreeStmt(stmt, SQL_CLOSE);
  // The queued result is still there for the next execution.
  ASSERT_EQ(SQL_SUCCESS, Exec("SELECT x FROM t"));
  ASSERT_EQ(SQL_SUCCESS, SQLFetch(stmt));
  EXPECT_EQ(column(1), "not for the catalog");
}
