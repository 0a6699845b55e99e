// An import written in transactions of a bounded size on the scripted driver:
// a failure in the middle undoes only the transaction it met, a stop ends after
// the albums stored so far, and the result counts what was committed.
#include <string>
#include <vector>

#include "albums/importwrite.h"
#include "tests/unit/db/dbfixture.h"

namespace {

using fakeodbc::Column;
using fakeodbc::Value;

// 100 albums of one new artist fill the first transaction; the second begins
// with a second new artist and its 50 albums.
ImportPlan TwoArtists() {
  ImportPlan plan;
  plan.artists.push_back({std::nullopt, std::string("Ada"), std::string("Quintero"), std::nullopt});
  plan.artists.push_back({std::nullopt, std::nullopt, std::string("The Halyards"), std::nullopt});
  for (int n = 0; n < 150; ++n) {
    ImportAlbum album;
    album.nArtist = n < kAlbumsPerTransaction ? 0 : 1;
    album.albumID = "F" + std::to_string(1000 + n);
    album.title = "Title " + std::to_string(n);
    plan.albums.push_back(album);
  }
  return plan;
}

// The collection holds nothing yet: the two reads of Preview, the album set
// Write adds through, and the artist set each artist is stored by (and the read
// by key after a refused one) find no row.
void QueueEmptyCollection() {
  const std::vector<Column> artist = {{"ArtistID", SQL_INTEGER, 10},
                                      {"FirstName", SQL_VARCHAR, 255},
                                      {"LastName", SQL_VARCHAR, 255},
                                      {"Note", SQL_VARCHAR, 255}};
  const std::vector<Column> album = {
      {"AlbumID", SQL_VARCHAR, 255},     {"AlbumCounter", SQL_SMALLINT, 5},
      {"ArtistID", SQL_SMALLINT, 5},     {"GroupID", SQL_SMALLINT, 5},
      {"AlbumTitle", SQL_VARCHAR, 255},  {"LabelCo", SQL_VARCHAR, 255},
      {"YearReleased", SQL_TIMESTAMP, 19}, {"Notes", SQL_VARCHAR, 255},
      {"MusicType", SQL_VARCHAR, 255}};
  fakeodbc::QueueResult(artist, {});
  fakeodbc::QueueResult(album, {});
  fakeodbc::QueueResult(album, {});
  for (int n = 0; n < 3; ++n) fakeodbc::QueueResult(artist, {});
}

// The first nGood additions succeed, the next fails with the driver's message.
void FailAddition(int nGood) {
  for (int n = 0; n < nGood; ++n) fakeodbc::Queue("SQLSetPos", SQL_SUCCESS);
  fakeodbc::Queue("SQLSetPos", SQL_ERROR, {{"23000", 19, "UNIQUE constraint failed"}});
}

std::vector<long long> TransactionEnds() {
  std::vector<long long> ends;
  for (const fakeodbc::Call& call : fakeodbc::CallsTo("SQLTransact")) ends.push_back(call.args.back());
  return ends;
}

struct FaultCase {
  const char* name;
  int nGoodAdditions;  // additions before the one that fails; -1: none fails
  int nStopAfter;      // the progress answer that stops; 0: never
  int nAlbums, nArtists;
  std::vector<long long> ends;
  bool bFailed;
};

// Additions: the first artist, its 100 albums (the first commit), the second
// artist, then its albums.
const FaultCase kCases[] = {
    {"the second artist", 101, 0, 100, 1, {SQL_COMMIT, SQL_ROLLBACK}, true},
    {"an album of the second artist", 120, 0, 100, 1, {SQL_COMMIT, SQL_ROLLBACK}, true},
    {"the first album", 1, 0, 0, 0, {SQL_ROLLBACK}, true},
    {"a stop among the second artist's albums", -1, 130, 130, 2, {SQL_COMMIT, SQL_COMMIT}, false},
    {"nothing", -1, 0, 150, 2, {SQL_COMMIT, SQL_COMMIT}, false},
};

using ImportFaults = DbTest;

TEST_F(ImportFaults, EveryAlbumIsWholeOrAbsentAndTheCountIsWhatWasCommitted) {
  for (const FaultCase& c : kCases) {
    SCOPED_TRACE(c.name);
    fakeodbc::Reset();
    CDatabase db;
    OpenFake(db);
    QueueEmptyCollection();
    if (c.nGoodAdditions >= 0) FailAddition(c.nGoodAdditions);
    const ImportPlan plan = TwoArtists();
    CCollectionImport import(db);
    const ImportPreview preview = import.Preview(plan);
    EXPECT_EQ(preview.nAlbumsNew, 150);
    EXPECT_EQ(preview.nArtistsNew, 2);
    const ImportResult result = import.Write(plan, preview, [&](int nDone, int nTotal) {
      EXPECT_EQ(nTotal, 150);
      return nDone != c.nStopAfter;
    });
    EXPECT_EQ(result.nAlbumsStored, c.nAlbums);
    EXPECT_EQ(result.nArtistsStored, c.nArtists);
    EXPECT_EQ(result.bStopped, c.nStopAfter != 0);
    EXPECT_EQ(result.failure.empty(), !c.bFailed) << result.failure;
    if (c.bFailed) EXPECT_NE(result.failure.find("UNIQUE constraint failed"), std::string::npos);
    EXPECT_EQ(TransactionEnds(), c.ends);
    EXPECT_FALSE(db.m_bTransactionPending);
    EXPECT_TRUE(fakeodbc::AutoCommit(db.m_hdbc));
    db.Close();
  }
}

// A commit the data source refuses stores nothing of its transaction.
TEST_F(ImportFaults, ARefusedCommitCountsNothingOfItsTransaction) {
  CDatabase db;
  OpenFake(db);
  QueueEmptyCollection();
  fakeodbc::Queue("SQLTransact", SQL_SUCCESS);
  fakeodbc::Queue("SQLTransact", SQL_ERROR, {{"40001", 1, "could not serialize access"}});
  const ImportPlan plan = TwoArtists();
  CCollectionImport import(db);
  const ImportResult result =
      import.Write(plan, import.Preview(plan), [](int, int) { return true; });
  // The engine undoes what the refused commit left.
  EXPECT_EQ(TransactionEnds(), (std::vector<long long>{SQL_COMMIT, SQL_COMMIT, SQL_ROLLBACK}));
  EXPECT_EQ(result.nAlbumsStored, 100);
  EXPECT_EQ(result.nArtistsStored, 1);
  EXPECT_NE(result.failure.find("could not serialize access"), std::string::npos) << result.failure;
  EXPECT_FALSE(db.m_bTransactionPending);
}

}  // namespace
