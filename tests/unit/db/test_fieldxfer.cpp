// The field exchange: status and length storage, the kind filter, the runs
// over all fields (binding, lists, marks and tests, update lengths, the edit
// buffer), column descriptions and the storage freed at close.
#include <iterator>
#include <utility>

#include "tests/unit/db/testsets.h"

using fakeodbc::CallsTo;
using fakeodbc::CountCalls;
using Fx = CFieldTransfer;

namespace {

// Each test starts with an open connection and a KindsSet on it that has no field storage and no
// result yet.
class FieldExchange : public DbTest {
 protected:
  FieldExchange() {
    OpenFake(db);
    set = std::make_unique<KindsSet>(&db);
  }

  // Executes, binds and fetches a single row. A failed assertion in here leaves only this helper,
  // so the test body would still go on.
  void FetchOne(std::vector<fakeodbc::Value> row = KindsRow(),
                std::vector<fakeodbc::Column> columns = KindsColumns()) {
    ExecuteAndBind(*set, std::move(columns), {std::move(row)});
    RETCODE rc = FetchRow(*set);
    ASSERT_TRUE(rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO);
  }

  // Fields are numbered from 1, so entry 0 of the result belongs to field 1.
  std::vector<BYTE> ColumnStatus() {
    std::vector<BYTE> status;
    for (UINT n = 1; n <= set->m_nFields; ++n) status.push_back(set->Status(n));
    return status;
  }

  // Declared before the set, and therefore destroyed after it, because the set works on this
  // connection until its end.
  CDatabase db;
  std::unique_ptr<KindsSet> set;
};

// --- status and length storage ---

TEST_F(FieldExchange, StatusBitsAreKeptPerFieldAndKind) {
  KindsSet& s = *set;
  EXPECT_EQ(s.m_pbColumnStatus, nullptr);
  // Merely asking for a status creates the arrays of both kinds, which the assertions below rely
  // on.
  EXPECT_EQ(s.FieldStatusOf(9, Fx::fieldColumn), 0);  // allocated on first use, zero-filled
  ASSERT_NE(s.m_pbParameterStatus, nullptr);
  ASSERT_NE(s.m_plColumnLength, nullptr);
  ASSERT_NE(s.m_plParameterLength, nullptr);
  EXPECT_EQ(s.ParamLength(3), 0);

  // The steps build on one another and the last two fields give the state after each. Adding joins
  // bits, 0x01 and then 0x03; removing clears just the bits named, and removing a bit that is not
  // set changes nothing.
  struct Step {
    bool add;
    UINT n;
    int kind;
    BYTE bits;
    BYTE column2;
    BYTE param2;
  } steps[] = {
      {true, 2, Fx::fieldColumn, FIELD_FLAG_DIRTY, 0x01, 0x00},
      {true, 2, Fx::fieldColumn, FIELD_FLAG_NULL, 0x03, 0x00},
      {true, 2, Fx::fieldParam, FIELD_FLAG_NULL, 0x03, 0x02},
      {false, 2, Fx::fieldColumn, FIELD_FLAG_DIRTY, 0x02, 0x02},
      {false, 2, Fx::fieldParam, FIELD_FLAG_DIRTY, 0x02, 0x02},
      {false, 2, Fx::fieldParam, FIELD_FLAG_NULL | FIELD_FLAG_DIRTY, 0x02, 0x00},
  };
  for (const Step& step : steps) {
    if (step.add)
      s.AddFieldStatus(step.n, step.bits, step.kind);
    else
      s.RemoveFieldStatus(step.n, step.bits, step.kind);
    EXPECT_EQ(s.FieldStatusOf(2, Fx::fieldColumn), step.column2);
    EXPECT_EQ(s.FieldStatusOf(2, Fx::fieldParam), step.param2);
    EXPECT_EQ(s.StatusIsDirty(2, Fx::fieldColumn), (step.column2 & FIELD_FLAG_DIRTY) != 0);
    EXPECT_EQ(s.StatusIsNull(2, Fx::fieldColumn), (step.column2 & FIELD_FLAG_NULL) != 0);
    EXPECT_EQ(s.StatusIsNull(2, Fx::fieldParam), (step.param2 & FIELD_FLAG_NULL) != 0);
  }
  // The neighbours of field 2 and the last column must be untouched, which would reveal an index
  // that is off by one.
  for (UINT n : {1u, 3u, 9u}) EXPECT_EQ(s.FieldStatusOf(n, Fx::fieldColumn), 0) << n;
  EXPECT_EQ(s.FieldStatusOf(1, Fx::fieldParam), 0);
}

// The set declares no columns and one parameter, so the first use creates parameter storage only
// and the column pointers stay null.
TEST_F(FieldExchange, AKindWithoutFieldsGetsNoStorage) {
  int param = 0;
  ProbeSet probe(
      &db, 0,
      [&](CFieldTransfer* pFX) {
        pFX->SetFieldKind(Fx::fieldParam);
        TransferInt(pFX, "P", param);
      },
      1);
  EXPECT_EQ(probe.FieldStatusOf(1, Fx::fieldParam), 0);
  EXPECT_EQ(probe.m_pbColumnStatus, nullptr);
  EXPECT_EQ(probe.m_plColumnLength, nullptr);
  EXPECT_NE(probe.m_plParameterLength, nullptr);
}

TEST_F(FieldExchange, TheLengthIndicatorIsThatOfTheFieldNowTransferred) {
  KindsSet& s = *set;
  CFieldTransfer fx(Fx::xferFixup, &s);
  UINT n = 0;
  fx.SetFieldKind(Fx::fieldColumn);
  // IsFieldOfKind is what advances the count, so three calls stand for three transferred columns
  // and the current one is at index 2.
  for (int i = 0; i < 3; ++i) fx.IsFieldOfKind(&n);
  EXPECT_EQ(n, 3u);
  SQLLEN* plColumn = s.LengthIndicatorOf(fx);  // allocates the arrays
  EXPECT_EQ(plColumn, &s.m_plColumnLength[2]);
  fx.SetFieldKind(Fx::fieldParam);
  // Parameters have a count of their own: after three columns the first parameter is still number
  // 1, at index 0 of its own array.
  fx.IsFieldOfKind(&n);
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(s.LengthIndicatorOf(fx), &s.m_plParameterLength[0]);
}

// Every field is counted whether or not the operation concerns it, so a
// field has one number in every run.
TEST_F(FieldExchange, EachOperationConcernsColumnsParametersOrBoth) {
  enum Reach { columns, params, both };
  // Indexed by the operation's number, so an entry is needed for each operation up to xferDump.
  // One inserted in the middle shifts all those behind it, and the loop reads the array without
  // checking its end.
  const Reach reach[] = {params,  params,  columns, columns, columns, columns, columns,
                         columns, columns, columns, columns, columns, both,    columns,
                         both,    both,    columns, columns, columns, columns, columns};
  for (UINT op = 0; op <= Fx::xferDump; ++op) {
    SCOPED_TRACE(op);
    CFieldTransfer fx(op, set.get());
    EXPECT_EQ(fx.m_nFieldKind, Fx::fieldUnset);
    UINT n = 0;
    fx.SetFieldKind(Fx::fieldColumn);
    EXPECT_EQ(fx.IsFieldOfKind(&n), reach[op] != params);
    // Asked twice to count two columns. The number must reach 2 even for an operation that answers
    // no, because the field numbers of all runs depend on it.
    EXPECT_EQ(fx.IsFieldOfKind(&n), reach[op] != params);
    EXPECT_EQ(n, 2u);
    fx.SetFieldKind(Fx::fieldParam);
    EXPECT_EQ(fx.IsFieldOfKind(&n), reach[op] != columns);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(fx.m_nColumn, 2u);
    EXPECT_EQ(fx.m_nParam, 1u);
  }
}

TEST_F(FieldExchange, CloseFreesTheFieldStorage) {
  FetchOne();
  KindsSet& s = *set;
  // Together with the fetch, the binding and the saved buffer fill every pointer checked below, so
  // a null after Close means freed and not never allocated.
  s.BindParameterList(s.m_hstmt);
  s.SaveEditBuffer();
  // The timestamp arrays have one slot for each field of the kind and not just for dates, so a
  // field's number finds its slot directly.
  ASSERT_EQ(s.m_nColumnTimestamps, 9u);
  ASSERT_EQ(s.m_nParamTimestamps, 3u);
  s.Close();
  EXPECT_EQ(s.m_pbColumnStatus, nullptr);
  EXPECT_EQ(s.m_plColumnLength, nullptr);
  EXPECT_EQ(s.m_pbParameterStatus, nullptr);
  EXPECT_EQ(s.m_plParameterLength, nullptr);
  EXPECT_EQ(s.m_ppColumnTimestamp, nullptr);
  EXPECT_EQ(s.m_ppParamTimestamp, nullptr);
  EXPECT_EQ(s.m_nColumnTimestamps, 0u);
  EXPECT_EQ(s.m_nParamTimestamps, 0u);
  EXPECT_EQ(s.m_pEditArchive, nullptr);
  EXPECT_EQ(s.m_pEditFile, nullptr);
}

// --- binding ---

TEST_F(FieldExchange, ASetWithoutParametersBindsNoneAndRefreshesNothing) {
  KindsSet s(&db, FALSE);
  // The number of driver calls so far; binding no parameters must add none, not even a harmless
  // one.
  size_t calls = fakeodbc::Calls().size();
  EXPECT_EQ(s.BindParameterList(s.m_hstmt), 0u);
  EXPECT_EQ(fakeodbc::Calls().size(), calls);
  int exchanges = s.exchanges;
  s.RefreshParameterList(s.m_hstmt);
  EXPECT_EQ(s.exchanges, exchanges);
  // With parameters but none of them a date, there is nothing to refresh either.
  set->m_paramDay = CTime(2000, 1, 1, 0, 0, 0);
  // The flag decides and not the values: m_paramDay holds a date, and still no exchange is run.
  set->m_bRefreshParams = FALSE;
  exchanges = set->exchanges;
  set->RefreshParameterList(set->m_hstmt);
  EXPECT_EQ(set->exchanges, exchanges);
}

TEST_F(FieldExchange, ColumnsAreBoundInOrderToTheirMembersOrBuffers) {
  KindsSet& s = *set;
  fakeodbc::QueueResult(KindsColumns(), {});
  ExecuteOn(s);
  // The return value counts the columns passed, not those bound: nine here, although SQLBindCol is
  // called eight times.
  EXPECT_EQ(s.BindColumnList(), 9u);
  auto binds = CallsTo("SQLBindCol");
  // Each entry is the column number, the C type and the buffer size handed to SQLBindCol.
  std::vector<std::vector<long long>> expected = {
      {1, SQL_C_CHAR, 1021},    {2, SQL_C_LONG, 4},      {3, SQL_C_LONG, 4},
      {4, SQL_C_UTINYINT, 1},   {5, SQL_C_BIT, 4},       {6, SQL_C_BINARY, 16},
      {7, SQL_C_TIMESTAMP, 16}, {8, SQL_C_TIMESTAMP, 16}};  // a read-only set leaves the long
                                                            // binary
  ASSERT_EQ(binds.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(binds[i].args, expected[i]) << i;
  EXPECT_EQ(s.m_nColumnTimestamps, 9u);
  // The day column is fetched into a separate timestamp buffer, since its member has another form.
  // The stamp member receives the driver's structure itself, so its slot stays null.
  EXPECT_NE(s.m_ppColumnTimestamp[KindsSet::kDay - 1], nullptr);
  EXPECT_EQ(s.m_ppColumnTimestamp[KindsSet::kStamp - 1], nullptr);  // bound in place
}

TEST_F(FieldExchange, AColumnBindingIsJudgedByTheSetsVerdict) {
  struct Case {
    RETCODE reply;
    bool raises;
  } cases[] = {{SQL_ERROR, true}, {SQL_INVALID_HANDLE, true}, {SQL_SUCCESS_WITH_INFO, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // A fresh set for each reply, so that bindings and status from the last case cannot carry
    // over.
    KindsSet s(&db);
    fakeodbc::QueueResult(KindsColumns(), {});
    ExecuteOn(s);
    // The first column is bound normally and the second gets the reply under test, so the failure
    // falls in the middle of the run.
    fakeodbc::Queue("SQLBindCol", SQL_SUCCESS);
    fakeodbc::Queue("SQLBindCol", c.reply, {{"S1000", 0, "[Fake]refused"}});
    size_t before = CountCalls("SQLBindCol");
    if (c.raises) {
      EXPECT_EQ(Raised([&] { s.BindColumnList(); }).m_nCode, c.reply);
      // One successful call and the failing one make two; the other columns must not be tried.
      EXPECT_EQ(CountCalls("SQLBindCol"), before + 2);  // nothing after the failure
    } else {
      EXPECT_EQ(s.BindColumnList(), 9u);
    }
  }
}

// --- marks and tests ---

TEST_F(FieldExchange, MarkingNullWithoutAnAddressReachesEveryColumnAndNoParameter) {
  FetchOne();
  KindsSet& s = *set;
  s.m_paramCount = 5;
  s.MarkFieldNull(nullptr, TRUE);
  // Whole bytes are compared, so this also shows that marking null does not set the dirty flag.
  EXPECT_EQ(ColumnStatus(), std::vector<BYTE>(9, FIELD_FLAG_NULL));
  EXPECT_EQ(s.FieldStatusOf(KindsSet::kParamCount, Fx::fieldParam), 0);
  EXPECT_EQ(s.m_paramCount, 5);

  // A parameter is reached only by its address. Marking it also overwrites the member with
  // kNullInt and sets its length to SQL_NULL_DATA, so the driver will be given a null.
  s.MarkFieldNull(&s.m_paramCount, TRUE);
  EXPECT_TRUE(s.TestFieldNull(&s.m_paramCount));
  EXPECT_EQ(s.m_paramCount, kNullInt);
  EXPECT_EQ(s.ParamLength(KindsSet::kParamCount), SQL_NULL_DATA);

  s.MarkFieldNull(nullptr, FALSE);
  EXPECT_EQ(ColumnStatus(), std::vector<BYTE>(9, 0));
  // Clearing without an address passes over parameters just as setting does.
  EXPECT_TRUE(s.TestFieldNull(&s.m_paramCount));

  s.MarkFieldNull(&s.m_id, TRUE);
  EXPECT_EQ(s.Status(KindsSet::kId), FIELD_FLAG_NULL);
  // One null field is enough for a yes when no address is given, although m_name, for one, is not
  // null.
  EXPECT_TRUE(s.TestFieldNull(nullptr));
  EXPECT_FALSE(s.TestFieldNull(&s.m_name));
}

TEST_F(FieldExchange, MarkingDirtyActsOnTheFieldOrOnEveryColumn) {
  FetchOne();
  KindsSet& s = *set;
  s.MarkFieldDirty(&s.m_id, TRUE);
  std::vector<BYTE> expected(9, 0);
  expected[KindsSet::kId - 1] = FIELD_FLAG_DIRTY;
  EXPECT_EQ(ColumnStatus(), expected);
  s.MarkFieldDirty(nullptr, TRUE);
  EXPECT_EQ(ColumnStatus(), std::vector<BYTE>(9, FIELD_FLAG_DIRTY));
  // The long binary column takes part in the marks like any other, and clearing one column leaves
  // the other eight dirty.
  s.MarkFieldDirty(&s.m_blob, FALSE);
  expected.assign(9, FIELD_FLAG_DIRTY);
  expected[KindsSet::kBlob - 1] = 0;
  EXPECT_EQ(ColumnStatus(), expected);
  s.MarkFieldDirty(nullptr, FALSE);
  EXPECT_EQ(ColumnStatus(), std::vector<BYTE>(9, 0));
}

TEST_F(FieldExchange, OutsideAnEditNothingIsDirtyAndNoExchangeRuns) {
  FetchOne();
  KindsSet& s = *set;
  // Every flag is set, so the answers below come from the missing edit and not from clean fields.
  s.MarkFieldDirty(nullptr, TRUE);
  int exchanges = s.exchanges;
  EXPECT_FALSE(s.TestFieldDirty(nullptr));
  EXPECT_FALSE(s.TestFieldDirty(&s.m_id));
  EXPECT_EQ(s.exchanges, exchanges);
}

TEST_F(FieldExchange, NullabilityIsAskedOfTheDriverForColumnsOnly) {
  struct Case {
    SWORD nullable;
    // An unknown nullability counts as nullable; only a plain SQL_NO_NULLS gives a no.
    bool expected;
  } cases[] = {{SQL_NO_NULLS, false}, {SQL_NULLABLE, true}, {SQL_NULLABLE_UNKNOWN, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nullable);
    KindsSet s(&db);
    auto columns = KindsColumns();
    for (auto& column : columns) column.nullable = c.nullable;
    fakeodbc::QueueResult(columns, {});
    ExecuteOn(s);
    EXPECT_EQ(s.TestFieldNullable(&s.m_id), c.expected);
    EXPECT_EQ(s.TestFieldNullable(nullptr), c.expected);
    size_t describes = CountCalls("SQLDescribeCol");
    // A parameter is nullable in each of the cases, even with SQL_NO_NULLS, and since the driver
    // describes result columns only, it is not asked.
    EXPECT_TRUE(s.TestFieldNullable(&s.m_paramDay));
    EXPECT_EQ(CountCalls("SQLDescribeCol"), describes);
  }
}

// --- the lists of written columns ---

TEST_F(FieldExchange, ListsNameOnlyDirtyColumnsAndCountEveryColumn) {
  // The fetch gives the set its storage and a result; the dirty flags set in the loop then decide
  // what the lists contain.
  FetchOne();
  KindsSet& s = *set;
  // The separator follows every item including the last, so the caller has to cut one off:
  // "Name,Day," and not "Name,Day".
  struct Case {
    std::vector<void*> dirty;
    const char* separator;
    const char* names;
    const char* assignments;
    const char* markers;
  } cases[] = {
      {{}, ",", "", "", ""},
      {{&s.m_name, &s.m_day}, ",", "Name,Day,", "Name=?,Day=?,", "?,?,"},
      {{&s.m_id}, ", ", "Id, ", "Id=?, ", "?, "},
  };
  // Assignments and markers are bound on a statement of their own and not on the one that holds
  // the set's result.
  HSTMT hstmt = SQL_NULL_HSTMT;
  ASSERT_EQ(::SQLAllocStmt(db.m_hdbc, &hstmt), SQL_SUCCESS);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    // Flags outlive a round, so they are cleared before the case sets its own.
    s.MarkFieldDirty(nullptr, FALSE);
    for (void* pv : c.dirty) s.MarkFieldDirty(pv, TRUE);
    // Reset so that the check below proves this run set it.
    s.m_bHasLongBinaryColumn = FALSE;
    CString names, assignments, markers;
    EXPECT_EQ(s.AppendColumnList(names, c.separator), 9u);
    EXPECT_TRUE(s.m_bHasLongBinaryColumn);  // met, appended or not
    size_t binds = CountCalls("SQLSetParam");
    EXPECT_EQ(s.AppendAssignmentList(hstmt, assignments, c.separator), 9u);
    EXPECT_EQ(s.AppendMarkerList(hstmt, markers, c.separator), 9u);
    EXPECT_STREQ(names, c.names);
    EXPECT_STREQ(assignments, c.assignments);
    EXPECT_STREQ(markers, c.markers);
    auto setParams = CallsTo("SQLSetParam");
    // The names bind nothing, while the other two lists bind one marker for each dirty column: two
    // dirty columns make four calls.
    ASSERT_EQ(setParams.size(), binds + 2 * c.dirty.size());
    // Markers are numbered from 1 in each list.
    for (size_t i = 0; i < c.dirty.size(); ++i) {
      EXPECT_EQ(setParams[binds + i].args.at(0), static_cast<long long>(i + 1));
      EXPECT_EQ(setParams[binds + c.dirty.size() + i].args.at(0), static_cast<long long>(i + 1));
    }
  }
  ::SQLFreeStmt(hstmt, SQL_DROP);
}

TEST_F(FieldExchange, AMarkerBindingAnsweredWithInformationRaisesTheError) {
  FetchOne();
  KindsSet& s = *set;
  s.MarkFieldDirty(&s.m_id, TRUE);
  // Unlike SQLBindCol, where the same reply passes, SQLSetParam must answer with plain success.
  fakeodbc::Queue("SQLSetParam", SQL_SUCCESS_WITH_INFO, {{"01000", 0, "[Fake]note"}});
  CString sql;
  EXPECT_EQ(Raised([&] { s.AppendMarkerList(s.m_hstmt, sql, ","); }).m_nCode,
            SQL_SUCCESS_WITH_INFO);
}

// --- lengths around a SQLSetPos update ---

TEST_F(FieldExchange, UpdateLengthsFollowEachFieldsDirtyAndNullFlags) {
  // A clean column is prepared as SQL_IGNORE, so SQLSetPos leaves it alone, and the null flag
  // counts only with the dirty one. Restoring puts back the value's own length, 4 for the integer
  // and 10 for the text, except for a column written as null.
  struct Case {
    bool dirty;
    bool null;
    SQLLEN prepared;
    SQLLEN restored;
  } countCases[] = {{false, false, SQL_IGNORE, 4},
                    {false, true, SQL_IGNORE, 4},
                    {true, false, 4, 4},
                    {true, true, SQL_NULL_DATA, SQL_NULL_DATA}},
    nameCases[] = {{false, false, SQL_IGNORE, 10},
                   {true, false, 10, 10},
                   {true, true, SQL_NULL_DATA, SQL_NULL_DATA}};
  FetchOne();
  KindsSet& s = *set;
  auto run = [&](const Case& c, UINT column) {
    SCOPED_TRACE(std::to_string(column) + (c.dirty ? " dirty" : "") + (c.null ? " null" : ""));
    s.RemoveFieldStatus(column, 0xFF, Fx::fieldColumn);
    if (c.dirty) s.AddFieldStatus(column, FIELD_FLAG_DIRTY, Fx::fieldColumn);
    if (c.null) s.AddFieldStatus(column, FIELD_FLAG_NULL, Fx::fieldColumn);
    // A length that no case expects, so a column that was passed over can be told from one that
    // was set.
    s.Length(column) = 12345;
    s.m_nEditMode = CRecordset::modeNone;
    s.PrepareColumnsForUpdate();
    EXPECT_EQ(s.Length(column), 12345);  // no edit, no run
    // Both modes must act alike. The second starts from the restored length, so it also shows that
    // preparing and restoring can be repeated.
    for (UINT mode : {CRecordset::modeEdit, CRecordset::modeAddNew}) {
      s.m_nEditMode = mode;
      s.PrepareColumnsForUpdate();
      EXPECT_EQ(s.Length(column), c.prepared);
      s.RestoreColumnsAfterUpdate();
      EXPECT_EQ(s.Length(column), c.restored);
    }
  };
  for (const Case& c : countCases) run(c, KindsSet::kCount);
  s.m_name = "Abbey Road";  // ten characters, as fetched
  for (const Case& c : nameCases) run(c, KindsSet::kName);
}

// --- the edit buffer ---

TEST_F(FieldExchange, OnceFoundDirtyAFieldStaysDirtyForTheRestOfTheEdit) {
  FetchOne();
  KindsSet& s = *set;
  s.SaveEditBuffer();
  s.m_nEditMode = CRecordset::modeEdit;
  // The member is changed directly, without any mark, so only the comparison with the saved record
  // can find it dirty.
  s.m_count = 99;
  s.DetectEditChanges();
  s.DetectEditChanges();  // a detection may run again and again
  EXPECT_TRUE(s.TestFieldDirty(&s.m_count));
  // A later value does not take back the flag the detection has set.
  s.m_count = 17;
  EXPECT_TRUE(s.TestFieldDirty(&s.m_count));
  EXPECT_FALSE(s.TestFieldDirty(&s.m_id));
  EXPECT_NE(s.m_pEditArchive, nullptr);
  // Detection reads the buffer without using it up, so it can run again and the edit can still be
  // cancelled.
  EXPECT_TRUE(s.m_pEditArchive->IsLoading());
}

TEST_F(FieldExchange, SavingReplacesTheBufferAndRestoringDiscardsIt) {
  FetchOne();
  KindsSet& s = *set;
  s.SaveEditBuffer();
  ASSERT_NE(s.m_pEditFile, nullptr);
  DWORD length = s.m_pEditFile->GetLength();
  EXPECT_GT(length, 0u);
  s.m_name = "Let It Be";
  // The three names tell the outcomes apart: "Help!" would mean nothing was restored, and the
  // fetched name that the first save had been kept.
  s.SaveEditBuffer();  // the second save holds the record as it is now
  s.m_name = "Help!";
  s.RestoreEditBuffer();
  EXPECT_STREQ(s.m_name, "Let It Be");
  // Restoring uses the buffer up, so another restore needs another save first.
  EXPECT_EQ(s.m_pEditFile, nullptr);
  EXPECT_EQ(s.m_pEditArchive, nullptr);
}

// --- descriptions ---

TEST_F(FieldExchange, ColumnDescriptionsCapThePrecisionAndReportScaleAndNullability) {
  KindsSet& s = *set;
  fakeodbc::QueueResult(
      {{"Wide", SQL_VARCHAR, 100000, 0, SQL_NO_NULLS}, {"Price", SQL_DECIMAL, 10, 2, SQL_NULLABLE}},
      {});
  ExecuteOn(s);
  CFieldTransfer fx(Fx::xferBindColumn, &s);
  struct Case {
    UINT column;
    // 100000 is cut to 32766, while 10 is below the limit and passes unchanged.
    int type;
    UDWORD precision;
    int scale;
    int nullable;
  } cases[] = {{1, SQL_VARCHAR, 32766, 0, SQL_NO_NULLS}, {2, SQL_DECIMAL, 10, 2, SQL_NULLABLE}};
  for (const Case& c : cases) {
    UDWORD precision = 0;
    // Starts from values that no case expects, so an output left unwritten fails the comparison.
    int scale = -1, nullable = -1;
    EXPECT_EQ(fx.DescribeColumn(c.column, &precision, &scale, &nullable), c.type);
    EXPECT_EQ(precision, c.precision);
    EXPECT_EQ(scale, c.scale);
    EXPECT_EQ(nullable, c.nullable);
  }
  EXPECT_EQ(fx.DescribeColumn(2), SQL_DECIMAL);  // the out-addresses are optional

  fakeodbc::Queue("SQLDescribeCol", SQL_ERROR, {{"S1002", 0, "[Fake]no column"}});
  EXPECT_EQ(Raised([&] { fx.DescribeColumn(1); }).m_nCode, SQL_ERROR);
}

TEST_F(FieldExchange, ADescriptionStillExecutingIsWaitedFor) {
  KindsSet& s = *set;
  fakeodbc::QueueResult(KindsColumns(), {});
  ExecuteOn(s);
  std::vector<BOOL> waits;
  s.onAwait = [&](BOOL bStill) { waits.push_back(bStill); };
  // Two unfinished replies make three calls, the third of which gives the description.
  fakeodbc::StillExecuting("SQLDescribeCol", 2);
  CFieldTransfer fx(Fx::xferBindColumn, &s);
  EXPECT_EQ(fx.DescribeColumn(3), SQL_INTEGER);
  EXPECT_EQ(CountCalls("SQLDescribeCol"), 3u);
  // The column count first, then the description.
  EXPECT_EQ(waits, (std::vector<BOOL>{FALSE, TRUE, TRUE, FALSE}));
}

// Beyond the columns the set declares, the statement's own columns are
// described; a type no member kind holds is described with kind 0.
TEST_F(FieldExchange, ColumnsBeyondTheDeclaredOnesAreDescribedFromTheResult) {
  struct Extra {
    SWORD type;
    int kind;
  } extras[] = {{SQL_BIT, dataBool},
                {SQL_TINYINT, dataByte},
                {SQL_SMALLINT, dataInt},
                {SQL_INTEGER, dataLong},
                {SQL_REAL, dataSingle},
                {SQL_FLOAT, dataDouble},
                {SQL_DOUBLE, dataDouble},
                {SQL_DATE, dataDate},
                {SQL_TIME, dataDate},
                {SQL_TIMESTAMP, dataDate},
                {SQL_BINARY, dataBinary},
                {SQL_VARBINARY, dataBinary},
                {SQL_CHAR, dataText},
                {SQL_NUMERIC, dataText},
                {SQL_DECIMAL, dataText},
                {SQL_VARCHAR, dataText},
                {SQL_LONGVARBINARY, dataLongBinary},
                {SQL_LONGVARCHAR, dataLongBinary},
                {SQL_BIGINT, 0}};
  auto columns = KindsColumns();
  // The sizes lie above 32766, so they show that DescribeField does not apply the limit of
  // DescribeColumn. They also differ from column to column, which would reveal a mix-up.
  for (size_t i = 0; i < std::size(extras); ++i)
    columns.push_back(
        {"Extra" + std::to_string(i), extras[i].type, static_cast<SQLUINTEGER>(40000 + i)});
  KindsSet& s = *set;
  fakeodbc::QueueResult(columns, {});
  ExecuteOn(s);
  for (size_t i = 0; i < std::size(extras); ++i) {
    SCOPED_TRACE(i);
    FieldDescription d;
    // Any address other than null will do: DescribeField must clear it, because no member stands
    // behind these columns.
    d.pValue = &d;
    // DescribeField counts from 0. The nine declared columns take 0 to 8, so the first extra one
    // is index 9, which is column 10 to the driver.
    int index = static_cast<int>(9 + i);
    ASSERT_TRUE(s.DescribeField(index, &d));
    EXPECT_EQ(d.nIndex, index);
    EXPECT_STREQ(d.strName, ("Extra" + std::to_string(i)).c_str());
    EXPECT_EQ(d.pValue, nullptr);
    EXPECT_EQ(d.nDataKind, extras[i].kind);
    EXPECT_EQ(d.dwSize, 40000 + i);  // the precision as the driver gives it
  }
  // Nine declared and 19 extra columns make 28, so 27 is the last valid index. A null description
  // is allowed and leaves only the question whether the column exists.
  int past = static_cast<int>(columns.size());
  EXPECT_FALSE(s.DescribeField(past, nullptr));
  EXPECT_TRUE(s.DescribeField(past - 1, nullptr));
  // The same driver failure that makes DescribeColumn raise must come back from DescribeField as a
  // plain FALSE.
  fakeodbc::Queue("SQLDescribeCol", SQL_ERROR, {{"S1002", 0, "[Fake]no column"}});
  EXPECT_FALSE(s.DescribeField(9, nullptr));  // refused, not raised
}

}  // namespace
