// A shared collection, once per data source: another user changes or deletes
// albums on a second connection of the test's own while the engine has them
// read. A change to another column is merged, one to the same column is a
// conflict that writes nothing, and the set shows its own writes soundly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/odbc/collection.h"

namespace {

using namespace odbctest;

// The text SQLite keeps for a date, as it was written.
std::string StoredDateText(CDatabase& db, const std::string& id) {
  HSTMT hstmt = SQL_NULL_HSTMT;
  EXPECT_EQ(SQLAllocStmt(db.m_hdbc, &hstmt), SQL_SUCCESS);
  const std::string sql =
      "SELECT CAST(YearReleased AS TEXT) FROM Album WHERE AlbumID = '" + id + "'";
  char text[64] = {};
  SQLLEN indicator = 0;
  if (SQL_SUCCEEDED(SQLExecDirect(hstmt, (SQLCHAR*)sql.c_str(), SQL_NTS)) &&
      SQL_SUCCEEDED(SQLFetch(hstmt)))
    SQLGetData(hstmt, 1, SQL_C_CHAR, text, sizeof text, &indicator);
  SQLFreeStmt(hstmt, SQL_DROP);
  return text;
}

enum Column { kId = 0, kTitle = 4, kLabel = 5, kDate = 6, kNotes = 7, kType = 8 };

class SharedAlbums : public Collection {
 protected:
  // The other user: a connection of the test's own, writing with plain SQL.
  void OtherUser(const std::string& sql) {
    if (!m_other.IsOpen()) Connect(m_other);
    HSTMT hstmt = SQL_NULL_HSTMT;
    ASSERT_EQ(SQLAllocStmt(m_other.m_hdbc, &hstmt), SQL_SUCCESS);
    SQLRETURN rc = SQLExecDirect(hstmt, (SQLCHAR*)sql.c_str(), SQL_NTS);
    SQLFreeStmt(hstmt, SQL_DROP);
    ASSERT_TRUE(SQL_SUCCEEDED(rc)) << sql;
  }
  std::vector<std::string> StoredAlbum(const std::string& id) {
    if (!m_other.IsOpen()) Connect(m_other);
    return odbctest::StoredAlbum(m_other, id);
  }
  void MoveTo(CTaviAlbSet& set, const char* id) {
    set.MoveToFirst();
    while (!set.AtEOF() && set.m_AlbumID != id) set.MoveToNext();
    ASSERT_FALSE(set.AtEOF()) << id;
  }
  std::vector<std::string> Ids(CTaviAlbSet& set) {
    std::vector<std::string> ids;
    for (set.MoveToFirst(); !set.AtEOF(); set.MoveToNext())
      ids.push_back(set.m_AlbumID.GetString());
    return ids;
  }

  CDatabase m_other;
};

}  // namespace

TEST_F(SharedAlbums, ChangesToDifferentColumnsAreMerged) {
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 2);
    MoveTo(set, "BC0005");
    std::vector<std::string> expected = StoredAlbum("BC0005");
    OtherUser(
        "UPDATE Album SET AlbumTitle = 'Trio at the Blue Lamp (theirs)' WHERE AlbumID = 'BC0005'");
    set.Edit();
    set.m_Notes = "Mono, mine";
    ASSERT_TRUE(set.Update());
    expected[kTitle] = "Trio at the Blue Lamp (theirs)";
    expected[kNotes] = "Mono, mine";
    EXPECT_EQ(StoredAlbum("BC0005"), expected);
  });
}

// Numbers and dates are checked for the values they were read with too, a
// date before 1970 (which the form cannot show) included.
TEST_F(SharedAlbums, ChangedNumbersAndDatesAreCheckedAndWritten) {
  Guarded([&] {
    struct Case {
      int artist;
      const char* id;
    } cases[] = {{3, "BC0011"}, {4, "BC0013"}};
    for (const auto& c : cases) {
      CTaviAlbSet set(&m_db);
      OpenAlbumsOf(set, c.artist);
      MoveTo(set, c.id);
      OtherUser(std::string("UPDATE Album SET Notes = 'their notes' WHERE AlbumID = '") + c.id +
                "'");
      set.Edit();
      set.m_GroupID = 7;
      set.m_AlbumCounter = 12;
      set.m_YearReleased = CTime(2001, 2, 3, 4, 5, 6);
      ASSERT_TRUE(set.Update()) << c.id;
      std::vector<std::string> stored = StoredAlbum(c.id);
      ASSERT_FALSE(stored.empty());
      EXPECT_EQ(stored[1], "12") << c.id;
      EXPECT_EQ(stored[3], "7") << c.id;
      EXPECT_EQ(stored[kDate], "2001-02-03 04:05:06.000000000") << c.id;
      EXPECT_EQ(stored[kNotes], "their notes") << c.id;

      // And the other user's change to the date is one the check sees.
      OtherUser(
          std::string("UPDATE Album SET YearReleased = '1999-09-09 09:09:09' WHERE AlbumID = '") +
          c.id + "'");
      set.Edit();
      set.m_YearReleased = CTime(2002, 2, 2, 2, 2, 2);
      EXPECT_EQ(ErrorOf([&] { set.Update(); }), DBERR_WRITE_CONFLICT) << c.id;
      ASSERT_EQ(set.GetConflictFields().size(), 1u) << c.id;
      EXPECT_STREQ(set.GetConflictFields()[0].strStored, "1999-09-09 09:09:09");
    }
  });
}

// Another user's date taken into the form is that date, also before 1970
// and at the first second of 1970 (a time value of 0), never NULL; the
// user's other change is then written with it left as stored.
TEST_F(SharedAlbums, TakingAStoredDateShowsThatDateBefore1970Too) {
  Guarded([&] {
    struct Case {
      const char* stored;
      CTime shown;
    } cases[] = {{"1962-05-06 07:08:09", CTime(1962, 5, 6, 7, 8, 9)},
                 {"1969-12-31 23:59:59", CTime(1969, 12, 31, 23, 59, 59)},
                 {"1970-01-01 00:00:00", CTime(1970, 1, 1, 0, 0, 0)}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.stored);
      CTaviAlbSet set(&m_db);
      OpenAlbumsOf(set, 2);
      MoveTo(set, "BC0005");
      OtherUser(std::string("UPDATE Album SET YearReleased = '") + c.stored +
                "' WHERE AlbumID = 'BC0005'");
      set.Edit();
      set.m_YearReleased = CTime(2002, 2, 2, 2, 2, 2);
      const std::string notes = std::string("Mono, mine of ") + c.stored;
      set.m_Notes = notes.c_str();
      EXPECT_EQ(ErrorOf([&] { set.Update(); }), DBERR_WRITE_CONFLICT);
      ASSERT_EQ(set.GetConflictFields().size(), 1u);
      EXPECT_STREQ(set.GetConflictFields()[0].strStored, c.stored);

      set.TakeStoredValues();
      EXPECT_FALSE(set.TestFieldNull(&set.m_YearReleased));
      EXPECT_EQ(set.m_YearReleased.GetTime(), c.shown.GetTime());
      EXPECT_EQ(std::string(set.m_Notes), notes);
      ASSERT_TRUE(set.Update());
      const std::vector<std::string> stored = StoredAlbum("BC0005");
      ASSERT_FALSE(stored.empty());
      EXPECT_EQ(stored[kDate], std::string(c.stored) + ".000000000");
      EXPECT_EQ(stored[kNotes], notes);
    }
  });
}

// A write that another user's open transaction holds up is stopped by the
// connection's time limit: nothing is written, the edit stays with what was
// typed, the set still moves, and once the lock is gone the retry stores the
// typed values. SQLite3 cannot interrupt a write waiting for a lock (its
// Timeout bounds that wait instead).
TEST_F(SharedAlbums, AWriteHeldUpByAnotherUsersLockIsStoppedAndTheSetGoesOn) {
  if (PlaceOnServer() == nullptr) GTEST_SKIP() << "SQLite3 waits out a lock (its Timeout)";
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 2);
    MoveTo(set, "BC0005");
    const std::vector<std::string> before = StoredAlbum("BC0005");
    CDatabase locker;
    Connect(locker);
    ASSERT_TRUE(locker.BeginTransaction());
    locker.ExecuteDirect("UPDATE Album SET LabelCo = LabelCo WHERE AlbumID = 'BC0005'");
    m_db.SetQueryTimeLimit(2);
    set.Edit();
    set.m_Notes = "Held up, mine";
    CString strDiagnostics;
    try {
      set.Update();
      ADD_FAILURE() << "the held-up write was not stopped";
    } catch (CDBException* e) {
      EXPECT_EQ(e->m_nCode, DBERR_TIMEOUT);
      strDiagnostics = e->m_strDiagnostics;
      e->Delete();
    }
    // The engine's state first, then the driver's own words for the stop.
    EXPECT_EQ(strDiagnostics.Find("State:S1T00"), 0) << strDiagnostics.GetString();
    EXPECT_GE(strDiagnostics.Find(OnPostgresql() ? "State:57014" : "State:70100"), 0)
        << strDiagnostics.GetString();
    EXPECT_EQ(set.m_nEditMode, CRecordset::modeEdit);
    EXPECT_STREQ(set.m_Notes, "Held up, mine");
    ASSERT_TRUE(locker.RollbackTransaction());
    EXPECT_EQ(StoredAlbum("BC0005"), before);
    // psqlODBC's write runs on the set's own statement, whose cursor the stop
    // closes: the set runs its query again and comes back to the row.
    ASSERT_TRUE(set.Update());
    std::vector<std::string> expected = before;
    expected[kNotes] = "Held up, mine";
    EXPECT_EQ(StoredAlbum("BC0005"), expected);
    set.MoveToNext();
    ASSERT_FALSE(set.AtEOF());
    EXPECT_STREQ(set.m_AlbumID, "BC0006");
    set.MoveToPrevious();
    EXPECT_STREQ(set.m_AlbumID, "BC0005");
    EXPECT_STREQ(set.m_Notes, "Held up, mine");
  });
}

TEST_F(SharedAlbums, SameColumnChangedByBothIsAConflictThatWritesNothing) {
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 2);
    MoveTo(set, "BC0006");
    OtherUser(
        "UPDATE Album SET AlbumTitle = 'Night Ferry (theirs)', LabelCo = NULL "
        "WHERE AlbumID = 'BC0006'");
    const std::vector<std::string> theirs = StoredAlbum("BC0006");
    set.Edit();
    set.m_AlbumTitle = "Night Ferry (mine)";
    set.m_LabelCo = "My Label";
    set.m_MusicType = "Bebop";
    EXPECT_EQ(ErrorOf([&] { set.Update(); }), DBERR_WRITE_CONFLICT);
    EXPECT_EQ(StoredAlbum("BC0006"), theirs);
    EXPECT_TRUE(set.HasWriteConflict());
    EXPECT_FALSE(set.IsConflictRowGone());
    EXPECT_EQ(set.m_nEditMode, CRecordset::modeEdit);
    EXPECT_STREQ(set.m_AlbumTitle, "Night Ferry (mine)");
    const std::vector<CConflictField>& fields = set.GetConflictFields();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].nField, 5);
    EXPECT_STREQ(fields[0].strName, "AlbumTitle");
    EXPECT_FALSE(fields[0].bStoredNull);
    EXPECT_STREQ(fields[0].strStored, "Night Ferry (theirs)");
    EXPECT_EQ(fields[1].nField, 6);
    EXPECT_TRUE(fields[1].bStoredNull);
    EXPECT_STREQ(fields[1].strStored, "");

    // Their values taken: my other change is still pending and is written alone.
    set.TakeStoredValues();
    EXPECT_FALSE(set.HasWriteConflict());
    EXPECT_STREQ(set.m_AlbumTitle, "Night Ferry (theirs)");
    EXPECT_TRUE(set.TestFieldNull(&set.m_LabelCo));
    EXPECT_STREQ(set.m_MusicType, "Bebop");
    ASSERT_TRUE(set.Update());
    std::vector<std::string> expected = theirs;
    expected[kType] = "Bebop";
    EXPECT_EQ(StoredAlbum("BC0006"), expected);
  });
}

TEST_F(SharedAlbums, KeepingMyValuesWritesThemOverTheOtherUsers) {
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 2);
    MoveTo(set, "BC0007");
    OtherUser("UPDATE Album SET Notes = 'their notes' WHERE AlbumID = 'BC0007'");
    set.Edit();
    set.m_Notes = "my notes";
    EXPECT_EQ(ErrorOf([&] { set.Update(); }), DBERR_WRITE_CONFLICT);
    ASSERT_EQ(set.GetConflictFields().size(), 1u);
    EXPECT_STREQ(set.GetConflictFields()[0].strStored, "their notes");
    set.KeepMyValues();
    ASSERT_TRUE(set.Update());
    EXPECT_EQ(StoredAlbum("BC0007")[kNotes], "my notes");
  });
}

TEST_F(SharedAlbums, RowDeletedByTheOtherUserIsAConflictForUpdateAndDelete) {
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 2);
    MoveTo(set, "BC0008");
    OtherUser("DELETE FROM Album WHERE AlbumID = 'BC0008'");
    set.Edit();
    set.m_Notes = "written to nobody";
    EXPECT_EQ(ErrorOf([&] { set.Update(); }), DBERR_WRITE_CONFLICT);
    EXPECT_TRUE(set.IsConflictRowGone());
    EXPECT_TRUE(set.GetConflictFields().empty());
    EXPECT_EQ(set.m_nEditMode, CRecordset::modeEdit);
    EXPECT_TRUE(StoredAlbum("BC0008").empty());

    MoveTo(set, "BC0009");
    OtherUser("DELETE FROM Album WHERE AlbumID = 'BC0009'");
    EXPECT_EQ(ErrorOf([&] { set.Delete(); }), DBERR_WRITE_CONFLICT);
    EXPECT_TRUE(set.IsConflictRowGone());
    EXPECT_FALSE(set.AtDeletedRow());
  });
}

TEST_F(SharedAlbums, RenamedAlbumIsReachedByLaterEditsAndTheDelete) {
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 1);
    MoveTo(set, "BC0003");
    set.Edit();
    set.m_AlbumID = "BC0003X";
    ASSERT_TRUE(set.Update());
    set.Edit();
    set.m_Notes = "after the rename";
    ASSERT_TRUE(set.Update());
    EXPECT_TRUE(StoredAlbum("BC0003").empty());
    std::vector<std::string> stored = StoredAlbum("BC0003X");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[kNotes], "after the rename");
    EXPECT_EQ(stored[kTitle], "Lanterns on the Severn");
    set.Delete();
    EXPECT_TRUE(StoredAlbum("BC0003X").empty());
  });
}

TEST_F(SharedAlbums, UntouchedDateKeepsItsStoredValue) {
  Guarded([&] {
    const std::string before = OnPostgresql() || OnMariadb() ? "" : StoredDateText(m_db, "BC0001");
    const std::vector<std::string> row = StoredAlbum("BC0001");
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 1);
    MoveTo(set, "BC0001");
    set.Edit();
    set.m_Notes = "Debut, remastered";
    ASSERT_TRUE(set.Update());
    std::vector<std::string> expected = row;
    expected[kNotes] = "Debut, remastered";
    EXPECT_EQ(StoredAlbum("BC0001"), expected);
    if (!before.empty()) EXPECT_EQ(StoredDateText(m_db, "BC0001"), before);
  });
}

TEST_F(SharedAlbums, AnAdditionAfterAnEditLeavesEachRowItsOwnValues) {
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 5);
    MoveTo(set, "BC0017");
    set.Edit();
    set.m_AlbumTitle = "Hold the Line (edited)";
    ASSERT_TRUE(set.Update());
    set.AddNew();
    set.m_AlbumID = "BC0951";
    set.m_ArtistID = 5;
    set.m_AlbumTitle = "Added after the edit";
    ASSERT_TRUE(set.Update());
    EXPECT_STREQ(set.m_AlbumID, "BC0017");
    set.MoveToNext();
    set.MoveToPrevious();
    EXPECT_STREQ(set.m_AlbumID, "BC0017");
    EXPECT_STREQ(set.m_AlbumTitle, "Hold the Line (edited)");

    // An edit after the addition is shown and written as made.
    set.Edit();
    set.m_Notes = "edited after the addition";
    ASSERT_TRUE(set.Update());
    set.MoveToNext();
    set.MoveToPrevious();
    EXPECT_STREQ(set.m_Notes, "edited after the addition");
    std::vector<std::string> stored = StoredAlbum("BC0017");
    EXPECT_EQ(stored[kTitle], "Hold the Line (edited)");
    EXPECT_EQ(stored[kNotes], "edited after the addition");

    // A row deleted after an addition never comes back.
    MoveTo(set, "BC0018");
    set.AddNew();
    set.m_AlbumID = "BC0952";
    set.m_ArtistID = 5;
    ASSERT_TRUE(set.Update());
    set.Delete();
    EXPECT_TRUE(StoredAlbum("BC0018").empty());
    // (A driver may show the added rows as well.)
    std::vector<std::string> ids = Ids(set);
    ids.resize(std::min<size_t>(ids.size(), 3));
    EXPECT_EQ(ids, (std::vector<std::string>{"BC0016", "BC0017", "BC0019"}));
  });
}

TEST_F(SharedAlbums, SteppingOverADeletedRowLeavesNoNullFlagsBehind) {
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 8);
    MoveTo(set, "BC0029");  // no label
    set.Delete();
    MoveTo(set, "BC0028");
    set.MoveToNext();  // over the deleted BC0029
    ASSERT_STREQ(set.m_AlbumID, "BC0030");
    EXPECT_FALSE(set.TestFieldNull(&set.m_LabelCo));
    EXPECT_STREQ(set.m_LabelCo, "Pale Signal");
    set.Edit();
    set.m_AlbumTitle = "Quiet Machines (edited)";
    ASSERT_TRUE(set.Update());
    EXPECT_EQ(StoredAlbum("BC0030")[kLabel], "Pale Signal");
  });
}
