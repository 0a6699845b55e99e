// The searched write road and write conflicts on the scripted driver: the
// table's key found at Open, the statement texts character for character,
// the rows-affected table, the read by key that tells a change from a
// deletion, the resolutions, the memory of own writes keyed by the row's
// identity, and tracing that changes nothing.
#include "tests/unit/db/tableset.h"
#include "tests/unit/db/testsets.h"

using fakeodbc::CallsTo;
using fakeodbc::CountCalls;

namespace {

using Values = std::vector<std::optional<std::string>>;

// A driver as the profile knows it; each writes a table with a key by the
// searched road.
void ScriptDriver(const char* name) {
  fakeodbc::SetInfoText(SQL_DRIVER_NAME, name);
  fakeodbc::SetInfo32(SQL_STATIC_SENSITIVITY,
                      std::string(name) == "psqlodbcw.so" ? SQL_SS_UPDATES | SQL_SS_DELETIONS : 0);
  fakeodbc::SetCursorShowsOwnWrites(false);
  fakeodbc::SetPrimaryKey("Album", {"AlbumID"});
}

class Albums {
 public:
  explicit Albums(CDatabase& db) : set(&db, "Album", {"AlbumID", "AlbumTitle", "Notes"}) {
    QueueResultFor(set,
                   {{"A1", "First", "n1"}, {"A2", "Second", std::nullopt}, {"A3", "Third", "n3"}});
    ok = set.Open() != FALSE;
  }
  CString& Id() { return set.m_values[0]; }
  CString& Title() { return set.m_values[1]; }
  CString& Notes() { return set.m_values[2]; }
  // What the read by key finds stored. Results go to the next execution on
  // any statement, so the write before the read is given none first.
  void QueueStored(std::vector<std::vector<fakeodbc::Value>> rows, bool afterWrite = true) {
    if (afterWrite) fakeodbc::QueueResult({}, {});
    QueueResultFor(set, std::move(rows));
  }

  TableSet set;
  bool ok = false;
};

std::vector<fakeodbc::Call> Executions(const CRecordset& set) {
  std::vector<fakeodbc::Call> writes;
  for (const auto& call : CallsTo("SQLExecute"))
    if (call.handle == set.m_hstmtSearched) writes.push_back(call);
  return writes;
}

}  // namespace

using KeyDiscovery = DbTest;

TEST_F(KeyDiscovery, PrimaryKeyElseUniqueIndexElseNone) {
  struct Case {
    const char* name;
    std::function<void()> script;
    std::vector<UINT> key;
    UINT road;
  } cases[] = {
      {"primary key",
       [] { fakeodbc::SetPrimaryKey("Album", {"AlbumID"}); },
       {1},
       CRecordset::roadSearched},
      {"folded by the server",
       [] { fakeodbc::SetPrimaryKey("album", {"albumid"}); },
       {1},
       CRecordset::roadSearched},
      {"unique index",
       [] {
         fakeodbc::SetUniqueIndex("Album", "ByTitle", {"AlbumTitle", "Notes"});
       },
       {2, 3},
       CRecordset::roadSearched},
      {"partial unique index, then a whole one",
       [] {
         fakeodbc::SetUniqueIndex("Album", "Current", {"AlbumTitle"});
         fakeodbc::SetUniqueIndex("Album", "ByNotes", {"Notes"});
         fakeodbc::SetPartialIndex("Album", "Current");
       },
       {3},
       CRecordset::roadSearched},
      {"unique index with a nullable column",
       [] {
         fakeodbc::SetUniqueIndex("Album", "ByTitle", {"AlbumTitle", "Notes"});
         fakeodbc::SetNullableColumns("Album", {"Notes"});
       },
       {},
       CRecordset::roadSetPos},
      {"key not bound",
       [] { fakeodbc::SetPrimaryKey("Album", {"Serial"}); },
       {},
       CRecordset::roadSetPos},
      {"none", [] {}, {}, CRecordset::roadSetPos},
      {"catalog refused",
       [] {
         fakeodbc::SetPrimaryKey("Album", {"AlbumID"});
         fakeodbc::Queue("SQLPrimaryKeys", SQL_ERROR, {{"S1000", 1, "[Fake]no catalog"}});
         fakeodbc::Queue("SQLPrimaryKeys", SQL_ERROR, {{"S1000", 1, "[Fake]no catalog"}});
       },
       {},
       CRecordset::roadSetPos},
  };
  for (const auto& c : cases) {
    fakeodbc::Reset();
    SetTraceOptions(TRACE_OPT_DATABASE);
    trace.text.clear();
    fakeodbc::SetInfoText(SQL_DRIVER_NAME, "libsqlite3odbc.so");
    c.script();
    CDatabase db;
    OpenFake(db);
    Albums albums(db);
    ASSERT_TRUE(albums.ok) << c.name;
    EXPECT_EQ(albums.set.KeyFields(), c.key) << c.name;
    EXPECT_EQ(albums.set.m_nRowRoad, c.road) << c.name;
    EXPECT_EQ(trace.text.find("no key the engine could find") != std::string::npos, c.key.empty())
        << c.name;
    EXPECT_EQ(fakeodbc::LiveStatements(), 1) << c.name;  // the catalog's statements are freed
  }
}

// Every driver writes by key where the table has one: psqlODBC's positioned
// write finds the row by its slot (ctid), which another row may take.
TEST_F(KeyDiscovery, EveryDriverWritesByKeyWhereThereIsOne) {
  for (const char* driver : {"psqlodbcw.so", "libmaodbc.so", "libsqlite3odbc.so", "other.so"}) {
    fakeodbc::Reset();
    ScriptDriver(driver);
    CDatabase db;
    OpenFake(db);
    Albums albums(db);
    EXPECT_EQ(albums.set.KeyFields(), std::vector<UINT>{1}) << driver;
    EXPECT_EQ(albums.set.m_nRowRoad, CRecordset::roadSearched) << driver;
    albums.set.Edit();
    albums.Title() = "Mine";
    ASSERT_TRUE(albums.set.Update()) << driver;
    EXPECT_EQ(CountCalls("SQLSetPos"), 0u) << driver;
  }
}

// Key columns named as the set's SQL quotes them, in any case the dialect
// folds, are found as the catalog spells them.
TEST_F(KeyDiscovery, QuotedFieldNamesMatchTheCatalog) {
  for (const char* name : {"[Key Id]", "\"Key Id\"", "`Key Id`", "[key id]"}) {
    fakeodbc::Reset();
    ScriptDriver("libsqlite3odbc.so");
    fakeodbc::SetPrimaryKey("Album", {"Key Id"});
    CDatabase db;
    OpenFake(db);
    TableSet set(&db, "Album", {name, "AlbumTitle"});
    QueueResultFor(set, {{"1", "First"}});
    ASSERT_TRUE(set.Open()) << name;
    EXPECT_EQ(set.KeyFields(), std::vector<UINT>{1}) << name;
    EXPECT_EQ(set.m_nRowRoad, CRecordset::roadSearched) << name;
  }
}

using Searched = DbTest;

TEST_F(Searched, StatementTextsPerDialect) {
  struct Case {
    const char* driver;
    const char* update;
    const char* remove;
  } cases[] = {
      {"libsqlite3odbc.so",
       "UPDATE Album SET AlbumTitle=?,Notes=? WHERE AlbumID=? AND (AlbumTitle IS ? OR AlbumTitle IS "
       "?) AND (Notes IS ? OR Notes IS ?)",
       "DELETE FROM Album WHERE AlbumID=? AND AlbumTitle IS ? AND Notes IS ?"},
      {"libmaodbc.so",
       "UPDATE Album SET AlbumTitle=?,Notes=? WHERE AlbumID=? AND (BINARY AlbumTitle <=> ? OR "
       "BINARY AlbumTitle <=> ?) AND (BINARY Notes <=> ? OR BINARY Notes <=> ?)",
       "DELETE FROM Album WHERE AlbumID=? AND BINARY AlbumTitle <=> ? AND BINARY Notes <=> ?"},
      {"psqlodbcw.so",
       "UPDATE Album SET AlbumTitle=?,Notes=? WHERE AlbumID=? AND (AlbumTitle IS NOT DISTINCT FROM "
       "? OR AlbumTitle IS NOT DISTINCT FROM ?) AND (Notes IS NOT DISTINCT FROM ? OR Notes IS NOT "
       "DISTINCT FROM ?)",
       "DELETE FROM Album WHERE AlbumID=? AND AlbumTitle IS NOT DISTINCT FROM ? AND Notes IS NOT "
       "DISTINCT FROM ?"},
  };
  for (const auto& c : cases) {
    fakeodbc::Reset();
    ScriptDriver(c.driver);
    CDatabase db;
    OpenFake(db);
    Albums albums(db);
    albums.set.MoveToNext();  // A2, whose Notes are NULL
    albums.set.Edit();
    albums.Title() = "Renamed";
    albums.Notes() = "noted";
    ASSERT_TRUE(albums.set.Update()) << c.driver;
    EXPECT_EQ(CountCalls("SQLSetPos"), 0u) << c.driver;
    auto writes = Executions(albums.set);
    ASSERT_EQ(writes.size(), 1u) << c.driver;
    EXPECT_EQ(writes[0].text, c.update);
    // Each checked column: the value read, or the one written already.
    EXPECT_EQ(writes[0].values,
              (Values{"Renamed", "noted", "A2", "Second", "Renamed", std::nullopt, "noted"}));

    // The same columns again: the kept statement runs again, unprepared.
    albums.set.Edit();
    albums.Title() = "Renamed twice";
    albums.Notes() = "noted twice";
    ASSERT_TRUE(albums.set.Update());
    EXPECT_EQ(Executions(albums.set).back().values,
              (Values{"Renamed twice", "noted twice", "A2", "Renamed", "Renamed twice", "noted",
                      "noted twice"}));
    // Other columns: prepared anew.
    albums.set.Edit();
    albums.Notes() = "only notes";
    ASSERT_TRUE(albums.set.Update());
    std::vector<std::string> prepared;
    for (const auto& call : CallsTo("SQLPrepare"))
      if (call.handle == albums.set.m_hstmtSearched) prepared.push_back(call.text);
    ASSERT_EQ(prepared.size(), 2u) << c.driver << " " << Executions(albums.set).back().text;
    EXPECT_EQ(prepared[0], c.update);

    // A delete checks every column: another user's change is not dropped unseen.
    albums.set.Delete();
    EXPECT_EQ(Executions(albums.set).back().text, c.remove);
    EXPECT_EQ(Executions(albums.set).back().values,
              (Values{"A2", "Renamed twice", "only notes"}));
  }
}

// Dates compare as times on SQLite, which keeps them as the text it was given.
TEST_F(Searched, ChangedDateIsCheckedAsATimeOnSqlite) {
  ScriptDriver("libsqlite3odbc.so");
  CDatabase db;
  OpenFake(db);
  CString id;
  CTime released;
  ProbeSet set(&db, 2, [&](CFieldTransfer* pFX) {
    pFX->SetFieldKind(CFieldTransfer::fieldColumn);
    TransferText(pFX, "AlbumID", id);
    TransferTime(pFX, "Released", released);
  });
  fakeodbc::QueueResult({{"AlbumID", SQL_VARCHAR, 255}, {"Released", SQL_TIMESTAMP, 19}},
                        {{"A1", "1999-04-05 06:07:08"}});
  ASSERT_TRUE(set.Open(CRecordset::snapshot, "SELECT AlbumID,Released FROM Album"));
  set.Edit();
  released = CTime(2001, 2, 3, 4, 5, 6);
  ASSERT_TRUE(set.Update());
  auto writes = Executions(set);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].text,
            "UPDATE Album SET Released=? WHERE AlbumID=? AND (julianday(Released) IS julianday(?) OR "
            "julianday(Released) IS julianday(?))");
  EXPECT_EQ(writes[0].values, (Values{"2001-02-03 04:05:06", "A1", "1999-04-05 06:07:08", "2001-02-03 04:05:06"}));
}

TEST_F(Searched, RowsAffected) {
  struct Case {
    const char* name;
    std::function<void(Albums&)> script;
    RETCODE raised;
    size_t writes;  // searched executions
    bool gone;
    std::vector<std::string> conflicts;  // "name=stored" of each conflicting column
  } cases[] = {
      {"one", [](Albums&) { fakeodbc::QueueRowCount(1); }, 0, 1, false, {}},
      {"unknown", [](Albums&) { fakeodbc::QueueRowCount(-1); }, 0, 1, false, {}},
      {"no count", [](Albums&) { fakeodbc::Queue("SQLRowCount", SQL_ERROR); }, 0, 1, false, {}},
      {"two", [](Albums&) { fakeodbc::QueueRowCount(2); }, DBERR_MULTIPLE_ROWS, 1, false, {}},
      {"failing",
       [](Albums&) { fakeodbc::Queue("SQLExecute", SQL_ERROR); },
       SQL_ERROR,
       1,
       false,
       {}},
      {"none: same column changed",
       [](Albums& a) {
         fakeodbc::QueueRowCount(0);
         a.QueueStored({{"A1", "Theirs", "n1"}});
       },
       DBERR_WRITE_CONFLICT,
       1,
       false,
       {"AlbumTitle=Theirs"}},
      {"none: set to NULL meanwhile",
       [](Albums& a) {
         fakeodbc::QueueRowCount(0);
         a.QueueStored({{"A1", std::nullopt, "n1"}});
       },
       DBERR_WRITE_CONFLICT,
       1,
       false,
       {"AlbumTitle=<null>"}},
      {"none: deleted",
       [](Albums& a) {
         fakeodbc::QueueRowCount(0);
         a.QueueStored({});
       },
       DBERR_WRITE_CONFLICT,
       1,
       true,
       {}},
      {"none: another column changed",
       [](Albums& a) {
         fakeodbc::QueueRowCount(0);
         a.QueueStored({{"A1", "First", "their notes"}});
         fakeodbc::QueueRowCount(-1);  // the read
         fakeodbc::QueueRowCount(1);
       },
       0,
       2,
       false,
       {}},
      // A driver that counts changed rows, not found ones, counts none when the
      // row holds the value already: the write is done.
      {"none: the row holds the typed value already",
       [](Albums& a) {
         fakeodbc::QueueRowCount(0);
         a.QueueStored({{"A1", "Mine", "n1"}});
       },
       0,
       1,
       false,
       {}},
      {"none, then none again",
       [](Albums& a) {
         fakeodbc::QueueRowCount(0);
         a.QueueStored({{"A1", "First", "n1"}});
         fakeodbc::QueueRowCount(-1);
         fakeodbc::QueueRowCount(0);
         a.QueueStored({{"A1", "First", "n1"}});
       },
       DBERR_NO_ROWS_AFFECTED,
       2,
       false,
       {}},
  };
  for (const auto& c : cases) {
    fakeodbc::Reset();
    ScriptDriver("libsqlite3odbc.so");
    CDatabase db;
    OpenFake(db);
    Albums albums(db);
    albums.set.Edit();
    albums.Title() = "Mine";
    c.script(albums);
    EXPECT_EQ(CodeOf([&] { albums.set.Update(); }), c.raised) << c.name;
    EXPECT_EQ(Executions(albums.set).size(), c.writes) << c.name;
    EXPECT_EQ(albums.set.HasWriteConflict(), c.raised == DBERR_WRITE_CONFLICT) << c.name;
    EXPECT_EQ(albums.set.IsConflictRowGone(), c.gone) << c.name;
    std::vector<std::string> conflicts;
    for (const CConflictField& field : albums.set.GetConflictFields())
      conflicts.push_back(std::string(field.strName) + "=" +
                          (field.bStoredNull ? "<null>" : field.strStored.GetString()));
    EXPECT_EQ(conflicts, c.conflicts) << c.name;
    // A write that did not happen leaves the edit pending with what was typed.
    EXPECT_EQ(albums.set.m_nEditMode, c.raised ? CRecordset::modeEdit : CRecordset::modeNone)
        << c.name;
    EXPECT_STREQ(albums.Title(), "Mine") << c.name;
    if (c.gone || !c.conflicts.empty())
      EXPECT_EQ(CallsTo("SQLExecDirect").back().text,
                "SELECT AlbumID,AlbumTitle,Notes FROM Album WHERE AlbumID=?");
  }
}

// A row that holds every checked value as the driver read it, yet was not
// written (a value the dialect's comparison cannot match as read), is written
// by its key alone; after every write the members take the row as stored, and
// the next write expects that.
TEST_F(Searched, RowAsStoredIsReadBackAndExpectedNext) {
  ScriptDriver("libsqlite3odbc.so");
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  albums.set.Edit();
  albums.Title() = "Mine ";
  fakeodbc::QueueRowCount(0);
  albums.QueueStored({{"A1", "First", "n1"}});
  fakeodbc::QueueRowCount(-1);  // the read
  fakeodbc::QueueRowCount(1);
  albums.QueueStored({{"A1", "Mine", "their notes"}});  // read back after the write
  ASSERT_TRUE(albums.set.Update());
  EXPECT_EQ(Executions(albums.set).back().text, "UPDATE Album SET AlbumTitle=? WHERE AlbumID=?");
  EXPECT_STREQ(albums.Title(), "Mine");
  EXPECT_STREQ(albums.Notes(), "their notes");
  EXPECT_FALSE(albums.set.TestFieldDirty(nullptr));

  albums.set.Edit();
  albums.Notes() = "mine too";
  ASSERT_TRUE(albums.set.Update());
  EXPECT_EQ(Executions(albums.set).back().values, (Values{"mine too", "A1", "their notes", "mine too"}));
  // Shown as stored when the cursor comes back to it.
  albums.set.MoveToNext();
  albums.set.MoveToPrevious();
  EXPECT_STREQ(albums.Title(), "Mine");
}

// A delete of a row another user changed names what they changed; kept, the
// delete expects the row as stored now.
TEST_F(Searched, DeleteOfAChangedRowIsAConflict) {
  ScriptDriver("libsqlite3odbc.so");
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  fakeodbc::QueueRowCount(0);
  albums.QueueStored({{"A1", "First", "their notes"}});
  EXPECT_EQ(CodeOf([&] { albums.set.Delete(); }), DBERR_WRITE_CONFLICT);
  ASSERT_EQ(albums.set.GetConflictFields().size(), 1u);
  EXPECT_STREQ(albums.set.GetConflictFields()[0].strName, "Notes");
  EXPECT_STREQ(albums.set.GetConflictFields()[0].strStored, "their notes");
  EXPECT_FALSE(albums.set.AtDeletedRow());
  albums.set.KeepMyValues();
  albums.set.Delete();
  EXPECT_EQ(Executions(albums.set).back().values, (Values{"A1", "First", "their notes"}));
  EXPECT_TRUE(albums.set.AtDeletedRow());
}

TEST_F(Searched, ConflictResolutions) {
  ScriptDriver("libsqlite3odbc.so");
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  // Another user changed the title since the row was read as it now stands.
  auto conflictOnTitle = [&](const char* title, const char* notes, const char* theirs = "Theirs") {
    const std::string notesRead = albums.Notes().GetString();
    albums.set.Edit();
    albums.Title() = title;
    albums.Notes() = notes;
    fakeodbc::QueueRowCount(0);
    albums.QueueStored({{"A1", theirs, notesRead}});
    ASSERT_EQ(CodeOf([&] { albums.set.Update(); }), DBERR_WRITE_CONFLICT);
  };

  // Keep mine: the next write expects their title and writes mine over it.
  conflictOnTitle("Mine", "my notes");
  albums.set.KeepMyValues();
  EXPECT_FALSE(albums.set.HasWriteConflict());
  ASSERT_TRUE(albums.set.Update());
  EXPECT_EQ(Executions(albums.set).back().values,
            (Values{"Mine", "my notes", "A1", "Theirs", "Mine", "n1", "my notes"}));

  // Take theirs: their title in the member and in the edit buffer; my notes still pending.
  conflictOnTitle("Mine again", "my other notes");
  albums.set.TakeStoredValues();
  EXPECT_STREQ(albums.Title(), "Theirs");
  EXPECT_STREQ(albums.Notes(), "my other notes");
  EXPECT_EQ(albums.set.m_nEditMode, CRecordset::modeEdit);
  ASSERT_TRUE(albums.set.Update());
  EXPECT_EQ(Executions(albums.set).back().text,
            "UPDATE Album SET Notes=? WHERE AlbumID=? AND (Notes IS ? OR Notes IS ?)");
  EXPECT_EQ(Executions(albums.set).back().values, (Values{"my other notes", "A1", "my notes", "my other notes"}));

  // Moving away ends the edit and with it the conflict.
  conflictOnTitle("Mine at last", "last notes", "Theirs again");
  albums.set.MoveToNext();
  EXPECT_FALSE(albums.set.HasWriteConflict());
  EXPECT_TRUE(albums.set.GetConflictFields().empty());
}

// A table without a key is written by position. psqlODBC refuses a positioned
// write of a row that changed at all since it was read: with no key to read
// the row by, that is a conflict naming no column, and nothing is written.
TEST_F(Searched, RefusedPositionedWriteOfAKeylessRowIsAConflict) {
  const fakeodbc::Diag refused{"01S03", -4, "[Fake]the content was changed before updates"};
  fakeodbc::SetInfoText(SQL_DRIVER_NAME, "psqlodbcw.so");
  fakeodbc::SetInfo32(SQL_STATIC_SENSITIVITY, SQL_SS_UPDATES | SQL_SS_DELETIONS);
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  ASSERT_EQ(albums.set.m_nRowRoad, CRecordset::roadSetPos);
  albums.set.Edit();
  albums.Title() = "Mine";
  fakeodbc::Queue("SQLSetPos", SQL_SUCCESS_WITH_INFO, {refused});
  EXPECT_EQ(CodeOf([&] { albums.set.Update(); }), DBERR_WRITE_CONFLICT);
  EXPECT_TRUE(albums.set.GetConflictFields().empty());
  EXPECT_FALSE(albums.set.IsConflictRowGone());
  EXPECT_EQ(albums.set.m_nEditMode, CRecordset::modeEdit);
  EXPECT_STREQ(albums.Title(), "Mine");
}

// The generated statements WHERE CURRENT OF serve a table without a key; a
// driver that has them writes a table with a key by key like any other.
TEST_F(Searched, PositionedStatementsServeOnlyTablesWithoutAKey) {
  for (bool keyed : {true, false}) {
    fakeodbc::Reset();
    fakeodbc::SetInfo32(SQL_POS_OPERATIONS, SQL_POS_POSITION | SQL_POS_REFRESH);
    fakeodbc::SetInfo32(SQL_POSITIONED_STATEMENTS,
                        SQL_PS_POSITIONED_DELETE | SQL_PS_POSITIONED_UPDATE);
    if (keyed) fakeodbc::SetPrimaryKey("Album", {"AlbumID"});
    CDatabase db;
    OpenFake(db);
    Albums albums(db);
    EXPECT_EQ(albums.set.m_nRowRoad,
              keyed ? CRecordset::roadSearched : CRecordset::roadPositionedSql);
    albums.set.Delete();
    ASSERT_TRUE(albums.set.AtDeletedRow());
    const auto executed = CallsTo("SQLExecDirect");
    const std::string last = executed.empty() ? "" : executed.back().text;
    EXPECT_EQ(last.find("WHERE CURRENT OF") != std::string::npos, !keyed) << last;
  }
}

using OwnWrites = DbTest;

TEST_F(OwnWrites, SteppingOverADeletedRowLeavesNoNullFlags) {
  ScriptDriver("libsqlite3odbc.so");
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  albums.set.MoveToNext();  // A2, whose Notes are NULL
  albums.set.Delete();
  albums.set.MoveToFirst();
  albums.set.MoveToNext();  // over A2
  ASSERT_STREQ(albums.Id(), "A3");
  EXPECT_FALSE(albums.set.TestFieldNull(&albums.Notes()));
  EXPECT_STREQ(albums.Notes(), "n3");
}

TEST_F(OwnWrites, AnAdditionIsNotTakenForTheCurrentRow) {
  ScriptDriver("libsqlite3odbc.so");
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  albums.set.MoveToNext();  // A2
  albums.set.Edit();
  albums.Title() = "Edited";
  ASSERT_TRUE(albums.set.Update());
  albums.set.AddNew();
  albums.Id() = "A9";
  albums.Title() = "Added";
  ASSERT_TRUE(albums.set.Update());
  albums.set.MoveToNext();
  albums.set.MoveToPrevious();
  EXPECT_STREQ(albums.Id(), "A2");
  EXPECT_STREQ(albums.Title(), "Edited");

  // An edit after the addition is shown and expected as made; a delete stays.
  albums.set.Edit();
  albums.Notes() = "after";
  ASSERT_TRUE(albums.set.Update());
  EXPECT_EQ(Executions(albums.set).back().values, (Values{"after", "A2", std::nullopt, "after"}));
  albums.set.MoveToNext();
  albums.set.MoveToPrevious();
  EXPECT_STREQ(albums.Notes(), "after");
  albums.set.Delete();
  albums.set.MoveToFirst();
  albums.set.MoveToNext();
  EXPECT_STREQ(albums.Id(), "A3");
}

// Each row is known by its key as the cursor returns it: a renamed row is
// shown renamed, its neighbour with the same values stays itself, and the
// delete names the key as now stored.
TEST_F(OwnWrites, RowsAreKnownByTheirKeyNotTheirValues) {
  ScriptDriver("libsqlite3odbc.so");
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "Album", {"AlbumID", "AlbumTitle"});
  fakeodbc::SetPrimaryKey("Album", {"AlbumID"});
  QueueResultFor(set, {{"A1", "Same"}, {"A2", "Same"}});
  ASSERT_TRUE(set.Open());
  set.Edit();
  set.m_values[0] = "A1X";
  ASSERT_TRUE(set.Update());
  set.MoveToNext();
  EXPECT_STREQ(set.m_values[0], "A2");
  set.Delete();
  set.MoveToFirst();
  EXPECT_STREQ(set.m_values[0], "A1X");
  set.MoveToNext();
  EXPECT_TRUE(set.AtEOF());
  set.MoveToFirst();
  set.Delete();
  EXPECT_EQ(Executions(set).back().values, (Values{"A1X", "Same"}));
}

// Hundreds of written rows among unwritten ones, so that the memory of the
// writes grows several times while it is filled: a scan again shows every
// written row as written and every other as fetched.
TEST_F(OwnWrites, EveryWrittenRowIsKnownAmongMany) {
  ScriptDriver("libsqlite3odbc.so");
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "Album", {"AlbumID", "AlbumTitle"});
  fakeodbc::SetPrimaryKey("Album", {"AlbumID"});
  std::vector<std::vector<fakeodbc::Value>> rows;
  for (int i = 0; i < 600; ++i) rows.push_back({"A" + std::to_string(i), "t" + std::to_string(i)});
  QueueResultFor(set, rows);
  ASSERT_TRUE(set.Open());
  for (int i = 0; !set.AtEOF(); ++i, set.MoveToNext()) {
    if (i % 3 != 0) continue;
    set.Edit();
    set.m_values[1] = ("w" + std::to_string(i)).c_str();
    ASSERT_TRUE(set.Update());
  }
  set.MoveToFirst();
  for (int i = 0; i < 600; ++i, set.MoveToNext()) {
    ASSERT_FALSE(set.AtEOF());
    EXPECT_STREQ(set.m_values[1], ((i % 3 == 0 ? "w" : "t") + std::to_string(i)).c_str()) << i;
  }
}

// MariaDB: no query runs again after a write (the searched statement finds
// the row whatever the cursor holds).
TEST_F(OwnWrites, WritesRunNoQueryAgain) {
  ScriptDriver("libmaodbc.so");
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  for (const char* title : {"One", "Two", "Three"}) {
    albums.set.Edit();
    albums.Title() = title;
    ASSERT_TRUE(albums.set.Update());
  }
  size_t queries = 0;
  for (const auto& call : CallsTo("SQLExecute")) queries += call.handle == albums.set.m_hstmt;
  EXPECT_EQ(queries, 1u);
  EXPECT_EQ(Executions(albums.set).back().values, (Values{"Three", "A1", "Two", "Three"}));
}

using Tracing = DbTest;

// The verdict's trace reads the driver's messages once and keeps them for
// the checks that follow: a truncated value is refused either way.
TEST_F(Tracing, ChangesNothing) {
  for (DWORD options : {DWORD{0}, DWORD{TRACE_OPT_DATABASE}}) {
    fakeodbc::Reset();
    SetTraceOptions(options);
    CDatabase db;
    OpenFake(db);
    Albums albums(db);
    for (const char* state : {"01004", "01S01"}) {
      fakeodbc::Queue("SQLExtendedFetch", SQL_SUCCESS_WITH_INFO, {{state, 0, "[Fake]info"}});
      EXPECT_EQ(CodeOf([&] { albums.set.MoveToNext(); }),
                std::string(state) == "01004" ? DBERR_DATA_TRUNCATED : DBERR_ROW_FETCH)
          << state << " " << options;
    }
    // Information nobody checks does not stick to a later error.
    fakeodbc::Queue("SQLExtendedFetch", SQL_SUCCESS_WITH_INFO, {{"01S02", 0, "[Fake]changed"}});
    albums.set.MoveToFirst();
    fakeodbc::Queue("SQLExtendedFetch", SQL_ERROR, {{"S1000", 1, "[Fake]broken"}});
    CDBException e = Raised([&] { albums.set.MoveToNext(); });
    EXPECT_STREQ(e.m_strMessage, "broken\n") << options;
  }
}
