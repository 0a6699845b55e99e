// The artist and album record sets read through real drivers, once per data
// source: order, parameters and requery, NULL values and dates, every move on
// a static cursor, a forward-only set, truncated text and long binary values.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "albums/albumset.h"
#include "albums/artistset.h"
#include "client.h"
#include "db/database.h"
#include "tests/odbc/collection.h"
#include "tests/odbc/odbc_fixture.h"

namespace {

using namespace odbctest;

const std::vector<std::string> kArtists = {
    "1|Miriam|Oakes|Folk singer from the Welsh borders",
    "2|Teodor|Vasko|Jazz pianist, trio and solo",
    "3|Lena|Harrow|NULL",
    "4|Julius|Bramwell|Delta blues guitar",
    "5|Ada|Quintero|Soul and gospel",
    "6|Oskar|Lindqvist|Conductor, Malmo Chamber Orchestra",
    "7|NULL|The Halyard Brothers|Band: sea shanties and country rock",
    "8|Priya|Sandoval|Electronic producer",
    "9|Marcus|Dell|NULL",
    "10|Hazel|Nkemelu|Highlife and Afrobeat bandleader",
    "11|Felix|Arendt|Organist",
    "12|Rosa|Calloway|Country songwriter",
    "13|Ines|Moreau|Chanson; no recordings catalogued yet",
    "14|Émile|Durand|Chanson et cabaret, Montréal",
    "15|美空|小林|演歌の歌手、東京",
    "16|Sigríður|Ólafsdóttir|Söngvaskáld frá Reykjavík",
    "17|Ivana|Stojanović|Хоровођа, Београд",
};

// Dates before 1970 read as NULL; AlbumCounter, GroupID, LabelCo and Notes
// are NULL in some rows.
const std::vector<std::string> kAlbumsOfArtist2 = {
    "BC0005|1|2|2|Trio at the Blue Lamp|Blue Heron|1958-11-03 00:00:00|Mono|Jazz",
    "BC0006|2|2|2|Night Ferry|Blue Heron|1961-02-27 00:00:00|NULL|Jazz",
    "BC0007|3|2|2|Solo in C Minor|Blue Heron|1963-06-10 00:00:00|NULL|Jazz",
    "BC0008|NULL|2|NULL|The Prague Tapes|NULL|1969-12-01 00:00:00|Unofficial release, label "
    "unknown|Jazz",
    "BC0009|4|2|NULL|Vasko Plays Standards|Cobalt Sound|1977-05-16 00:00:00|NULL|Jazz",
};

// The first day of 1970 is in range: not NULL, although in UTC its time
// value is the sentinel's.
const std::vector<std::string> kAlbumsOfArtist4 = {
    "BC0013|1|4|3|Mud Creek Sessions|Riverside Acetate|1962-07-09 00:00:00|Field recordings|Blues",
    "BC0014|2|4|3|Ten Dollar Guitar|Riverside Acetate|1964-03-02 00:00:00|NULL|Blues",
    "BC0015|3|4|NULL|Bramwell Live in Chicago|Copperline|1970-01-01 00:00:00|"
    "Recorded on New Year's night|Blues",
};

using ArtistAndAlbumSets = Collection;

TEST_F(ArtistAndAlbumSets, ArtistSetReadsEveryArtistInArtistIdOrder) {
  Guarded([this] {
    CArtistSet set(&m_db);
    set.m_strOrderBy = "ArtistID";
    ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::optNone));
    EXPECT_STREQ(set.SqlText(),
                 "SELECT ArtistID,FirstName,LastName,Note  FROM Artist ORDER BY ArtistID");
    EXPECT_TRUE(set.AllowsScroll());
    EXPECT_EQ(RowsToEnd(set), kArtists);
    EXPECT_EQ(set.RowsSeen(), 17);
    EXPECT_TRUE(set.m_bLastRowSeen);
  });
}

TEST_F(ArtistAndAlbumSets, AlbumSetRequeriedWithANewArtistExecutesTheSameStatementAgain) {
  Guarded([this] {
    Counting<CTaviAlbSet> set(&m_db);
    OpenAlbumsOf(set, 2);
    const CString sql = set.SqlText();
    EXPECT_STREQ(sql,
                 "SELECT AlbumID,AlbumCounter,ArtistID,GroupID,AlbumTitle,LabelCo,YearReleased,"
                 "Notes,MusicType  FROM Album WHERE ArtistID = ? ORDER BY AlbumID");
    EXPECT_EQ(RowsToEnd(set), kAlbumsOfArtist2);
    const HSTMT hstmt = set.m_hstmt;

    set.m_ArtistIDParam = 4;
    ASSERT_TRUE(set.Requery());
    EXPECT_EQ(RowsToEnd(set), kAlbumsOfArtist4);
    EXPECT_EQ(set.m_nStatements, 1);
    EXPECT_EQ(set.m_hstmt, hstmt);
    EXPECT_STREQ(set.SqlText(), sql);

    // An artist without albums: empty, the numbering of the last result kept.
    set.m_ArtistIDParam = 13;
    ASSERT_TRUE(set.Requery());
    EXPECT_TRUE(set.AtBOF());
    EXPECT_TRUE(set.AtEOF());
    EXPECT_EQ(set.RowsSeen(), 3);
    EXPECT_EQ(set.m_nStatements, 1);

    set.m_ArtistIDParam = 2;
    ASSERT_TRUE(set.Requery());
    EXPECT_EQ(RowsToEnd(set), kAlbumsOfArtist2);
  });
}

TEST_F(ArtistAndAlbumSets, AlbumSetRequeriedWithANewFilterIsOpenedAgain) {
  Guarded([this] {
    Counting<CTaviAlbSet> set(&m_db);
    OpenAlbumsOf(set, 5);
    ASSERT_EQ(RowsToEnd(set).size(), 4u);

    set.m_strWhere = "ArtistID = ? AND MusicType = 'Soul'";
    ASSERT_TRUE(set.Requery());
    EXPECT_EQ(set.m_nStatements, 2);
    EXPECT_STREQ(set.SqlText(),
                 "SELECT AlbumID,AlbumCounter,ArtistID,GroupID,AlbumTitle,LabelCo,YearReleased,"
                 "Notes,MusicType  FROM Album WHERE ArtistID = ? AND MusicType = 'Soul' "
                 "ORDER BY AlbumID");
    std::vector<std::string> ids;
    for (; !set.AtEOF(); set.MoveToNext()) ids.push_back(set.m_AlbumID.GetString());
    EXPECT_EQ(ids, (std::vector<std::string>{"BC0016", "BC0017", "BC0019"}));

    // Only the sort changes: opened again as well.
    set.m_strOrderBy = "AlbumID DESC";
    ASSERT_TRUE(set.Requery());
    EXPECT_EQ(set.m_nStatements, 3);
    EXPECT_STREQ(set.m_AlbumID, "BC0019");
  });
}

TEST_F(ArtistAndAlbumSets, EmptyResultIsAtBothEndsWithEveryColumnNull) {
  Guarded([this] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 13);
    EXPECT_TRUE(set.AtBOF());
    EXPECT_TRUE(set.AtEOF());
    EXPECT_TRUE(set.m_bLastRowSeen);
    EXPECT_EQ(Row(set), "NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL");
    EXPECT_EQ(ErrorOf([&] { set.MoveToNext(); }), DBERR_SCROLL_PAST_END);
    EXPECT_EQ(ErrorOf([&] { set.MoveToPrevious(); }), DBERR_SCROLL_PAST_END);
    set.MoveToFirst();
    EXPECT_TRUE(set.AtBOF());
    EXPECT_TRUE(set.AtEOF());
    EXPECT_EQ(set.m_lRowNumber, CRecordset::rowNumberBeforeFirst);
  });
}

// One move on the artist set and the position it must leave.
enum class Go { Stay, First, Last, Next, Previous, By };
struct MoveCase {
  Go go;
  LONG lRows;      // for Go::By
  RETCODE nError;  // 0, or the error the move raises (the position stays)
  LONG lArtist;    // the current row's ArtistID; 0 at BOF or EOF
  BOOL bBOF, bEOF;
  LONG lRowNumber, lRowsSeen;
  BOOL bLastRowSeen;
};

void Apply(CRecordset& set, const MoveCase& step) {
  switch (step.go) {
    case Go::Stay:
      break;
    case Go::First:
      set.MoveToFirst();
      break;
    case Go::Last:
      set.MoveToLast();
      break;
    case Go::Next:
      set.MoveToNext();
      break;
    case Go::Previous:
      set.MoveToPrevious();
      break;
    case Go::By:
      set.Move(step.lRows);
      break;
  }
}

// The moves in order, each from where the one before left the set; the
// Stay step is the state right after Open.
const MoveCase kArtistMoves[] = {
    {Go::Stay, 0, 0, 1, FALSE, FALSE, 0, 1, FALSE},
    {Go::Last, 0, 0, 13, FALSE, FALSE, -2, -1, FALSE},  // end never reached
    {Go::Previous, 0, 0, 12, FALSE, FALSE, -2, -1, FALSE},
    {Go::Next, 0, 0, 13, FALSE, FALSE, -2, -1, FALSE},
    {Go::Next, 0, 0, 0, FALSE, TRUE, -2, -1, FALSE},  // not counted as the end
    {Go::First, 0, 0, 1, FALSE, FALSE, 0, 1, FALSE},
    {Go::By, 4, 0, 5, FALSE, FALSE, 4, 5, FALSE},
    {Go::Previous, 0, 0, 4, FALSE, FALSE, 3, 5, FALSE},
    {Go::By, 20, 0, 0, FALSE, TRUE, 12, 13, TRUE},
    {Go::Next, 0, DBERR_SCROLL_PAST_END, 0, FALSE, TRUE, 12, 13, TRUE},
    {Go::By, -3, 0, 11, FALSE, FALSE, 10, 13, TRUE},
    {Go::Last, 0, 0, 13, FALSE, FALSE, 12, 13, TRUE},
    {Go::Next, 0, 0, 0, FALSE, TRUE, 12, 13, TRUE},
    {Go::Previous, 0, 0, 13, FALSE, FALSE, 12, 13, TRUE},
    {Go::First, 0, 0, 1, FALSE, FALSE, 0, 13, TRUE},
    {Go::Previous, 0, 0, 0, TRUE, FALSE, -1, 13, TRUE},
    {Go::Previous, 0, DBERR_SCROLL_PAST_END, 0, TRUE, FALSE, -1, 13, TRUE},
    {Go::Next, 0, 0, 1, FALSE, FALSE, 0, 13, TRUE},
    {Go::By, 0, 0, 1, FALSE, FALSE, 0, 13, TRUE},
    {Go::By, 2, 0, 3, FALSE, FALSE, 2, 13, TRUE},
    {Go::By, -5, 0, 0, TRUE, FALSE, -1, 13, TRUE},
};

// The same moves where the driver counts the rows at execution: the set
// knows its end from the start, so Last numbers the row it lands on.
const MoveCase kArtistMovesCounted[] = {
    {Go::Stay, 0, 0, 1, FALSE, FALSE, 0, 13, TRUE},
    {Go::Last, 0, 0, 13, FALSE, FALSE, 12, 13, TRUE},
    {Go::Previous, 0, 0, 12, FALSE, FALSE, 11, 13, TRUE},
    {Go::Next, 0, 0, 13, FALSE, FALSE, 12, 13, TRUE},
    {Go::Next, 0, 0, 0, FALSE, TRUE, 12, 13, TRUE},
    {Go::First, 0, 0, 1, FALSE, FALSE, 0, 13, TRUE},
    {Go::By, 4, 0, 5, FALSE, FALSE, 4, 13, TRUE},
    {Go::Previous, 0, 0, 4, FALSE, FALSE, 3, 13, TRUE},
    {Go::By, 20, 0, 0, FALSE, TRUE, 12, 13, TRUE},
    {Go::Next, 0, DBERR_SCROLL_PAST_END, 0, FALSE, TRUE, 12, 13, TRUE},
    {Go::By, -3, 0, 11, FALSE, FALSE, 10, 13, TRUE},
    {Go::Last, 0, 0, 13, FALSE, FALSE, 12, 13, TRUE},
    {Go::First, 0, 0, 1, FALSE, FALSE, 0, 13, TRUE},
    {Go::Previous, 0, 0, 0, TRUE, FALSE, -1, 13, TRUE},
    {Go::Next, 0, 0, 1, FALSE, FALSE, 0, 13, TRUE},
};

TEST_F(ArtistAndAlbumSets, EveryMoveOnAStaticCursorLeavesThePositionItNames) {
  Guarded([this] {
    CArtistSet set(&m_db);
    set.m_strWhere = "ArtistID <= 13";  // the thirteen rows the moves above count
    set.m_strOrderBy = "ArtistID";
    ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::optNone));
    ASSERT_TRUE(set.AllowsScroll());
    int index = 0;
    const std::vector<MoveCase> moves =
        DriverCountsStaticRows()
            ? std::vector<MoveCase>(std::begin(kArtistMovesCounted), std::end(kArtistMovesCounted))
            : std::vector<MoveCase>(std::begin(kArtistMoves), std::end(kArtistMoves));
    for (const MoveCase& step : moves) {
      SCOPED_TRACE("move " + std::to_string(index++));
      EXPECT_EQ(ErrorOf([&] { Apply(set, step); }), step.nError);
      EXPECT_EQ(set.AtBOF(), step.bBOF);
      EXPECT_EQ(set.AtEOF(), step.bEOF);
      if (step.lArtist != 0) {
        EXPECT_EQ(set.m_ArtistID, step.lArtist);
      }
      RowPosition position{};
      set.PositionInfo(&position);
      EXPECT_EQ(position.lRowNumber, step.lRowNumber);
      EXPECT_EQ(set.RowsSeen(), step.lRowsSeen);
      EXPECT_EQ(position.bLastRowSeen, step.bLastRowSeen);
      EXPECT_FALSE(set.AtDeletedRow());
    }
  });
}

TEST_F(ArtistAndAlbumSets, OneRowResultOnAStaticCursor) {
  Guarded([this] {
    CTaviAlbSet set(&m_db);
    set.m_strWhere = "ArtistID = ? AND AlbumID = 'BC0010'";
    set.m_ArtistIDParam = 3;
    ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::optNone));
    EXPECT_EQ(set.m_lRowNumber, 0);
    EXPECT_EQ(set.RowsSeen(), 1);
    EXPECT_EQ(set.m_bLastRowSeen, DriverCountsStaticRows());
    EXPECT_EQ(Row(set), "BC0010|1|3|NULL|Harrow's Lament|Tinderbox|1985-01-21 00:00:00|NULL|Rock");
    set.MoveToNext();
    EXPECT_TRUE(set.AtEOF());
    EXPECT_TRUE(set.m_bLastRowSeen);
    EXPECT_EQ(set.RowsSeen(), 1);
    set.MoveToPrevious();
    EXPECT_FALSE(set.AtEOF());
    EXPECT_EQ(set.m_lRowNumber, 0);
    EXPECT_STREQ(set.m_AlbumID, "BC0010");
  });
}

TEST_F(ArtistAndAlbumSets, ForwardOnlySetMovesOnlyForward) {
  Guarded([this] {
    CArtistSet set(&m_db);
    set.m_strOrderBy = "ArtistID";
    ASSERT_TRUE(set.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly));
    EXPECT_FALSE(set.AllowsScroll());
    EXPECT_FALSE(set.AllowsUpdate());
    ASSERT_EQ(Row(set), kArtists[0]);
    set.MoveToNext();
    for (const Go go : {Go::First, Go::Last, Go::Previous}) {
      SCOPED_TRACE(static_cast<int>(go));
      EXPECT_EQ(ErrorOf([&] {
                  Apply(set, MoveCase{go, 0, 0, 0, 0, 0, 0, 0, 0});
                }),
                DBERR_FORWARD_ONLY);
    }
    EXPECT_EQ(ErrorOf([&] { set.Move(2); }), DBERR_FORWARD_ONLY);
    std::vector<std::string> rows = RowsToEnd(set);
    EXPECT_EQ(rows, std::vector<std::string>(kArtists.begin() + 1, kArtists.end()));
    EXPECT_EQ(ErrorOf([&] { set.MoveToNext(); }), DBERR_SCROLL_PAST_END);

    // Requery starts again from the first row.
    ASSERT_TRUE(set.Requery());
    EXPECT_EQ(RowsToEnd(set), kArtists);
  });
}

SQLULEN StatementOption(HSTMT hstmt, UWORD fOption) {
  SQLULEN value = 0;
  EXPECT_TRUE(SQL_SUCCEEDED(SQLGetStmtOption(hstmt, fOption, &value)));
  return value;
}

// What the driver offers for an open type; a dynaset needs keyset cursors.
bool DriverOffers(CDatabase& db, UINT nOpenType) {
  if (nOpenType != CRecordset::dynaset) return true;
  SQLUINTEGER options = 0;
  SQLGetInfo(db.m_hdbc, SQL_SCROLL_OPTIONS, &options, sizeof options, nullptr);
  return (options & SQL_SO_KEYSET_DRIVEN) != 0;
}

// A driver may put another cursor type or concurrency in place of the one
// asked for; the set must go by what is in force on its statement.
TEST_F(ArtistAndAlbumSets, CursorAndConcurrencyAreThoseInForce) {
  struct OpenCase {
    const char* name;
    UINT nOpenType;
    DWORD dwOptions;
  };
  const OpenCase cases[] = {
      {"snapshot", CRecordset::snapshot, CRecordset::optNone},
      {"read-only snapshot", CRecordset::snapshot, CRecordset::optReadOnly},
      {"dynaset", CRecordset::dynaset, CRecordset::optNone},
      {"forward-only", CRecordset::forwardOnly, CRecordset::optReadOnly},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Guarded([&] {
      CTaviAlbSet set(&m_db);
      set.m_strWhere = "ArtistID = ?";
      set.m_strOrderBy = "AlbumID";
      set.m_ArtistIDParam = 1;
      RETCODE opened = ErrorOf([&] { set.Open(c.nOpenType, nullptr, c.dwOptions); });
      if (!DriverOffers(m_db, c.nOpenType)) {
        EXPECT_EQ(opened, DBERR_NO_DYNASET);
        EXPECT_EQ(set.m_hstmt, nullptr);
        return;
      }
      ASSERT_EQ(opened, 0);
      // A forward-only set sets no options: SQLite's statements are static
      // with lock concurrency from the start, and the set still moves forward.
      if (c.nOpenType == CRecordset::forwardOnly) {
        EXPECT_FALSE(set.AllowsScroll());
      } else {
        EXPECT_EQ(bool(set.AllowsScroll()),
                  StatementOption(set.m_hstmt, SQL_CURSOR_TYPE) != SQL_CURSOR_FORWARD_ONLY);
        EXPECT_EQ(set.m_nConcurrency, StatementOption(set.m_hstmt, SQL_CONCURRENCY));
      }
      // Whatever the cursor, the moves it allows read the albums in order.
      if (set.AllowsScroll()) {
        set.MoveToLast();
        EXPECT_STREQ(set.m_AlbumID, "BC0043");
      } else {
        set.MoveToNext();
        EXPECT_STREQ(set.m_AlbumID, "BC0002");
      }
    });
  }
}

// A set over a table of the test's own: an integer key and one column.
class KeyedSet : public CRecordset {
 public:
  KeyedSet(CDatabase* pDatabase, std::string table)
      : CRecordset(pDatabase), m_table(std::move(table)) {
    m_nFields = 2;
    m_strOrderBy = "id";
  }
  CString DefaultSql() override { return m_table.c_str(); }

  LONG m_id = 0;

 private:
  std::string m_table;
};

class TextSet : public KeyedSet {
 public:
  using KeyedSet::KeyedSet;
  void TransferFields(CFieldTransfer* pFX) override {
    pFX->SetFieldKind(CFieldTransfer::fieldColumn);
    TransferLong(pFX, "id", m_id);
    TransferText(pFX, "body", m_body, 255, SQL_VARCHAR);
  }
  CString m_body;
};

class BlobSet : public KeyedSet {
 public:
  using KeyedSet::KeyedSet;
  void TransferFields(CFieldTransfer* pFX) override {
    pFX->SetFieldKind(CFieldTransfer::fieldColumn);
    TransferLong(pFX, "id", m_id);
    TransferLongBinary(pFX, "data", m_data);
  }
  CLongBinary m_data;
};

// Tables of one test each, dropped after it.
class OwnTable : public Collection {
 protected:
  void SetUp() override {
    Collection::SetUp();
    m_table = odbctest::UniqueName("rs");
  }
  void TearDown() override {
    Guarded([this] { m_db.ExecuteDirect(("DROP TABLE IF EXISTS " + m_table).c_str()); });
  }
  void Create(const std::string& columns) {
    m_db.ExecuteDirect(
        ("CREATE TABLE " + m_table + " (id INTEGER PRIMARY KEY, " + columns + ")").c_str());
  }
  void Insert(int id, const std::string& value) {
    m_db.ExecuteDirect(
        ("INSERT INTO " + m_table + " VALUES (" + std::to_string(id) + ", " + value + ")").c_str());
  }

  std::string m_table;
};

// Text rows by length in characters of one kind; the column is described
// longer than the 255 characters bound, which the buffer holds in up to four
// bytes each: 1020 bytes.
struct TruncationCase {
  const char* name;
  const char* unit;  // the character the texts repeat
  std::vector<int> counts;
  int failingMove;  // 0: Open fails; n: the n-th MoveToNext; -1: none
};

const TruncationCase kTruncationCases[] = {
    {"255 two-byte characters", "\xC3\xA9", {255, 1}, -1},
    {"255 four-byte characters: the longest text that fits", "\xF0\x9D\x84\x9E", {255, 1}, -1},
    {"more bytes than the buffer holds", "a", {1021}, 0},
    {"far more", "a", {1300}, 0},
    {"second row too long", "\xE2\x82\xAC", {10, 400}, 1},
};

std::string Repeated(const char* unit, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += unit;
  return text;
}

using TextColumn = OwnTable;

TEST_F(TextColumn, TextLongerThanTheBoundLengthRaisesDataTruncated) {
  for (const TruncationCase& c : kTruncationCases) {
    SCOPED_TRACE(c.name);
    Guarded([&] {
      m_db.ExecuteDirect(("DROP TABLE IF EXISTS " + m_table).c_str());
      Create("body TEXT");
      for (size_t i = 0; i < c.counts.size(); ++i)
        Insert(static_cast<int>(i + 1), "'" + Repeated(c.unit, c.counts[i]) + "'");

      TextSet set(&m_db, m_table);
      RETCODE opened =
          ErrorOf([&] { set.Open(CRecordset::snapshot, nullptr, CRecordset::optNone); });
      if (c.failingMove == 0) {
        EXPECT_EQ(opened, DBERR_DATA_TRUNCATED);
        EXPECT_EQ(set.m_hstmt, nullptr);  // a failed Open closes the set
        return;
      }
      ASSERT_EQ(opened, 0);
      for (size_t i = 0; i < c.counts.size(); ++i) {
        if (static_cast<int>(i) == c.failingMove) {
          EXPECT_EQ(ErrorOf([&] { set.MoveToNext(); }), DBERR_DATA_TRUNCATED);
          return;
        }
        if (i > 0) set.MoveToNext();
        EXPECT_EQ(set.m_id, static_cast<LONG>(i + 1));
        EXPECT_EQ(std::string(set.m_body), Repeated(c.unit, c.counts[i]));
      }
      set.MoveToNext();
      EXPECT_TRUE(set.AtEOF());
    });
  }
}

// The second row does not fit its buffer: the failed move leaves the set on no
// row, so an edit cannot write the first row's values (or anything) there, and
// the rows around it stay readable and writable.
TEST_F(TextColumn, AMoveThatFailsLeavesNoRowToWriteTo) {
  Guarded([&] {
    Create("body TEXT");
    Insert(1, "'first'");
    Insert(2, "'" + std::string(1300, 'x') + "'");
    Insert(3, "'third'");
    TextSet set(&m_db, m_table);
    ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::optNone));
    EXPECT_EQ(ErrorOf([&] { set.MoveToNext(); }), DBERR_DATA_TRUNCATED);
    EXPECT_TRUE(set.AtDeletedRow());
    EXPECT_TRUE(set.TestFieldNull(&set.m_body));
    EXPECT_TRUE(set.TestFieldNull(&set.m_id));
    EXPECT_EQ(ErrorOf([&] { set.Edit(); }), DBERR_NO_CURRENT_RECORD);

    set.MoveToNext();
    EXPECT_EQ(set.m_id, 3);
    EXPECT_STREQ(set.m_body, "third");
    set.MoveToFirst();
    set.Edit();
    set.m_body = "first, edited";
    ASSERT_TRUE(set.Update());
  });
  Guarded([&] {
    CDatabase reader;
    Connect(reader);
    TextSet check(&reader, m_table);
    check.m_strWhere = "id <> 2";
    ASSERT_TRUE(check.Open(CRecordset::snapshot, nullptr, CRecordset::optNone));
    EXPECT_STREQ(check.m_body, "first, edited");
    check.MoveToNext();
    EXPECT_STREQ(check.m_body, "third");
  });
  EXPECT_EQ(RunClient(PlaceOnServer() ? Place() : SqliteFile(),
                      "SELECT LENGTH(body) FROM " + m_table + " WHERE id = 2;"),
            std::vector<std::string>{"1300"});
}

// A binary literal in the source's own dialect.
std::string BinaryLiteral(const std::vector<unsigned char>& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char b : bytes) {
    hex += kHex[b >> 4];
    hex += kHex[b & 15];
  }
  return OnPostgresql() ? "decode('" + hex + "', 'hex')" : "X'" + hex + "'";
}

std::vector<unsigned char> Pattern(size_t length, unsigned seed) {
  std::vector<unsigned char> bytes(length);
  for (size_t i = 0; i < length; ++i)
    bytes[i] = static_cast<unsigned char>((i * 31 + seed) ^ (i >> 8));
  return bytes;
}

std::vector<unsigned char> BytesOf(CLongBinary& value) {
  if (value.m_dwDataLength == 0) return {};
  const auto* data = static_cast<const unsigned char*>(GlobalLock(value.m_hData));
  std::vector<unsigned char> bytes(data, data + value.m_dwDataLength);
  GlobalUnlock(value.m_hData);
  return bytes;
}

using LongBinaryColumn = OwnTable;

// A value of 100 KB, NULL, an empty value and a small one after the large
// one (the block is kept), read by an updatable set (the column then bound
// with no buffer) and by a read-only one (not bound at all).
TEST_F(LongBinaryColumn, ValuesAreReadWholeAndNullIsNull) {
  struct Value {
    bool null;
    std::vector<unsigned char> bytes;
  };
  const std::vector<Value> values = {
      {false, Pattern(100 * 1024, 7)}, {true, {}}, {false, {}}, {false, Pattern(10, 3)}};
  Guarded([&] {
    // A MariaDB BLOB holds at most 64 KB.
    Create(std::string("data ") + (OnPostgresql() ? "BYTEA" : OnMariadb() ? "LONGBLOB" : "BLOB"));
    for (size_t i = 0; i < values.size(); ++i)
      Insert(static_cast<int>(i + 1), values[i].null ? "NULL" : BinaryLiteral(values[i].bytes));
  });
  for (const DWORD options : {DWORD(CRecordset::optNone), DWORD(CRecordset::optReadOnly)}) {
    SCOPED_TRACE(options == CRecordset::optNone ? "updatable" : "read-only");
    Guarded([&] {
      BlobSet set(&m_db, m_table);
      ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, options));
      EXPECT_TRUE(set.m_bHasLongBinaryColumn);
      for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        ASSERT_FALSE(set.AtEOF());
        EXPECT_EQ(set.m_id, static_cast<LONG>(i + 1));
        EXPECT_EQ(bool(set.TestFieldNull(&set.m_data)), values[i].null);
        EXPECT_EQ(set.m_data.m_dwDataLength, values[i].bytes.size());
        EXPECT_TRUE(BytesOf(set.m_data) == values[i].bytes);
        set.MoveToNext();
      }
      EXPECT_TRUE(set.AtEOF());
      // The large block stayed for the smaller values.
      EXPECT_GE(GlobalSize(set.m_data.m_hData), 100u * 1024);
    });
  }
}

}  // namespace
