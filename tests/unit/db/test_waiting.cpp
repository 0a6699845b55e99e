// Slow calls held by the stand-in for real time: the window thread waits in
// slices while the connection's call thread makes the call, and Cancel or the
// time limit stop it through SQLCancel.
#include <chrono>
#include <thread>

#include "tests/unit/db/waitfixture.h"

using fakeodbc::CountCalls;

// Every kind of slow call waits the same way: the window thread dispatches
// messages while IsWaitingForDataSource holds, the wait cursor and the line
// come at the second slice and go at the end, and the call does its work.
TEST_F(Waiting, EveryKindOfHeldCallKeepsTheWindowAlive) {
  using Hold = std::function<void()>;  // holds the case's call from now on
  struct Case {
    const char* function;
    const char* what;
    std::function<void(CDatabase&, Albums*&, const Hold&)> run;
    std::function<void(Albums*)> check;
  } cases[] = {
      {"SQLDriverConnect", "connecting",
       [](CDatabase& db, Albums*&, const Hold& hold) {
         hold();
         OpenFake(db);
       },
       [](Albums*) {}},
      {"SQLExecute", "running the query",
       [](CDatabase& db, Albums*& albums, const Hold& hold) {
         OpenFake(db);
         hold();
         albums = new Albums(db);
       },
       [](Albums* albums) { EXPECT_TRUE(albums->ok); }},
      {"SQLExtendedFetch", "fetching a row",
       [](CDatabase& db, Albums*& albums, const Hold& hold) {
         OpenFake(db);
         albums = new Albums(db);
         hold();
         albums->set.MoveToNext();
       },
       [](Albums* albums) { EXPECT_EQ(albums->set.Current(), "A2"); }},
      {"SQLSetPos", "writing the changes",
       [](CDatabase& db, Albums*& albums, const Hold& hold) {
         OpenFake(db);
         albums = new Albums(db);
         albums->set.Edit();
         albums->set.m_values[1] = "Retitled";
         hold();
         albums->set.Update();
       },
       [](Albums*) { EXPECT_EQ(fakeodbc::CallsTo("SQLSetPos").at(0).args.at(1), SQL_UPDATE); }},
      {"SQLExecDirect", "running a statement",
       [](CDatabase& db, Albums*&, const Hold& hold) {
         OpenFake(db);
         hold();
         db.ExecuteDirect("DELETE FROM Album");
       },
       [](Albums*) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    fakeodbc::Reset();
    clock.cursorAt.clear();
    clock.notices.clear();
    int dispatched = 0;
    bool waitingSeen = true;
    clock.onMessage = [&] {
      ++dispatched;
      waitingSeen = waitingSeen && CDatabase::IsWaitingForDataSource();
    };
    auto hold = [&] {
      fakeodbc::Hold(c.function, 400);
      clock.messagesWaiting = 3;
      clock.start = clock.GetTickCount();
    };
    {
      CDatabase db;
      Albums* albums = nullptr;
      c.run(db, albums, hold);
      const DWORD waited = clock.Since();
      EXPECT_GE(waited, 400u);
      EXPECT_EQ(dispatched, 3);
      EXPECT_TRUE(waitingSeen);
      ASSERT_EQ(clock.cursorAt.size(), 2u);
      EXPECT_EQ(clock.cursorAt[0].first, 1);
      EXPECT_LT(clock.cursorAt[0].second, 300u);  // shown after two short waits, not at the end
      EXPECT_EQ(clock.cursorAt[1].first, -1);
      EXPECT_EQ(clock.notices, (std::vector<std::string>{c.what, "<none>"}));
      EXPECT_FALSE(CDatabase::IsWaitingForDataSource());
      c.check(albums);
      delete albums;
    }
    EXPECT_EQ(fakeodbc::LiveStatements(), 0);
    EXPECT_EQ(fakeodbc::LiveConnections(), 0);
  }
}

TEST_F(Waiting, AQuickAnswerIsNotWaitedFor) {
  CDatabase db;
  OpenFake(db);
  clock.messagesWaiting = 3;
  fakeodbc::Hold("SQLExecDirect", 5);
  db.ExecuteDirect("DELETE FROM Album");
  EXPECT_EQ(clock.messagesWaiting, 3);  // nothing dispatched
  EXPECT_TRUE(clock.cursorAt.empty());
  EXPECT_EQ(CDatabase::nWaiting, 0);
}

// Cancel from the window thread stops each kind of call at once with the
// engine's error; nothing is left open or half done, and the next command works.
TEST_F(Waiting, CancelStopsTheCallAndTheNextCommandWorks) {
  struct Case {
    const char* function;
    std::function<void(CDatabase&, Albums&)> run;
    std::function<void(CDatabase&, Albums&)> after;
  } cases[] = {
      {"SQLSetPos",
       [](CDatabase&, Albums& a) {
         a.set.MoveToNext();
         a.set.Edit();
         a.set.m_values[1] = "Typed";
         a.set.Update();
       },
       [](CDatabase&, Albums& a) {
         // The edit stays pending with what was typed, and writes it when tried again,
         // on the query run again (the cancel closed the cursor).
         EXPECT_EQ(a.set.m_nEditMode, CRecordset::modeEdit);
         EXPECT_STREQ(a.set.m_values[1], "Typed");
         a.QueueRows();
         EXPECT_TRUE(a.set.Update());
         EXPECT_EQ(CountCalls("SQLExecute"), 2u);
         auto writes = fakeodbc::CallsTo("SQLSetPos");
         ASSERT_EQ(writes.size(), 2u);
         EXPECT_EQ(writes[1].values.at(1), std::optional<std::string>("Typed"));
         // ... on the row it was typed on.
         a.set.MoveToFirst();
         EXPECT_STREQ(a.set.m_values[1], "First");
         a.set.MoveToNext();
         EXPECT_STREQ(a.set.m_values[1], "Typed");
       }},
      {"SQLExtendedFetch", [](CDatabase&, Albums& a) { a.set.MoveToNext(); },
       [](CDatabase&, Albums& a) {
         EXPECT_EQ(a.set.Current(), "A1");
         a.QueueRows();
         a.set.MoveToNext();
         EXPECT_EQ(a.set.Current(), "A2");
         EXPECT_EQ(CountCalls("SQLExecute"), 2u);
       }},
      {"SQLExecDirect", [](CDatabase& db, Albums&) { db.ExecuteDirect("DELETE FROM Album"); },
       [](CDatabase& db, Albums&) {
         EXPECT_TRUE(db.m_hstmtDirect == SQL_NULL_HSTMT);
         EXPECT_EQ(fakeodbc::LiveStatements(), 1);  // the set's own
         db.ExecuteDirect("DELETE FROM Album");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    fakeodbc::Reset();
    clock.cursorAt.clear();
    cancelled = false;
    CDatabase db;
    OpenFake(db);
    Albums albums(db);
    ASSERT_TRUE(albums.ok);
    fakeodbc::Hold(c.function, 20000);
    CancelWhenShown();
    clock.start = clock.GetTickCount();
    CDBException e = ErrorOf([&] { c.run(db, albums); });
    clock.onIdle = nullptr;
    EXPECT_LT(clock.Since(), 5000u);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(e.m_nCode, DBERR_CANCELLED);
    EXPECT_STREQ(e.m_strMessage, "The operation was cancelled before the data source finished it.");
    // The engine's state first, then what the driver said.
    EXPECT_STREQ(e.m_strDiagnostics,
                 "State:S1008,Native:0,Origin:\nState:S1008,Native:0,Origin:\n");
    EXPECT_GE(CountCalls("SQLCancel"), 1u);
    EXPECT_FALSE(CDatabase::IsWaitingForDataSource());
    EXPECT_EQ(clock.cursorAt.back().first, -1);
    c.after(db, albums);
  }
}

// The engine holds every waiting call to the connection's query time limit,
// also where the driver refused the statement option.
TEST_F(Waiting, TheTimeLimitHoldsWhetherOrNotTheDriverTakesIt) {
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "taken");
    fakeodbc::Reset();
    if (refused) fakeodbc::ReplyStmtOption(SQL_QUERY_TIMEOUT, SQL_ERROR, {{"S1C00", 0, "no"}});
    CDatabase db;
    db.SetQueryTimeLimit(1);
    OpenFake(db);
    Albums albums(db);
    ASSERT_TRUE(albums.ok);
    EXPECT_EQ(db.m_dwQueryTimeout, refused ? 0xFFFFFFFFu : 1u);
    fakeodbc::Hold("SQLExecute", 20000);
    clock.start = clock.GetTickCount();
    CDBException e = ErrorOf([&] { albums.set.Requery(); });
    EXPECT_GE(clock.Since(), 1000u);
    EXPECT_LT(clock.Since(), 5000u);
    EXPECT_EQ(e.m_nCode, DBERR_TIMEOUT);
    EXPECT_STREQ(e.m_strMessage,
                 "The data source did not answer within the time limit; the operation was "
                 "cancelled.");
    EXPECT_EQ(e.m_strDiagnostics.Find("State:S1T00,Native:0,Origin:\n"), 0);
    EXPECT_NE(trace.text.find("The data source did not answer within the time limit"),
              std::string::npos);
  }
}

TEST_F(Waiting, NoTimeLimitLetsASlowCallFinish) {
  CDatabase db;
  db.SetQueryTimeLimit(0);
  OpenFake(db);
  Albums albums(db);
  QueueResultFor(albums.set, {{"A4", "Fourth", "n4"}});
  fakeodbc::Hold("SQLExecute", 1300);
  EXPECT_TRUE(albums.set.Requery());
  EXPECT_EQ(albums.set.Current(), "A4");
  EXPECT_EQ(CountCalls("SQLCancel"), 0u);
}

// A call that ends while the user presses Cancel stands as it ended: no
// SQLCancel reaches the idle statement (which would close its cursor), and a
// write that was made is reported made.
TEST_F(Waiting, ACallEndingAsCancelIsPressedStandsAsItEnded) {
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  ASSERT_TRUE(albums.ok);
  fakeodbc::Hold("SQLSetPos", 300);
  clock.onIdle = [&] {
    if (clock.cursorAt.empty() || cancelled) return;
    while (fakeodbc::HeldCalls() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the call thread returns
    cancelled = CDatabase::CancelWaitingCall();
  };
  albums.set.Edit();
  albums.set.m_values[1] = "Typed";
  EXPECT_TRUE(albums.set.Update());
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(CountCalls("SQLCancel"), 0u);
  EXPECT_EQ(albums.set.m_nEditMode, CRecordset::modeNone);
  albums.set.MoveToNext();
  EXPECT_EQ(albums.set.Current(), "A2");
}

TEST_F(Waiting, CancelWithNothingWaitingDoesNothing) {
  EXPECT_FALSE(CDatabase::CancelWaitingCall());
  EXPECT_TRUE(CDatabase::WaitingFor() == nullptr);
}

// A driver that waits for another program's lock in turns (SQLite3) gives up a
// turn with "database is locked": the engine makes the call again until it is
// answered, and ends the wait as stopped once the user cancels or the time is
// up, with the driver's message; any other failure, and a locked answer of
// another driver, is the caller's at once, message and all.
class LockTurns : public Waiting {
 protected:
  static fakeodbc::Diag Busy() { return {"S1000", 5, "[SQLite]database is locked (5)"}; }
  // The next n executions each wait (this stand-in's hold ends at a cancel, the
  // driver's lock wait does not) and give up locked.
  static void QueueLockedTurns(int n, unsigned milliseconds) {
    for (int i = 0; i < n; ++i) {
      if (milliseconds != 0) fakeodbc::Hold("SQLExecDirect", milliseconds);
      fakeodbc::Queue("SQLExecDirect", SQL_ERROR, {Busy()});
    }
  }
  void OpenSqlite(CDatabase& db) {
    fakeodbc::SetInfoText(SQL_DRIVER_NAME, "libsqlite3odbc.so");
    OpenFake(db);
    clock.start = clock.GetTickCount();
  }
};

TEST_F(LockTurns, ALockedTurnIsTakenAgainUntilTheCallIsAnswered) {
  CDatabase db;
  OpenSqlite(db);
  QueueLockedTurns(4, 100);
  db.ExecuteDirect("UPDATE Album SET Notes = 'n'");
  EXPECT_EQ(CountCalls("SQLExecDirect"), 5u);
  EXPECT_EQ(CountCalls("SQLCancel"), 0u);
  EXPECT_EQ(clock.notices, (std::vector<std::string>{"running a statement", "<none>"}));
}

TEST_F(LockTurns, CancelAndTheTimeLimitEndTheTurnsWithTheDriversMessage) {
  for (bool bCancel : {true, false}) {
    SCOPED_TRACE(bCancel ? "cancel" : "time limit");
    fakeodbc::Reset();
    cancelled = false;
    clock.onIdle = nullptr;
    CDatabase db;
    db.SetQueryTimeLimit(bCancel ? 0 : 1);
    OpenSqlite(db);
    QueueLockedTurns(100, 0);
    DWORD cancelledAt = 0;
    if (bCancel)
      clock.onIdle = [&] {
        if (clock.Since() < 600 || cancelled) return;
        cancelled = CDatabase::CancelWaitingCall();
        cancelledAt = clock.Since();
      };
    CDBException e = ErrorOf([&] { db.ExecuteDirect("UPDATE Album SET Notes = 'n'"); });
    const DWORD ended = clock.Since();
    EXPECT_EQ(e.m_nCode, bCancel ? DBERR_CANCELLED : DBERR_TIMEOUT);
    EXPECT_STREQ(e.m_strDiagnostics,
                 bCancel ? "State:S1008,Native:0,Origin:\nState:S1000,Native:5,Origin:[SQLite]\n"
                         : "State:S1T00,Native:0,Origin:\nState:S1000,Native:5,Origin:[SQLite]\n");
    if (bCancel) {
      EXPECT_TRUE(cancelled);
      EXPECT_LT(ended - cancelledAt, 100u);
    } else {
      EXPECT_GE(ended, 1000u);
      EXPECT_LT(ended, 1300u);
    }
    EXPECT_LT(CountCalls("SQLExecDirect"), 20u);  // a slice between turns
    EXPECT_FALSE(CDatabase::IsWaitingForDataSource());
  }
}

TEST_F(LockTurns, OtherFailuresAndOtherDriversAreNotTakenAgain) {
  struct Case {
    const char* driver;
    fakeodbc::Diag diag;
    const char* message;
  } cases[] = {
      {"libsqlite3odbc.so",
       {"S1000", 19, "UNIQUE constraint failed: Album.AlbumID (19)"},
       "UNIQUE constraint failed: Album.AlbumID (19)\n"},
      {"libmaodbc.so", Busy(), "database is locked (5)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    fakeodbc::Reset();
    fakeodbc::SetInfoText(SQL_DRIVER_NAME, c.driver);
    CDatabase db;
    OpenFake(db);
    fakeodbc::Queue("SQLExecDirect", SQL_ERROR, {c.diag});
    CDBException e = ErrorOf([&] { db.ExecuteDirect("UPDATE Album SET Notes = 'n'"); });
    EXPECT_EQ(e.m_nCode, SQL_ERROR);
    EXPECT_STREQ(e.m_strMessage, c.message);
    EXPECT_EQ(CountCalls("SQLExecDirect"), 1u);
  }
}
