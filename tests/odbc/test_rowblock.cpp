// A forward-only read-only set on each real driver takes its rows a block at
// a time and reads exactly what a snapshot reads one row at a time: across
// the edges of the blocks, to the last partial block, and again after a
// Requery. A snapshot reads in blocks too: moves across their edges land on
// the row they name, and a write or a deletion on a row in the middle of a
// block is the row's, as the data source's own client sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "albums/artistset.h"
#include "db/database.h"
#include "client.h"
#include "tests/odbc/collection.h"
#include "tests/odbc/odbc_fixture.h"

namespace {

using namespace odbctest;

using RowBlocksOnDriver = Collection;

// Artists enough for two full blocks and a partial one after the sample's
// own: NULLs, letters of several scripts, names that grow and shrink.
void AddArtists(CDatabase& db) {
  db.ExecuteDirect("DELETE FROM Artist WHERE ArtistID >= 1000");
  const char* const kNames[] = {"Zoë", "Ωmega", "Straße", "李", "Ana", "Bartholomew"};
  for (int i = 0; i < 150; ++i) {
    const std::string first = i % 7 == 0 ? "NULL" : "'" + std::string(kNames[i % 6]) + "'";
    const std::string note = i % 3 == 0 ? "NULL" : "'Note " + std::string(1 + i % 40, 'n') + "'";
    db.ExecuteDirect(("INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES (" +
                      std::to_string(1000 + i) + ", " + first + ", 'Last" + std::to_string(i) +
                      "', " + note + ")")
                         .c_str());
  }
}

TEST_F(RowBlocksOnDriver, AForwardOnlySetReadsInBlocksWhatASnapshotReadsRowByRow) {
  Guarded([this] {
    AddArtists(m_db);
    CArtistSet snapshot(&m_db);
    snapshot.m_strOrderBy = "ArtistID";
    // A move back at once ends the snapshot's blocks: the rest one row a fetch.
    ASSERT_TRUE(snapshot.Open(CRecordset::snapshot, nullptr, CRecordset::optReadOnly));
    snapshot.MoveToPrevious();
    snapshot.MoveToFirst();
    const std::vector<std::string> expected = RowsToEnd(snapshot);
    // The first row alone, two full blocks and a partial one.
    ASSERT_GT(expected.size(), 1 + 2 * kRowBlockSize);
    ASSERT_NE((expected.size() - 1) % kRowBlockSize, 0u);

    CArtistSet blocks(&m_db);
    blocks.m_strOrderBy = "ArtistID";
    ASSERT_TRUE(blocks.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly));
    EXPECT_NE(blocks.m_pBlock, nullptr);  // every tested driver takes a block of 64 rows
    EXPECT_EQ(RowsToEnd(blocks), expected);
    EXPECT_EQ(blocks.RowsSeen(), static_cast<LONG>(expected.size()));
    EXPECT_EQ(ErrorOf([&] { blocks.MoveToNext(); }), DBERR_SCROLL_PAST_END);

    // Halfway through the second block, a Requery reads the whole result again.
    ASSERT_TRUE(blocks.Requery());
    for (int i = 0; i < 100; ++i) blocks.MoveToNext();
    ASSERT_TRUE(blocks.Requery());
    EXPECT_EQ(RowsToEnd(blocks), expected);
  });
}

// The snapshot's rows as its moves find them, against the rows in order.
TEST_F(RowBlocksOnDriver, ASnapshotMovesWritesAndDeletesInsideItsBlocks) {
  Guarded([this] {
    AddArtists(m_db);
    auto open = [this](CArtistSet& set) {
      set.m_strOrderBy = "ArtistID";
      ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::optNone));
      EXPECT_NE(set.m_pBlock, nullptr);
    };
    std::vector<std::string> rows;
    {
      CArtistSet reader(&m_db);
      reader.m_strOrderBy = "ArtistID";
      ASSERT_TRUE(reader.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly));
      rows = RowsToEnd(reader);
    }
    ASSERT_GT(rows.size(), 2 * kRowBlockSize);
    const size_t nLast = rows.size() - 1;

    // Into the second block and back out of it, then to either end.
    {
      CArtistSet set(&m_db);
      open(set);
      struct Step {
        LONG lRows;  // a count, or the first or last sentinel
        size_t index;
      } steps[] = {{63, 63},
                   {1, 64},
                   {1, 65},
                   {-1, 64},
                   {-1, 63},
                   {-1, 62},
                   {70, 132},
                   {static_cast<LONG>(nLast - 132), nLast},
                   {-10, nLast - 10},
                   {CRecordset::kMoveLast, nLast},
                   {-1, nLast - 1},
                   {CRecordset::kMoveFirst, 0},
                   {128, 128},
                   {-2, 126}};
      for (const Step& step : steps) {
        SCOPED_TRACE(step.index);
        set.Move(step.lRows);
        ASSERT_FALSE(set.AtEOF());
        EXPECT_EQ(Row(set), rows[step.index]);
      }
    }

    // An edit of the 71st row: stored for that row alone, shown there again.
    {
      CArtistSet set(&m_db);
      open(set);
      set.Move(70);
      ASSERT_EQ(Row(set), rows[70]);
      const LONG nEdited = set.m_ArtistID;
      set.Edit();
      set.m_Note = "edited in a block";
      ASSERT_TRUE(set.Update());
      set.MoveToNext();
      EXPECT_EQ(Row(set), rows[71]);
      set.MoveToPrevious();
      EXPECT_STREQ(set.m_Note, "edited in a block");
      set.MoveToPrevious();
      EXPECT_EQ(Row(set), rows[69]);
      EXPECT_EQ(RunClient(PlaceOnServer() ? Place() : SqliteFile(),
                          "SELECT ArtistID, Note FROM Artist WHERE ArtistID BETWEEN " +
                              std::to_string(nEdited - 1) + " AND " + std::to_string(nEdited + 1) +
                              " ORDER BY ArtistID"),
                (std::vector<std::string>{rows[69].substr(0, rows[69].find('|')) + "|" +
                                              rows[69].substr(rows[69].rfind('|') + 1),
                                          std::to_string(nEdited) + "|edited in a block",
                                          rows[71].substr(0, rows[71].find('|')) + "|" +
                                              rows[71].substr(rows[71].rfind('|') + 1)}));
    }

    // A deletion of the 76th row: gone for the data source, stepped over here.
    {
      CArtistSet set(&m_db);
      open(set);
      set.Move(75);
      const LONG nDeleted = set.m_ArtistID;
      set.Delete();
      set.MoveToNext();
      EXPECT_EQ(Row(set), rows[76]);
      set.MoveToPrevious();
      EXPECT_EQ(Row(set), rows[74]);
      EXPECT_EQ(RunClient(PlaceOnServer() ? Place() : SqliteFile(),
                          "SELECT COUNT(*) FROM Artist WHERE ArtistID = " +
                              std::to_string(nDeleted)),
                (std::vector<std::string>{"0"}));
    }
  });
}

// SQLite3 makes a snapshot's fetches on the window thread, since its static
// cursor holds the whole result: every move still reads its row while
// another connection holds the file's exclusive lock.
TEST_F(RowBlocksOnDriver, ASqliteSnapshotMovesWhileAnotherConnectionLocksTheFile) {
  if (PlaceOnServer() != nullptr) GTEST_SKIP() << "the file lock is SQLite's";
  Guarded([this] {
    AddArtists(m_db);
    CArtistSet set(&m_db);
    set.m_strOrderBy = "ArtistID";
    ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::optReadOnly));
    EXPECT_TRUE(m_db.m_profile.StaticCursorFetchesFromMemory());
    CDatabase other;
    Connect(other);
    other.ExecuteDirect("BEGIN EXCLUSIVE");
    other.ExecuteDirect("UPDATE Artist SET Note = 'locked' WHERE ArtistID = 1000");
    size_t nRows = 0;
    for (; !set.AtEOF(); set.MoveToNext()) ++nRows;
    EXPECT_GT(nRows, 2 * kRowBlockSize);
    set.MoveToLast();
    EXPECT_EQ(set.m_ArtistID, 1149);
    set.MoveToPrevious();
    EXPECT_EQ(set.m_ArtistID, 1148);
    set.MoveToFirst();
    EXPECT_FALSE(set.AtEOF());
    other.ExecuteDirect("ROLLBACK");
  });
}

}  // namespace
