// Album covers through the engine's long binary road: pictures of every size up
// to the program's limit round-trip byte for byte, checked by the data source's
// own client (length and hash) and by a second connection; a cover is set,
// replaced and removed; another user's change of the cover is a conflict.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "albums/coverset.h"
#include "tests/odbc/client.h"
#include "tests/odbc/collection.h"

namespace odbctest {
namespace {

// Bytes that no driver could shorten by compressing them, the same for a size every time.
std::string Picture(size_t nBytes, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(nBytes, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

CCoverPicture CoverOf(const std::string& bytes, const char* pszHash) {
  CCoverPicture picture;
  picture.bytes = bytes;
  picture.strMediaType = "image/png";
  picture.nWidth = 600;
  picture.nHeight = 400;
  picture.strHash = pszHash;  // only compared: the tests check the bytes themselves
  return picture;
}

// The hash the client's own function gives: SHA-256 on the servers, SHA3-256 in
// the SQLite shell; the expected one from a file the same tool reads.
std::string ClientHash(const std::string& column) {
  if (OnPostgresql()) return "encode(sha256(" + column + "), 'hex')";
  if (OnMariadb()) return "SHA2(" + column + ", 256)";
  return "lower(hex(sha3(" + column + ", 256)))";
}

std::string OutputOf(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[256];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
    pclose(pipe);
  }
  return output.substr(0, output.find_first_of(" \n"));
}

std::string ExpectedHash(const std::string& bytes) {
  const std::string path = "/tmp/quillon-cover-" + std::to_string(getpid());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  const std::string hash =
      Source().kind == "sqlite"
          ? OutputOf("sqlite3 :memory: \"SELECT lower(hex(sha3(readfile('" + path + "'), 256)))\"")
          : OutputOf("sha256sum " + path);
  std::remove(path.c_str());
  return hash;
}

void SetCover(CDatabase& db, const char* pszId, const std::string& bytes, const char* pszHash) {
  const CCoverPicture picture = CoverOf(bytes, pszHash);
  StoreAlbumCover(db, pszId, &picture);
}

class Covers : public Collection {
 protected:
  std::string ClientPlace() { return PlaceOnServer() ? Place() : SqliteFile(); }

  // What the client reads of one album's cover: "length|hash|type|width|height", or nothing.
  std::vector<std::string> Stored(const std::string& id) {
    return RunClient(ClientPlace(), "SELECT length(Picture), " + ClientHash("Picture") +
                                        ", MediaType, PixelWidth, PixelHeight FROM AlbumCover "
                                        "WHERE AlbumID = '" +
                                        id + "';");
  }

  std::string Expected(const std::string& bytes, const char* pszRest = "image/png|600|400") {
    return std::to_string(bytes.size()) + "|" + ExpectedHash(bytes) + "|" + pszRest;
  }

  // The cover as a second connection reads it through the engine; nullopt-like
  // empty vector when the album has none.
  std::vector<CCoverPicture> ReadBack(const char* pszId) {
    std::vector<CCoverPicture> found;
    Guarded([&] {
      CDatabase reader;
      Connect(reader);
      CAlbumCoverSet set(&reader);
      set.ReadCoverOf(pszId);
      if (!set.AtEOF()) found.push_back(set.Picture());
    });
    return found;
  }
};

struct Size {
  const char* name;
  size_t bytes;
};

class CoverSizes : public Covers, public ::testing::WithParamInterface<Size> {};

// Each size is added, read back and replaced by one of another size, then removed.
TEST_P(CoverSizes, RoundTripByteForByte) {
  const std::string bytes = Picture(GetParam().bytes, 7);
  const std::string other = Picture(GetParam().bytes / 2 + 3, 8);
  ASSERT_TRUE(HasCoverTable(m_db));
  Guarded([&] { StoreAlbumCover(m_db, "BC0002", nullptr); });  // none there: nothing to do
  Guarded([&] { SetCover(m_db, "BC0002", bytes, "first"); });
  EXPECT_EQ(Stored("BC0002"), std::vector<std::string>{Expected(bytes)});
  std::vector<CCoverPicture> back = ReadBack("BC0002");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_TRUE(back[0].bytes == bytes) << "the bytes read back differ";
  EXPECT_EQ(back[0].strHash, CString("first"));

  Guarded([&] { SetCover(m_db, "BC0002", other, "second"); });
  EXPECT_EQ(Stored("BC0002"), std::vector<std::string>{Expected(other)});
  back = ReadBack("BC0002");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_TRUE(back[0].bytes == other) << "the bytes read back differ";

  Guarded([&] { StoreAlbumCover(m_db, "BC0002", nullptr); });
  EXPECT_EQ(Stored("BC0002"), std::vector<std::string>{});
  EXPECT_TRUE(ReadBack("BC0002").empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, CoverSizes,
                         ::testing::Values(Size{"Empty", 0}, Size{"OneByte", 1},
                                           Size{"Kib64", 64 << 10}, Size{"Mib5", 5 << 20},
                                           Size{"Mib20", 20 << 20}),
                         [](const ::testing::TestParamInfo<Size>& info) { return info.param.name; });

// The cover goes with its album; on the servers a cover for no album is refused.
TEST_F(Covers, GoesWithItsAlbum) {
  Guarded([&] {
    m_db.ExecuteDirect(
        "INSERT INTO Album (AlbumID, ArtistID, AlbumTitle) VALUES ('ZZ0001', 1, 'Passing')");
    SetCover(m_db, "ZZ0001", "abc", "h");
    m_db.ExecuteDirect("DELETE FROM Album WHERE AlbumID = 'ZZ0001'");
  });
  EXPECT_EQ(Stored("ZZ0001"), std::vector<std::string>{});
  if (Source().kind == "sqlite") return;  // SQLite checks no foreign key here
  EXPECT_NE(ErrorOf([&] { SetCover(m_db, "NO-SUCH", "abc", "h"); }), 0);
  EXPECT_EQ(Stored("NO-SUCH"), std::vector<std::string>{});
}

// Another user replaced the cover after this set read it: the store is refused
// as a conflict and nothing of this user's is written; theirs can be taken.
TEST_F(Covers, ChangedMeanwhileIsAConflict) {
  const std::string mine = Picture(3000, 1), theirs = Picture(2000, 2), first = Picture(100, 3);
  Guarded([&] { SetCover(m_db, "BC0003", first, "first"); });
  Guarded([&] {
    CAlbumCoverSet set(&m_db);
    set.ReadCoverOf("BC0003");
    ASSERT_FALSE(set.AtEOF());
    set.Edit();
    set.PutPicture(CoverOf(mine, "mine"));

    CDatabase other;
    Connect(other);
    SetCover(other, "BC0003", theirs, "theirs");

    try {
      set.Update();
      ADD_FAILURE() << "the store wrote over another user's cover";
    } catch (CDBException* e) {
      DBExceptionOwner owner(e);
      EXPECT_TRUE(set.HasWriteConflict()) << Describe(e);
      EXPECT_FALSE(set.IsConflictRowGone());
    }
    EXPECT_EQ(Stored("BC0003"), std::vector<std::string>{Expected(theirs)});
    set.KeepMyValues();
    set.Update();
  });
  EXPECT_EQ(Stored("BC0003"), std::vector<std::string>{Expected(mine)});

  // Removed meanwhile: the conflict says the row is gone.
  Guarded([&] {
    CAlbumCoverSet set(&m_db);
    set.ReadCoverOf("BC0003");
    set.Edit();
    set.PutPicture(CoverOf(first, "again"));
    CDatabase other;
    Connect(other);
    StoreAlbumCover(other, "BC0003", nullptr);
    try {
      set.Update();
      ADD_FAILURE() << "a removed cover was written";
    } catch (CDBException* e) {
      DBExceptionOwner owner(e);
      EXPECT_TRUE(set.IsConflictRowGone()) << Describe(e);
    }
  });
  EXPECT_EQ(Stored("BC0003"), std::vector<std::string>{});
}

// A store whose pieces wait for another user's lock is stopped by the time
// limit: nothing of it is written, the set's cursor still moves, and the same
// store succeeds once the lock is gone.
TEST_F(Covers, AStoreStoppedWhileSendingSucceedsWhenMadeAgain) {
  const std::string first = Picture(100, 4), mine = Picture((5 << 19) + 11, 5);  // three pieces
  Guarded([&] {
    SetCover(m_db, "BC0002", first, "before");
    SetCover(m_db, "BC0003", first, "first");
  });
  Guarded([&] {
    m_db.Close();
    m_db.SetQueryTimeLimit(2);
    if (PlaceOnServer() != nullptr) {
      Connect(m_db);
    } else {  // by its path: the DSN's driver would wait 100 s for a lock by itself
      const std::string connect = "ODBC;DRIVER={SQLite3};Database=" + SqliteFile();
      ASSERT_TRUE(m_db.Open(nullptr, FALSE, FALSE, connect.c_str(), TRUE));
    }
    CAlbumCoverSet set(&m_db);
    set.m_strWhere = "AlbumID >= ?";  // every cover, to step between them
    set.m_strOrderBy = "AlbumID";
    set.ReadCoverOf("");
    while (!set.AtEOF() && set.m_AlbumID != "BC0003") set.MoveToNext();
    ASSERT_FALSE(set.AtEOF());
    CDatabase locker;
    Connect(locker);
    ASSERT_TRUE(locker.BeginTransaction());
    locker.ExecuteDirect("UPDATE AlbumCover SET MediaType = MediaType WHERE AlbumID = 'BC0003'");

    set.Edit();
    set.PutPicture(CoverOf(mine, "mine"));
    EXPECT_NE(ErrorOf([&] { set.Update(); }), 0) << "the store went through a lock";
    EXPECT_EQ(set.m_nEditMode, CRecordset::modeEdit);
    ASSERT_TRUE(locker.RollbackTransaction());
    EXPECT_EQ(Stored("BC0003"), std::vector<std::string>{Expected(first)});

    EXPECT_TRUE(set.Update());
    EXPECT_EQ(Stored("BC0003"), std::vector<std::string>{Expected(mine)});
    EXPECT_STREQ(set.m_AlbumID, "BC0003");
    set.MoveToPrevious();
    EXPECT_FALSE(set.AtBOF());
    EXPECT_STRNE(set.m_AlbumID, "BC0003");
  });
  std::vector<CCoverPicture> back = ReadBack("BC0003");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_TRUE(back[0].bytes == mine) << "the bytes read back differ";
}

}  // namespace
}  // namespace odbctest
