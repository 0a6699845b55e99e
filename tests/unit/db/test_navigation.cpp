// Moving through rows: beginning and end of file, deleted rows, row numbers,
// the row-fetch checks, requery, IsOpen and Close.
#include <functional>

#include "tests/unit/db/tableset.h"

using fakeodbc::CallsTo;
using fakeodbc::CountCalls;

namespace {

// The state a test reads after a run of moves.
struct Position {
  bool bof, eof;
  // Row numbers count from zero, with -1 before the first row and -2 when the number is not known,
  // as after "L" on a set whose end was not seen. In that state rowsSeen is -1 too.
  LONG rowNumber, rowsSeen;
  bool lastRowSeen;
  // Stepping off either end leaves the members alone: after five "N" moves on five rows the set is
  // at EOF and this still reads "r4".
  std::string current;  // first column, "<null>" when NULL
  bool operator==(const Position& o) const {
    return bof == o.bof && eof == o.eof && rowNumber == o.rowNumber && rowsSeen == o.rowsSeen &&
           lastRowSeen == o.lastRowSeen && current == o.current;
  }
};

// The test framework prints a Position through this operator when a comparison fails, so the
// message shows the fields instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Position& p) {
  return out << "{bof " << p.bof << ", eof " << p.eof << ", row " << p.rowNumber << ", seen "
             << p.rowsSeen << ", last seen " << p.lastRowSeen << ", \"" << p.current << "\"}";
}

// Reads the position through both the accessors and PositionInfo. The BOOL results are compared
// with FALSE because a braced initializer does not allow narrowing an int to bool.
Position Where(TableSet& set) {
  RowPosition pos{};
  set.PositionInfo(&pos);
  return {set.AtBOF() != FALSE, set.AtEOF() != FALSE,      pos.lRowNumber,
          set.RowsSeen(),       pos.bLastRowSeen != FALSE, set.Current()};
}

// Runs moves written as "N" next, "P" previous, "F" first, "L" last, or a
// signed count; a move that raises records its code in *pFailed.
void RunMoves(TableSet& set, const std::vector<std::string>& moves, RETCODE* pFailed) {
  *pFailed = 0;
  // A move that raises does not stop the run, and a later good move does not clear the code: the
  // caller gets the code of the last failure, or 0 if no move raised.
  for (const auto& m : moves) {
    try {
      if (m == "N")
        set.MoveToNext();
      else if (m == "P")
        set.MoveToPrevious();
      else if (m == "F")
        set.MoveToFirst();
      else if (m == "L")
        set.MoveToLast();
      else
        set.Move(std::stol(m));
    } catch (CDBException* e) {
      *pFailed = e->m_nCode;
      // The exception is thrown by pointer, so whoever catches it must release it, and its code
      // has to be read first.
      e->Delete();
    }
  }
}

// A set of one binary column, whose buffer a fetch may resize.
class ProbeLikeBinary : public CRecordset {
 public:
  // The set keeps a reference to the caller's array, so the array must outlive the set.
  ProbeLikeBinary(CDatabase* pDatabase, CByteArray& bytes) : CRecordset(pDatabase), m_bytes(bytes) {
    // Must agree with the number of columns TransferFields exchanges, here one.
    m_nFields = 1;
  }
  CString DefaultSql() override { return "Bytes"; }
  void TransferFields(CFieldTransfer* pFX) override {
    pFX->SetFieldKind(CFieldTransfer::fieldColumn);
    TransferBinary(pFX, "B", m_bytes, 16);
  }
  CByteArray& m_bytes;
};

// The digit in each text is the row's zero-based index, so a correct landing on row 2 reads "r2".
const std::vector<std::string> kFive = {"r0", "r1", "r2", "r3", "r4"};

}  // namespace

using Navigation = DbTest;

TEST_F(Navigation, MovesOnAScrollableSet) {
  struct Case {
    const char* name;
    std::vector<std::string> rows, moves;
    // EOF counts as the place after the last row. With five rows, "5" goes from row 0 to EOF,
    // where the number stays 4 with 5 rows seen, and "-3" from there lands on 5 - 3 = row 2.
    Position expected;
    // The code RunMoves should report, 0 when no move may raise. The position is compared even
    // when a move raises, so a refused move must also leave the set where it was.
    RETCODE failed;
  } cases[] = {
      {"empty after open", {}, {}, {true, true, -2, 0, true, "<null>"}, 0},
      // A move clears the status bytes first: the members keep their NULL values.
      {"empty, next", {}, {"N"}, {true, true, -2, 0, true, ""}, DBERR_SCROLL_PAST_END},
      {"empty, previous", {}, {"P"}, {true, true, -2, 0, true, ""}, DBERR_SCROLL_PAST_END},
      {"empty, first", {}, {"F"}, {true, true, -1, 0, true, ""}, 0},
      {"one row", {"only"}, {}, {false, false, 0, 1, false, "only"}, 0},
      {"one row, next", {"only"}, {"N"}, {false, true, 0, 1, true, "only"}, 0},
      {"one row, next, previous", {"only"}, {"N", "P"}, {false, false, 0, 1, true, "only"}, 0},
      {"next twice", kFive, {"N", "N"}, {false, false, 2, 3, false, "r2"}, 0},
      {"to the end", kFive, {"N", "N", "N", "N", "N"}, {false, true, 4, 5, true, "r4"}, 0},
      {"past the end", kFive, {"5", "N"}, {false, true, 4, 5, true, "r4"}, DBERR_SCROLL_PAST_END},
      {"back three from the end", kFive, {"5", "-3"}, {false, false, 2, 5, true, "r2"}, 0},
      {"before the start", kFive, {"P"}, {true, false, -1, 1, false, "r0"}, 0},
      {"before the start, previous",
       kFive,
       {"P", "P"},
       {true, false, -1, 1, false, "r0"},
       DBERR_SCROLL_PAST_END},
      {"before the start, next", kFive, {"P", "N"}, {false, false, 0, 1, false, "r0"}, 0},
      {"last before the end was seen", kFive, {"L"}, {false, false, -2, -1, false, "r4"}, 0},
      {"last, previous", kFive, {"L", "P"}, {false, false, -2, -1, false, "r3"}, 0},
      {"last, then off the end", kFive, {"L", "N"}, {false, true, -2, -1, false, "r4"}, 0},
      {"last, then first", kFive, {"L", "F"}, {false, false, 0, 1, false, "r0"}, 0},
      {"last once the end was seen", kFive, {"5", "F", "L"}, {false, false, 4, 5, true, "r4"}, 0},
      {"move by zero", kFive, {"N", "0"}, {false, false, 1, 2, false, "r1"}, 0},
      {"forward by three", kFive, {"3"}, {false, false, 3, 4, false, "r3"}, 0},
  };
  for (const auto& c : cases) {
    // The previous pass has already destroyed its set and connection, in that order. The reset
    // must come before the rows are queued for this pass.
    fakeodbc::Reset();
    QueueRows(c.rows);
    CDatabase db;
    OpenFake(db);
    TableSet set(&db, "t", {"Name"});
    ASSERT_TRUE(set.Open()) << c.name;
    RETCODE failed = 0;
    RunMoves(set, c.moves, &failed);
    EXPECT_EQ(Where(set), c.expected) << c.name;
    EXPECT_EQ(failed, c.failed) << c.name;
  }
}

TEST_F(Navigation, DeletedRowsAreSteppedOver) {
  struct Case {
    const char* name;
    // Zero-based indexes into kFive.
    std::vector<int> deleted;
    std::vector<std::string> moves;
    // A deleted row is left out of the numbering: with r1 deleted, "N" lands on r2 but reports row
    // 1 with 2 rows seen. When r1 to r4 are all deleted, "N" runs through to EOF and the count
    // stays at 1.
    Position expected;
  } cases[] = {
      {"next over one", {1}, {"N"}, {false, false, 1, 2, false, "r2"}},
      {"previous over one", {1}, {"N", "P"}, {false, false, 0, 2, false, "r0"}},
      {"first is deleted", {0}, {"F"}, {false, false, 0, 1, false, "r1"}},
      {"last is deleted", {4}, {"L"}, {false, false, -2, -1, false, "r3"}},
      {"all after deleted", {1, 2, 3, 4}, {"N"}, {false, true, 0, 1, true, "r0"}},
  };
  for (const auto& c : cases) {
    fakeodbc::Reset();
    QueueRows(kFive);
    CDatabase db;
    OpenFake(db);
    TableSet set(&db, "t", {"Name"});
    ASSERT_TRUE(set.Open());
    // Delete through the driver, then come back to the first row.
    for (int row : c.deleted) {
      SQLULEN rows = 0;
      SQLUSMALLINT status[1];
      // SQL_FETCH_ABSOLUTE counts rows from 1, so index 4 is fetched as row 5. The call bypasses
      // the set, which still believes it is on row 0.
      ASSERT_EQ(SQLExtendedFetch(set.m_hstmt, SQL_FETCH_ABSOLUTE, row + 1, &rows, status),
                SQL_SUCCESS);
      // The 1 is the position within the fetched rowset, which holds a single row, and not the
      // row's place in the result.
      ASSERT_EQ(SQLSetPos(set.m_hstmt, 1, SQL_DELETE, SQL_LOCK_NO_CHANGE), SQL_SUCCESS);
    }
    SQLULEN rows = 0;
    SQLUSMALLINT status[1];
    // Puts the cursor back where the set thinks it is. Without this, the moves below would start
    // from the last row deleted.
    SQLExtendedFetch(set.m_hstmt, SQL_FETCH_FIRST, 0, &rows, status);
    RETCODE failed = 0;
    RunMoves(set, c.moves, &failed);
    EXPECT_EQ(failed, 0) << c.name;
    EXPECT_EQ(Where(set), c.expected) << c.name;
    // The deleted flag matters only while the set is on a row, so the case that runs to EOF is
    // exempt.
    EXPECT_FALSE(set.AtDeletedRow() && !set.AtEOF()) << c.name;
  }
}

TEST_F(Navigation, SetThatCannotScrollMovesForwardOnly) {
  // Without SQLExtendedFetch the set has to fetch with the plain forward call; the count at the
  // end of the test confirms that the extended one was not used.
  fakeodbc::SetFunction(SQL_API_SQLEXTENDEDFETCH, false);
  QueueRows({"a", "b"});
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "t", {"Name"});
  ASSERT_TRUE(set.Open());  // the first fetch inside Open is a forward one
  EXPECT_EQ(set.Current(), "a");
  // Even "2" is refused, though it goes forward, because a single step is the one move allowed.
  for (const char* move : {"F", "L", "P", "-1", "2"}) {
    RETCODE failed = 0;
    RunMoves(set, {move}, &failed);
    EXPECT_EQ(failed, DBERR_FORWARD_ONLY) << move;
  }
  EXPECT_NE(trace.text.find("Error: can only move next on forward-only recordset.\n"),
            std::string::npos);
  RETCODE failed = 0;
  // Shows as well that the refused moves fetched nothing: from "a" the first step reaches "b" and
  // the second EOF. Had one of them advanced the cursor, the second step would raise.
  RunMoves(set, {"N", "N"}, &failed);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(set.AtEOF());
  RunMoves(set, {"N"}, &failed);
  EXPECT_EQ(failed, DBERR_SCROLL_PAST_END);
  EXPECT_EQ(CountCalls("SQLExtendedFetch"), 0u);
}

TEST_F(Navigation, FetchInformationIsChecked) {
  struct Case {
    const char* state;
    // 0 means the state is harmless and the fetch must not raise.
    RETCODE raised;
    const char* trace;
  } cases[] = {
      {"01004", DBERR_DATA_TRUNCATED, "Error: field data truncated during Open or Requery.\n"},
      {"01S01", DBERR_ROW_FETCH, "Error: fetching row from server during Open or Requery.\n"},
      {"01S02", 0, ""},
  };
  // The same information is reported once on the fetch Open makes itself and once on the fetch of
  // a later move.
  for (bool inOpen : {true, false}) {
    for (const auto& c : cases) {
      fakeodbc::Reset();
      // The trace gathers text across passes, so a message left by an earlier one would satisfy
      // the search below.
      trace.text.clear();
      QueueRows(kFive);
      CDatabase db;
      OpenFake(db);
      TableSet set(&db, "t", {"Name"});
      // For the move, Open must finish before the outcome is queued, or its own first fetch would
      // use it up.
      if (!inOpen) {
        ASSERT_TRUE(set.Open());
      }
      fakeodbc::Queue("SQLExtendedFetch", SQL_SUCCESS_WITH_INFO, {{c.state, 0, "[Fake]info"}});
      RETCODE raised = 0;
      try {
        if (inOpen)
          set.Open();
        else
          set.MoveToNext();
      } catch (CDBException* e) {
        raised = e->m_nCode;
        e->Delete();
      }
      EXPECT_EQ(raised, c.raised) << c.state << (inOpen ? " in Open" : " in Move");
      EXPECT_NE(trace.text.find(c.trace), std::string::npos) << c.state;
    }
  }
}

TEST_F(Navigation, FailedFetchRaisesItsCode) {
  QueueRows(kFive);
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "t", {"Name"});
  ASSERT_TRUE(set.Open());
  // Queued after Open, so that the failure meets the move and not the first fetch.
  fakeodbc::Queue("SQLExtendedFetch", SQL_ERROR, {{"08S01", 0, "[Fake]link failure"}});
  CDBException e = Raised([&] { set.MoveToNext(); });
  EXPECT_EQ(e.m_nCode, SQL_ERROR);
  // The bracketed prefix is removed and a line end added: "[Fake]link failure" becomes "link
  // failure\n".
  EXPECT_STREQ(e.m_strMessage, "link failure\n");
  EXPECT_NE(trace.text.find("Error: Move operation failed.\n"), std::string::npos);
  // A fetch that fails must not be mistaken for the end of the rows.
  EXPECT_FALSE(set.AtEOF());
}

// After a move that fails the cursor stands on a row the members do not hold:
// the set is on no row, its members NULL, and no edit can reach the row; a
// move from there reads rows again.
TEST_F(Navigation, AFailedMoveLeavesTheSetOnNoRow) {
  struct Case {
    const char* what;
    std::function<void()> fail;
    // Text of the row the move goes to. In the second case its length alone causes the failure, so
    // nothing is queued for the driver.
    std::string second;
    RETCODE code;
  } cases[] = {
      {"the fetch fails",
       [] {
         fakeodbc::Queue("SQLExtendedFetch", SQL_ERROR, {{"08S01", 0, "[Fake]link failure"}});
       },
       "a2", SQL_ERROR},
      {"the row does not fit its buffer", [] {}, std::string(1021, 'x'), DBERR_DATA_TRUNCATED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QueueRows({"a1", c.second, "a3"});
    CDatabase db;
    OpenFake(db);
    TableSet set(&db, "t", {"Name"});
    ASSERT_TRUE(set.Open());
    ASSERT_EQ(set.Current(), "a1");
    // Runs after Open has read "a1", so the first row is good in both cases and only the move
    // fails.
    c.fail();
    EXPECT_EQ(Raised([&] { set.MoveToNext(); }).m_nCode, c.code);
    // Being on no row is reported through the same flag as a deleted row.
    EXPECT_TRUE(set.AtDeletedRow());
    EXPECT_EQ(set.Current(), "<null>");
    EXPECT_EQ(Raised([&] { set.Edit(); }).m_nCode, DBERR_NO_CURRENT_RECORD);
    set.MoveToFirst();
    EXPECT_FALSE(set.AtDeletedRow());
    EXPECT_EQ(set.Current(), "a1");
    set.Edit();  // a row read whole can be edited again
  }
}

TEST_F(Navigation, RequeryReexecutesOrReopens) {
  QueueRows({"a1", "a2"});
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "Album", {"Name"}, {"ArtistIDParam"});
  set.m_strWhere = "ArtistID = ?";
  set.m_paramValues[0] = 1;
  ASSERT_TRUE(set.Open());
  set.MoveToNext();
  HSTMT statement = set.m_hstmt;
  // Taken after Open, so the checks below measure only what each Requery adds.
  const size_t nBinds = CountCalls("SQLBindCol"), nDescribes = CountCalls("SQLDescribeCol");

  // A new parameter value: the prepared statement runs again.
  QueueRows({"b1"});
  // The filter text is unchanged, so a new value needs only another execution, which must pick up
  // the value as it stands at that moment.
  set.m_paramValues[0] = 2;
  ASSERT_TRUE(set.Requery());
  EXPECT_EQ(CountCalls("SQLPrepare"), 1u);
  EXPECT_EQ(set.m_hstmt, statement);
  EXPECT_EQ(CallsTo("SQLExecute").back().values, (std::vector<std::optional<std::string>>{"2"}));
  // The numbering starts again: the set was on row 1 before the Requery and is on row 0 after it.
  EXPECT_EQ(Where(set), (Position{false, false, 0, 1, false, "b1"}));

  // An empty new result keeps the old numbering with BOF and EOF set.
  QueueRows({});
  ASSERT_TRUE(set.Requery());
  // Row 0 and one row seen are left from "b1". A set that is empty when first opened reports -2
  // and 0 instead.
  EXPECT_EQ(Where(set), (Position{true, true, 0, 1, true, "<null>"}));
  // The columns stay bound across both: nothing is described or bound again.
  EXPECT_EQ(CountCalls("SQLBindCol"), nBinds);
  EXPECT_EQ(CountCalls("SQLDescribeCol"), nDescribes);

  // A new filter: closed, built again and reopened.
  QueueRows({"c1"});
  // Changing the filter makes the prepared text out of date, so this Requery cannot simply execute
  // the statement again.
  set.m_strWhere = "GroupID = ?";
  ASSERT_TRUE(set.Requery());
  EXPECT_EQ(CountCalls("SQLPrepare"), 2u);
  EXPECT_EQ(CallsTo("SQLPrepare").back().text, "SELECT Name  FROM Album WHERE GroupID = ?");
  EXPECT_EQ(set.Current(), "c1");
  // One more bind, because the reopened set has one column.
  EXPECT_EQ(CountCalls("SQLBindCol"), nBinds + 1);
  // Closing and reopening must leave the set registered with its connection once, not twice.
  EXPECT_EQ(db.m_listRecordsets.GetCount(), 1);
}

// A binary column's buffer may move with each fetch, so a set with one binds
// its columns again at each Requery, and reads the new rows into them.
TEST_F(Navigation, RequeryOfASetWithABinaryColumnBindsAgain) {
  // The connection and the array are declared before the set that uses them, so they are destroyed
  // after it.
  CDatabase db;
  OpenFake(db);
  CByteArray bytes;
  ProbeLikeBinary binary(&db, bytes);
  fakeodbc::QueueResult({{"B", SQL_VARBINARY, 8}}, {{"abc"}});
  ASSERT_TRUE(binary.Open(CRecordset::snapshot, nullptr, CRecordset::optReadOnly));
  const size_t nBinds = CountCalls("SQLBindCol");
  fakeodbc::QueueResult({{"B", SQL_VARBINARY, 8}}, {{"defgh"}});
  ASSERT_TRUE(binary.Requery());
  EXPECT_EQ(CountCalls("SQLBindCol"), nBinds + 1);
  // The bytes carry no terminator, so the length comes from the array: it must have grown from the
  // 3 bytes of "abc" to 5.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize()), "defgh");
}

TEST_F(Navigation, FailedRequeryClosesTheSet) {
  QueueRows({"x"});
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "t", {"Name"});
  ASSERT_TRUE(set.Open());
  // Open has already executed the statement, so this failure is kept for the execution Requery
  // makes.
  fakeodbc::Queue("SQLExecute", SQL_ERROR, {{"08S01", 0, "[Fake]link failure"}});
  EXPECT_EQ(Raised([&] { set.Requery(); }).m_nCode, SQL_ERROR);
  EXPECT_NE(trace.text.find("Error: Requery attempt failed.\n"), std::string::npos);
  // A failed Requery does not go back to the old rows: the set leaves the connection's list and
  // its statement is freed.
  EXPECT_FALSE(set.IsOpen());
  EXPECT_TRUE(db.m_listRecordsets.IsEmpty());
  EXPECT_EQ(fakeodbc::LiveStatements(), 0);
}

TEST_F(Navigation, IsOpenAsksAStatementNeverExecuted) {
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "t", {"Name"});
  // S1010, a function sequence error, is the driver's way of saying nothing was executed yet.
  // IsOpen takes it as a plain "no", while the other error below is raised.
  fakeodbc::Queue("SQLNumResultCols", SQL_ERROR, {{"S1010", 0, "[Fake]function sequence"}});
  EXPECT_FALSE(set.IsOpen());
  fakeodbc::Queue("SQLNumResultCols", SQL_ERROR, {{"S1000", 0, "[Fake]general error"}});
  EXPECT_STREQ(Raised([&] { set.IsOpen(); }).m_strMessage, "general error\n");
  EXPECT_NE(trace.text.find("Error: SQLNumResultCols failed during IsOpen().\n"),
            std::string::npos);
  EXPECT_FALSE(set.IsOpen());  // nothing executed: no result columns
  QueueRows({"x"});
  ASSERT_TRUE(set.Open());
  EXPECT_TRUE(set.IsOpen());
}

TEST_F(Navigation, CloseReleasesEverythingAndTheSetOpensAgain) {
  QueueRows({"x"});
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "t", {"Name"});
  // Set to something other than the default, so the check after Close can tell that the mode was
  // put back. A caller who wants pessimistic locking must ask for it again before reopening.
  set.m_bLockMode = CRecordset::lockPessimistic;
  ASSERT_TRUE(set.Open());
  set.Close();
  EXPECT_EQ(set.m_hstmt, nullptr);
  EXPECT_FALSE(set.m_pbColumnStatus);
  // A closed set reports both ends at once, as an empty one does.
  EXPECT_TRUE(set.AtBOF() && set.AtEOF());
  EXPECT_EQ(set.m_bLockMode, CRecordset::lockOptimistic);
  EXPECT_EQ(set.m_lOpen, CRecordset::openStatusClosed);
  EXPECT_TRUE(db.m_listRecordsets.IsEmpty());
  EXPECT_EQ(fakeodbc::LiveStatements(), 0);
  QueueRows({"y"});
  ASSERT_TRUE(set.Open());
  EXPECT_EQ(set.Current(), "y");
}

TEST_F(Navigation, SetNeverOpenedOnAnOpenDatabaseFreesItsStatement) {
  CDatabase db;
  OpenFake(db);
  {
    // The inner block runs the destructor before the checks below. The constructor alone has
    // already taken a statement and registered the set, as the connection is open.
    TableSet set(&db, "t", {"Name"});
    EXPECT_NE(set.m_hstmt, nullptr);
    EXPECT_EQ(db.m_listRecordsets.GetCount(), 1);
  }
  EXPECT_TRUE(db.m_listRecordsets.IsEmpty());
  EXPECT_EQ(fakeodbc::LiveStatements(), 0);
}

TEST_F(Navigation, WaitingFetchGoesThroughTheConnectionsWaitLoop) {
  QueueRows(kFive);
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "t", {"Name"});
  ASSERT_TRUE(set.Open());
  // The next fetch answers "still executing" twice before it completes, which costs two waits, the
  // second longer than the first.
  fakeodbc::StillExecuting("SQLExtendedFetch", 2);
  set.MoveToNext();
  EXPECT_EQ(set.Current(), "r1");
  EXPECT_EQ(host.now, 300u);  // 50 + 250 ms
  // The count of waiting calls must return to zero, or later calls would look as if they were made
  // during a wait.
  EXPECT_EQ(CDatabase::nWaiting, 0);
}

// A driver that counts a static cursor's rows tells the set where it ends at
// once; a count that cannot be right, or a failed question, leaves the end to
// be found by moving, as on a driver that does not count.
TEST_F(Navigation, StaticSetLearnsItsEndFromTheDriversRowCount) {
  struct Case {
    const char* name;
    SQLINTEGER count;  // what SQLRowCount answers after the execution
    bool countFails;   // SQLRowCount fails instead
    std::vector<std::string> moves;
    // With a count of 5 the end is known right after Open, so "L" can report row 5 - 1 = 4 and "P"
    // then row 3. Without a count the same "L" gives -2.
    Position expected;
  } cases[] = {
      {"counted", 5, false, {}, {false, false, 0, 5, true, "r0"}},
      {"counted, last", 5, false, {"L"}, {false, false, 4, 5, true, "r4"}},
      {"counted, last, previous", 5, false, {"L", "P"}, {false, false, 3, 5, true, "r3"}},
      {"not counted", -1, false, {"L"}, {false, false, -2, -1, false, "r4"}},
      {"zero with a row fetched", 0, false, {}, {false, false, 0, 1, false, "r0"}},
      {"question fails", 5, true, {}, {false, false, 0, 1, false, "r0"}},
  };
  for (const auto& c : cases) {
    fakeodbc::Reset();
    QueueRows(kFive);
    fakeodbc::QueueRowCount(c.count);
    // The count of 5 is queued too, but the failed call must win: the set reports one row seen and
    // an unknown end, and Open still succeeds.
    if (c.countFails) fakeodbc::Queue("SQLRowCount", SQL_ERROR, {{"S1000", 0, "[Fake]no count"}});
    CDatabase db;
    OpenFake(db);
    TableSet set(&db, "t", {"Name"});
    ASSERT_TRUE(set.Open()) << c.name;
    RETCODE failed = 0;
    RunMoves(set, c.moves, &failed);
    EXPECT_EQ(failed, 0) << c.name;
    EXPECT_EQ(Where(set), c.expected) << c.name;
  }
}

TEST_F(Navigation, ForwardOnlySetNeverAsksForARowCount) {
  QueueRows(kFive);
  // A usable count is on offer, so the end remains unknown below because the set did not ask, not
  // because the driver had no answer.
  fakeodbc::QueueRowCount(5);
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "t", {"Name"});
  ASSERT_TRUE(set.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly));
  RowPosition pos{};
  set.PositionInfo(&pos);
  EXPECT_FALSE(pos.bLastRowSeen);
  EXPECT_EQ(CountCalls("SQLRowCount"), 0u);
}
