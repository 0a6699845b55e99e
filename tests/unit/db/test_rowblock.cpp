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

}  // namespace

// A snapshot's fetches stay on the window thread only where the driver holds
// the whole result: SQLite3 always, psqlODBC when its completed connect string
// spells UseDeclareFetch=0 out; a forward-only set's on SQLite3 when StepAPI is
// named and off; never on a guess.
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
      {"libmaodbc.so", "ODBC;DSN=m;UseDeclareFetch=0", false},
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
