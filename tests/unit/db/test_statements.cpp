// Statements on a connection: direct execution, statement options, the wait
// loop, transactions and the identifier-quote rewrite.
#include <cstring>

#include "tests/unit/db/dbfixture.h"

using fakeodbc::CallsTo;
using fakeodbc::CountCalls;

namespace {

// Counts over the whole recorded call log, not over the last statement, so a result read after two
// executions covers both. The option number is the call's first argument and the value set is the
// second.
size_t StmtOptionSets(UWORD option) {
  size_t n = 0;
  for (const auto& call : CallsTo("SQLSetStmtOption")) n += call.args.at(0) == option;
  return n;
}

}  // namespace

using Statements = DbTest;

TEST_F(Statements, ExecuteDirectDrainsEveryRowAndDropsItsStatement) {
  CDatabase db;
  OpenFake(db);
  fakeodbc::QueueResult({{"n", SQL_INTEGER, 10}}, {{"1"}, {"2"}});
  db.ExecuteDirect("SELECT n FROM t");
  EXPECT_EQ(CallsTo("SQLExecDirect").at(0).text, "SELECT n FROM t");
  // Two rows take three fetches: the third is the one that finds no more data and ends the loop. A
  // single SQLMoreResults then ends the drain.
  EXPECT_EQ(CountCalls("SQLFetch"), 3u);
  EXPECT_EQ(CountCalls("SQLMoreResults"), 1u);
  EXPECT_EQ(db.m_hstmtDirect, nullptr);
  EXPECT_EQ(fakeodbc::LiveStatements(), 0);
  // Cancelling belongs to the failure path; a statement drained to its end is dropped without it.
  EXPECT_EQ(CountCalls("SQLCancel"), 0u);
}

TEST_F(Statements, ExecuteDirectWithoutResultFetchesNothing) {
  CDatabase db;
  OpenFake(db);
  db.ExecuteDirect("CREATE TABLE t (n INTEGER)");
  // No result was queued, so the statement has no columns, and the drain must not fetch from it.
  EXPECT_EQ(CountCalls("SQLFetch"), 0u);
  EXPECT_EQ(fakeodbc::LiveStatements(), 0);
}

TEST_F(Statements, FailingExecuteDirectRaisesTheDriversMessageThenCancelsAndDrops) {
  CDatabase db;
  OpenFake(db);
  fakeodbc::Queue("SQLExecDirect", SQL_ERROR,
                  {{"S1000", 1, "[SQLite]near \"SELEC\": syntax error"}});
  CDBException e = Raised([&] { db.ExecuteDirect("SELEC 1"); });
  EXPECT_EQ(e.m_nCode, SQL_ERROR);
  // The bracketed origin is cut from the driver's text and kept in the diagnostics, beside the
  // state and the native code; the message itself ends with a newline.
  EXPECT_STREQ(e.m_strMessage, "near \"SELEC\": syntax error\n");
  EXPECT_STREQ(e.m_strDiagnostics, "State:S1000,Native:1,Origin:[SQLite]\n");
  EXPECT_EQ(CountCalls("SQLCancel"), 1u);
  EXPECT_EQ(db.m_hstmtDirect, nullptr);
  EXPECT_EQ(fakeodbc::LiveStatements(), 0);
}

TEST_F(Statements, FailureWhileDrainingIsIgnored) {
  CDatabase db;
  OpenFake(db);
  fakeodbc::QueueResult({{"n", SQL_INTEGER, 10}}, {{"1"}, {"2"}});
  // Scripted replies are used in order: the first fetch succeeds and the second fails.
  fakeodbc::Queue("SQLFetch", SQL_SUCCESS);
  fakeodbc::Queue("SQLFetch", SQL_ERROR);
  db.ExecuteDirect("SELECT n FROM t");
  // The drain stops at the failing fetch, two calls instead of the three a full drain of two rows
  // takes. ExecuteDirect is called outside Raised, so an exception escaping from it would fail the
  // test.
  EXPECT_EQ(CountCalls("SQLFetch"), 2u);
  EXPECT_EQ(fakeodbc::LiveStatements(), 0);
}

TEST_F(Statements, OptionsAreAppliedToEachNewStatement) {
  CDatabase db;
  OpenFake(db);
  db.SetQueryTimeLimit(30);
  db.ExecuteDirect("DELETE FROM t");
  auto sets = CallsTo("SQLSetStmtOption");
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].args, (std::vector<long long>{SQL_QUERY_TIMEOUT, 30}));
  EXPECT_EQ(sets[1].args, (std::vector<long long>{SQL_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON}));

  db.SetSynchronous(TRUE);
  db.ExecuteDirect("DELETE FROM t");
  // Still one after two executions: that one came from the first statement, and the synchronous
  // one did not ask for asynchronous execution.
  EXPECT_EQ(StmtOptionSets(SQL_ASYNC_ENABLE), 1u);
}

TEST_F(Statements, RefusedOptionsAreNotTriedAgain) {
  fakeodbc::ReplyStmtOption(SQL_QUERY_TIMEOUT, SQL_ERROR, {{"S1C00", 0, "[Fake]not capable"}});
  fakeodbc::ReplyStmtOption(SQL_ASYNC_ENABLE, SQL_ERROR, {{"S1C00", 0, "[Fake]not capable"}});
  CDatabase db;
  OpenFake(db);
  db.ExecuteDirect("DELETE FROM t");
  db.ExecuteDirect("DELETE FROM t");
  // Two statements were executed but each option was sent once. The refusal is remembered in the
  // connection: the time limit becomes 0xFFFFFFFF and m_bAsync becomes FALSE, which the two lines
  // below check.
  EXPECT_EQ(StmtOptionSets(SQL_QUERY_TIMEOUT), 1u);
  EXPECT_EQ(StmtOptionSets(SQL_ASYNC_ENABLE), 1u);
  EXPECT_EQ(db.m_dwQueryTimeout, 0xFFFFFFFFu);
  EXPECT_FALSE(db.m_bAsync);
}

TEST_F(Statements, ChangedOptionValueStillCountsAsSet) {
  // Such a driver keeps executing synchronously; asking again costs nothing.
  fakeodbc::ReplyStmtOption(SQL_ASYNC_ENABLE, SQL_SUCCESS_WITH_INFO,
                            {{"01S02", 0, "[Fake]option value changed"}}, SQL_ASYNC_ENABLE_OFF);
  CDatabase db;
  OpenFake(db);
  db.ExecuteDirect("DELETE FROM t");
  // The driver reports that it kept the option off, yet m_bAsync stays TRUE: only an error, as in
  // the test above, clears it.
  EXPECT_TRUE(db.m_bAsync);
}

TEST_F(Statements, WaitSlicesAndWaitCursor) {
  // The first wait lasts 50 ms and each later one 250 ms, so three unfinished answers give 50 +
  // 250 + 250 = 550. A cursor entry is a change and its time: the wait cursor appears at 50, when
  // the first slice was not enough, and goes when the statement finishes. A statement finished
  // within the first slice shows no cursor.
  struct Case {
    int stillExecuting;
    DWORD waited;
    std::vector<std::pair<int, DWORD>> cursor;
  } cases[] = {
      {0, 0, {}},
      {1, 50, {}},
      {2, 300, {{1, 50}, {-1, 300}}},
      {3, 550, {{1, 50}, {-1, 550}}},
  };
  SetTraceOptions(TRACE_OPT_DATABASE);
  for (const auto& c : cases) {
    // Each case starts from an empty call log, a clock at zero and a new connection. The
    // connection of the previous case is already destroyed here, so the reset takes nothing away
    // from a live one.
    fakeodbc::Reset();
    trace.text.clear();
    host.now = 0;
    host.waitCursor.clear();
    CDatabase db;
    OpenFake(db);
    fakeodbc::StillExecuting("SQLExecDirect", c.stillExecuting);
    db.ExecuteDirect("UPDATE t SET n = 1");
    EXPECT_EQ(host.now, c.waited) << c.stillExecuting;
    EXPECT_EQ(host.waitCursor, c.cursor) << c.stillExecuting;
    // The same call is repeated until it stops answering "still executing", hence one more call
    // than unfinished answers.
    EXPECT_EQ(CountCalls("SQLExecDirect"), static_cast<size_t>(c.stillExecuting + 1));
    // The counter is static, shared by all connections, so a wait that failed to give it back
    // would show in later cases too.
    EXPECT_EQ(CDatabase::nWaiting, 0);
    EXPECT_EQ(db.m_dwWaitTime, 0u);
    bool traced = trace.text.find("WAITING for datasource.\nDONE WAITING for datasource.\n") !=
                  std::string::npos;
    EXPECT_EQ(traced, c.stillExecuting > 0) << c.stillExecuting;
  }
}

TEST_F(Statements, WaitDispatchesMessagesAndSurvivesTheirExceptions) {
  CDatabase db;
  OpenFake(db);
  host.messagesWaiting = 3;
  int dispatched = 0;
  bool waitingSeen = true;
  host.onMessage = [&] {
    waitingSeen = waitingSeen && CDatabase::IsWaitingForDataSource();
    // The second of three messages throws. The third must still be dispatched, and within the same
    // 50 ms slice, as the checks below show.
    if (++dispatched == 2) throw new CDBException(SQL_ERROR);
  };
  fakeodbc::StillExecuting("SQLExecDirect", 1);
  db.ExecuteDirect("UPDATE t SET n = 1");
  EXPECT_EQ(dispatched, 3);
  EXPECT_TRUE(waitingSeen);
  EXPECT_EQ(host.now, 50u);
  EXPECT_NE(trace.text.find("Error: caught exception in OnWaitForDataSource - continuing.\n"),
            std::string::npos);
}

TEST_F(Statements, WaitSurvivesTheTickCountWrapping) {
  CDatabase db;
  OpenFake(db);
  host.now = 0xFFFFFFF0u;
  fakeodbc::StillExecuting("SQLExecDirect", 1);
  db.ExecuteDirect("UPDATE t SET n = 1");
  // The unsigned sum wraps to 34, below the starting tick. The elapsed time has to come from an
  // unsigned difference; comparing absolute ticks would misjudge the wait.
  EXPECT_EQ(host.now, 0xFFFFFFF0u + 50u);
}

TEST_F(Statements, CancelStatementReachesTheDirectStatement) {
  CDatabase db;
  OpenFake(db);
  HSTMT running = nullptr;
  host.messagesWaiting = 1;
  host.onMessage = [&] {
    // The handle is noted while the statement runs, because ExecuteDirect sets m_hstmtDirect back
    // to null before it returns.
    running = db.m_hstmtDirect;
    db.CancelStatement();
  };
  fakeodbc::StillExecuting("SQLExecDirect", 1);
  db.ExecuteDirect("UPDATE t SET n = 1");
  // The one cancel is the handler's own: ExecuteDirect goes on to finish normally and adds none.
  ASSERT_EQ(CountCalls("SQLCancel"), 1u);
  EXPECT_NE(running, nullptr);
  EXPECT_EQ(CallsTo("SQLCancel").at(0).handle, running);
}

TEST_F(Statements, TransactionsOnPreservingDrivers) {
  CDatabase db;
  OpenFake(db);
  ASSERT_TRUE(db.AllowsTransactions());

  EXPECT_TRUE(db.BeginTransaction());
  EXPECT_TRUE(db.m_bTransactionPending);
  EXPECT_FALSE(fakeodbc::AutoCommit(db.m_hdbc));
  EXPECT_TRUE(db.CommitTransaction());
  EXPECT_FALSE(db.m_bTransactionPending);
  EXPECT_TRUE(fakeodbc::AutoCommit(db.m_hdbc));

  EXPECT_TRUE(db.BeginTransaction());
  fakeodbc::Queue("SQLTransact", SQL_ERROR, {{"25000", 0, "[Fake]rollback failed"}});
  // A failed rollback returns FALSE but still ends the transaction: the pending flag is cleared
  // and autocommit is switched on again, so the connection is not left in manual commit.
  EXPECT_FALSE(db.RollbackTransaction());
  EXPECT_FALSE(db.m_bTransactionPending);
  EXPECT_TRUE(fakeodbc::AutoCommit(db.m_hdbc));

  auto ends = CallsTo("SQLTransact");
  ASSERT_EQ(ends.size(), 2u);
  // The last argument of SQLTransact tells a commit from a rollback.
  EXPECT_EQ(ends[0].args.back(), SQL_COMMIT);
  EXPECT_EQ(ends[1].args.back(), SQL_ROLLBACK);
}

TEST_F(Statements, TransactionsNeedCursorsPreservedAcrossBothEnds) {
  struct Case {
    SQLUSMALLINT commit, rollback;
    BOOL allowed;
  } cases[] = {
      {SQL_CB_PRESERVE, SQL_CB_PRESERVE, TRUE},
      {SQL_CB_PRESERVE, SQL_CB_CLOSE, FALSE},
      {SQL_CB_DELETE, SQL_CB_PRESERVE, FALSE},
      {SQL_CB_CLOSE, SQL_CB_CLOSE, FALSE},
  };
  for (const auto& c : cases) {
    fakeodbc::Reset();
    fakeodbc::SetInfo(SQL_CURSOR_COMMIT_BEHAVIOR, c.commit);
    fakeodbc::SetInfo(SQL_CURSOR_ROLLBACK_BEHAVIOR, c.rollback);
    CDatabase db;
    OpenFake(db);
    EXPECT_EQ(db.AllowsTransactions(), c.allowed);
    if (c.allowed) continue;
    // Opening the connection may set connect options itself, so the count is taken after it. The
    // three refused calls must add none, and must not reach SQLTransact either.
    size_t optionSets = CountCalls("SQLSetConnectOption");
    EXPECT_FALSE(db.BeginTransaction());
    EXPECT_FALSE(db.CommitTransaction());
    EXPECT_FALSE(db.RollbackTransaction());
    EXPECT_EQ(CountCalls("SQLTransact"), 0u);
    EXPECT_EQ(CountCalls("SQLSetConnectOption"), optionSets);
  }
}

TEST_F(Statements, BracketsBecomeTheDataSourcesQuotes) {
  // A single bracket becomes the quote character, a doubled one becomes a literal bracket, and
  // text inside single quotes is left alone. A doubled '' must not end the literal: in 'it''s
  // [live]' the brackets stay, while [x] after it is converted. The blank is ODBC's answer for a
  // source without identifier quotes, and the brackets then turn into blanks.
  struct Case {
    char quote;
    const char* in;
    const char* out;
  } cases[] = {
      {'"', "SELECT [Album Title] FROM [Album]", "SELECT \"Album Title\" FROM \"Album\""},
      {'"', "SELECT [[Album Title]] FROM t", "SELECT [Album Title] FROM t"},
      {'"', "WHERE Notes = '[live]'", "WHERE Notes = '[live]'"},
      {'"', "WHERE Notes = 'it''s [live]' AND [x] = 1",
       "WHERE Notes = 'it''s [live]' AND \"x\" = 1"},
      {'"', "WHERE a = '''' AND [b] = 1", "WHERE a = '''' AND \"b\" = 1"},
      {'`', "[Ärger]", "`Ärger`"},
      {' ', "SELECT [a] FROM t", "SELECT  a  FROM t"},
      {'"', "", ""},
  };
  // No connection is opened: the rewrite depends on m_chIdentifierQuote, which each case sets
  // directly.
  CDatabase db;
  for (const auto& c : cases) {
    db.m_chIdentifierQuote = c.quote;
    // The rewrite works in place, and its result is no longer than its input, so the text's length
    // plus the final NUL is room enough.
    std::vector<char> buffer(c.in, c.in + std::strlen(c.in) + 1);
    db.ApplyIdentifierQuotes(buffer.data());
    EXPECT_STREQ(buffer.data(), c.out) << c.in;
  }
}
