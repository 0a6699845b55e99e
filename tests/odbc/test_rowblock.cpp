// A forward-only read-only set on each real driver takes its rows a block at
// a time and reads exactly what a snapshot reads one row at a time: across
// the edges of the blocks, to the last partial block, and again after a
// Requery. A snapshot reads in blocks too: moves across their edges land on
// the row they name, and a write or a deletion on a row in the middle of a
// block is the row's, as the data source's own client sees.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "albums/albumset.h"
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

std::string Repeated(const char* unit, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += unit;
  return text;
}

// A text of nBytes bytes: the row's number, then 'a's, then the letter.
std::string TextOf(int nRow, size_t nBytes, const std::string& letter) {
  const std::string start = "r" + std::to_string(1000 + nRow);
  return start + std::string(nBytes - start.size() - letter.size(), 'a') + letter;
}

// Titles on either side of 64 bytes, a letter of two or four bytes across
// that edge, and 255 four-byte letters; notes all long in the first block
// and a few after it; every date and number text the driver reads, and those
// it refuses (not "2023-01-01 12:00", where the driver reads past the text's end).
void AddAlbums(CDatabase& db, BOOL bSqlite) {
  db.ExecuteDirect("DELETE FROM Album WHERE ArtistID = 905");
  db.ExecuteDirect("DELETE FROM Artist WHERE ArtistID = 905");
  db.ExecuteDirect("INSERT INTO Artist (ArtistID, LastName) VALUES (905, 'Long texts')");
  const char* const kSqliteDates[] = {
      "'2023-01-31 12:34:56'", "'2024-02-29 00:00:00'", "'2023-02-29 00:00:00'",
      "'2023-02-30 12:00:00'", "'2023-13-01 12:00:00'", "'2023-00-10 12:00:00'",
      "'2023-01-01 24:00:00'", "'2023-01-01 23:60:00'", "'2023-01-01 23:59:60'",
      "'2023-01-01 12:00:00.5'", "'2023-01-01 12:00:00.123456789'",
      "'2023-01-01 12:00:00.1234567891'", "'2023-01-01T12:00:00'", "'2023-01-01 12:00:00Z'",
      "'2023-01-01T12:00:00Z'", "'2023-01-01'", "' 2023-01-01 12:00:00'",
      "'2023-01-01 12:00:00 '", "'2023-1-1 1:2:3'", "''", "'   '", "'1970-01-01 00:00:00'",
      "'2023-01-01 12:00:00.'", "'2023/01/01 12:00:00'",
      "'2023-01-01 12:00:00+02:00'", "'2023-01-01 12:00:00.000'", "'0000-01-01 00:00:00'",
      "'1969-12-31 23:59:59'", "'2460000.5'", "NULL"};
  const char* const kServerDates[] = {"'2023-01-31 12:34:56'", "'2024-02-29 00:00:00'",
                                      "'1970-01-01 00:00:00'", "'1999-12-31 23:59:59'", "NULL"};
  // SQLite keeps what does not read as a number as the text it was given.
  const char* const kSqliteNumbers[] = {"7",      "-7",      "0",    "'010'", "'0x1A'", "' 5'",
                                        "'+5'",   "5.5",     "'5a'", "''",    "'-0'",   "32767",
                                        "-32768", "'99999999999'",   "NULL",  "'1e3'", "' 0x10'"};
  const char* const kServerNumbers[] = {"7", "-7", "0", "32767", "-32768", "NULL"};
  const size_t nNumbers = bSqlite ? std::size(kSqliteNumbers) : std::size(kServerNumbers);
  const size_t nDates = bSqlite ? std::size(kSqliteDates) : std::size(kServerDates);
  for (int i = 0; i < 150; ++i) {
    const std::string titles[] = {TextOf(i, 62, ""),  TextOf(i, 63, ""),
                                  TextOf(i, 64, ""),  TextOf(i, 63, "é"),
                                  TextOf(i, 64, "é"), TextOf(i, 64, "𝄞"),
                                  TextOf(i, 65, "𝄞"), Repeated("𝄞", 255)};
    const std::string title = i % 9 == 8 ? "NULL" : "'" + titles[i % 9] + "'";
    const std::string notes =
        i < 70 || i % 17 == 0 ? "'" + TextOf(i, 200, "ß") + "'" : "'short " + std::to_string(i) + "'";
    const size_t nDate = static_cast<size_t>(i) % nDates;
    const size_t nNumber = static_cast<size_t>(i) % nNumbers;
    const std::string number = bSqlite ? kSqliteNumbers[nNumber] : kServerNumbers[nNumber];
    db.ExecuteDirect(
        ("INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, AlbumTitle, YearReleased, Notes, "
         "MusicType) VALUES ('L" + std::to_string(1000 + i) + "', " + number + ", 905, " + title +
         ", " + (bSqlite ? kSqliteDates[nDate] : kServerDates[nDate]) + ", " + notes + ", 'Jazz')")
            .c_str());
  }
}

void OpenLongAlbums(CTaviAlbSet& set, UINT nOpenType) {
  set.m_strWhere = "ArtistID = ?";
  set.m_strOrderBy = "AlbumID";
  set.m_ArtistIDParam = 905;
  ASSERT_TRUE(set.Open(nOpenType, nullptr, CRecordset::optReadOnly));
}

// A snapshot reads every value as a forward-only set (text buffers of the
// column's width, dates and numbers converted by the driver) reads it, to
// the end, back to the first row, by counts across the blocks and after a
// Requery: texts longer than a narrow block buffer whole, dates and numbers
// in every form the same or NULL.
TEST_F(RowBlocksOnDriver, ASnapshotReadsEveryTextWholeAndEveryDateAsTheDriverDoes) {
  Guarded([this] {
    const BOOL bSqlite = PlaceOnServer() == nullptr;
    AddAlbums(m_db, bSqlite);
    std::vector<std::string> rows;
    {
      CTaviAlbSet reader(&m_db);
      OpenLongAlbums(reader, CRecordset::forwardOnly);
      rows = RowsToEnd(reader);
    }
    ASSERT_EQ(rows.size(), 150u);
    CTaviAlbSet set(&m_db);
    OpenLongAlbums(set, CRecordset::snapshot);
    ASSERT_NE(set.m_pBlock, nullptr);
    EXPECT_EQ(RowsToEnd(set), rows);
    std::vector<std::string> back;
    for (set.MoveToLast(); !set.AtBOF(); set.MoveToPrevious()) back.insert(back.begin(), Row(set));
    EXPECT_EQ(back, rows);
    set.MoveToFirst();
    for (LONG lStep : {65L, -2L, 1L, 60L, -70L, 80L, 3L}) {
      RowPosition pos{};
      set.Move(lStep);
      set.PositionInfo(&pos);
      ASSERT_FALSE(set.AtEOF());
      EXPECT_EQ(Row(set), rows[static_cast<size_t>(pos.lRowNumber)]) << lStep;
    }
    ASSERT_TRUE(set.Requery());
    EXPECT_EQ(RowsToEnd(set), rows);

    set.MoveToFirst();
    set.Move(7);
    EXPECT_STREQ(set.m_AlbumTitle, Repeated("𝄞", 255).c_str());
    EXPECT_STREQ(set.m_Notes, TextOf(7, 200, "ß").c_str());
    set.Move(-2);
    EXPECT_STREQ(set.m_AlbumTitle, TextOf(5, 64, "𝄞").c_str());
    if (!bSqlite) return;
    // The driver's NULL for a day or time that does not exist, its reading of the other forms.
    const std::vector<std::pair<int, const char*>> dates = {
        {0, "2023-01-31 12:34:56"}, {2, "NULL"}, {3, "NULL"}, {4, "NULL"}, {6, "NULL"},
        {8, "NULL"}, {9, "2023-01-01 12:00:00"}, {12, "2023-01-01 12:00:00"},
        {15, "2023-01-01 00:00:00"}, {18, "2023-01-01 01:02:03"}, {19, "NULL"}};
    for (const auto& [nRow, text] : dates) {
      set.MoveToFirst();
      set.Move(nRow);
      EXPECT_EQ(RowText(set).Add(set.m_YearReleased).str(), text) << nRow;
    }
  });
}

// SQLite3 makes a snapshot's and a forward-only set's fetches on the window
// thread, since its cursors hold the whole result: every move still reads its
// row while another connection holds the file's exclusive lock.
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
    // A forward-only set opened before the lock reads on too, on this thread.
    EXPECT_TRUE(m_db.m_profile.ForwardOnlyCursorFetchesFromMemory()) << m_db.ConnectString();
    other.ExecuteDirect("ROLLBACK");
    CArtistSet forward(&m_db);
    forward.m_strOrderBy = "ArtistID";
    ASSERT_TRUE(forward.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly));
    other.ExecuteDirect("BEGIN EXCLUSIVE");
    other.ExecuteDirect("UPDATE Artist SET Note = 'locked' WHERE ArtistID = 1000");
    nRows = 0;
    for (; !forward.AtEOF(); forward.MoveToNext()) ++nRows;
    EXPECT_GT(nRows, 2 * kRowBlockSize);
    other.ExecuteDirect("ROLLBACK");
  });
}

// MariaDB Connector/ODBC stores a static cursor's whole result in the client
// at the execution: a snapshot reads every row, and moves to the last and
// back, while the server's process is stopped.
TEST_F(RowBlocksOnDriver, AMariaDbSnapshotMovesWhileItsServerIsStopped) {
  if (!OnMariadb()) GTEST_SKIP() << "stops the MariaDB server";
  Guarded([this] {
    AddArtists(m_db);
    std::vector<std::string> pidFile = RunClient(Place(), "SELECT @@pid_file");
    ASSERT_EQ(pidFile.size(), 1u);
    int nPid = 0;
    std::ifstream(pidFile[0]) >> nPid;
    if (nPid <= 0 || kill(nPid, 0) != 0) GTEST_SKIP() << "cannot signal the server";
    CArtistSet set(&m_db);
    set.m_strOrderBy = "ArtistID";
    ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::optReadOnly));
    EXPECT_TRUE(m_db.m_profile.StaticCursorFetchesFromMemory());
    ASSERT_EQ(kill(nPid, SIGSTOP), 0);
    // Should a fetch wait for the server after all, it runs again after a while.
    std::promise<void> ended;
    std::thread watchdog([nPid, over = ended.get_future()] {
      if (over.wait_for(std::chrono::seconds(10)) != std::future_status::ready) kill(nPid, SIGCONT);
    });
    const auto start = std::chrono::steady_clock::now();
    size_t nRows = 0;
    for (; !set.AtEOF(); set.MoveToNext()) ++nRows;
    set.MoveToLast();
    const LONG nLast = set.m_ArtistID;
    set.MoveToPrevious();
    const LONG nBeforeLast = set.m_ArtistID;
    const auto took = std::chrono::steady_clock::now() - start;
    ended.set_value();
    watchdog.join();
    kill(nPid, SIGCONT);
    EXPECT_GT(nRows, 2 * kRowBlockSize);
    EXPECT_EQ(nLast, 1149);
    EXPECT_EQ(nBeforeLast, 1148);
    EXPECT_LT(took, std::chrono::seconds(5)) << "a move waited for the stopped server";
  });
}

}  // namespace
