// The current row read again by its key on the scripted driver: the statement,
// the columns it names as changed (NULLs included) or the row gone, no read
// where there is no row or no key, the stored values taken into the members
// (and into a pending edit's starting point), shown again after a move, and a
// failed or waited-for read that leaves the set as it was.
#include <chrono>
#include <thread>

#include "tests/unit/db/tableset.h"

using fakeodbc::CallsTo;
using fakeodbc::CountCalls;

namespace {

using Values = std::vector<std::optional<std::string>>;

class Albums {
 public:
  explicit Albums(CDatabase& db) : set(&db, "Album", {"AlbumID", "AlbumTitle", "Notes"}) {
    QueueResultFor(set,
                   {{"A1", "First", "n1"}, {"A2", "Second", std::nullopt}, {"A3", "Third", "n3"}});
    ok = set.Open() != FALSE;
  }
  CString& Title() { return set.m_values[1]; }
  CString& Notes() { return set.m_values[2]; }

  TableSet set;
  bool ok = false;
};

void ScriptSqlite() {
  fakeodbc::SetInfoText(SQL_DRIVER_NAME, "libsqlite3odbc.so");
  fakeodbc::SetCursorShowsOwnWrites(false);
  fakeodbc::SetPrimaryKey("Album", {"AlbumID"});
}

// "name=stored" of each changed column.
std::vector<std::string> Changed(const CStoredRow& row) {
  std::vector<std::string> names;
  for (const CConflictField& field : row.changed)
    names.push_back(std::string(field.strName.GetString()) + "=" +
                    (field.bStoredNull ? "<null>" : field.strStored.GetString()));
  return names;
}

}  // namespace

using Reread = DbTest;

TEST_F(Reread, NamesTheColumnsStoredOtherwiseOrTheRowGone) {
  struct Case {
    const char* name;
    int step;  // rows to step before the read
    std::vector<std::vector<fakeodbc::Value>> stored;
    bool gone;
    std::vector<std::string> changed;
  } cases[] = {
      {"as read", 0, {{"A1", "First", "n1"}}, false, {}},
      {"one column", 0, {{"A1", "First", "their notes"}}, false, {"Notes=their notes"}},
      {"two columns", 0, {{"A1", "Theirs", "their notes"}}, false,
       {"AlbumTitle=Theirs", "Notes=their notes"}},
      {"set to NULL", 0, {{"A1", "First", std::nullopt}}, false, {"Notes=<null>"}},
      {"NULL given a value", 1, {{"A2", "Second", "now some"}}, false, {"Notes=now some"}},
      {"deleted", 0, {}, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fakeodbc::Reset();
    ScriptSqlite();
    CDatabase db;
    OpenFake(db);
    Albums albums(db);
    ASSERT_TRUE(albums.ok);
    for (int i = 0; i < c.step; ++i) albums.set.MoveToNext();
    const CString strTitle = albums.Title();
    const size_t nBefore = CountCalls("SQLExecDirect");
    QueueResultFor(albums.set, c.stored);
    CStoredRow row;
    ASSERT_TRUE(albums.set.RereadCurrentRow(row));
    EXPECT_EQ(row.bGone != FALSE, c.gone);
    EXPECT_EQ(Changed(row), c.changed);
    EXPECT_EQ(row.values.size(), c.gone ? 0u : 3u);
    const auto reads = CallsTo("SQLExecDirect");
    ASSERT_EQ(reads.size(), nBefore + 1);
    EXPECT_EQ(reads.back().text, "SELECT AlbumID,AlbumTitle,Notes FROM Album WHERE AlbumID=?");
    EXPECT_EQ(reads.back().values, (Values{c.step == 0 ? "A1" : "A2"}));
    // Reading changes nothing in the set: the form decides what to take.
    EXPECT_STREQ(albums.Title(), strTitle);
    EXPECT_EQ(albums.set.m_nEditMode, CRecordset::modeNone);
    EXPECT_EQ(fakeodbc::LiveStatements(), 1);  // the read's statement is freed
  }
}

TEST_F(Reread, NothingIsReadWithoutARowOrAKey) {
  struct Case {
    const char* name;
    bool key;
    std::function<void(Albums&)> place;
  } cases[] = {
      {"no key", false, [](Albums&) {}},
      {"adding", true, [](Albums& a) { a.set.AddNew(); }},
      {"past the end", true, [](Albums& a) { a.set.MoveToLast(); a.set.MoveToNext(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fakeodbc::Reset();
    fakeodbc::SetInfoText(SQL_DRIVER_NAME, "libsqlite3odbc.so");
    if (c.key) fakeodbc::SetPrimaryKey("Album", {"AlbumID"});
    CDatabase db;
    OpenFake(db);
    Albums albums(db);
    ASSERT_TRUE(albums.ok);
    c.place(albums);
    const size_t nBefore = CountCalls("SQLExecDirect");
    CStoredRow row;
    EXPECT_FALSE(albums.set.RereadCurrentRow(row));
    EXPECT_EQ(CountCalls("SQLExecDirect"), nBefore);
  }
}

// Taken stored values are what the form shows, what the next write expects,
// and what a move away and back shows where the static cursor shows older.
TEST_F(Reread, StoredColumnsTakenAreExpectedAndShownAgain) {
  ScriptSqlite();
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  QueueResultFor(albums.set, {{"A1", "First", "their notes"}});
  CStoredRow row;
  ASSERT_TRUE(albums.set.RereadCurrentRow(row));
  ASSERT_EQ(row.changed.size(), 1u);
  albums.set.TakeStoredColumns(row, {row.changed[0].nField});
  EXPECT_STREQ(albums.Notes(), "their notes");

  albums.set.Edit();
  albums.Notes() = "mine";
  ASSERT_TRUE(albums.set.Update());
  std::vector<fakeodbc::Call> writes;
  for (const auto& call : CallsTo("SQLExecute"))
    if (call.handle == albums.set.m_hstmtSearched) writes.push_back(call);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].values, (Values{"mine", "A1", "their notes", "mine"}));

  // Another change by them, taken without a write, shows after a move back.
  QueueResultFor(albums.set, {{"A1", "Theirs", "mine"}});
  ASSERT_TRUE(albums.set.RereadCurrentRow(row));
  ASSERT_EQ(Changed(row), (std::vector<std::string>{"AlbumTitle=Theirs"}));
  albums.set.TakeStoredColumns(row, {2});
  albums.set.MoveToNext();
  albums.set.MoveToPrevious();
  EXPECT_STREQ(albums.Title(), "Theirs");
  EXPECT_STREQ(albums.Notes(), "mine");
}

// While an edit is pending the read compares with its starting point; a
// column taken goes into that starting point, the typed one stays typed.
TEST_F(Reread, PendingEditKeepsWhatWasTyped) {
  ScriptSqlite();
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  albums.set.Edit();
  albums.Title() = "Mine";
  QueueResultFor(albums.set, {{"A1", "First", "their notes"}});
  CStoredRow row;
  ASSERT_TRUE(albums.set.RereadCurrentRow(row));
  ASSERT_EQ(Changed(row), (std::vector<std::string>{"Notes=their notes"}));
  albums.set.TakeStoredColumns(row, {3});
  EXPECT_STREQ(albums.Title(), "Mine");
  EXPECT_STREQ(albums.Notes(), "their notes");
  EXPECT_EQ(albums.set.m_nEditMode, CRecordset::modeEdit);
  ASSERT_TRUE(albums.set.Update());
  std::vector<fakeodbc::Call> writes;
  for (const auto& call : CallsTo("SQLExecute"))
    if (call.handle == albums.set.m_hstmtSearched) writes.push_back(call);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].text,
            "UPDATE Album SET AlbumTitle=? WHERE AlbumID=? AND (AlbumTitle IS ? OR AlbumTitle IS ?)");
}

// A read that fails raises the driver's error and leaves the set as it stood:
// the next write expects the row as it was read.
TEST_F(Reread, FailedReadLeavesTheSetAsItWas) {
  ScriptSqlite();
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  albums.set.Edit();
  albums.Title() = "Mine";
  fakeodbc::Queue("SQLExecDirect", SQL_ERROR, {{"S1000", 5, "[Fake]disk I/O error"}});
  CStoredRow row;
  const CDBException e = Raised([&] { albums.set.RereadCurrentRow(row); });
  EXPECT_EQ(e.m_nCode, SQL_ERROR);
  EXPECT_STREQ(albums.Title(), "Mine");
  ASSERT_TRUE(albums.set.Update());
  std::vector<fakeodbc::Call> writes;
  for (const auto& call : CallsTo("SQLExecute"))
    if (call.handle == albums.set.m_hstmtSearched) writes.push_back(call);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].values, (Values{"Mine", "A1", "First", "Mine"}));
}

namespace {

// The real clock, and what the wait line said while idle.
class WatchingHost : public ScriptedHost {
 public:
  std::vector<std::string> waitingFor;
  DWORD GetTickCount() override { return HostServices::GetTickCount(); }
  BOOL OnIdle(LONG) override {
    if (const char* what = CDatabase::WaitingFor()) waitingFor.emplace_back(what);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return FALSE;
  }
};

}  // namespace

// The read is a waiting call like any other: the window thread waits while the
// call thread reads, and the wait line says what for.
TEST_F(Reread, ReadsThroughTheWaitingHelper) {
  WatchingHost watching;
  HostServices* previous = SetHost(&watching);
  ScriptSqlite();
  {
    CDatabase db;
    OpenFake(db);
    Albums albums(db);
    QueueResultFor(albums.set, {{"A1", "First", "n1"}});
    fakeodbc::Hold("SQLExecDirect", 200);
    CStoredRow row;
    EXPECT_TRUE(albums.set.RereadCurrentRow(row));
    EXPECT_TRUE(row.changed.empty());
  }
  SetHost(previous);
  ASSERT_FALSE(watching.waitingFor.empty());
  EXPECT_EQ(watching.waitingFor.front(), "reading the stored record");
}
