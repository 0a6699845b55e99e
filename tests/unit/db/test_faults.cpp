// Every ODBC call of the main flows failing in turn: each run ends in a
// database error or a degraded path, leaves its objects in a sound state,
// frees every handle and never crashes.
#include <cstring>

#include "tests/unit/db/tableset.h"

using fakeodbc::CallsTo;

namespace {

// What a flow needs from the driver before it runs.
void ScriptCapableDriver(bool positioned) {
  fakeodbc::SetInfo32(SQL_GETDATA_EXTENSIONS, 0xf);
  // These masks offer positioning and refreshing through SQLSetPos but neither updating, deleting
  // nor adding, and they offer positioned statements instead. This is what sends the same write
  // flow down the other path.
  if (positioned) {
    fakeodbc::SetInfo32(SQL_POS_OPERATIONS, SQL_POS_POSITION | SQL_POS_REFRESH);
    fakeodbc::SetInfo32(SQL_POSITIONED_STATEMENTS,
                        SQL_PS_POSITIONED_DELETE | SQL_PS_POSITIONED_UPDATE);
  }
}

// A set with each kind of member the flows need: text, integer, date and long binary columns, and
// one parameter for the marker in the WHERE clause.
class AlbumSet : public CRecordset {
 public:
  explicit AlbumSet(CDatabase* pDatabase) : CRecordset(pDatabase) {
    // The two counts must match the transfers in TransferFields, four before the switch to
    // parameters and one after it. A column added there needs the count raised here and a column
    // in QueueAlbums.
    m_nFields = 4;
    m_nParams = 1;
  }
  CString DefaultSql() override { return "Album"; }
  void TransferFields(CFieldTransfer* pFX) override {
    pFX->SetFieldKind(CFieldTransfer::fieldColumn);
    TransferText(pFX, "AlbumID", m_id);
    TransferInt(pFX, "AlbumCounter", m_counter);
    TransferTime(pFX, "YearReleased", m_released);
    TransferLongBinary(pFX, "Cover", m_cover);
    pFX->SetFieldKind(CFieldTransfer::fieldParam);
    TransferInt(pFX, "ArtistIDParam", m_artist);
  }
  CString m_id;
  int m_counter = 0;
  CTime m_released;
  CLongBinary m_cover;
  int m_artist = 1;
};

// Row i holds "A" and i, the number i, the day i + 1 of May 1990 and a cover of i + 1 bytes, so
// row 2 is "A2", "2", "1990-05-03", "xxx". The day is glued to a leading 0, so rows must stay
// below 10.
void QueueAlbums(int rows) {
  std::vector<std::vector<fakeodbc::Value>> values;
  for (int i = 0; i < rows; ++i)
    values.push_back({"A" + std::to_string(i), std::to_string(i),
                      "1990-05-0" + std::to_string(i + 1), std::string(i + 1, 'x')});
  fakeodbc::QueueResult({{"AlbumID", SQL_VARCHAR, 255},
                         {"AlbumCounter", SQL_SMALLINT, 5},
                         {"YearReleased", SQL_TIMESTAMP, 23},
                         {"Cover", SQL_LONGVARBINARY, 0}},
                        values);
}

struct Flow {
  const char* name;
  // Chooses the driver that ScriptCapableDriver sets up, and with it the way the engine writes.
  bool positioned;
  // Runs the flow on db; throws what the engine throws.
  std::function<void(CDatabase& db)> run;
};

void OpenAlbums(AlbumSet& set) {
  set.m_strWhere = "ArtistID = ?";
  set.m_strOrderBy = "AlbumID";
  // The result has to be queued before Open, which executes the query and fetches from it.
  QueueAlbums(3);
  set.Open();
}

void ReadFlow(CDatabase& db) {
  AlbumSet set(&db);
  OpenAlbums(set);
  set.MoveToNext();
  set.MoveToLast();
  set.MoveToPrevious();
  set.MoveToFirst();
  // Requery executes again and needs a result of its own. The row count and the parameter both
  // change, so the set cannot live on what the first run left.
  QueueAlbums(2);
  set.m_artist = 2;
  set.Requery();
  set.MoveToNext();
  set.Close();
}

// Edit, add and delete in one run. Nothing here picks SQLSetPos or statements, so kFlows can list
// the function twice with different drivers.
void WriteFlow(CDatabase& db) {
  AlbumSet set(&db);
  OpenAlbums(set);
  set.Edit();
  set.m_id = "A0x";
  set.m_counter = 7;
  set.Update();
  set.MoveToNext();
  set.AddNew();
  set.m_id = "N1";
  set.m_released = CTime(2001, 2, 3, 4, 5, 6);
  set.Update();
  set.Delete();
  set.MoveToNext();
}

void LongValueFlow(CDatabase& db) {
  AlbumSet set(&db);
  OpenAlbums(set);
  set.Edit();
  const std::string cover(5000, '\x42');
  // The first row's cover is one byte long, so its block is normally too small for 5000 bytes.
  // GlobalFree returns null on success, so the member does not keep a dangling handle if the
  // allocation after it fails.
  if (GlobalSize(set.m_cover.m_hData) < cover.size()) {
    set.m_cover.m_hData = GlobalFree(set.m_cover.m_hData);
    set.m_cover.m_hData = GlobalAlloc(GMEM_MOVEABLE, cover.size());
  }
  std::memcpy(GlobalLock(set.m_cover.m_hData), cover.data(), cover.size());
  GlobalUnlock(set.m_cover.m_hData);
  // The length is kept apart from the block because GlobalSize may be larger than the data.
  set.m_cover.m_dwDataLength = static_cast<DWORD>(cover.size());
  // The flow marks the cover itself and does not rely on a comparison with the saved record to
  // notice the change.
  set.MarkFieldDirty(&set.m_cover, TRUE);
  set.Update();
}

void DirectAndTransactionFlow(CDatabase& db) {
  db.ExecuteDirect("CREATE TABLE t (n INTEGER)");
  fakeodbc::QueueResult({{"n", SQL_INTEGER, 10}}, {{"1"}});
  db.ExecuteDirect("SELECT n FROM t");
  // A refused transaction is one of the degraded paths: the flow then ends without an error.
  if (db.BeginTransaction()) {
    db.ExecuteDirect("INSERT INTO t VALUES (2)");
    db.RollbackTransaction();
  }
}

// The empty "connect" flow still covers the calls of opening and closing, which RunFlow makes
// around every flow.
const Flow kFlows[] = {
    {"connect", false, [](CDatabase&) {}},
    {"read", false, ReadFlow},
    {"write by SQLSetPos", false, WriteFlow},
    {"write by statements", true, WriteFlow},
    {"long value by SQLSetPos", false, LongValueFlow},
    {"long value by statements", true, LongValueFlow},
    {"direct and transaction", false, DirectAndTransactionFlow},
};

// Runs a flow from a fresh driver with one injected failure (none when
// inject is false); returns whether the run raised. When the failing call is
// the last free of a connection or of the environment, nothing is left to
// do about it but to report it: that handle is not counted.
bool RunFlow(const Flow& flow, bool inject, size_t n, SQLRETURN rc, const fakeodbc::Diag& diag,
             const std::string& failing = "") {
  fakeodbc::Reset();
  ScriptCapableDriver(flow.positioned);
  if (inject) fakeodbc::FailCall(n, rc, {diag});
  bool raised = false;
  {
    // The inner block ends the life of the connection before the handles are counted, so what the
    // destructor frees is included.
    CDatabase db;
    try {
      if (db.Open("Fake", FALSE, FALSE, "ODBC;", TRUE)) flow.run(db);
    } catch (CException* e) {
      raised = true;
      e->Delete();
    }
    // Checked while the object still exists: a connection that is not open must have given up its
    // handle already and not wait for the destructor.
    if (!db.IsOpen() && failing != "SQLFreeConnect") {
      EXPECT_EQ(fakeodbc::LiveConnections(), 0) << flow.name << " call " << n;
    }
  }
  const bool lastFree = failing == "SQLFreeConnect" || failing == "SQLFreeEnv";
  EXPECT_EQ(fakeodbc::LiveStatements(), 0) << flow.name << " call " << n;
  if (!lastFree) {
    EXPECT_EQ(fakeodbc::LiveConnections(), 0) << flow.name << " call " << n;
    EXPECT_EQ(fakeodbc::LiveEnvironments(), 0) << flow.name << " call " << n;
  }
  // These counters are shared by all connections, so one left above zero would also distort the
  // runs that follow.
  EXPECT_EQ(CDatabase::nAllocated, 0);
  EXPECT_EQ(CDatabase::nWaiting, 0);
  return raised;
}

bool IsFetch(const std::string& function) {
  return function == "SQLFetch" || function == "SQLExtendedFetch";
}

}  // namespace

using Faults = DbTest;

TEST_F(Faults, EveryCallOfEveryFlowFailingInTurn) {
  const fakeodbc::Diag failure{"HY000", 99, "[Fake]injected failure"};
  size_t injected = 0;
  for (const Flow& flow : kFlows) {
    ASSERT_FALSE(RunFlow(flow, false, 0, SQL_SUCCESS, failure)) << flow.name << " runs clean";
    // A copy is needed, because each RunFlow below resets the fake driver and its record of calls.
    const std::vector<fakeodbc::Call> calls = fakeodbc::Calls();
    size_t n = 0;
    for (const auto& call : calls) {
      // Skipped without advancing n, so n numbers only the other calls: in A, SQLError, B the
      // failure of B is injected with n = 1.
      if (call.function == "SQLError") continue;
      // The result is ignored on purpose, as a failure may end in an error or in a degraded path.
      // What must hold either way is checked inside RunFlow.
      RunFlow(flow, true, n, SQL_ERROR, failure, call.function);
      ++injected;
      if (IsFetch(call.function)) {
        // A fetch can also succeed with information, and the engine has to cope with truncated
        // data (01004) and a row in error (01S01) as well as with plain failure.
        for (const char* state : {"01004", "01S01"}) {
          RunFlow(flow, true, n, SQL_SUCCESS_WITH_INFO, {state, 0, "[Fake]fetch information"});
          ++injected;
        }
      }
      ++n;
    }
  }
  RecordProperty("injected", static_cast<int>(injected));
}

TEST_F(Faults, FailedOpenLeavesTheConnectionFreed) {
  fakeodbc::Queue("SQLGetInfo", SQL_ERROR, {{"HY000", 1, "[Fake]down"}});
  CDatabase db;
  EXPECT_EQ(Raised([&] { db.Open("Fake", FALSE, FALSE, "ODBC;", TRUE); }).m_nCode, SQL_ERROR);
  EXPECT_FALSE(db.IsOpen());
  // The object is still alive here, so it was Open itself that freed the handle.
  EXPECT_EQ(fakeodbc::LiveConnections(), 0);
}

TEST_F(Faults, FailedWriteLeavesTheEditPending) {
  CDatabase db;
  OpenFake(db);
  AlbumSet set(&db);
  OpenAlbums(set);
  set.Edit();
  set.m_id = "typed";
  fakeodbc::Queue("SQLSetPos", SQL_ERROR, {{"HY000", 1, "[Fake]down"}});
  EXPECT_EQ(Raised([&] { set.Update(); }).m_nCode, SQL_ERROR);
  // The mode and the typed value both survive, so the caller can correct the cause and call Update
  // again without typing anew.
  EXPECT_EQ(set.m_nEditMode, CRecordset::modeEdit);
  EXPECT_STREQ(set.m_id, "typed");
}

// The error comes from the fetch, when the query has already been executed again. The old rows are
// no longer valid then, so the set must end closed and not half open.
TEST_F(Faults, FailedRequeryLeavesTheSetClosed) {
  CDatabase db;
  OpenFake(db);
  AlbumSet set(&db);
  OpenAlbums(set);
  fakeodbc::Queue("SQLExtendedFetch", SQL_ERROR, {{"HY000", 1, "[Fake]down"}});
  QueueAlbums(1);
  EXPECT_EQ(Raised([&] { set.Requery(); }).m_nCode, SQL_ERROR);
  EXPECT_FALSE(set.IsOpen());
}
