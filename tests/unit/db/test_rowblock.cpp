// The block a forward-only read-only set fetches: many rows a call into the
// set's own buffers, one row copied into the members at each move, exactly
// the rows, values, NULLs and end a fetch of one row at a time gives; and the
// fall-back to one row where the driver refuses the block's size.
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

// A block of 64 rows: results that end inside the first block, on its edge,
// just past it and inside a later one read as one row at a time reads them,
// with one fetch a block; a block short of 64 rows is the last, and only a
// full one needs a fetch more to find the end.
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
    const size_t nBlocks = (static_cast<size_t>(nRows) + kRowBlockSize - 1) / kRowBlockSize;
    EXPECT_EQ(CountCalls("SQLExtendedFetch") - nFetches, nBlocks + (nRows % kRowBlockSize == 0));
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

// Only a set that reads forward and never writes takes a block: a snapshot
// and an updatable set fetch one row at a time.
TEST_F(RowBlocks, OnlyAForwardOnlyReadOnlySetTakesABlock) {
  CDatabase db;
  OpenFake(db);
  fakeodbc::SetMaxRowsetSize(kRowBlockSize);
  struct Case {
    UINT nOpenType;
    DWORD dwOptions;
    bool blocked;
  } cases[] = {{CRecordset::forwardOnly, CRecordset::optReadOnly, true},
               {CRecordset::snapshot, CRecordset::optReadOnly, false},
               {CRecordset::snapshot, CRecordset::optNone, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nOpenType);
    fakeodbc::QueueResult(MixedColumns(), MixedRows(5));
    MixedSet set(&db);
    ASSERT_TRUE(set.Open(c.nOpenType, nullptr, c.dwOptions));
    EXPECT_EQ(set.m_pBlock != nullptr, c.blocked);
    EXPECT_EQ(ReadAll(set).size(), 5u);
  }
}

}  // namespace
