// The Artist table written by the engine, once per data source, with another
// user on a second connection: new artists never share an id, a rename meets
// another user's rename as a conflict, an artist is deleted with exactly its
// albums in one transaction, and sets open on the connection go on reading
// after a commit and a rollback. What was written is read back by the data
// source's own client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "albums/artistwrite.h"
#include "tests/odbc/client.h"
#include "tests/odbc/collection.h"

namespace {

using namespace odbctest;

class ArtistWrites : public Collection {
 protected:
  std::vector<std::string> Client(const std::string& sql) {
    return RunClient(PlaceOnServer() ? Place() : SqliteFile(), sql);
  }
  std::string StoredArtist(LONG nArtistID) {
    const std::vector<std::string> rows =
        Client("SELECT ArtistID, FirstName, LastName FROM Artist WHERE ArtistID = " +
               std::to_string(nArtistID));
    return rows.empty() ? "none" : rows.front();
  }
  std::string AlbumCount(LONG nArtistID) {
    const std::vector<std::string> rows =
        Client("SELECT COUNT(*) FROM Album WHERE ArtistID = " + std::to_string(nArtistID));
    return rows.empty() ? "?" : rows.front();
  }
  void OtherConnected() {
    if (!m_other.IsOpen()) Connect(m_other);
  }

  CDatabase m_other;
};

}  // namespace

// The other program takes the id this one read as the next free one before
// this one stores it: the insert is refused on the key, found to be a taken id,
// and the next try takes the one after.
TEST_F(ArtistWrites, TwoProgramsAddingAtOnceGetTwoIds) {
  Guarded([&] {
    OtherConnected();
    const LONG nNext = NextArtistID(m_db);
    ASSERT_EQ(nNext, NextArtistID(m_other));
    EXPECT_EQ(AddArtist(m_other, "Theirs", "First"), nNext);
    EXPECT_FALSE(StoreArtistUnder(m_db, nNext, "Mine", "Second"));
    EXPECT_EQ(StoredArtist(nNext), std::to_string(nNext) + "|Theirs|First");
    const LONG nMine = AddArtist(m_db, "Mine", "Second");
    EXPECT_EQ(nMine, nNext + 1);
    EXPECT_EQ(StoredArtist(nMine), std::to_string(nMine) + "|Mine|Second");
    // A name left out is NULL; a band has only its last name.
    const LONG nBand = AddArtist(m_db, "", "The Tidewaters");
    EXPECT_EQ(StoredArtist(nBand), std::to_string(nBand) + "|NULL|The Tidewaters");
  });
}

TEST_F(ArtistWrites, ARenameThatMeetsAnotherUsersRenameIsAConflict) {
  Guarded([&] {
    CArtistRowSet set(&m_db, 3);
    ASSERT_TRUE(set.OpenArtist());
    EXPECT_STREQ(set.m_LastName, "Harrow");
    OtherConnected();
    m_other.ExecuteDirect("UPDATE Artist SET LastName = 'Harrow-Theirs' WHERE ArtistID = 3");
    set.Edit();
    set.SetNames("Lena", "Harrow-Mine");
    EXPECT_EQ(ErrorOf([&] { set.Update(); }), DBERR_WRITE_CONFLICT);
    EXPECT_EQ(StoredArtist(3), "3|Lena|Harrow-Theirs");
    ASSERT_EQ(set.GetConflictFields().size(), 1u);
    EXPECT_STREQ(set.GetConflictFields()[0].strStored, "Harrow-Theirs");
    set.KeepMyValues();
    EXPECT_TRUE(set.Update());
    EXPECT_EQ(StoredArtist(3), "3|Lena|Harrow-Mine");

    // Without another user's change, the rename is written by key.
    CArtistRowSet again(&m_db, 9);
    ASSERT_TRUE(again.OpenArtist());
    again.Edit();
    again.SetNames("", "Dell");
    EXPECT_TRUE(again.Update());
    EXPECT_EQ(StoredArtist(9), "9|NULL|Dell");
  });
}

TEST_F(ArtistWrites, AnArtistIsDeletedWithExactlyItsAlbums) {
  Guarded([&] {
    ASSERT_EQ(AlbumCount(6), "4");
    const std::string before = Client("SELECT COUNT(*) FROM Album").front();
    // Told of another number of albums, nothing is deleted.
    EXPECT_EQ(DeleteArtistWithAlbums(m_db, 6, 3), ArtistDeleteOutcome::albumsChanged);
    EXPECT_EQ(AlbumCount(6), "4");
    EXPECT_EQ(StoredArtist(6).substr(0, 2), "6|");

    EXPECT_EQ(CountArtistAlbums(m_db, 6), 4);
    EXPECT_EQ(DeleteArtistWithAlbums(m_db, 6, 4), ArtistDeleteOutcome::deleted);
    EXPECT_EQ(StoredArtist(6), "none");
    EXPECT_EQ(AlbumCount(6), "0");
    EXPECT_EQ(std::stoi(Client("SELECT COUNT(*) FROM Album").front()), std::stoi(before) - 4);
    EXPECT_EQ(StoredArtist(5).substr(0, 2), "5|");
    EXPECT_EQ(AlbumCount(5), "4");

    // An artist with no albums, and one another user deleted already.
    const LONG nLonely = AddArtist(m_db, "Solo", "Nobody");
    EXPECT_EQ(DeleteArtistWithAlbums(m_db, nLonely, 0), ArtistDeleteOutcome::deleted);
    EXPECT_EQ(StoredArtist(nLonely), "none");
    EXPECT_EQ(DeleteArtistWithAlbums(m_db, nLonely, 0), ArtistDeleteOutcome::artistGone);
  });
}

// The engine takes transactions only where the driver keeps cursors open
// across both ends: a set open on the connection reads on after each.
TEST_F(ArtistWrites, SetsReadOnAfterACommitAndARollback) {
  Guarded([&] {
    ASSERT_TRUE(m_db.AllowsTransactions());
    CTaviAlbSet albums(&m_db);
    OpenAlbumsOf(albums, 2);
    ASSERT_FALSE(albums.AtEOF());
    const CString strFirst = albums.m_AlbumID;

    ASSERT_TRUE(m_db.BeginTransaction());
    const LONG nKept = AddArtist(m_db, "Kept", "Artist");
    EXPECT_TRUE(m_db.CommitTransaction());
    albums.MoveToNext();
    EXPECT_FALSE(albums.AtEOF());
    EXPECT_EQ(StoredArtist(nKept), std::to_string(nKept) + "|Kept|Artist");

    ASSERT_TRUE(m_db.BeginTransaction());
    const LONG nDropped = AddArtist(m_db, "Dropped", "Artist");
    EXPECT_TRUE(m_db.RollbackTransaction());
    albums.MoveToFirst();
    EXPECT_STREQ(albums.m_AlbumID, strFirst);
    albums.MoveToNext();
    EXPECT_FALSE(albums.AtEOF());
    EXPECT_EQ(StoredArtist(nDropped), "none");
    // The connection commits each statement again.
    const LONG nAfter = AddArtist(m_db, "After", "Artist");
    EXPECT_EQ(StoredArtist(nAfter), std::to_string(nAfter) + "|After|Artist");
  });
}

// The artist list's read: the set open on this connection, read to its end
// and read anew, takes in what another user added, renamed and removed on
// their connection since, on every driver.
TEST_F(ArtistWrites, AnArtistSetReadAnewTakesInOthersAdditionsRenamesAndRemovals) {
  Guarded([&] {
    OtherConnected();
    auto names = [](CArtistSet& set) {
      std::vector<std::string> read;
      for (; !set.AtEOF(); set.MoveToNext())
        if (set.m_ArtistID >= 90)
          read.push_back(std::to_string(set.m_ArtistID) + "|" + set.m_FirstName.GetString());
      return read;
    };
    m_other.ExecuteDirect(
        "INSERT INTO Artist (ArtistID, FirstName, LastName) VALUES (90, 'Ninety', 'One')");
    m_other.ExecuteDirect(
        "INSERT INTO Artist (ArtistID, FirstName, LastName) VALUES (91, 'Ninety', 'Two')");
    CArtistSet set(&m_db);
    set.m_strOrderBy = "ArtistID";
    ASSERT_TRUE(set.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly));
    EXPECT_EQ(names(set), (std::vector<std::string>{"90|Ninety", "91|Ninety"}));
    m_other.ExecuteDirect("UPDATE Artist SET FirstName = 'Renamed' WHERE ArtistID = 90");
    m_other.ExecuteDirect("DELETE FROM Artist WHERE ArtistID = 91");
    m_other.ExecuteDirect(
        "INSERT INTO Artist (ArtistID, FirstName, LastName) VALUES (92, 'Ninety', 'Three')");
    set.Requery();
    EXPECT_EQ(names(set), (std::vector<std::string>{"90|Renamed", "92|Ninety"}));
    set.Close();
    m_other.ExecuteDirect("DELETE FROM Artist WHERE ArtistID IN (90, 92)");
  });
}
