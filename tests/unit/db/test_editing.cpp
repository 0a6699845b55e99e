// Writing rows back: the edit modes, the SQLSetPos road and the generated
// statements, rows affected, long values at execution and the bookkeeping.
#include <cstring>

#include "tests/unit/db/tableset.h"

using fakeodbc::CallsTo;
using fakeodbc::CountCalls;

namespace {

using Values = std::vector<std::optional<std::string>>;

// Turns the stand-in into a driver without positioned SQLSetPos writes, so
// that writes go through generated statements.
void UsePositionedStatements() {
  // Updates, deletes and additions by position are left out of the offered operations, so only
  // moving and refreshing remain. Callers run this after any fakeodbc::Reset and before OpenFake,
  // so that the settings belong to the connection about to be opened.
  fakeodbc::SetInfo32(SQL_POS_OPERATIONS, SQL_POS_POSITION | SQL_POS_REFRESH);
  fakeodbc::SetInfo32(SQL_POSITIONED_STATEMENTS,
                      SQL_PS_POSITIONED_DELETE | SQL_PS_POSITIONED_UPDATE);
}

// Three columns, three rows; the set is open on the first row.
class Albums {
 public:
  // The database is held by address and must outlive this object, which is why the tests declare
  // it first. The outcome of the open goes into a flag because the fatal gtest assertions cannot
  // be used in a constructor.
  explicit Albums(CDatabase& db, DWORD dwOptions = CRecordset::optNone)
      : set(&db, "Album", {"AlbumID", "AlbumTitle", "Notes"}) {
    // The result has to be queued before Open, whose query takes it. The NULL in the second row's
    // Notes is relied on by the tests that check NULL handling.
    QueueResultFor(set,
                   {{"A1", "First", "n1"}, {"A2", "Second", std::nullopt}, {"A3", "Third", "n3"}});
    ok = set.Open(CRecordset::snapshot, nullptr, dwOptions) != FALSE;
  }
  // These return references to the set's own members: assigning through them is how a test types a
  // new value, and their addresses are what TestFieldNull uses to identify a column.
  CString& Id() { return set.m_values[0]; }
  CString& Title() { return set.m_values[1]; }
  CString& Notes() { return set.m_values[2]; }

  TableSet set;
  bool ok = false;
};

}  // namespace

using Editing = DbTest;

// One set goes through two edits, an addition and a deletion, so the texts also show what is
// carried over between writes: the cursor name is asked for once and then reused.
TEST_F(Editing, GeneratedStatementTexts) {
  UsePositionedStatements();
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  ASSERT_TRUE(albums.ok);
  ASSERT_TRUE(albums.set.m_bUsePositionedSql);

  albums.set.Edit();
  albums.Title() = "New Title";
  albums.Notes() = "";  // an emptied text is written as NULL
  ASSERT_TRUE(albums.set.Update());
  auto writes = CallsTo("SQLExecDirect");
  ASSERT_EQ(writes.size(), 1u);
  // AlbumID did not change, so it is missing from the SET list. The emptied Notes still get a
  // parameter marker, with a null bound to it rather than the word NULL in the text.
  EXPECT_EQ(writes[0].text, "UPDATE Album SET AlbumTitle=?,Notes=?  WHERE CURRENT OF SQL_CUR1");
  EXPECT_EQ(writes[0].values, (Values{"New Title", std::nullopt}));

  // The second row's Notes are already NULL and stay untouched, so this update names one column
  // where the first named two: the text is built for each write from what changed.
  albums.set.MoveToNext();
  albums.set.Edit();
  albums.Title() = "Again";
  ASSERT_TRUE(albums.set.Update());
  EXPECT_EQ(CallsTo("SQLExecDirect").back().text,
            "UPDATE Album SET AlbumTitle=?  WHERE CURRENT OF SQL_CUR1");
  EXPECT_EQ(CountCalls("SQLGetCursorName"), 1u);

  // Notes are given no value after AddNew, so the column is left out of the INSERT altogether
  // instead of being sent as NULL.
  albums.set.AddNew();
  albums.Id() = "A9";
  albums.Title() = "Added";
  ASSERT_TRUE(albums.set.Update());
  EXPECT_EQ(CallsTo("SQLExecDirect").back().text,
            "INSERT INTO Album (AlbumID,AlbumTitle) VALUES (?,?)");
  EXPECT_EQ(CallsTo("SQLExecDirect").back().values, (Values{"A9", "Added"}));

  albums.set.Delete();
  EXPECT_EQ(CallsTo("SQLExecDirect").back().text, "DELETE FROM Album WHERE CURRENT OF SQL_CUR1");
  // The write runs on a handle of its own, as the query's statement is still holding the open
  // cursor that CURRENT OF refers to.
  EXPECT_EQ(CallsTo("SQLExecDirect").back().handle, albums.set.m_hstmtUpdate);
}

// The count reported after the write decides the outcome. Exactly one row is a success, and so is
// an unknown count, whether the driver answers -1 or fails the call; only a definite 0 or 2 raises
// an error.
TEST_F(Editing, RowsAffectedByAGeneratedStatement) {
  struct Case {
    std::function<void()> script;
    RETCODE raised;
  } cases[] = {
      {[] { fakeodbc::QueueRowCount(1); }, 0},
      {[] { fakeodbc::QueueRowCount(-1); }, 0},
      {[] { fakeodbc::Queue("SQLRowCount", SQL_ERROR); }, 0},
      // No row written: the row changed or went since it was read (without a
      // key the engine cannot tell which).
      {[] { fakeodbc::QueueRowCount(0); }, DBERR_WRITE_CONFLICT},
      {[] { fakeodbc::QueueRowCount(2); }, DBERR_MULTIPLE_ROWS},
  };
  for (const auto& c : cases) {
    fakeodbc::Reset();
    UsePositionedStatements();
    CDatabase db;
    OpenFake(db);
    Albums albums(db);
    albums.set.Edit();
    albums.Title() = "Changed";
    // Queued only after the open and the Edit, so that the row count is there for the update's
    // statement and not for anything that ran earlier.
    c.script();
    EXPECT_EQ(CodeOf([&] { albums.set.Update(); }), c.raised);
    // A failed write leaves the edit pending with what the user typed.
    EXPECT_EQ(albums.set.m_nEditMode, c.raised ? CRecordset::modeEdit : CRecordset::modeNone);
    EXPECT_STREQ(albums.Title(), "Changed");
  }
  // An addition that wrote no row is no conflict with anyone.
  fakeodbc::Reset();
  // The same count of 0 as above gives a different code here, because the pending change is an
  // addition. The mode must remain modeAddNew so that the user can try again.
  UsePositionedStatements();
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  albums.set.AddNew();
  albums.Id() = "A9";
  fakeodbc::QueueRowCount(0);
  EXPECT_EQ(CodeOf([&] { albums.set.Update(); }), DBERR_NO_ROWS_AFFECTED);
  EXPECT_EQ(albums.set.m_nEditMode, CRecordset::modeAddNew);
}

TEST_F(Editing, SetPosWritesOnlyTheChangedColumns) {
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  ASSERT_FALSE(albums.set.m_bUsePositionedSql);
  albums.set.Edit();
  albums.Title() = "Renamed";
  ASSERT_TRUE(albums.set.Update());
  auto writes = CallsTo("SQLSetPos");
  ASSERT_EQ(writes.size(), 1u);
  // The arguments are the row within the rowset, counted from 1, then the operation and the lock.
  // The row is 1 because the set stands on the one row it wrote.
  EXPECT_EQ(writes[0].args, (std::vector<long long>{1, SQL_UPDATE, SQL_LOCK_NO_CHANGE}));
  // The unchanged columns travel with an ignore mark in their length indicator, which tells the
  // driver to leave them alone. The mark overwrites the fetched length, so it has to be replaced
  // after the write: "A1" must be back to length 2.
  EXPECT_EQ(writes[0].values, (Values{"<ignore>", "Renamed", "<ignore>"}));
  EXPECT_EQ(albums.set.m_nEditMode, CRecordset::modeNone);
  // The indicators are those of the values again.
  EXPECT_EQ(albums.set.m_plColumnLength[0], 2);
}

TEST_F(Editing, SetPosInformationIsASuccessUnlessNoRowOrManyWereWritten) {
  struct Case {
    const char* state;
    RETCODE raised;
  } cases[] = {
      {"01S02", 0},  // the row was written; the driver only had something to say
      {"01004", 0},
      {"01S03", DBERR_WRITE_CONFLICT},  // no row written: a table without a key cannot tell why
      {"01S04", DBERR_MULTIPLE_ROWS},
  };
  // Each case runs with database tracing off and on, since the SQLSTATE has to decide the result
  // whether or not the messages are also being traced.
  for (DWORD options : {DWORD{0}, DWORD{TRACE_OPT_DATABASE}}) {
    for (const auto& c : cases) {
      fakeodbc::Reset();
      SetTraceOptions(options);
      CDatabase db;
      OpenFake(db);
      Albums albums(db);
      albums.set.Edit();
      albums.Title() = "Renamed";
      // The return code is the same for all four cases; only the state differs. 01S02 therefore
      // ends in modeNone, while 01S03 raises the conflict and leaves modeEdit.
      fakeodbc::Queue("SQLSetPos", SQL_SUCCESS_WITH_INFO, {{c.state, 0, "[Fake]said"}});
      EXPECT_EQ(CodeOf([&] { albums.set.Update(); }), c.raised) << c.state << " " << options;
      EXPECT_EQ(albums.set.m_nEditMode, c.raised ? CRecordset::modeEdit : CRecordset::modeNone)
          << c.state;
      EXPECT_EQ(albums.set.HasWriteConflict(), c.raised == DBERR_WRITE_CONFLICT) << c.state;
      // Without a key the set cannot look the row up again, so even after a conflict it must not
      // claim that the row is gone.
      EXPECT_FALSE(albums.set.IsConflictRowGone()) << c.state;
      EXPECT_STREQ(albums.Title(), "Renamed");
    }
  }
}

TEST_F(Editing, RefusedSetPosRaisesTheDriversMessage) {
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  albums.set.Edit();
  albums.Title() = "Renamed";
  fakeodbc::Queue("SQLSetPos", SQL_ERROR, {{"23000", 19, "[SQLite]constraint failed"}});
  CDBException e = Raised([&] { albums.set.Update(); });
  // The bracketed driver prefix is taken off and a line break is added, so "[SQLite]constraint
  // failed" reaches the user as plain text. The trace gets a separate line saying that the update
  // failed.
  EXPECT_STREQ(e.m_strMessage, "constraint failed\n");
  EXPECT_NE(trace.text.find("Error: failure updating record.\n"), std::string::npos);
  EXPECT_EQ(albums.set.m_nEditMode, CRecordset::modeEdit);
  EXPECT_STREQ(albums.Title(), "Renamed");
}

// Each script starts on the first of three rows with no edit pending. A raised value of 0 means
// that the script must run through without an exception.
TEST_F(Editing, EditModeStates) {
  struct Case {
    const char* name;
    std::function<void(Albums&)> steps;
    RETCODE raised;
  } cases[] = {
      {"update without edit", [](Albums& a) { a.set.Update(); }, DBERR_WRONG_EDIT_MODE},
      {"delete while editing",
       [](Albums& a) {
         a.set.Edit();
         a.set.Delete();
       },
       DBERR_WRONG_EDIT_MODE},
      {"delete while adding",
       [](Albums& a) {
         a.set.AddNew();
         a.set.Delete();
       },
       DBERR_WRONG_EDIT_MODE},
      {"edit at the end",
       [](Albums& a) {
         // Counting from 0, the set goes from row 0 to row 3, one past the last row, so there is
         // nothing to edit.
         a.set.Move(3);
         a.set.Edit();
       },
       DBERR_NO_CURRENT_RECORD},
      {"delete before the start",
       [](Albums& a) {
         a.set.MoveToPrevious();
         a.set.Delete();
       },
       DBERR_NO_CURRENT_RECORD},
      {"edit after a delete",
       [](Albums& a) {
         // A deletion does not move the set: it stays on the deleted row, which no longer counts
         // as a current record until the set is moved.
         a.set.Delete();
         a.set.Edit();
       },
       DBERR_NO_CURRENT_RECORD},
      {"add at the end",
       [](Albums& a) {
         // The same position that refuses an Edit accepts an addition, because AddNew needs no
         // current row.
         a.set.Move(3);
         a.set.AddNew();
         a.Id() = "x";
         a.set.Update();
       },
       0},
  };
  for (const auto& c : cases) {
    fakeodbc::Reset();
    CDatabase db;
    OpenFake(db);
    Albums albums(db);
    EXPECT_EQ(CodeOf([&] { c.steps(albums); }), c.raised) << c.name;
  }
}

TEST_F(Editing, ReadOnlySetsRefuseEveryWrite) {
  CDatabase db;
  OpenFake(db);
  Albums albums(db, CRecordset::optReadOnly);
  // The refusal comes from the opening call of each operation, before the user has typed anything,
  // and not from a later Update.
  for (auto* step : std::vector<void (*)(Albums&)>{[](Albums& a) { a.set.Edit(); },
                                                   [](Albums& a) { a.set.AddNew(); },
                                                   [](Albums& a) { a.set.Delete(); }})
    EXPECT_EQ(CodeOf([&] { step(albums); }), DBERR_READ_ONLY);

  Albums appendOnly(db, CRecordset::optAppendOnly);
  EXPECT_EQ(CodeOf([&] { appendOnly.set.Edit(); }), DBERR_READ_ONLY);
  EXPECT_EQ(CodeOf([&] { appendOnly.set.AddNew(); }), 0);
}

// Having nothing to write is reported by a FALSE return and not by an exception, unlike Update
// without an Edit, which raises DBERR_WRONG_EDIT_MODE. The edit stays open, so the user can go on
// typing.
TEST_F(Editing, UpdateWithoutChangesWritesNothingAndStaysInEdit) {
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  albums.set.Edit();
  albums.Title() = "Changed";
  albums.Title() = "First";  // set back before any detection: not a change
  EXPECT_FALSE(albums.set.Update());
  EXPECT_EQ(CountCalls("SQLSetPos"), 0u);
  EXPECT_EQ(albums.set.m_nEditMode, CRecordset::modeEdit);
}

TEST_F(Editing, AddNewStartsNullAndCleanThenBringsTheCurrentRowBack) {
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  // Starting from the second row makes the return visible: a set that fell back to its first row
  // after the addition would show A1 instead of A2.
  albums.set.MoveToNext();
  albums.set.AddNew();
  for (auto& value : albums.set.m_values) EXPECT_TRUE(value.IsEmpty());
  EXPECT_TRUE(albums.set.TestFieldNull(&albums.Title()));
  // The refused Update leaves the addition pending, so the value assigned next belongs to the same
  // new row and a second AddNew is not needed.
  EXPECT_FALSE(albums.set.Update());  // nothing given yet
  albums.Id() = "A7";
  ASSERT_TRUE(albums.set.Update());
  EXPECT_EQ(CallsTo("SQLSetPos").back().values, (Values{"A7", "<ignore>", "<ignore>"}));
  EXPECT_STREQ(albums.Id(), "A2");  // the row that was current before
  EXPECT_TRUE(albums.set.TestFieldNull(&albums.Notes()));
}

TEST_F(Editing, SecondEditDropsTheFirstOnesChanges) {
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  albums.set.Edit();
  albums.Title() = "Abandoned";
  // Calling Edit again puts the fetched values back before it starts over. Title is "First" again
  // and counts as unchanged, so the write carries Notes alone.
  albums.set.Edit();
  EXPECT_STREQ(albums.Title(), "First");
  albums.Notes() = "kept";
  ASSERT_TRUE(albums.set.Update());
  EXPECT_EQ(CallsTo("SQLSetPos").back().values, (Values{"<ignore>", "<ignore>", "kept"}));
}

TEST_F(Editing, MovingAbandonsAPendingEdit) {
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  // The unfinished addition is dropped without an error or a write: the mode returns to none and
  // the typed value is replaced by the row's own.
  albums.set.AddNew();
  albums.Id() = "typed";
  albums.set.Move(0);  // no fetch: the row before AddNew comes back
  EXPECT_EQ(albums.set.m_nEditMode, CRecordset::modeNone);
  EXPECT_STREQ(albums.Id(), "A1");
  EXPECT_EQ(CountCalls("SQLSetPos"), 0u);
}

TEST_F(Editing, DeleteMarksTheRowAndCountsItOut) {
  CDatabase db;
  OpenFake(db);
  Albums albums(db);
  // Positions count from 0, so this is the third row. Its deletion takes the position from 2 to 1
  // and the rows seen from 3 to 2, while the set keeps standing on the deleted row.
  albums.set.Move(2);
  RowPosition before{};
  albums.set.PositionInfo(&before);
  ASSERT_EQ(before.lRowNumber, 2);
  albums.set.Delete();
  EXPECT_EQ(CallsTo("SQLSetPos").back().args.at(1), SQL_DELETE);
  RowPosition after{};
  albums.set.PositionInfo(&after);
  EXPECT_EQ(after.lRowNumber, 1);
  EXPECT_EQ(albums.set.RowsSeen(), 2);
  EXPECT_TRUE(albums.set.AtDeletedRow());
  // A null pointer asks about the row as a whole: on a deleted row the fields read as NULL.
  EXPECT_TRUE(albums.set.TestFieldNull(nullptr));
}

// Both additions fill the same two columns and so need the same INSERT text, which is what lets
// the second one run on the statement prepared for the first.
TEST_F(Editing, ReusedWriteStatementIsPreparedOnce) {
  UsePositionedStatements();
  CDatabase db;
  OpenFake(db);
  Albums albums(db, CRecordset::optReuseWriteStatement);
  for (const char* id : {"B1", "B2"}) {
    albums.set.AddNew();
    albums.Id() = id;
    albums.Title() = "t";
    ASSERT_TRUE(albums.set.Update()) << id;
  }
  auto prepares = CallsTo("SQLPrepare");
  ASSERT_EQ(prepares.size(), 2u);  // the query, then the write statement once
  EXPECT_EQ(prepares[1].text, "INSERT INTO Album (AlbumID,AlbumTitle) VALUES (?,?)");
  auto executions = CallsTo("SQLExecute");
  ASSERT_EQ(executions.size(), 3u);  // the query, then one per write
  // Index 0 is the query, so the writes start at 1. Differing values on one prepared text show
  // that the parameters are filled anew for each execution.
  EXPECT_EQ(executions[1].values, (Values{"B1", "t"}));
  EXPECT_EQ(executions[2].values, (Values{"B2", "t"}));
  EXPECT_EQ(CountCalls("SQLExecDirect"), 0u);
  EXPECT_EQ(albums.set.m_dwOpenOptions, static_cast<DWORD>(CRecordset::optReuseWriteStatement));
}

TEST_F(Editing, PessimisticLockingNeedsTheDriversExclusiveLock) {
  fakeodbc::SetInfo32(SQL_LOCK_TYPES, SQL_LCK_NO_CHANGE);
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "t", {"a"});
  // A refused mode must leave the old one in force. The driver is asked at the time of the call:
  // the same open connection accepts the mode below once its lock types include the exclusive one.
  EXPECT_EQ(CodeOf([&] { set.SetLockMode(CRecordset::lockPessimistic); }),
            DBERR_LOCK_MODE_UNSUPPORTED);
  EXPECT_EQ(set.m_bLockMode, CRecordset::lockOptimistic);

  fakeodbc::SetInfo32(SQL_LOCK_TYPES, SQL_LCK_NO_CHANGE | SQL_LCK_EXCLUSIVE);
  set.SetLockMode(CRecordset::lockPessimistic);
  EXPECT_EQ(set.m_bLockMode, CRecordset::lockPessimistic);
}

TEST_F(Editing, PessimisticEditOfADynasetLocksTheRow) {
  fakeodbc::SetInfo32(SQL_SCROLL_OPTIONS, SQL_SO_KEYSET_DRIVEN | SQL_SO_STATIC);
  fakeodbc::SetInfo32(SQL_LOCK_TYPES, SQL_LCK_NO_CHANGE | SQL_LCK_EXCLUSIVE);
  CDatabase db;
  OpenFake(db);
  TableSet set(&db, "t", {"a"});
  // The lock mode is chosen before Open, and the driver must offer both a keyset cursor and
  // exclusive locks for this combination to be possible.
  set.SetLockMode(CRecordset::lockPessimistic);
  QueueResultFor(set, {{"x"}});
  ASSERT_TRUE(set.Open(CRecordset::dynaset));
  set.Edit();
  auto positions = CallsTo("SQLSetPos");
  ASSERT_EQ(positions.size(), 1u);
  // Edit alone issues this call, which positions on row 1 and writes nothing. The row is thus
  // locked while the user types and not just when the change is stored.
  EXPECT_EQ(positions[0].args, (std::vector<long long>{1, SQL_POSITION, SQL_LOCK_EXCLUSIVE}));
}

// A long value is sent at execution, with its length, in pieces of 1 MiB.
class BlobSet : public CRecordset {
 public:
  // The number of fields must match the transfer calls in TransferFields: two here, for Name and
  // Picture.
  explicit BlobSet(CDatabase* pDatabase) : CRecordset(pDatabase) { m_nFields = 2; }
  CString DefaultSql() override { return "Covers"; }
  // The field kind is set first because it applies to the transfers that follow. Their order is
  // that of the columns in the queued results, Name and then Picture.
  void TransferFields(CFieldTransfer* pFX) override {
    pFX->SetFieldKind(CFieldTransfer::fieldColumn);
    TransferText(pFX, "Name", m_name);
    TransferLongBinary(pFX, "Picture", m_picture);
  }
  // Replaces the picture's bytes without telling the set, so the tests call MarkFieldDirty
  // afterwards. The block is reused when it is large enough; a null handle has size 0, so a first
  // non-empty value gets a new block.
  void SetPicture(const std::string& bytes) {
    if (GlobalSize(m_picture.m_hData) < bytes.size()) {
      // GlobalFree returns null on success, so the member does not keep a freed handle while the
      // larger block is being allocated.
      m_picture.m_hData = GlobalFree(m_picture.m_hData);
      m_picture.m_hData = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    }
    std::memcpy(GlobalLock(m_picture.m_hData), bytes.data(), bytes.size());
    GlobalUnlock(m_picture.m_hData);
    // The length is kept apart from the block, which may be larger than the value: 15 bytes stored
    // in a reused block of 100 must be written as 15.
    m_picture.m_dwDataLength = static_cast<DWORD>(bytes.size());
  }
  CString m_name;
  CLongBinary m_picture;
};

TEST_F(Editing, LongValueIsSentAtExecutionOnBothRoads) {
  for (bool positioned : {false, true}) {
    fakeodbc::Reset();
    if (positioned) UsePositionedStatements();
    fakeodbc::SetInfo32(SQL_GETDATA_EXTENSIONS, 0xf);
    CDatabase db;
    OpenFake(db);
    BlobSet set(&db);
    fakeodbc::QueueResult({{"Name", SQL_VARCHAR, 255}, {"Picture", SQL_LONGVARBINARY, 0}},
                          {{"cover", std::string("\x01\x02\x03", 3)}});
    ASSERT_TRUE(set.Open()) << positioned;
    ASSERT_TRUE(set.AllowsUpdate()) << positioned;
    EXPECT_EQ(set.m_picture.m_dwDataLength, 3u);
    set.Edit();
    // At 100000 bytes the value fits in one piece of 1 MiB (1048576 bytes), so a single SQLPutData
    // must carry all of it.
    const std::string picture(100000, '\x7f');
    set.SetPicture(picture);
    set.MarkFieldDirty(&set.m_picture, TRUE);
    ASSERT_TRUE(set.Update()) << positioned;
    auto puts = CallsTo("SQLPutData");
    ASSERT_EQ(puts.size(), 1u) << positioned;
    EXPECT_EQ(puts[0].text, picture);
  }
}

TEST_F(Editing, LongValueGoesInPiecesAndAFailedPieceStopsTheWrite) {
  fakeodbc::SetInfo32(SQL_GETDATA_EXTENSIONS, 0xf);
  CDatabase db;
  OpenFake(db);
  BlobSet set(&db);
  fakeodbc::QueueResult({{"Name", SQL_VARCHAR, 255}, {"Picture", SQL_LONGVARBINARY, 0}},
                        {{"cover", std::string("\x01", 1)}, {"back", std::string("\x02", 1)}});
  ASSERT_TRUE(set.Open());
  std::string picture((5 << 19) + 7, '\0');  // 2.5 MiB and a little: three pieces
  // The length is 2621447 bytes, which makes two pieces of 1048576 and one of 524295. The pattern
  // repeats after 251 bytes, which does not divide 1 MiB, so the pieces start at different points
  // of it and a swapped or repeated one would show.
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 31 % 251);
  set.Edit();
  set.SetPicture(picture);
  set.MarkFieldDirty(&set.m_picture, TRUE);
  // The answers are used in order: the first piece is taken and the second fails. The third must
  // then never be sent, which is why two calls are expected.
  fakeodbc::Queue("SQLPutData", SQL_SUCCESS);
  fakeodbc::Queue("SQLPutData", SQL_ERROR, {{"S1000", 28, "No space left for the value"}});
  EXPECT_EQ(CodeOf([&] { set.Update(); }), SQL_ERROR);
  // The statement waiting for its data is cancelled: it never runs.
  EXPECT_EQ(CountCalls("SQLPutData"), 2u);
  EXPECT_GE(CountCalls("SQLCancel"), 1u);
  EXPECT_EQ(set.m_nEditMode, CRecordset::modeEdit);  // the change is still pending
  const auto puts = CallsTo("SQLPutData");
  ASSERT_EQ(puts.size(), 2u);
  EXPECT_EQ(puts[0].text, picture.substr(0, 1 << 20));  // the first piece, 1 MiB
}

// psqlODBC takes a long value bound from the member's block: nothing is
// sent at execution, so a cancel reaches the running statement.
TEST_F(Editing, OnPsqlodbcALongValueGoesBoundWithTheStatement) {
  fakeodbc::SetInfoText(SQL_DRIVER_NAME, "psqlodbcw.so");
  fakeodbc::SetInfo32(SQL_GETDATA_EXTENSIONS, 0xf);
  // With a known key the row is written by a searched UPDATE on m_hstmtSearched, the handle by
  // which the write is picked out below.
  fakeodbc::SetPrimaryKey("Covers", {"Name"});
  CDatabase db;
  OpenFake(db);
  BlobSet set(&db);
  fakeodbc::QueueResult({{"Name", SQL_VARCHAR, 255}, {"Picture", SQL_LONGVARBINARY, 0}},
                        {{"cover", std::string("\x01", 1)}});
  ASSERT_TRUE(set.Open());
  set.Edit();
  // At 3 MiB the value would need three pieces if it were sent at execution, so the absence of
  // SQLPutData is not due to its size.
  const std::string picture(3 << 20, '\x5a');
  set.SetPicture(picture);
  set.MarkFieldDirty(&set.m_picture, TRUE);
  ASSERT_TRUE(set.Update());
  EXPECT_EQ(CountCalls("SQLPutData"), 0u);
  EXPECT_EQ(CountCalls("SQLParamData"), 0u);
  std::vector<fakeodbc::Call> writes;
  for (const auto& call : CallsTo("SQLExecute"))
    if (call.handle == set.m_hstmtSearched) writes.push_back(call);
  ASSERT_EQ(writes.size(), 1u);
  ASSERT_FALSE(writes[0].values.empty());
  // The SET parameter comes before the one of the WHERE clause, so index 0 is the picture.
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing 3 MiB twice.
  EXPECT_TRUE(writes[0].values[0] == picture);
}

// A written row is known by its long value's length and hash, not a copy: a
// cursor that shows the row as it was fetched gets the value read by key.
TEST_F(Editing, AWrittenLongValueTheCursorShowsOldIsReadAgainByKey) {
  fakeodbc::SetInfo32(SQL_GETDATA_EXTENSIONS, 0xf);
  fakeodbc::SetInfo32(SQL_STATIC_SENSITIVITY, 0);
  fakeodbc::SetCursorShowsOwnWrites(false);
  fakeodbc::SetPrimaryKey("Covers", {"Name"});
  CDatabase db;
  OpenFake(db);
  BlobSet set(&db);
  const std::vector<fakeodbc::Column> columns = {{"Name", SQL_VARCHAR, 255},
                                                 {"Picture", SQL_LONGVARBINARY, 0}};
  fakeodbc::QueueResult(columns, {{"cover", std::string("old", 3)}, {"back", std::string("b", 1)}});
  ASSERT_TRUE(set.Open());
  set.Edit();
  set.SetPicture("the new picture");
  set.MarkFieldDirty(&set.m_picture, TRUE);
  ASSERT_TRUE(set.Update());
  set.MoveToNext();
  // The count is taken after the write and the move away, so the one extra statement found at the
  // end can only come from the move back.
  const size_t nReads = CountCalls("SQLExecDirect");
  // This answers the read by key and holds only the long column; the name needs no second read.
  fakeodbc::QueueResult({{"Picture", SQL_LONGVARBINARY, 0}}, {{std::string("the new picture")}});
  set.MoveToPrevious();
  EXPECT_STREQ(set.m_name, "cover");
  // The block is plain bytes without a terminator, so the string is built from the stored length.
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(set.m_picture.m_hData)),
                        set.m_picture.m_dwDataLength),
            "the new picture");
  GlobalUnlock(set.m_picture.m_hData);
  const auto reads = CallsTo("SQLExecDirect");
  ASSERT_EQ(reads.size(), nReads + 1);
  EXPECT_EQ(reads.back().text, "SELECT Picture FROM Covers WHERE Name=?");
  EXPECT_EQ(reads.back().values, (std::vector<std::optional<std::string>>{"cover"}));
}

// After a failed piece the same store succeeds when made again, on each
// road: only the statement waiting for its data is cancelled, so the query's
// cursor stays where it was (a cancel of an idle statement closes its cursor);
// where the query's own statement waited (SQLSetPos), the set runs its query
// again and comes back to its row, the new value still pending.
TEST_F(Editing, AStoreStoppedByAFailedPieceSucceedsWhenMadeAgain) {
  struct Case {
    const char* road;
    std::function<void()> script;
    bool onQueryStatement;
  } cases[] = {
      {"by key", [] { fakeodbc::SetPrimaryKey("Covers", {"Name"}); }, false},
      {"by SQLSetPos", [] {}, true},
      {"by positioned statements", [] { UsePositionedStatements(); }, false},
  };
  const std::vector<std::vector<fakeodbc::Value>> rows = {{"cover", std::string("\x01", 1)},
                                                          {"back", std::string("\x02", 1)}};
  const std::vector<fakeodbc::Column> columns = {{"Name", SQL_VARCHAR, 255},
                                                 {"Picture", SQL_LONGVARBINARY, 0}};
  std::string picture((5 << 19) + 7, '\0');  // three pieces
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 31 % 251);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    fakeodbc::Reset();
    fakeodbc::SetInfo32(SQL_GETDATA_EXTENSIONS, 0xf);
    c.script();
    CDatabase db;
    OpenFake(db);
    BlobSet set(&db);
    fakeodbc::QueueResult(columns, rows);
    ASSERT_TRUE(set.Open());
    // The store is tried on the second row, so that a set which merely restarted at its first row
    // after the failure would show "cover" and be caught.
    set.MoveToNext();
    set.Edit();
    set.SetPicture(picture);
    set.MarkFieldDirty(&set.m_picture, TRUE);
    fakeodbc::Queue("SQLPutData", SQL_SUCCESS);
    fakeodbc::Queue("SQLPutData", SQL_ERROR, {{"S1000", 28, "No space left for the value"}});
    EXPECT_EQ(CodeOf([&] { set.Update(); }), SQL_ERROR);
    // A cancel may reach the query's handle only where that statement itself was waiting for data.
    // On the other two roads it must go elsewhere, or the cursor would be lost.
    for (const auto& cancel : CallsTo("SQLCancel"))
      EXPECT_EQ(cancel.handle == set.m_hstmt, c.onQueryStatement);
    EXPECT_EQ(set.m_nEditMode, CRecordset::modeEdit);

    // The failed attempt has already logged two pieces. Remembering the count lets the second
    // attempt be checked alone: it has to send all three from the start, not resume after the
    // first.
    const size_t nFailedPuts = CountCalls("SQLPutData");
    if (c.onQueryStatement) fakeodbc::QueueResult(columns, rows);  // the query run again
    EXPECT_TRUE(set.Update());
    const auto puts = CallsTo("SQLPutData");
    std::string sent;
    for (size_t i = nFailedPuts; i < puts.size(); ++i) sent += puts[i].text;
    EXPECT_EQ(puts.size() - nFailedPuts, 3u);
    EXPECT_TRUE(sent == picture);
    EXPECT_STREQ(set.m_name, "back");  // still on its row
    // A further move shows that the cursor, kept or reopened, can still be used after the failure
    // and the repeated store.
    set.MoveToPrevious();
    EXPECT_STREQ(set.m_name, "cover");
  }
}

// Drivers whose static cursor neither honours SQL_IGNORE nor shows the
// writes made through it, as the SQLite3 driver does. The table has a primary
// key (the driver writes by position only then) that its catalog call did not
// answer, so the set writes by the driver's position.
class WritesOnAStaleCursor : public DbTest {
 protected:
  // The settings and queued failures come before OpenFake, because the connection draws its
  // profile from the driver as it opens. Each test of this fixture starts with the connection
  // already open.
  WritesOnAStaleCursor() {
    fakeodbc::SetInfoText(SQL_DRIVER_NAME, "libsqlite3odbc.so");
    fakeodbc::SetInfo32(SQL_STATIC_SENSITIVITY, 0);
    fakeodbc::SetCursorShowsOwnWrites(false);
    fakeodbc::SetPrimaryKey("Album", {"AlbumID"});
    // Two failures are queued so that a second call for the keys is refused like the first; an
    // answer would give the set a key to write by.
    for (int i = 0; i < 2; ++i)
      fakeodbc::Queue("SQLPrimaryKeys", SQL_ERROR, {{"S1000", 1, "[Fake]no catalog"}});
    OpenFake(db);
  }
  CDatabase db;
};

TEST_F(WritesOnAStaleCursor, QuirksAreFoundFromTheDriver) {
  EXPECT_TRUE(db.m_profile.SetPosWritesIgnoredColumns());
  EXPECT_FALSE(db.m_profile.CursorShowsOwnUpdates());
  EXPECT_FALSE(db.m_profile.CursorShowsOwnDeletes());
}

TEST_F(Editing, ProfileFromDriverNameAndSensitivity) {
  using Profile = CConnectionProfile;
  constexpr SQLUINTEGER kAll = SQL_SS_ADDITIONS | SQL_SS_DELETIONS | SQL_SS_UPDATES;
  struct Case {
    const char* driver;
    SQLUINTEGER sensitivity;
    Profile::Dialect dialect;
    // The expected traits come from the driver's name first. libmaodbc.so claims full sensitivity,
    // yet is expected to show neither its own updates nor deletes, while for an unknown driver the
    // claim counts: SQL_SS_UPDATES alone gives TRUE for updates and FALSE for deletes.
    BOOL writesAll, findsByValues, refusesChanged, countsRows, showsUpdates, showsDeletes;
  } cases[] = {
      {"libsqlite3odbc.so", 0, Profile::dialectSqlite, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE},
      {"psqlodbcw.so", kAll, Profile::dialectPostgresql, FALSE, FALSE, TRUE, FALSE, TRUE, TRUE},
      {"libmaodbc.so", kAll, Profile::dialectMariaDb, FALSE, TRUE, FALSE, TRUE, FALSE, FALSE},
      {"other.so", SQL_SS_UPDATES, Profile::dialectOther, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE},
  };
  for (const auto& c : cases) {
    fakeodbc::Reset();
    fakeodbc::SetInfoText(SQL_DRIVER_NAME, c.driver);
    fakeodbc::SetInfo32(SQL_STATIC_SENSITIVITY, c.sensitivity);
    CDatabase other;
    OpenFake(other);
    const Profile& p = other.m_profile;
    EXPECT_EQ(p.SqlDialect(), c.dialect) << c.driver;
    EXPECT_EQ(p.SetPosWritesIgnoredColumns(), c.writesAll) << c.driver;
    EXPECT_EQ(p.SetPosFindsRowsByFetchedValues(), c.findsByValues) << c.driver;
    // Positioned writes are trusted only if neither trait holds: psqlodbcw.so and other.so pass,
    // libsqlite3odbc.so fails on the first and libmaodbc.so on the second.
    EXPECT_EQ(p.TrustsPositionedWrites(), !c.writesAll && !c.findsByValues) << c.driver;
    EXPECT_EQ(p.SetPosRefusesChangedRows(), c.refusesChanged) << c.driver;
    EXPECT_EQ(p.SetPosCountsRows(), c.countsRows) << c.driver;
    EXPECT_EQ(p.CursorShowsOwnUpdates(), c.showsUpdates) << c.driver;
    EXPECT_EQ(p.CursorShowsOwnDeletes(), c.showsDeletes) << c.driver;
  }
}

TEST_F(WritesOnAStaleCursor, UnchangedColumnsAreSentAsFetched) {
  Albums albums(db);
  albums.set.MoveToNext();  // A2, whose Notes are NULL
  albums.set.Edit();
  albums.Title() = "Renamed";
  ASSERT_TRUE(albums.set.Update());
  auto write = CallsTo("SQLSetPos").back();
  // A driver that writes ignored columns too would store whatever their buffers held, so the set
  // sends the fetched values instead: A2 for the key and a NULL for Notes, where a driver
  // honouring the mark gets "<ignore>".
  EXPECT_EQ(write.values, (Values{"A2", "Renamed", std::nullopt}));
  // The indicators stay those of the values written.
  EXPECT_EQ(albums.set.m_plColumnLength[2], SQL_NULL_DATA);

  albums.set.AddNew();
  albums.Id() = "A9";
  ASSERT_TRUE(albums.set.Update());
  // An addition has no fetched values to send back, so the columns not given go out as NULL.
  EXPECT_EQ(CallsTo("SQLSetPos").back().values, (Values{"A9", std::nullopt, std::nullopt}));
}

TEST_F(WritesOnAStaleCursor, WrittenRowsAreShownAsWritten) {
  Albums albums(db);
  albums.set.MoveToNext();
  albums.set.Edit();
  albums.Title() = "Renamed";
  albums.Notes() = "now with notes";
  ASSERT_TRUE(albums.set.Update());
  albums.set.MoveToNext();
  EXPECT_STREQ(albums.Title(), "Third");
  albums.set.MoveToPrevious();
  EXPECT_STREQ(albums.Title(), "Renamed");
  EXPECT_STREQ(albums.Notes(), "now with notes");
  EXPECT_FALSE(albums.set.TestFieldNull(&albums.Notes()));

  // A second edit of the row writes on top of the first.
  albums.set.Edit();
  albums.Title() = "Renamed again";
  ASSERT_TRUE(albums.set.Update());
  // The base of the second write is the remembered row and not the fetched one. Otherwise the
  // untouched Notes would go back to NULL and undo the first edit.
  EXPECT_EQ(CallsTo("SQLSetPos").back().values, (Values{"A2", "Renamed again", "now with notes"}));
  albums.set.MoveToFirst();
  albums.set.MoveToNext();
  EXPECT_STREQ(albums.Title(), "Renamed again");

  // A requery reads the data source afresh and forgets what it showed.
  QueueResultFor(albums.set, {{"A1", "First", "n1"}});
  ASSERT_TRUE(albums.set.Requery());
  EXPECT_TRUE(albums.set.m_writtenRows.empty());
}

// The cursor goes on delivering the deleted A2, so the set itself has to skip it, both when
// stepping back from A3 and when coming from the last row.
TEST_F(WritesOnAStaleCursor, DeletedRowIsSteppedOver) {
  Albums albums(db);
  albums.set.MoveToNext();
  albums.set.Delete();
  albums.set.MoveToNext();
  EXPECT_STREQ(albums.Id(), "A3");
  albums.set.MoveToPrevious();
  EXPECT_STREQ(albums.Id(), "A1");
  RowPosition pos{};
  albums.set.PositionInfo(&pos);
  // A1 is at position 0, so the skipped row has not upset the count on the way back.
  EXPECT_EQ(pos.lRowNumber, 0);
  albums.set.MoveToLast();
  albums.set.MoveToPrevious();
  EXPECT_STREQ(albums.Id(), "A1");
}
