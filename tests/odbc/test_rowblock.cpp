// A forward-only read-only set on each real driver takes its rows a block at
// a time and reads exactly what a snapshot reads one row at a time: across
// the edges of the blocks, to the last partial block, and again after a
// Requery.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "albums/artistset.h"
#include "db/database.h"
#include "tests/odbc/collection.h"
#include "tests/odbc/odbc_fixture.h"

namespace {

using namespace odbctest;

using RowBlocksOnDriver = Collection;

// Artists enough for two full blocks and a partial one after the sample's
// 13: NULLs, letters of several scripts, names that grow and shrink.
void AddArtists(CDatabase& db) {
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
    ASSERT_TRUE(snapshot.Open(CRecordset::snapshot, nullptr, CRecordset::optReadOnly));
    EXPECT_EQ(snapshot.m_pBlock, nullptr);
    const std::vector<std::string> expected = RowsToEnd(snapshot);
    ASSERT_EQ(expected.size(), 167u);  // 64 + 64 + 39

    CArtistSet blocks(&m_db);
    blocks.m_strOrderBy = "ArtistID";
    ASSERT_TRUE(blocks.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly));
    EXPECT_NE(blocks.m_pBlock, nullptr);  // every tested driver takes a block of 64 rows
    EXPECT_EQ(RowsToEnd(blocks), expected);
    EXPECT_EQ(blocks.RowsSeen(), 167);
    EXPECT_EQ(ErrorOf([&] { blocks.MoveToNext(); }), DBERR_SCROLL_PAST_END);

    // Halfway through the second block, a Requery reads the whole result again.
    ASSERT_TRUE(blocks.Requery());
    for (int i = 0; i < 100; ++i) blocks.MoveToNext();
    ASSERT_TRUE(blocks.Requery());
    EXPECT_EQ(RowsToEnd(blocks), expected);
  });
}

}  // namespace
