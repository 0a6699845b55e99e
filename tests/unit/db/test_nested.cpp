// An engine call made by a message handler while another call waits for the
// data source: refused with the engine's own error, whatever the build, and a
// set closed while its call waits ends that call first. This file is also
// built without assertions (release.*), as the package is.
#include "tests/unit/db/waitfixture.h"

using fakeodbc::CountCalls;

namespace {

constexpr const char* kRefused =
    "Another operation on this data source has not finished yet. Try again when it has.";

// Runs handler once, from the first message the wait dispatches.
void OnFirstMessage(ClockHost& clock, std::function<void()> handler) {
  clock.messagesWaiting = 1;
  clock.onMessage = [&clock, handler] {
    const std::function<void()> once = handler;
    clock.onMessage = nullptr;  // this lambda is gone from here on
    once();
  };
}

}  // namespace

// Whatever the handler asks of the set, of another set or of another
// connection, it is refused before it reaches the driver, and the waiting
// call ends with its own result: the move lands on the next row.
TEST_F(Waiting, ACallFromAHandlerDuringAWaitIsRefused) {
  struct Case {
    const char* name;
    std::function<void(CDatabase&, Albums&)> nested;
  } cases[] = {
      {"move", [](CDatabase&, Albums& a) { a.set.MoveToNext(); }},
      {"move back", [](CDatabase&, Albums& a) { a.set.MoveToPrevious(); }},
      {"requery", [](CDatabase&, Albums& a) { a.set.Requery(); }},
      {"edit", [](CDatabase&, Albums& a) { a.set.Edit(); }},
      {"add", [](CDatabase&, Albums& a) { a.set.AddNew(); }},
      {"delete", [](CDatabase&, Albums& a) { a.set.Delete(); }},
      {"statement", [](CDatabase& db, Albums&) { db.ExecuteDirect("DELETE FROM Album"); }},
      {"another set",
       [](CDatabase& db, Albums&) {
         TableSet other(&db, "Artist", {"ArtistID"});
         other.Open();
       }},
      {"another connection",
       [](CDatabase&, Albums&) {
         CDatabase other;
         other.Open("Fake", FALSE, FALSE, "ODBC;", TRUE);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fakeodbc::Reset();
    CDatabase db;
    OpenFake(db);
    Albums albums(db);
    ASSERT_TRUE(albums.ok);
    const size_t nCallsBefore = fakeodbc::Calls().size();
    CDBException refused(0);
    OnFirstMessage(clock, [&] { refused = ErrorOf([&] { c.nested(db, albums); }); });
    fakeodbc::Hold("SQLExtendedFetch", 300);
    albums.set.MoveToNext();
    EXPECT_EQ(refused.m_nCode, DBERR_CALL_IN_PROGRESS);
    EXPECT_STREQ(refused.m_strMessage, kRefused);
    EXPECT_EQ(albums.set.Current(), "A2");
    EXPECT_EQ(albums.set.m_nEditMode, CRecordset::modeNone);
    // The only call made since is the held fetch.
    EXPECT_EQ(fakeodbc::Calls().size(), nCallsBefore + 1);
    EXPECT_EQ(fakeodbc::Calls().back().function, "SQLExtendedFetch");
    EXPECT_FALSE(CDatabase::IsWaitingForDataSource());
    // Once the wait is over, the same call works.
    albums.set.MoveToNext();
    EXPECT_EQ(albums.set.Current(), "A3");
  }
}

// A write that waits is not disturbed by a second Update from a handler:
// the row is written once, with what was typed, and the edit ends.
TEST_F(Waiting, ASecondUpdateDuringAWaitingWriteIsRefused) {
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  ASSERT_TRUE(albums.ok);
  albums.set.Edit();
  albums.set.m_values[1] = "Typed";
  RETCODE nNested = 0;
  OnFirstMessage(clock, [&] { nNested = CodeOf([&] { albums.set.Update(); }); });
  fakeodbc::Hold("SQLSetPos", 300);
  EXPECT_TRUE(albums.set.Update());
  EXPECT_EQ(nNested, DBERR_CALL_IN_PROGRESS);
  auto writes = fakeodbc::CallsTo("SQLSetPos");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].values.at(1), std::optional<std::string>("Typed"));
  EXPECT_EQ(albums.set.m_nEditMode, CRecordset::modeNone);
}

// A set destroyed by a handler while its call waits: the call is cancelled
// and ended before the statement goes, the operation ends with the cancel,
// and the connection serves the next set.
TEST_F(Waiting, ASetDestroyedWhileItsCallWaitsEndsTheCallFirst) {
  struct Case {
    const char* function;
    std::function<void(TableSet&)> run;
  } cases[] = {
      {"SQLExtendedFetch", [](TableSet& set) { set.MoveToNext(); }},
      {"SQLExecute", [](TableSet& set) { set.Requery(); }},
      {"SQLSetPos",
       [](TableSet& set) {
         set.Edit();
         set.m_values[1] = "Typed";
         set.Update();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    fakeodbc::Reset();
    CDatabase db;
    OpenFake(db);
    auto* albums = new Albums(db);
    ASSERT_TRUE(albums->ok);
    TableSet& set = albums->set;
    OnFirstMessage(clock, [&] {
      delete albums;
      albums = nullptr;
    });
    fakeodbc::Hold(c.function, 20000);
    clock.start = clock.GetTickCount();
    CDBException e = ErrorOf([&] { c.run(set); });
    EXPECT_LT(clock.Since(), 5000u);
    EXPECT_TRUE(albums == nullptr);
    EXPECT_EQ(e.m_nCode, DBERR_CANCELLED);
    EXPECT_STREQ(e.m_strDiagnostics, "State:S1008,Native:0,Origin:\n");
    EXPECT_EQ(CountCalls("SQLCancel"), 1u);
    EXPECT_EQ(fakeodbc::HeldCalls(), 0);
    EXPECT_EQ(fakeodbc::LiveStatements(), 0);
    EXPECT_FALSE(CDatabase::IsWaitingForDataSource());
    EXPECT_TRUE(CDatabase::WaitingFor() == nullptr);

    Albums next(db);
    ASSERT_TRUE(next.ok);
    next.set.MoveToNext();
    EXPECT_EQ(next.set.Current(), "A2");
  }
}
