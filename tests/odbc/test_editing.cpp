// Writing albums back through real drivers, once per data source: a write
// stores exactly what the user changed, and the set shows its own writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/odbc/collection.h"

namespace {

using namespace odbctest;

// Each test edits, adds or deletes albums through a CTaviAlbSet on m_db, then reads the stored row
// back through the second connection that Reader opens. That way a check on the database can't be
// satisfied by values the set merely holds in memory. Checks on the set itself cover the other
// half: what it shows after its own write, and which edit mode it is left in. The tests don't undo
// their writes, so each one changes albums that no other test here changes.
class AlbumWrites : public Collection {
 protected:
  // The albums of one artist, on the first of them.
  void OpenArtist(CTaviAlbSet& set, int artist) { OpenAlbumsOf(set, artist); }

  // Scans from the first row, so the result doesn't depend on where the set stood. An id that is
  // not among the artist's albums leaves the set at its end and fails with that id in the message.
  void MoveTo(CTaviAlbSet& set, const char* id) {
    set.MoveToFirst();
    while (!set.AtEOF() && set.m_AlbumID != id) set.MoveToNext();
    ASSERT_FALSE(set.AtEOF()) << id;
  }

  // A second connection that reads what the first one wrote.
  CDatabase& Reader() {
    if (!m_reader.IsOpen()) Connect(m_reader);
    return m_reader;
  }

  CDatabase m_reader;
};

}  // namespace

TEST_F(AlbumWrites, EditOfOneFieldChangesOnlyThatField) {
  Guarded([&] {
    // BC0008: NULL counter, group and label, released 1969 (read as NULL).
    std::vector<std::string> before = StoredAlbum(Reader(), "BC0008");
    ASSERT_FALSE(before.empty());
    CTaviAlbSet set(&m_db);
    OpenArtist(set, 2);
    MoveTo(set, "BC0008");
    set.Edit();
    set.m_AlbumTitle = "The Prague Tapes (remastered)";
    ASSERT_TRUE(set.Update());

    std::vector<std::string> after = StoredAlbum(Reader(), "BC0008");
    std::vector<std::string> expected = before;
    // StoredAlbum gives the columns in table order: 3 is GroupID, 4 AlbumTitle, 7 Notes, 8
    // MusicType. Comparing the whole row also catches a NULL written back as 0 or as empty text.
    expected[4] = "The Prague Tapes (remastered)";
    EXPECT_EQ(after, expected);
  });
}

TEST_F(AlbumWrites, TwoUpdatesInARowKeepBothChanges) {
  Guarded([&] {
    std::vector<std::string> before = StoredAlbum(Reader(), "BC0006");
    CTaviAlbSet set(&m_db);
    OpenArtist(set, 2);
    MoveTo(set, "BC0006");
    set.Edit();
    set.m_Notes = "first change";
    ASSERT_TRUE(set.Update());
    // The set hasn't moved since the first Update, so this edit starts from the values that write
    // left behind.
    set.Edit();
    set.m_MusicType = "Modal jazz";
    ASSERT_TRUE(set.Update());

    std::vector<std::string> expected = before;
    expected[7] = "first change";
    expected[8] = "Modal jazz";
    EXPECT_EQ(StoredAlbum(Reader(), "BC0006"), expected);
  });
}

TEST_F(AlbumWrites, UpdatedAlbumShowsItsNewValuesWhenComeBackTo) {
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenArtist(set, 1);
    set.MoveToNext();  // BC0002
    set.Edit();
    set.m_AlbumTitle = "The Wool Road (live)";
    set.m_GroupID = 9;
    ASSERT_TRUE(set.Update());
    // Leaving the row and returning matters: a static cursor need not show changes made after it
    // was opened, yet the set must show its own.
    set.MoveToNext();
    set.MoveToPrevious();
    EXPECT_STREQ(set.m_AlbumID, "BC0002");
    EXPECT_STREQ(set.m_AlbumTitle, "The Wool Road (live)");
    EXPECT_EQ(set.m_GroupID, 9);
    EXPECT_FALSE(set.TestFieldNull(&set.m_GroupID));

    // Another field written later never brings the old title back.
    set.Edit();
    set.m_Notes = "second pass";
    ASSERT_TRUE(set.Update());
    std::vector<std::string> stored = StoredAlbum(Reader(), "BC0002");
    EXPECT_EQ(stored[4], "The Wool Road (live)");
    EXPECT_EQ(stored[3], "9");
    EXPECT_EQ(stored[7], "second pass");
  });
}

TEST_F(AlbumWrites, AddedAlbumHoldsWhatWasSetAndNothingElse) {
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenArtist(set, 3);
    set.AddNew();
    set.m_AlbumID = "BC0900";
    set.m_ArtistID = 3;
    set.m_AlbumTitle = "Quiet Hours";
    ASSERT_TRUE(set.Update());
    EXPECT_EQ(StoredAlbum(Reader(), "BC0900"),
              (std::vector<std::string>{"BC0900", "NULL", "3", "NULL", "Quiet Hours", "NULL",
                                        "NULL", "NULL", "NULL"}));
  });
}

TEST_F(AlbumWrites, AlbumAddedToAnArtistWithoutAlbums) {
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenArtist(set, 13);
    // With no albums the set is at both ends, so AddNew has to work without a current row.
    ASSERT_TRUE(set.AtBOF() && set.AtEOF());
    set.AddNew();
    set.m_AlbumID = "BC0901";
    set.m_ArtistID = 13;
    set.m_AlbumTitle = "Chansons d'hiver";
    set.m_YearReleased = CTime(2003, 11, 3, 0, 0, 0);
    ASSERT_TRUE(set.Update());
    // The artist parameter is still 13, so the new album is the only row and becomes the current
    // one.
    ASSERT_TRUE(set.Requery());
    EXPECT_STREQ(set.m_AlbumID, "BC0901");
    EXPECT_STREQ(set.m_AlbumTitle, "Chansons d'hiver");
    EXPECT_EQ(set.m_YearReleased.GetYear(), 2003);
    EXPECT_TRUE(set.TestFieldNull(&set.m_AlbumCounter));
  });
}

TEST_F(AlbumWrites, DeletedAlbumIsGoneAndDoesNotComeBack) {
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenArtist(set, 4);
    std::vector<std::string> ids;
    for (set.MoveToFirst(); !set.AtEOF(); set.MoveToNext())
      ids.push_back(set.m_AlbumID.GetString());
    // With three albums or more, the deleted ids[1] has a neighbour on each side, so both walks
    // below must step over it.
    ASSERT_GE(ids.size(), 3u);
    MoveTo(set, ids[1].c_str());
    set.Delete();
    EXPECT_TRUE(set.AtDeletedRow());
    EXPECT_TRUE(StoredAlbum(Reader(), ids[1]).empty());

    std::vector<std::string> seen;
    for (set.MoveToFirst(); !set.AtEOF(); set.MoveToNext())
      seen.push_back(set.m_AlbumID.GetString());
    std::vector<std::string> expected = ids;
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(seen, expected);
    set.MoveToLast();
    // The index drops before the body runs: with two albums left it is 1, then 0, and then the
    // loop ends without the unsigned value wrapping.
    for (size_t i = expected.size(); i-- > 0; set.MoveToPrevious()) {
      ASSERT_FALSE(set.AtBOF());
      EXPECT_EQ(set.m_AlbumID.GetString(), expected[i]);
    }
  });
}

TEST_F(AlbumWrites, UpdateWithoutChangesWritesNothing) {
  Guarded([&] {
    std::vector<std::string> before = StoredAlbum(Reader(), "BC0001");
    CTaviAlbSet set(&m_db);
    OpenArtist(set, 1);
    set.Edit();
    EXPECT_FALSE(set.Update());
    // An Update with nothing to write returns false and leaves the edit open.
    EXPECT_EQ(set.m_nEditMode, CRecordset::modeEdit);
    EXPECT_EQ(StoredAlbum(Reader(), "BC0001"), before);
  });
}

TEST_F(AlbumWrites, RefusedWriteLeavesTheEditPending) {
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenArtist(set, 1);
    set.AddNew();
    set.m_AlbumID = "BC0001";  // already there: the primary key refuses it
    set.m_ArtistID = 1;
    set.m_AlbumTitle = "Duplicate";
    CDBException* pError = nullptr;
    try {
      set.Update();
    } catch (CDBException* e) {
      // Thrown by pointer, the exception outlives the handler, so the checks can follow outside
      // it.
      pError = e;
    }
    ASSERT_NE(pError, nullptr);
    DBExceptionOwner owner(pError);
    EXPECT_FALSE(pError->m_strMessage.IsEmpty());
    EXPECT_EQ(set.m_nEditMode, CRecordset::modeAddNew);
    EXPECT_STREQ(set.m_AlbumTitle, "Duplicate");
    // Only the key is replaced. Artist and title come from the refused attempt, which shows that
    // the pending add kept them.
    set.m_AlbumID = "BC0902";
    EXPECT_TRUE(set.Update());
    EXPECT_EQ(StoredAlbum(Reader(), "BC0902")[4], "Duplicate");
  });
}
