// Where a set stands among its rows on each real driver: whether a static
// cursor's driver counts the rows at once, so the set knows its last row
// before it gets there.
#include <gtest/gtest.h>

#include <string>

#include "albums/albumset.h"
#include "db/database.h"
#include "tests/odbc/collection.h"
#include "tests/odbc/odbc_fixture.h"

namespace {

using namespace odbctest;

using RowCounts = Collection;

// Where the driver does not count, the end is learnt by reaching it.
TEST_F(RowCounts, StaticAlbumSetKnowsItsLastAlbumAtOnceWhereTheDriverCounts) {
  Guarded([this] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 2);
    RowPosition position{};
    set.PositionInfo(&position);
    EXPECT_EQ(position.bLastRowSeen, DriverCountsStaticRows());
    EXPECT_EQ(set.RowsSeen(), DriverCountsStaticRows() ? 5 : 1);
    if (!DriverCountsStaticRows()) {
      while (!set.AtEOF()) set.MoveToNext();
      EXPECT_EQ(set.RowsSeen(), 5);
    }
    set.MoveToLast();
    set.PositionInfo(&position);
    EXPECT_EQ(position.lRowNumber, 4);
    EXPECT_STREQ(set.m_AlbumID, "BC0009");
    set.MoveToPrevious();
    set.PositionInfo(&position);
    EXPECT_EQ(position.lRowNumber, 3);
    EXPECT_STREQ(set.m_AlbumID, "BC0008");
  });
}

TEST_F(RowCounts, RequeryCountsTheNewResult) {
  Guarded([this] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 2);
    set.m_ArtistIDParam = 4;
    set.Requery();
    EXPECT_EQ(set.RowsSeen(), DriverCountsStaticRows() ? 3 : 1);
    set.m_ArtistIDParam = 13;  // no albums
    set.Requery();
    EXPECT_TRUE(set.AtEOF() && set.AtBOF());
  });
}

}  // namespace

namespace {

// psqlODBC reading through a cursor in blocks (UseDeclareFetch) holds only a
// block at execution, and gives no count then: the end is found by moving.
TEST_F(RowCounts, PostgresqlReadingInBlocksDoesNotEndTheSetEarly) {
  if (!OnPostgresql()) GTEST_SKIP() << "a psqlODBC setting";
  Guarded([this] {
    CDatabase db;
    const std::string connect = "ODBC;" + Source().driverString + ";UseDeclareFetch=1;Fetch=2";
    ASSERT_TRUE(db.Open(nullptr, FALSE, FALSE, connect.c_str(), TRUE));
    db.ExecuteDirect((PlaceOnServer()->enter + Place()).c_str());
    CTaviAlbSet set(&db);
    OpenAlbumsOf(set, 2);
    RowPosition position{};
    set.PositionInfo(&position);
    EXPECT_FALSE(position.bLastRowSeen);
    int n = 0;
    for (; !set.AtEOF(); set.MoveToNext()) ++n;
    EXPECT_EQ(n, 5);
    EXPECT_EQ(set.RowsSeen(), 5);
  });
}

}  // namespace
