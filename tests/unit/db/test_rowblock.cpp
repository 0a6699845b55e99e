// The block a forward-only read-only set fetches: many rows a call into the
// set's own buffers, one row copied into the members at each move, exactly
// the rows, values, NULLs and end a fetch of one row at a time gives; and the
// fall-back to one row where the driver refuses the block's size.
#include "tests/unit/db/tableset.h"
#include "tests/unit/db/testsets.h"

using fakeodbc::CallsTo;
using fakeodbc::CountCalls;

namespace {

// Text, a number, a bit and a date: every kind a block copies.
class MixedSet : public CRecordset {
 public:
  explicit MixedSet(CDatabase* pDatabase) : CRecordset(pDatabase) { m_nFields = 4; }
  CString DefaultSql() override { return "Mixed"; }
  void TransferFields(CFieldTransfer* pFX) override {
    pFX->SetFieldKind(CFieldTransfer::fieldColumn);
    TransferText(pFX, "Name", m_name);
    TransferLong(pFX, "Id", m_id);
    TransferBool(pFX, "Flag", m_flag);
    TransferTime(pFX, "Day", m_day);
  }
  // The row as one line: "name|id|flag|day", NULL fields as "-".
  std::string Row() {
    auto field = [this](void* pv, const std::string& text) {
      return TestFieldNull(pv) ? std::string("-") : text;
    };
    return field(&m_name, m_name.GetString()) + "|" + field(&m_id, std::to_string(m_id)) + "|" +
           field(&m_flag, std::to_string(m_flag)) + "|" +
           field(&m_day, m_day.Format("%Y-%m-%d").GetString());
  }

  CString m_name;
  LONG m_id = 0;
  BOOL m_flag = FALSE;
  CTime m_day;
};

std::vector<fakeodbc::Column> MixedColumns() {
  return {{"Name", SQL_VARCHAR, 40},
          {"Id", SQL_INTEGER, 10},
          {"Flag", SQL_BIT, 1},
          {"Day", SQL_TIMESTAMP, 19}};
}

// nRows rows, a NULL in a different column of every fifth one, names that
// grow and shrink so a shorter one follows a longer one.
std::vector<std::vector<fakeodbc::Value>> MixedRows(int nRows) {
  std::vector<std::vector<fakeodbc::Value>> rows;
  for (int i = 0; i < nRows; ++i) {
    std::vector<fakeodbc::Value> row = {std::string(1 + i % 7, static_cast<char>('a' + i % 26)) +
                                            std::to_string(i),
                                        std::to_string(1000 + i), std::to_string(i % 2),
                                        "19" + std::to_string(70 + i % 30) + "-03-0" +
                                            std::to_string(1 + i % 9) + " 12:00:00"};
    if (i % 5 == 0) row[static_cast<size_t>(i / 5 % 4)] = std::nullopt;
    rows.push_back(row);
  }
  return rows;
}

class RowBlocks : public DbTest {
 protected:

  // Every row of a forward-only read-only open, as MixedSet::Row gives it.
  std::vector<std::string> ReadAll(MixedSet& set) {
    std::vector<std::string> rows;
    for (; !set.AtEOF(); set.MoveToNext()) rows.push_back(set.Row());
    return rows;
  }
  std::vector<std::string> ReadForwardOnly(CDatabase& on, int nRows) {
    fakeodbc::QueueResult(MixedColumns(), MixedRows(nRows));
    MixedSet set(&on);
    EXPECT_TRUE(set.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly));
    blocked = set.m_pBlock != nullptr;
    return ReadAll(set);
  }

  bool blocked = false;
};

// The first row alone, then blocks of 64 rows: results that end inside the
// first block, on its edge, just past it and inside a later one read as one
// row at a time reads them, with one fetch a block; a block short of 64 rows
// is the last, and only a full one needs a fetch more to find the end.
TEST_F(RowBlocks, EveryRowArrivesAsOneRowAtATimeGivesIt) {
  for (int nRows : {0, 1, 63, 64, 65, 128, 200}) {
    SCOPED_TRACE(nRows);
    fakeodbc::Reset();
    CDatabase db;
    OpenFake(db);
    const std::vector<std::string> oneByOne = ReadForwardOnly(db, nRows);
    EXPECT_FALSE(blocked);  // the fake takes one row a fetch unless told otherwise
    fakeodbc::SetMaxRowsetSize(kRowBlockSize);
    const size_t nFetches = CountCalls("SQLExtendedFetch");
    EXPECT_EQ(ReadForwardOnly(db, nRows), oneByOne);
    EXPECT_TRUE(blocked);
    const size_t nAfterFirst = nRows > 0 ? static_cast<size_t>(nRows) - 1 : 0;
    const size_t nBlocks = (nAfterFirst + kRowBlockSize - 1) / kRowBlockSize;
    const size_t nFull = nRows > 0 && nAfterFirst % kRowBlockSize == 0;
    EXPECT_EQ(CountCalls("SQLExtendedFetch") - nFetches, 1 + nBlocks + nFull);
    EXPECT_EQ(oneByOne.size(), static_cast<size_t>(nRows));
  }
}

// The row numbers and the end behave as with one row a fetch: a move past
// the end is refused, and the set counts the rows it saw.
TEST_F(RowBlocks, PositionsAndTheEndAreThoseOfOneRowAFetch) {
  CDatabase db;
  OpenFake(db);
  fakeodbc::SetMaxRowsetSize(kRowBlockSize);
  fakeodbc::QueueResult(MixedColumns(), MixedRows(70));
  MixedSet set(&db);
  ASSERT_TRUE(set.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly));
  ASSERT_NE(set.m_pBlock, nullptr);
  for (LONG n = 0; n < 70; ++n) {
    RowPosition pos{};
    set.PositionInfo(&pos);
    ASSERT_EQ(pos.lRowNumber, n);
    ASSERT_FALSE(set.AtEOF());
    set.MoveToNext();
  }
  EXPECT_TRUE(set.AtEOF());
  EXPECT_EQ(set.RowsSeen(), 70);
  EXPECT_EQ(Raised([&] { set.MoveToNext(); }).m_nCode, DBERR_SCROLL_PAST_END);
}

// A Requery in the middle of a block starts from a fresh block of the new
// result, on the same bindings.
TEST_F(RowBlocks, ARequeryStartsAFreshBlockOnTheSameBindings) {
  CDatabase db;
  OpenFake(db);
  fakeodbc::SetMaxRowsetSize(kRowBlockSize);
  fakeodbc::QueueResult(MixedColumns(), MixedRows(100));
  MixedSet set(&db);
  ASSERT_TRUE(set.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly));
  for (int i = 0; i < 10; ++i) set.MoveToNext();
  const size_t nBinds = CountCalls("SQLBindCol");
  fakeodbc::QueueResult(MixedColumns(), MixedRows(3));
  ASSERT_TRUE(set.Requery());
  EXPECT_EQ(CountCalls("SQLBindCol"), nBinds);
  EXPECT_EQ(ReadAll(set), (std::vector<std::string>{"-|1000|0|1970-03-01", "bb1|1001|1|1971-03-02",
                                                    "ccc2|1002|0|1972-03-03"}));
}

// A driver that refuses the block's size, with an error or with another size,
// leaves the set fetching one row at a time; the trace says so.
TEST_F(RowBlocks, ARefusedSizeFallsBackToOneRowAndSaysSo) {
  const char kTraced[] = "Warning: driver refused a row set of 64 rows, fetching one row at a time.\n";
  struct Case {
    const char* what;
    std::function<void()> script;
  } cases[] = {
      {"another size", [] { fakeodbc::SetMaxRowsetSize(10); }},
      {"an error",
       [] {
         fakeodbc::SetMaxRowsetSize(kRowBlockSize);
         fakeodbc::ReplyStmtOption(SQL_ROWSET_SIZE, SQL_ERROR, {{"S1C00", 0, "[Fake]not capable"}});
       }},
      {"no block fetch", [] { fakeodbc::SetFunction(SQL_API_SQLEXTENDEDFETCH, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakeodbc::Reset();
    CDatabase db;
    OpenFake(db);
    SetTraceOptions(TRACE_OPT_DATABASE);
    trace.text.clear();
    c.script();
    fakeodbc::QueueResult(MixedColumns(), MixedRows(70));
    MixedSet set(&db);
    ASSERT_TRUE(set.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly));
    EXPECT_EQ(set.m_pBlock, nullptr);
    EXPECT_EQ(ReadAll(set).size(), 70u);
    EXPECT_EQ(trace.text.find(kTraced) != std::string::npos, std::string(c.what) != "no block fetch")
        << trace.text;
  }
}

// A forward-only set and a snapshot take a block; a dynaset, which shows each
// row as it is when the set arrives on it, fetches one row at a time.
TEST_F(RowBlocks, ForwardOnlySetsAndSnapshotsTakeABlockDynasetsDoNot) {
  fakeodbc::SetInfo32(SQL_SCROLL_OPTIONS,
                      SQL_SO_FORWARD_ONLY | SQL_SO_STATIC | SQL_SO_KEYSET_DRIVEN);
  CDatabase db;
  OpenFake(db);
  fakeodbc::SetMaxRowsetSize(kRowBlockSize);
  struct Case {
    UINT nOpenType;
    DWORD dwOptions;
    bool blocked;
  } cases[] = {{CRecordset::forwardOnly, CRecordset::optReadOnly, true},
               {CRecordset::snapshot, CRecordset::optReadOnly, true},
               {CRecordset::snapshot, CRecordset::optNone, true},
               {CRecordset::dynaset, CRecordset::optNone, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nOpenType);
    fakeodbc::QueueResult(MixedColumns(), MixedRows(5));
    MixedSet set(&db);
    ASSERT_TRUE(set.Open(c.nOpenType, nullptr, c.dwOptions));
    EXPECT_EQ(set.m_pBlock != nullptr, c.blocked);
    EXPECT_EQ(ReadAll(set).size(), 5u);
  }
}

// --- a snapshot: moves in every direction, and writes, within the block

// What a set shows after each step of a script: its position and first
// column, or the code a step raised. Steps: "N" next, "P" previous, "F"
// first, "L" last, a signed count, "E text" edit the first column and
// update, "D" delete, "A text" add a row and update.
std::vector<std::string> RunScript(TableSet& set, const std::vector<std::string>& steps) {
  std::vector<std::string> seen;
  for (const std::string& step : steps) {
    std::string shown = step + ": ";
    try {
      if (step == "N") {
        set.MoveToNext();
      } else if (step == "P") {
        set.MoveToPrevious();
      } else if (step == "F") {
        set.MoveToFirst();
      } else if (step == "L") {
        set.MoveToLast();
      } else if (step[0] == 'E' || step[0] == 'A') {
        if (step[0] == 'E')
          set.Edit();
        else
          set.AddNew();
        set.m_values[0] = step.substr(2).c_str();
        set.Update();
      } else if (step == "D") {
        set.Delete();
      } else {
        set.Move(std::stol(step));
      }
      RowPosition pos{};
      set.PositionInfo(&pos);
      shown += std::to_string(set.AtBOF()) + std::to_string(set.AtEOF()) + " row " +
               std::to_string(pos.lRowNumber) + " seen " + std::to_string(set.RowsSeen()) + " " +
               (set.AtEOF() || set.AtBOF() ? "" : set.Current());
    } catch (CDBException* e) {
      shown += "error " + std::to_string(e->m_nCode);
      e->Delete();
    }
    seen.push_back(shown);
  }
  return seen;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::string> Names(int nRows) {
  std::vector<std::string> names;
  for (int i = 0; i < nRows; ++i) names.push_back("r" + std::to_string(i));
  return names;
}

class SnapshotBlocks : public DbTest {
 protected:
  // The script on a snapshot of nRows rows, one row a fetch and then in blocks:
  // both must show the same; returns what they showed.
  std::vector<std::string> BothWays(int nRows, const std::vector<std::string>& steps) {
    std::vector<std::string> shown[2];
    for (int blocks = 0; blocks < 2; ++blocks) {
      fakeodbc::Reset();
      if (blocks) fakeodbc::SetMaxRowsetSize(kRowBlockSize);
      CDatabase db;
      OpenFake(db);
      QueueRows(Names(nRows));
      TableSet set(&db, "t", {"Name"});
      EXPECT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::optNone));
      EXPECT_EQ(set.m_pBlock != nullptr, blocks == 1);
      shown[blocks] = RunScript(set, steps);
      fetches[blocks] = CountCalls("SQLExtendedFetch");
      setPos[blocks] = CallsTo("SQLSetPos");
      // The fetch just before the first write.
      const auto& calls = fakeodbc::Calls();
      for (size_t i = 0; blocks && i < calls.size(); ++i) {
        if (calls[i].function != "SQLSetPos") continue;
        for (size_t j = i; j-- > 0;)
          if (calls[j].function == "SQLExtendedFetch") {
            anchor = calls[j].args;
            break;
          }
        break;
      }
    }
    EXPECT_EQ(shown[1], shown[0]);
    return shown[0];
  }

  size_t fetches[2] = {};
  std::vector<fakeodbc::Call> setPos[2];
  std::vector<long long> anchor;
};

// Forward and back across the edges of the blocks, to either end and past
// them, by single steps and by counts; the last block is partial.
TEST_F(SnapshotBlocks, EveryMoveLandsWhereOneRowAFetchLands) {
  const std::vector<std::string> steps = {
      "N",   "P",  "P",  "N",   "+62", "N", "N", "P", "P", "-3", "+70", "N",  "+100", "N",
      "P",   "P",  "-20", "L",  "P",   "P", "N", "N", "P", "-60", "-5", "F",  "P",    "N",
      "+63", "+1", "-1", "+64", "+22", "N", "N", "P", "L", "+1",  "-149", "-1", "P",  "N"};
  std::vector<std::string> shown = BothWays(150, steps);
  EXPECT_EQ(shown[4], "+62: 00 row 62 seen 63 r62");
  EXPECT_EQ(shown[5], "N: 00 row 63 seen 64 r63");
  EXPECT_EQ(shown[6], "N: 00 row 64 seen 65 r64");
  EXPECT_EQ(shown[17], "L: 00 row 149 seen 150 r149");
  // Forward only, the blocks stay: the first row, then three blocks for the
  // other 149 rows, the end found in the last, short block.
  BothWays(150, {"+100", "+49", "N"});
  EXPECT_EQ(fetches[0], 151u);
  EXPECT_EQ(fetches[1], 4u);
  // After the last row, one row a fetch; from the first row, blocks again.
  BothWays(150, {"L", "F", "+149"});
  EXPECT_EQ(fetches[0], 152u);
  EXPECT_EQ(fetches[1], 6u);
}

// An edit of a row in the middle of a block writes that row of the driver's
// row set and is seen there again; its neighbours keep their own values.
TEST_F(SnapshotBlocks, AWriteInTheMiddleOfABlockGoesToItsRow) {
  std::vector<std::string> shown =
      BothWays(100, {"+40", "E edited", "P", "N", "N", "-2", "+30", "-29", "L", "F", "+40"});
  EXPECT_EQ(shown[1], "E edited: 00 row 40 seen 41 edited");
  EXPECT_EQ(shown[2], "P: 00 row 39 seen 41 r39");
  EXPECT_EQ(shown[4], "N: 00 row 41 seen 42 r41");
  EXPECT_EQ(shown[5], "-2: 00 row 39 seen 42 r39");
  EXPECT_TRUE(EndsWith(shown[7], " edited")) << shown[7];  // back from the second block
  EXPECT_TRUE(EndsWith(shown.back(), " edited")) << shown.back();
  // The write ends the blocks: the driver's row set is the row alone, found
  // by its place, and the write is the one a set of one row a fetch makes.
  ASSERT_EQ(setPos[0].size(), 1u);
  ASSERT_EQ(setPos[1].size(), 1u);
  EXPECT_EQ(setPos[1][0].args, setPos[0][0].args);
  EXPECT_EQ(setPos[1][0].values, setPos[0][0].values);
  EXPECT_EQ(setPos[1][0].values[0], "edited");
  EXPECT_EQ(anchor, (std::vector<long long>{SQL_FETCH_ABSOLUTE, 41}));
}

// A row deleted inside a block is stepped over from either side, and an added
// row leaves the row the set stands on as it was.
TEST_F(SnapshotBlocks, ADeletedRowIsSteppedOverAndAnAddedRowLeavesTheBlockAsItWas) {
  std::vector<std::string> shown =
      BothWays(80, {"+30", "D", "P", "N", "N", "P", "F", "+29", "N", "A new", "N", "P", "-1"});
  for (size_t i = 2; i < shown.size(); ++i) EXPECT_FALSE(EndsWith(shown[i], " r30")) << shown[i];
  EXPECT_TRUE(EndsWith(shown[2], " r29")) << shown[2];
  EXPECT_TRUE(EndsWith(shown[3], " r31")) << shown[3];
  EXPECT_TRUE(EndsWith(shown[5], " r31")) << shown[5];
  EXPECT_TRUE(EndsWith(shown[8], " r31")) << shown[8];
  EXPECT_TRUE(EndsWith(shown[10], " r32")) << shown[10];
}

// --- narrow buffers, where the driver pads every text buffer to its end

class NarrowBlocks : public RowBlocks {
 protected:
  // A driver known as SQLite3's, whose snapshots take narrow texts, dates
  // and numbers as text; rows of MixedRows, every seventeenth name 69 bytes
  // (two-byte letters across the narrow buffer's edge) and its date of another
  // form: few enough that the columns stay narrow.
  void SetUp() override {
    fakeodbc::SetInfoText(SQL_DRIVER_NAME, "libsqlite3odbc.so");
    fakeodbc::SetMaxRowsetSize(kRowBlockSize);
    OpenFake(m_db);
  }
  static std::vector<std::vector<fakeodbc::Value>> Rows(int nRows) {
    std::vector<std::vector<fakeodbc::Value>> rows = MixedRows(nRows);
    for (int i = 3; i < nRows; i += 17) {
      std::string name = "long" + std::to_string(i) + " ";
      for (int k = 0; k < 30; ++k) name += "é";
      rows[static_cast<size_t>(i)][0] = name;
      rows[static_cast<size_t>(i)][3] = "1999-1-5 23:59:59";
    }
    return rows;
  }
  std::vector<std::string> Read(UINT nOpenType, int nRows) {
    fakeodbc::QueueResult(MixedColumns(), Rows(nRows));
    MixedSet set(&m_db);
    EXPECT_TRUE(set.Open(nOpenType, nullptr, CRecordset::optReadOnly));
    std::vector<std::string> rows = ReadAll(set);
    if (nOpenType != CRecordset::snapshot) return rows;
    for (set.MoveToLast(); !set.AtBOF(); set.MoveToPrevious()) rows.push_back(set.Row());
    return rows;
  }

  CDatabase m_db;
};

// A snapshot binds its text columns 64 bytes wide and its date and number as
// text, and reads what a forward-only set, bound as the members are, reads:
// the long names whole from their rows, and forward and back.
TEST_F(NarrowBlocks, ASnapshotReadsWhatTheMembersBindingReads) {
  std::vector<std::string> expected = Read(CRecordset::forwardOnly, 150);
  for (size_t i = expected.size(); i-- > 0;) expected.push_back(expected[i]);
  const size_t nFirstBinding = fakeodbc::CallsTo("SQLBindCol").size();
  EXPECT_EQ(Read(CRecordset::snapshot, 150), expected);
  const std::vector<fakeodbc::Call> binds = fakeodbc::CallsTo("SQLBindCol");
  ASSERT_GT(binds.size(), nFirstBinding + 4);
  // The members' own binding, then the block's: text 64 bytes, the number and the date as text.
  const std::vector<long long> name = binds[nFirstBinding + 4].args;
  EXPECT_EQ(name, (std::vector<long long>{1, SQL_C_CHAR, kNarrowTextBytes}));
  EXPECT_EQ(binds[nFirstBinding + 5].args, (std::vector<long long>{2, SQL_C_CHAR, kNumberTextBytes}));
  EXPECT_EQ(binds[nFirstBinding + 7].args, (std::vector<long long>{4, SQL_C_CHAR, kDateTextBytes}));
  // Each of the 9 long names and odd dates read from its row going forward, and again going back.
  EXPECT_EQ(fakeodbc::CountCalls("SQLGetData"), 2 * 2 * 9u);
}

// A column whose values are mostly too long for its narrow buffer takes the
// member's width from the next block on.
TEST_F(NarrowBlocks, AColumnOfLongValuesIsWidenedAfterABlock) {
  std::vector<std::vector<fakeodbc::Value>> rows = MixedRows(200);
  for (auto& row : rows) row[0] = std::string(100, 'w');
  fakeodbc::QueueResult(MixedColumns(), rows);
  MixedSet set(&m_db);
  ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::optReadOnly));
  const size_t nBinds = fakeodbc::CountCalls("SQLBindCol");
  int nRows = 0;
  for (; !set.AtEOF(); set.MoveToNext(), ++nRows) EXPECT_EQ(set.m_name.GetLength(), 100);
  EXPECT_EQ(nRows, 200);
  const std::vector<fakeodbc::Call> binds = fakeodbc::CallsTo("SQLBindCol");
  ASSERT_EQ(binds.size(), nBinds + 1);
  EXPECT_EQ(binds.back().args, (std::vector<long long>{1, SQL_C_CHAR, 4 * 40 + 1}));
  // The first row and the first block read their names from the row, no later one.
  EXPECT_EQ(fakeodbc::CountCalls("SQLGetData"), 1 + kRowBlockSize);
}

// A row whose long value cannot be read again is not shown half read: the
// move fails with the driver's message and the set stands on no row.
TEST_F(NarrowBlocks, ARowThatCannotBeReadAgainLeavesTheSetOnNoRow) {
  fakeodbc::QueueResult(MixedColumns(), Rows(20));
  MixedSet set(&m_db);
  ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::optReadOnly));
  set.MoveToNext();  // the block of the rows after the first
  set.MoveToNext();
  ASSERT_FALSE(set.TestFieldNull(&set.m_name));
  fakeodbc::Queue("SQLExtendedFetch", SQL_ERROR, {{"S1000", 5, "the row could not be read"}});
  const CDBException error = Raised([&] { set.MoveToNext(); });  // row 3, a long name
  EXPECT_EQ(error.m_nCode, SQL_ERROR);
  EXPECT_NE(error.m_strMessage.Find("the row could not be read"), -1);
  EXPECT_TRUE(set.TestFieldNull(&set.m_name));
  EXPECT_TRUE(set.TestFieldNull(&set.m_id));
}

}  // namespace

// A snapshot's fetches stay on the window thread only where the driver holds
// the whole result: SQLite3 and MariaDB always, psqlODBC when its completed
// connect string spells UseDeclareFetch=0 out; a forward-only set's on SQLite3
// when StepAPI is named and off; never on a guess.
TEST(FetchesFromMemory, OnlyWhereTheDriverSaysItHoldsTheResult) {
  struct Case {
    const char* driver;
    const char* connect;
    bool bFromMemory;
  } cases[] = {
      {"libsqlite3odbc.so", "ODBC;DRIVER={SQLite3};Database=x.db", true},
      {"psqlodbcw.so", "ODBC;DSN=pg;Fetch=100;UseDeclareFetch=0;TextAsLongVarchar=1", true},
      {"psqlodbcw.so", "ODBC;DSN=pg;usedeclarefetch = 0 ", false},
      {"psqlodbcw.so", "ODBC;DSN=pg;usedeclarefetch=0", true},
      {"psqlodbcw.so", "ODBC;DSN=pg;UseDeclareFetch=1;Fetch=100", false},
      {"psqlodbcw.so", "ODBC;DSN=pg;UseDeclareFetch=0;UseDeclareFetch=1", false},
      {"psqlodbcw.so", "ODBC;DSN=pg;CX=1c305408a;A7=100", false},  // abbreviated
      {"psqlodbcw.so", "ODBC;DSN=pg", false},
      {"libmaodbc.so", "ODBC;DSN=m", true},
  };
  for (const auto& c : cases) {
    CConnectionProfile profile = CConnectionProfile::Of(c.driver, 0);
    profile.NoteCompletedConnect(c.connect);
    EXPECT_EQ(profile.StaticCursorFetchesFromMemory() != FALSE, c.bFromMemory)
        << c.driver << " " << c.connect;
  }
  // A forward-only cursor: SQLite3's, unless it steps the statement at each fetch.
  const Case forward[] = {
      {"libsqlite3odbc.so", "DSN=;Database=x.db;StepAPI=;Timeout=", true},
      {"libsqlite3odbc.so", "DSN=;Database=x.db;StepAPI=0", true},
      {"libsqlite3odbc.so", "DSN=;Database=x.db;stepapi=1", false},
      {"libsqlite3odbc.so", "DSN=;Database=x.db;StepAPI=0;StepAPI=1", false},
      {"libsqlite3odbc.so", "DRIVER={SQLite3};Database=x.db", false},  // not said
      {"psqlodbcw.so", "DSN=pg;UseDeclareFetch=0;StepAPI=0", false},
  };
  for (const auto& c : forward) {
    CConnectionProfile profile = CConnectionProfile::Of(c.driver, 0);
    profile.NoteCompletedConnect(c.connect);
    EXPECT_EQ(profile.ForwardOnlyCursorFetchesFromMemory() != FALSE, c.bFromMemory)
        << c.driver << " " << c.connect;
  }
}
