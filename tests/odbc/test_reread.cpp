// The album read again by its key, once per data source, while another user
// changes or deletes it on a second connection: a row nobody changed reads as
// it was read (every column type compared as the driver gives it), a change
// is named by its column and taken into the set, and a deletion is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/odbc/collection.h"

namespace {

using namespace odbctest;

class RereadAlbums : public Collection {
 protected:
  void OtherUser(const std::string& sql) {
    if (!m_other.IsOpen()) Connect(m_other);
    HSTMT hstmt = SQL_NULL_HSTMT;
    ASSERT_EQ(SQLAllocStmt(m_other.m_hdbc, &hstmt), SQL_SUCCESS);
    SQLRETURN rc = SQLExecDirect(hstmt, (SQLCHAR*)sql.c_str(), SQL_NTS);
    SQLFreeStmt(hstmt, SQL_DROP);
    ASSERT_TRUE(SQL_SUCCEEDED(rc)) << sql;
  }
  void MoveTo(CTaviAlbSet& set, const char* id) {
    set.MoveToFirst();
    while (!set.AtEOF() && set.m_AlbumID != id) set.MoveToNext();
    ASSERT_FALSE(set.AtEOF()) << id;
  }
  static std::vector<std::string> Names(const CStoredRow& row) {
    std::vector<std::string> names;
    for (const CConflictField& field : row.changed) names.push_back(field.strName.GetString());
    return names;
  }

  CDatabase m_other;
};

}  // namespace

// Every album of two artists, NULLs, dates and numbers among them, reads back
// as the set read it: an idle re-read never reports a change nobody made.
TEST_F(RereadAlbums, UnchangedRowsReadAsRead) {
  Guarded([&] {
    for (int artist : {1, 2}) {
      CTaviAlbSet set(&m_db);
      OpenAlbumsOf(set, artist);
      for (; !set.AtEOF(); set.MoveToNext()) {
        CStoredRow row;
        ASSERT_TRUE(set.RereadCurrentRow(row)) << set.m_AlbumID.GetString();
        EXPECT_FALSE(row.bGone);
        EXPECT_EQ(Names(row), std::vector<std::string>{}) << set.m_AlbumID.GetString();
      }
    }
  });
}

TEST_F(RereadAlbums, AnotherUsersChangeIsNamedAndTaken) {
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 2);
    MoveTo(set, "BC0006");
    OtherUser(
        "UPDATE Album SET LabelCo = 'Heron Reissues', Notes = 'Remastered', "
        "YearReleased = '1962-03-01 00:00:00' WHERE AlbumID = 'BC0006'");
    CStoredRow row;
    ASSERT_TRUE(set.RereadCurrentRow(row));
    ASSERT_EQ(Names(row), (std::vector<std::string>{"LabelCo", "YearReleased", "Notes"}));
    EXPECT_STREQ(row.changed[0].strStored, "Heron Reissues");
    EXPECT_STREQ(row.changed[2].strStored, "Remastered");
    std::vector<int> fields;
    for (const CConflictField& field : row.changed) fields.push_back(field.nField);
    set.TakeStoredColumns(row, fields);
    EXPECT_STREQ(set.m_LabelCo, "Heron Reissues");
    EXPECT_STREQ(set.m_Notes, "Remastered");
    EXPECT_EQ(set.m_YearReleased.GetYear(), 1962);

    // Read again, nothing is new; a write of a field they changed expects theirs.
    ASSERT_TRUE(set.RereadCurrentRow(row));
    EXPECT_TRUE(row.changed.empty());
    set.Edit();
    set.m_Notes = "Remastered, mine";
    ASSERT_TRUE(set.Update());
    std::vector<std::string> stored = StoredAlbum(m_db, "BC0006");
    EXPECT_EQ(stored[5], "Heron Reissues");
    EXPECT_EQ(stored[7], "Remastered, mine");
    // A move away and back shows what was taken, not the cursor's older row.
    set.MoveToNext();
    set.MoveToPrevious();
    EXPECT_STREQ(set.m_LabelCo, "Heron Reissues");
  });
}

TEST_F(RereadAlbums, ANullSetByTheOtherUserIsNamed) {
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 2);
    MoveTo(set, "BC0007");
    OtherUser("UPDATE Album SET LabelCo = NULL, AlbumCounter = 9 WHERE AlbumID = 'BC0007'");
    CStoredRow row;
    ASSERT_TRUE(set.RereadCurrentRow(row));
    ASSERT_EQ(Names(row), (std::vector<std::string>{"AlbumCounter", "LabelCo"}));
    EXPECT_STREQ(row.changed[0].strStored, "9");
    EXPECT_TRUE(row.changed[1].bStoredNull);
  });
}

TEST_F(RereadAlbums, ADeletionIsTold) {
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 2);
    MoveTo(set, "BC0009");
    OtherUser("DELETE FROM Album WHERE AlbumID = 'BC0009'");
    CStoredRow row;
    ASSERT_TRUE(set.RereadCurrentRow(row));
    EXPECT_TRUE(row.bGone);
    EXPECT_TRUE(row.values.empty());
  });
}
