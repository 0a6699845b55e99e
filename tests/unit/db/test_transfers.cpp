// The typed transfers: binding, fix-ups and NULL values, the edit buffer's
// store, compare and load, parameters, markers, long binary values, the
// descriptions and dumps.
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "tests/unit/db/tableset.h"
#include "tests/unit/db/testsets.h"

using fakeodbc::CallsTo;
using fakeodbc::CountCalls;

namespace {

// Comparing raw bytes is valid here because the structure has no padding: six 16-bit fields take
// 12 bytes and the 32-bit fraction fills the rest of the 16.
bool SameTimestamp(const TIMESTAMP_STRUCT& a, const TIMESTAMP_STRUCT& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The size is passed explicitly, so an empty array gives an empty string and a zero byte does not
// end the text.
std::string Bytes(const CByteArray& a) {
  return std::string(reinterpret_cast<const char*>(a.GetData()), static_cast<size_t>(a.GetSize()));
}

std::string BlobText(const CLongBinary& blob) {
  const char* p = static_cast<const char*>(GlobalLock(blob.m_hData));
  // The length comes from m_dwDataLength and not from the block's size: a block is kept when a
  // shorter value follows, and may then be much larger than its value.
  std::string text(p, blob.m_dwDataLength);
  GlobalUnlock(blob.m_hData);
  return text;
}

// Fills a long binary member with a value, as an application would.
void SetBlob(CLongBinary& blob, const std::string& text) {
  // A block that is large enough is reused, so the handle changes only when the member has none or
  // the text outgrows it. Tests that compare handles depend on this.
  if (blob.m_hData == nullptr || GlobalSize(blob.m_hData) < text.size()) {
    GlobalFree(blob.m_hData);
    blob.m_hData = GlobalAlloc(GMEM_MOVEABLE, text.size());
  }
  std::memcpy(GlobalLock(blob.m_hData), text.data(), text.size());
  GlobalUnlock(blob.m_hData);
  blob.m_dwDataLength = static_cast<DWORD>(text.size());
}

// Fixture with an open connection and a KindsSet on it. FetchOne runs the common case of one row
// with a column of each kind; OneColumn builds a ProbeSet around a single transfer, so a test can
// choose the column's type, precision and rows.
class Transfers : public DbTest {
 protected:
  Transfers() {
    OpenFake(db);
    set = std::make_unique<KindsSet>(&db);
  }

  // Executes a one-row KindsSet result and fetches it.
  void FetchOne(std::vector<fakeodbc::Value> row = KindsRow()) {
    ExecuteAndBind(*set, KindsColumns(), {std::move(row)});
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(CheckReturnOf(FetchRow(*set)));
  }
  // Success with information counts as a fetched row: a long binary column bound with no room is
  // cut by the fetch, which the driver reports this way.
  static bool CheckReturnOf(RETCODE rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

  // A one-column set over a column of the given description.
  template <class Transfer>
  std::unique_ptr<ProbeSet> OneColumn(fakeodbc::Column column, std::vector<fakeodbc::Value> rows,
                                      Transfer transfer) {
    // The transfer is copied into the set, but the variables it refers to are not. Tests declare
    // the receiving member before the set so that the member outlives the buffer bound to it.
    auto probe = std::make_unique<ProbeSet>(&db, 1, [transfer](CFieldTransfer* pFX) {
      // The field kind comes first: it decides whether the transfers that follow describe a column
      // or a parameter.
      pFX->SetFieldKind(CFieldTransfer::fieldColumn);
      transfer(pFX);
    });
    std::vector<std::vector<fakeodbc::Value>> table;
    // Each value becomes a row of its own, since the set has one column. An empty list gives a
    // result that can be bound but has nothing to fetch.
    for (auto& v : rows) table.push_back({v});
    ExecuteAndBind(*probe, {column}, table);
    return probe;
  }

  // Declared before the set, so it is destroyed after it: the set holds a pointer to this
  // connection and a statement on it.
  CDatabase db;
  std::unique_ptr<KindsSet> set;
};

// --- text ---

TEST_F(Transfers, TextColumnsAreBoundFromTheirTypeAndPrecisionUpToTheMaximum) {
  // The expected sizes include the final NUL. DECIMAL(10) needs 10 digits, a sign, a point and the
  // NUL, 13 bytes; BIGINT has no point, so 19 digits need 21. Character types take four bytes a
  // character up to the smaller of precision and maximum: VARCHAR(300) with a maximum of 255 gives
  // 255 * 4 + 1 = 1021, and VARCHAR(40) with a maximum of 20 gives 81.
  struct Case {
    const char* what;
    SWORD sqlType;
    SQLUINTEGER precision;
    int nMaxLength;
    long long bufferBytes;
    bool warns;
  } cases[] = {
      // Numbers and dates come as ASCII: a byte a character.
      {"decimal: sign and point", SQL_DECIMAL, 10, 255, 13, false},
      {"numeric", SQL_NUMERIC, 5, 255, 8, false},
      {"bigint: sign", SQL_BIGINT, 19, 255, 21, false},
      {"timestamp as text", SQL_TIMESTAMP, 19, 255, 20, false},
      // Characters come as UTF-8: up to four bytes each, for as many characters as
      // the column holds, at most the member's maximum.
      {"varchar longer than the maximum", SQL_VARCHAR, 300, 255, 1021, false},
      {"char", SQL_CHAR, 10, 255, 41, false},
      {"maximum shorter than the column", SQL_VARCHAR, 40, 20, 81, false},
      {"long varchar", SQL_LONGVARCHAR, 65536, 255, 1021, false},
      {"wide varchar", SQL_WVARCHAR, 30, 255, 121, false},
      // Unknown to the transfer: room for any text of its precision.
      {"integer converted", SQL_INTEGER, 10, 255, 41, true},
  };
  SetTraceOptions(TRACE_OPT_DATABASE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trace.text.clear();
    CString text;
    auto probe = OneColumn({"T", c.sqlType, c.precision}, {}, [&](CFieldTransfer* pFX) {
      TransferText(pFX, "T", text, c.nMaxLength);
    });
    EXPECT_EQ(probe->m_nFieldsBound, 1u);
    EXPECT_EQ(CallsTo("SQLBindCol").back().args,
              (std::vector<long long>{1, SQL_C_CHAR, c.bufferBytes}));
    EXPECT_EQ(text.GetAllocLength(), c.bufferBytes);
    // The driver keeps the address given to SQLBindCol, so the string's buffer must stay locked
    // where it is for as long as the column is bound.
    EXPECT_TRUE(text.IsLocked());
    bool warned =
        trace.text.find("Warning: CString converted from SQL type 4.\n") != std::string::npos;
    EXPECT_EQ(warned, c.warns);
  }
}

TEST_F(Transfers, FetchedTextLosesTrailingBlanksOnlyWhenTheConnectionTrims) {
  // Only blanks at the end go, and only when the connection asks for it. A text of nothing but
  // blanks becomes empty, yet it is not NULL.
  struct Case {
    const char* fetched;
    BOOL bTrim;
    const char* expected;
  } cases[] = {
      {" ab  ", FALSE, " ab  "}, {" ab  ", TRUE, " ab"}, {"   ", TRUE, ""},
      {"   ", FALSE, "   "},     {"a b", TRUE, "a b"},   {"", TRUE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.fetched + "' trim " + std::to_string(c.bTrim));
    db.m_bTrimTrailingBlanks = c.bTrim;
    CString text;
    auto probe = OneColumn({"T", SQL_VARCHAR, 40}, {c.fetched},
                           [&](CFieldTransfer* pFX) { TransferText(pFX, "T", text); });
    ASSERT_EQ(FetchRow(*probe), SQL_SUCCESS);
    EXPECT_STREQ(text, c.expected);
    // The stored length follows the trimmed text: " ab  " arrives with 5 bytes and is left with 3.
    EXPECT_EQ(probe->m_plColumnLength[0], static_cast<SQLLEN>(std::strlen(c.expected)));
    EXPECT_FALSE(probe->TestFieldNull(&text));
  }
}

TEST_F(Transfers, TextStaysInItsBoundBufferFromRowToRow) {
  CString text;
  // Ten characters of three bytes each fill a VARCHAR(10); 41 bytes do not fit its buffer.
  const std::string euros = "€€€€€€€€€€";
  const std::string tooLong(41, 'x');
  auto probe = OneColumn({"T", SQL_VARCHAR, 10}, {"first", std::nullopt, euros, tooLong, "x"},
                         [&](CFieldTransfer* pFX) { TransferText(pFX, "T", text); });
  // Taken after binding: this is the address the driver writes to, and the last check expects it
  // unchanged after all five rows.
  const char* pBuffer = text.GetString();
  EXPECT_EQ(FetchRow(*probe), SQL_SUCCESS);
  EXPECT_STREQ(text, "first");
  EXPECT_EQ(FetchRow(*probe), SQL_SUCCESS);
  EXPECT_STREQ(text, "");
  EXPECT_TRUE(probe->TestFieldNull(&text));
  // The NULL flag and the NULL length go together; the member itself is emptied, so nothing of
  // "first" stays in it.
  EXPECT_EQ(probe->m_plColumnLength[0], SQL_NULL_DATA);
  EXPECT_EQ(FetchRow(*probe), SQL_SUCCESS);
  // Ten euro signs take 30 bytes of the 41 bound. A buffer sized at one byte a character would
  // have cut them.
  EXPECT_EQ(std::string(text.GetString(), text.GetLength()), euros);
  EXPECT_EQ(probe->m_plColumnLength[0], 30);
  // Longer than the bytes bound: the driver cuts it, and the cut value is refused.
  EXPECT_EQ(Raised([&] { FetchRow(*probe); }).m_nCode, DBERR_DATA_TRUNCATED);
  // The buffer holds 41 bytes, so 40 characters and the NUL arrive. The exception leaves the cut
  // text in the member.
  EXPECT_EQ(std::string(text.GetString()), tooLong.substr(0, 40));
  // A refused row does not spoil the binding: the next fetch writes to the same buffer and clears
  // the earlier state.
  EXPECT_EQ(FetchRow(*probe), SQL_SUCCESS);
  EXPECT_STREQ(text, "x");
  EXPECT_FALSE(probe->TestFieldNull(&text));
  EXPECT_EQ(text.GetString(), pBuffer);
}

// The length the driver gives is the text's: a NUL inside it is part of the
// value, and a write of another column sends it back whole.
TEST_F(Transfers, ATextWithANulInsideKeepsItsWholeLength) {
  CString text;
  // The explicit length keeps the whole 9 bytes; built from the bare literal the string would end
  // after "Nul".
  const std::string stored("Nul\0after", 9);
  auto probe = OneColumn({"T", SQL_VARCHAR, 40}, {stored},
                         [&](CFieldTransfer* pFX) { TransferText(pFX, "T", text); });
  ASSERT_EQ(FetchRow(*probe), SQL_SUCCESS);
  EXPECT_EQ(std::string(text.GetString(), text.GetLength()), stored);
  EXPECT_EQ(probe->m_plColumnLength[0], 9);
  // The saved copy is what the comparison reads, so it is made before the mode is set to edit and
  // before the member changes.
  probe->SaveEditBuffer();
  probe->m_nEditMode = CRecordset::modeEdit;
  EXPECT_FALSE(probe->TestFieldDirty(&text));
  text = CString("Nul\0other", 9);  // differs only after the NUL
  // A comparison that stopped at the NUL would find "Nul" on both sides and miss the change.
  EXPECT_TRUE(probe->TestFieldDirty(&text));
}

// A member the caller made longer than the buffer the driver holds is refused
// before anything is sent, on both write roads and for a new row; the bound
// buffer stays alive, and a text that fits again is written from it.
TEST_F(Transfers, AMemberLongerThanItsBufferIsRefusedBeforeAnythingIsSent) {
  // VARCHAR(255): 1020 bytes of any text. 1021 bytes do not fit.
  const CString tooLong(std::string(1021, 'x').c_str());
  const CString longestThatFits(std::string(340, 'a').append("€€€€€€€€€€€€€€€€€€€€").c_str());
  struct Case {
    const char* what;
    bool positioned;
    bool add;
  } cases[] = {
      {"SQLSetPos update", false, false},
      {"generated UPDATE", true, false},
      {"SQLSetPos add", false, true},
      {"generated INSERT", true, true},
  };
  for (const Case& c : cases) {  // the driver's answers change once, for the last two
    SCOPED_TRACE(c.what);
    if (c.positioned) {
      fakeodbc::SetInfo32(SQL_POS_OPERATIONS, SQL_POS_POSITION | SQL_POS_REFRESH);
      fakeodbc::SetInfo32(SQL_POSITIONED_STATEMENTS,
                          SQL_PS_POSITIONED_DELETE | SQL_PS_POSITIONED_UPDATE);
    }
    CDatabase db2;
    OpenFake(db2);
    TableSet albums(&db2, "Album", {"AlbumID", "AlbumTitle"});
    QueueResultFor(albums, {{"A1", "First"}});
    ASSERT_TRUE(albums.Open(CRecordset::snapshot, nullptr, CRecordset::optNone));
    CString& title = albums.m_values[1];
    // The address the driver was given for the title. It is compared again after the member has
    // held a text too long for that buffer.
    const char* bound = title.GetString();
    if (c.add) {
      albums.AddNew();
      albums.m_values[0] = "A2";
    } else {
      albums.Edit();
    }
    title = tooLong;
    // Counts calls of every kind, so the refusal is shown to come before any statement is
    // prepared, positioned or executed.
    const size_t callsBefore = fakeodbc::Calls().size();
    EXPECT_EQ(Raised([&] { albums.Update(); }).m_nCode, DBERR_DATA_TRUNCATED);
    EXPECT_EQ(fakeodbc::Calls().size(), callsBefore);  // not one call made
    // The edit or addition stays open after the refusal, which is what lets the caller shorten the
    // text and call Update again below.
    EXPECT_EQ(albums.m_nEditMode, c.add ? CRecordset::modeAddNew : CRecordset::modeEdit);
    EXPECT_STREQ(title, tooLong);  // kept for the caller to shorten

    title = longestThatFits;
    // The shorter text goes back into the buffer bound to the column. Were the member left at
    // another address, the driver would go on reading and writing the old one.
    EXPECT_EQ(title.GetString(), bound);
    ASSERT_TRUE(albums.Update());
    const auto write = c.positioned ? CallsTo("SQLExecDirect").back() : CallsTo("SQLSetPos").back();
    EXPECT_EQ(write.values.back(), std::optional<std::string>(longestThatFits.GetString()));
  }
}

// The NULL value of each type is also a value the user can type (32484 in an
// int, 255 in a BYTE, 1970-01-01 00:00 UTC in a CTime): one marked not NULL
// during AddNew is written; one left alone stays NULL.
TEST_F(Transfers, DuringAddNewASentinelValueMarkedNotNullIsWritten) {
  FetchOne();
  KindsSet& s = *set;
  // Every type whose NULL value can also be a real value is listed, with the way to put that value
  // into the member. The member's address is what the marking functions use to find the column.
  struct Case {
    const char* column;
    void* member;
    std::function<void()> setSentinel;
  } cases[] = {
      {"Count", &s.m_count, [&] { s.m_count = kNullInt; }},
      {"Id", &s.m_id, [&] { s.m_id = kNullLong; }},
      {"Small", &s.m_small, [&] { s.m_small = kNullByte; }},
      {"Flag", &s.m_flag, [&] { s.m_flag = kNullBool; }},
      {"Bytes", &s.m_bytes,
       [&] {
         // For a byte array, the NULL value is a single byte 0xFF.
         s.m_bytes.SetSize(1);
         s.m_bytes[0] = 0xFF;
       }},
      {"Day", &s.m_day, [&] { s.m_day = CTime(); }},
      {"Stamp", &s.m_stamp, [&] { s.m_stamp = TIMESTAMP_STRUCT{99, 99, 99, 99, 99, 99, 99}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    // These four steps build by hand the state of a new record: the old values saved, the mode
    // set, then each column NULL and none dirty.
    s.SaveEditBuffer();
    s.m_nEditMode = CRecordset::modeAddNew;
    s.MarkFieldNull(nullptr, TRUE);
    s.MarkFieldDirty(nullptr, FALSE);
    // All members now hold their NULL values, so a value cannot tell the tested column from the
    // others; only the flag cleared below can.
    for (const Case& other : cases) other.setSentinel();
    EXPECT_FALSE(s.TestFieldDirty(nullptr));  // never set: NULL, not written
    s.MarkFieldNull(c.member, FALSE);
    EXPECT_TRUE(s.TestFieldDirty(c.member));
    EXPECT_FALSE(s.TestFieldNull(c.member));
    CString columns;
    s.AppendColumnList(columns, ",");
    // One name and its separator: the six other columns hold sentinel values too, but were not
    // marked and stay out of the list.
    EXPECT_EQ(std::string(columns), std::string(c.column) + ",");
    // Ends the simulated addition so that the next case saves the fetched record again and not the
    // sentinels.
    s.RestoreEditBuffer();
    s.m_nEditMode = CRecordset::modeNone;
  }
}

// --- NULL values and fix-ups ---

TEST_F(Transfers, ANullFetchGivesEveryMemberItsNullValueAndFlag) {
  // The stale text and block show that a NULL overwrites what was there, instead of leaving the
  // previous value under a NULL flag.
  set->m_name = "stale";
  SetBlob(set->m_blob, "stale");
  HGLOBAL hBlock = set->m_blob.m_hData;
  FetchOne(NullRow());
  EXPECT_STREQ(set->m_name, "");
  EXPECT_EQ(set->m_count, 32484);
  EXPECT_EQ(set->m_id, 1246576928);
  EXPECT_EQ(set->m_small, 0xFF);
  EXPECT_EQ(set->m_flag, 2);
  EXPECT_EQ(Bytes(set->m_bytes), "\xFF");
  EXPECT_EQ(set->m_day, CTime());
  TIMESTAMP_STRUCT all99{99, 99, 99, 99, 99, 99, 99};
  EXPECT_TRUE(SameTimestamp(set->m_stamp, all99));
  EXPECT_EQ(set->m_blob.m_dwDataLength, 0u);
  EXPECT_EQ(set->m_blob.m_hData, hBlock);  // kept for the next value
  for (UINT n = KindsSet::kName; n <= KindsSet::kBlob; ++n) {
    SCOPED_TRACE(n);
    // Equality, not a bit test: the column is NULL and must not be dirty as well.
    EXPECT_EQ(set->Status(n), FIELD_FLAG_NULL);
    EXPECT_EQ(set->Length(n), SQL_NULL_DATA);
  }
}

TEST_F(Transfers, FetchedValuesArriveInTheirMembers) {
  set->m_flag = 0x7F7F7F00;  // the driver writes one byte of bit data
  FetchOne();
  EXPECT_STREQ(set->m_name, "Abbey Road");
  EXPECT_EQ(set->m_count, 17);
  EXPECT_EQ(set->m_id, 42);
  EXPECT_EQ(set->m_small, 7);
  // The preset bytes above matter here: only the low byte comes from the driver, so unless the
  // other three are cleared the member would read 0x7F7F7F01 on a little-endian machine.
  EXPECT_EQ(set->m_flag, 1);
  EXPECT_EQ(Bytes(set->m_bytes), "xyz");
  EXPECT_EQ(set->m_day, CTime(1980, 6, 15, 10, 30, 0));
  TIMESTAMP_STRUCT stamp{1999, 12, 31, 23, 59, 58, 250000000};
  EXPECT_TRUE(SameTimestamp(set->m_stamp, stamp));
  EXPECT_EQ(BlobText(set->m_blob), "blob");
  EXPECT_FALSE(set->TestFieldNull(nullptr));
  // Lengths are in bytes and leave out the final NUL.
  EXPECT_EQ(set->Length(KindsSet::kName), 10);
  EXPECT_EQ(set->Length(KindsSet::kBytes), 3);
}

// The members of KindsSet that the fix-up table serves (no binary kinds),
// fixed up from the table, beside KindsSet itself, which takes the whole
// exchange for every row: both must give the same members, flags and lengths.
TEST_F(Transfers, TheFixupTableGivesWhatTheWholeExchangeGives) {
  KindsSet whole(&db, FALSE);
  // Used for its members only: it is never executed. The probe below fetches into them, which
  // leaves them ready to compare with those of the other set.
  KindsSet tabled(&db, FALSE);
  int nExchanges = 0;
  ProbeSet probe(&db, 7, [&](CFieldTransfer* pFX) {
    // Counts how often the exchange function runs. The probe needs it for binding, but not for
    // fixing up a fetched row.
    ++nExchanges;
    pFX->SetFieldKind(CFieldTransfer::fieldColumn);
    TransferText(pFX, "Name", tabled.m_name);
    TransferInt(pFX, "Count", tabled.m_count);
    TransferLong(pFX, "Id", tabled.m_id);
    TransferByte(pFX, "Small", tabled.m_small);
    TransferBool(pFX, "Flag", tabled.m_flag);
    TransferTime(pFX, "Day", tabled.m_day);
    TransferTimestamp(pFX, "Stamp", tabled.m_stamp);
  });
  // Column k of the probe is column kKinds[k] of KindsSet.
  const UINT kKinds[] = {KindsSet::kName, KindsSet::kCount, KindsSet::kId,   KindsSet::kSmall,
                         KindsSet::kFlag, KindsSet::kDay,   KindsSet::kStamp};
  // Column numbers start at 1 and row vectors at 0, hence k - 1 here and below.
  auto nulls = KindsRow();
  for (UINT k : kKinds) nulls[k - 1] = std::nullopt;
  auto nullValues = KindsRow();
  nullValues[KindsSet::kCount - 1] = "32484";
  nullValues[KindsSet::kSmall - 1] = "255";
  nullValues[KindsSet::kFlag - 1] = "0";
  nullValues[KindsSet::kDay - 1] = "1969-07-20 20:17:40";  // before 1970
  nullValues[KindsSet::kName - 1] = "";
  // The ordinary row comes again at the end, so both sets must recover their values, flags and
  // lengths after a NULL row and after values that look like NULL.
  const std::vector<std::vector<fakeodbc::Value>> rows = {KindsRow(), nulls, nullValues,
                                                          KindsRow()};
  std::vector<fakeodbc::Column> probeColumns;
  std::vector<std::vector<fakeodbc::Value>> probeRows(rows.size());
  for (UINT k : kKinds) probeColumns.push_back(KindsColumns()[k - 1]);
  for (size_t r = 0; r < rows.size(); ++r)
    for (UINT k : kKinds) probeRows[r].push_back(rows[r][k - 1]);
  ExecuteAndBind(whole, KindsColumns(), rows);
  ExecuteAndBind(probe, probeColumns, probeRows);
  EXPECT_TRUE(probe.m_bFixupTable);
  EXPECT_FALSE(whole.m_bFixupTable);          // a binary column needs the whole exchange
  whole.m_flag = tabled.m_flag = 0x7F7F7F00;  // the driver writes one byte of bit data

  for (size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE(r);
    // Cleared because binding has already run the exchange. Still zero after the fetch, it shows
    // that the table did the work.
    nExchanges = 0;
    ASSERT_EQ(FetchRow(whole), SQL_SUCCESS);
    ASSERT_EQ(FetchRow(probe), SQL_SUCCESS);
    EXPECT_EQ(nExchanges, 0);
    EXPECT_STREQ(tabled.m_name, whole.m_name);
    EXPECT_EQ(tabled.m_name.GetLength(), whole.m_name.GetLength());
    EXPECT_EQ(tabled.m_count, whole.m_count);
    EXPECT_EQ(tabled.m_id, whole.m_id);
    EXPECT_EQ(tabled.m_small, whole.m_small);
    EXPECT_EQ(tabled.m_flag, whole.m_flag);
    EXPECT_EQ(tabled.m_day, whole.m_day);
    EXPECT_TRUE(SameTimestamp(tabled.m_stamp, whole.m_stamp));
    for (UINT k = 1; k <= 7; ++k) {
      SCOPED_TRACE(k);
      // Flags are compared by position: column 6 of the probe, for instance, is the Day column of
      // the whole set.
      EXPECT_EQ(probe.FieldStatusOf(k, CFieldTransfer::fieldColumn), whole.Status(kKinds[k - 1]));
      EXPECT_EQ(probe.m_plColumnLength[k - 1], whole.Length(kKinds[k - 1]));
    }
  }
  // Checks against known values, since the comparisons in the loop would also pass if both ways
  // were wrong alike.
  EXPECT_STREQ(tabled.m_name, "Abbey Road");
  EXPECT_EQ(tabled.m_day, CTime(1980, 6, 15, 10, 30, 0));
}

TEST_F(Transfers, AValueEqualToTheNullValueIsNotNull) {
  auto row = KindsRow();
  row[KindsSet::kCount - 1] = "32484";
  row[KindsSet::kSmall - 1] = "255";  // the BYTE NULL value, fetched as a value
  row[KindsSet::kFlag - 1] = "0";
  FetchOne(row);
  EXPECT_EQ(set->m_count, kNullInt);
  EXPECT_EQ(set->m_small, kNullByte);
  EXPECT_EQ(set->m_flag, FALSE);
  // Whether a fetched column is NULL comes from the length the driver reports, not from the value.
  // A check of the value alone would turn 32484 into NULL.
  EXPECT_FALSE(set->TestFieldNull(&set->m_count));
  EXPECT_FALSE(set->TestFieldNull(&set->m_small));
}

TEST_F(Transfers, DatesOfTheYears1To9999ArriveAndOthersBecomeNull) {
  // The years 1 and 9999 are the outermost accepted. Year 0 and a negative year give the NULL
  // value with a warning instead of an exception. A fraction of a second is dropped, also with a
  // warning, and the date remains valid.
  struct Case {
    const char* fetched;
    bool null;
    CTime expected;
    const char* warning;
  } cases[] = {
      {"0000-12-31 23:59:59", true, CTime(),
       "Warning: date value out of range, returning NULL value.\n"},
      {"-001-06-01 00:00:00", true, CTime(),
       "Warning: date value out of range, returning NULL value.\n"},
      {"0001-01-01 00:00:00", false, CTime(1, 1, 1, 0, 0, 0), nullptr},
      {"1958-11-03 00:00:00", false, CTime(1958, 11, 3, 0, 0, 0), nullptr},
      {"1969-12-31 23:59:59", false, CTime(1969, 12, 31, 23, 59, 59), nullptr},
      {"1980-06-15 10:30:00", false, CTime(1980, 6, 15, 10, 30, 0), nullptr},
      {"1980-06-15 10:30:00.5", false, CTime(1980, 6, 15, 10, 30, 0),
       "Warning: ignoring milliseconds.\n"},
      {"2039-01-01 00:00:00", false, CTime(2039, 1, 1, 0, 0, 0), nullptr},
      {"9999-12-31 23:59:59", false, CTime(9999, 12, 31, 23, 59, 59), nullptr},
  };
  SetTraceOptions(TRACE_OPT_DATABASE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fetched);
    trace.text.clear();
    // A valid date different from all the cases, so a member left untouched by the fetch would be
    // noticed.
    CTime day(2000, 1, 1, 0, 0, 0);
    auto probe = OneColumn({"D", SQL_TIMESTAMP, 23}, {c.fetched},
                           [&](CFieldTransfer* pFX) { TransferTime(pFX, "D", day); });
    ASSERT_EQ(FetchRow(*probe), SQL_SUCCESS);
    EXPECT_EQ(day, c.expected);
    EXPECT_EQ(probe->TestFieldNull(&day), c.null);
    // The whole trace is compared, so a date without a warning must produce no trace at all.
    EXPECT_EQ(trace.text, c.warning ? c.warning : "");
    if (!c.null) {  // shown as the date it is, in local time
      EXPECT_EQ(day.GetYear(), std::atoi(c.fetched));
      // The 14 characters from position 5 are the month, day and time. They leave out the year,
      // checked above, and the ".5" of the case with a fraction.
      EXPECT_EQ(std::string(day.Format("%m-%d %H:%M:%S")), std::string(c.fetched).substr(5, 14));
    }
  }
}

TEST_F(Transfers, ConversionWarningsNameTheTypeReceived) {
  int n = 0;
  LONG l = 0;
  BYTE b = 0;
  BOOL f = FALSE;
  CByteArray bytes;
  CTime day;
  TIMESTAMP_STRUCT stamp{};
  // The numbers in the warnings are ODBC's type codes: 1 for CHAR, 4 for INTEGER, 5 for SMALLINT
  // and 12 for VARCHAR. An int expects SMALLINT and a long expects INTEGER, so each warns about
  // the other's type. A mismatch is only traced; the column is still bound.
  struct Case {
    SWORD sqlType;
    std::function<void(CFieldTransfer*)> transfer;
    const char* warning;  // nullptr: the type expected
  } cases[] = {
      {SQL_INTEGER, [&](CFieldTransfer* p) { TransferInt(p, "C", n); },
       "Warning: int converted from SQL type 4.\n"},
      {SQL_SMALLINT, [&](CFieldTransfer* p) { TransferInt(p, "C", n); }, nullptr},
      {SQL_SMALLINT, [&](CFieldTransfer* p) { TransferLong(p, "C", l); },
       "Warning: long converted from SQL type 5.\n"},
      {SQL_INTEGER, [&](CFieldTransfer* p) { TransferLong(p, "C", l); }, nullptr},
      {SQL_SMALLINT, [&](CFieldTransfer* p) { TransferByte(p, "C", b); },
       "Warning: BYTE converted from SQL type 5.\n"},
      {SQL_INTEGER, [&](CFieldTransfer* p) { TransferBool(p, "C", f); },
       "Warning: BOOL converted from SQL type 4.\n"},
      {SQL_VARCHAR, [&](CFieldTransfer* p) { TransferBinary(p, "C", bytes); },
       "Warning: CByteArray converted from SQL type 12.\n"},
      {SQL_LONGVARBINARY, [&](CFieldTransfer* p) { TransferBinary(p, "C", bytes); }, nullptr},
      {SQL_VARCHAR, [&](CFieldTransfer* p) { TransferTime(p, "C", day); },
       "Warning: CTime converted from SQL type 12.\n"},
      {SQL_DATE, [&](CFieldTransfer* p) { TransferTime(p, "C", day); }, nullptr},
      {SQL_CHAR, [&](CFieldTransfer* p) { TransferTimestamp(p, "C", stamp); },
       "Warning: TIMESTAMP_STRUCT converted from SQL type 1.\n"},
  };
  // The second pass runs the same cases with the trace option off and expects silence, even for
  // the types that do not match.
  for (bool tracing : {true, false}) {
    SetTraceOptions(tracing ? TRACE_OPT_DATABASE : 0);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.warning ? c.warning : "expected type") +
                   (tracing ? "" : " untraced"));
      trace.text.clear();
      // No rows are given and nothing is fetched: the warning is raised while the column is bound.
      auto probe = OneColumn({"C", c.sqlType, 10}, {}, c.transfer);
      EXPECT_EQ(trace.text, tracing && c.warning ? c.warning : "");
    }
  }
}

// Each row is written where the array was bound; its size follows each
// value, growing again after a shorter, NULL or empty one.
TEST_F(Transfers, BinaryIsBoundUpToItsMaximumAndSizedByEachFetch) {
  // The order of the rows is the point of the test: 3 bytes, NULL, the full 8, empty, then 5, 1
  // and 5 again. The NULL value takes one byte, so the array must also grow after it.
  struct Row {
    fakeodbc::Value fetched;
    const char* expected;
    bool null;
  } rows[] = {{"abc", "abc", false},           {std::nullopt, "\xFF", true},
              {"12345678", "12345678", false}, {"", "", false},
              {"after", "after", false},       {"a", "a", false},
              {"grown", "grown", false}};
  std::vector<fakeodbc::Value> values;
  for (const Row& r : rows) values.push_back(r.fetched);
  CByteArray bytes;
  auto probe = OneColumn({"B", SQL_VARBINARY, 8}, values,
                         [&](CFieldTransfer* pFX) { TransferBinary(pFX, "B", bytes, 16); });
  // Binds the smaller of the column's precision, 8, and the member's maximum, 16. Binary data
  // needs no final NUL, so there is no extra byte.
  EXPECT_EQ(CallsTo("SQLBindCol").back().args, (std::vector<long long>{1, SQL_C_BINARY, 8}));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.expected);
    ASSERT_EQ(FetchRow(*probe), SQL_SUCCESS);
    EXPECT_EQ(Bytes(bytes), r.expected);
    EXPECT_EQ(probe->TestFieldNull(&bytes), r.null);
  }
}

TEST_F(Transfers, MarkingNullSetsNullValuesAndMarkingNotNullGivesEachItsLength) {
  FetchOne();
  // A null address stands for every column at once.
  set->MarkFieldNull(nullptr, TRUE);
  EXPECT_STREQ(set->m_name, "");
  EXPECT_EQ(set->m_count, kNullInt);
  EXPECT_EQ(set->m_blob.m_dwDataLength, 0u);
  EXPECT_EQ(Bytes(set->m_bytes), "\xFF");
  for (UINT n = KindsSet::kName; n <= KindsSet::kBlob; ++n)
    EXPECT_EQ(set->Length(n), SQL_NULL_DATA);
  // Filled before the marking because the length is taken from the member at that moment: ten
  // bytes here become the length sent at execution.
  SetBlob(set->m_blob, "0123456789");
  set->MarkFieldNull(nullptr, FALSE);
  // Fixed-size types get their size, and a text is sent as ending at its NUL. Bytes has length 1
  // because its NULL value, one byte, is still in the array and now counts as data.
  struct Expected {
    UINT column;
    SQLLEN length;
  } lengths[] = {{KindsSet::kName, SQL_NTS},
                 {KindsSet::kCount, 4},
                 {KindsSet::kId, 4},
                 {KindsSet::kSmall, 1},
                 {KindsSet::kFlag, 4},
                 {KindsSet::kBytes, 1},
                 {KindsSet::kDay, 16},
                 {KindsSet::kStamp, 16},
                 {KindsSet::kBlob, SQL_LEN_DATA_AT_EXEC(10)}};
  for (const Expected& e : lengths) {
    SCOPED_TRACE(e.column);
    EXPECT_EQ(set->Length(e.column), e.length);
    EXPECT_EQ(set->Status(e.column), 0);
  }
  set->m_bUsePositionedSql = TRUE;
  set->MarkFieldNull(&set->m_blob, FALSE);
  // When the set writes with generated statements, marking gives the plain code without a length;
  // the length is filled in when the marker is bound.
  EXPECT_EQ(set->Length(KindsSet::kBlob), SQL_DATA_AT_EXEC);
}

// --- the edit buffer ---

TEST_F(Transfers, EachChangedMemberIsFoundDirtyAndTheSavedRecordComesBack) {
  // Each case makes one change and names the one column that must turn dirty. Text compares by
  // letter case, and binary by length as well as bytes: "xy" differs from "xyz" though all its
  // bytes match. An emptied text is both dirty and NULL. Setting 1 and then 17 again is no change,
  // as only the values at detection are compared.
  struct Case {
    const char* what;
    UINT column;  // 0: no column is to be dirty
    std::function<void(KindsSet&)> change;
    bool nullAfter = false;
  } cases[] = {
      {"text in another letter case", KindsSet::kName,
       [](KindsSet& s) { s.m_name = "abbey road"; }},
      {"text emptied", KindsSet::kName, [](KindsSet& s) { s.m_name.Empty(); }, true},
      {"int", KindsSet::kCount, [](KindsSet& s) { s.m_count = 18; }},
      {"long", KindsSet::kId, [](KindsSet& s) { s.m_id = -42; }},
      {"byte", KindsSet::kSmall, [](KindsSet& s) { s.m_small = 8; }},
      {"bool", KindsSet::kFlag, [](KindsSet& s) { s.m_flag = FALSE; }},
      {"binary byte", KindsSet::kBytes, [](KindsSet& s) { s.m_bytes[2] = 'Z'; }},
      {"binary length, same leading bytes", KindsSet::kBytes,
       [](KindsSet& s) { s.m_bytes.SetSize(2); }},
      {"time by a second", KindsSet::kDay,
       [](KindsSet& s) { s.m_day = CTime(s.m_day.GetTime() + 1); }},
      {"timestamp fraction", KindsSet::kStamp, [](KindsSet& s) { s.m_stamp.fraction = 1; }},
      {"changed and set back before detection", 0,
       [](KindsSet& s) {
         s.m_count = 1;
         s.m_count = 17;
       }},
      {"long binary is not compared", 0, [](KindsSet& s) { SetBlob(s.m_blob, "other"); }},
  };
  FetchOne();
  KindsSet& s = *set;
  // The fetched date and timestamp are kept here to check each restoration, as the cases alter the
  // members themselves.
  const CTime day = s.m_day;
  const TIMESTAMP_STRUCT stamp = s.m_stamp;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.SaveEditBuffer();
    s.m_nEditMode = CRecordset::modeEdit;
    // Nothing has changed since the save, so a dirty column here would be a fault of the
    // comparison and not of the case.
    EXPECT_FALSE(s.TestFieldDirty(nullptr));
    c.change(s);
    // Taken after the change: restoring an edit does not bring a long value back, so the changed
    // one is what must be found afterwards.
    const std::string blob = BlobText(s.m_blob);
    EXPECT_EQ(s.TestFieldDirty(nullptr), c.column != 0);
    for (UINT n = KindsSet::kName; n <= KindsSet::kBlob; ++n) {
      SCOPED_TRACE(n);
      BYTE expected = n == c.column ? FIELD_FLAG_DIRTY : 0;
      if (n == c.column && c.nullAfter) expected |= FIELD_FLAG_NULL;
      EXPECT_EQ(s.Status(n), expected);
    }
    s.RestoreEditBuffer();
    s.m_nEditMode = CRecordset::modeNone;
    // Restoring also releases the buffer, so the next case has to save its own.
    EXPECT_EQ(s.m_pEditFile, nullptr);
    EXPECT_STREQ(s.m_name, "Abbey Road");
    EXPECT_EQ(s.m_count, 17);
    EXPECT_EQ(s.m_id, 42);
    EXPECT_EQ(s.m_small, 7);
    EXPECT_EQ(s.m_flag, TRUE);
    EXPECT_EQ(Bytes(s.m_bytes), "xyz");
    EXPECT_EQ(s.m_day, day);
    EXPECT_TRUE(SameTimestamp(s.m_stamp, stamp));
    // An edit's buffer keeps no copy of a long value: it stays as the application left it.
    EXPECT_EQ(BlobText(s.m_blob), blob);
    EXPECT_EQ(s.Length(KindsSet::kName), 10);
    EXPECT_EQ(s.Length(KindsSet::kBytes), 3);
    EXPECT_EQ(s.Length(KindsSet::kDay), 16);
    EXPECT_EQ(s.Length(KindsSet::kStamp), 16);
    // The restored columns are neither dirty nor NULL, including the emptied text that was both.
    for (UINT n = KindsSet::kName; n <= KindsSet::kBlob; ++n) EXPECT_EQ(s.Status(n), 0) << n;
  }
}

// The record current before an AddNew comes back whole, NULL fields holding
// their NULL values again, even after the application filled the members.
TEST_F(Transfers, ARecordOfNullsComesBackAfterAnAddNew) {
  FetchOne(NullRow());
  KindsSet& s = *set;
  s.SaveEditBuffer();
  s.m_nEditMode = CRecordset::modeAddNew;
  // The members start the addition as NULL and clean, then each one is given a value, so that a
  // member the restoration forgot would still show it.
  s.MarkFieldNull(nullptr, TRUE);
  s.MarkFieldDirty(nullptr, FALSE);
  s.m_name = "New";
  s.m_count = 1;
  s.m_id = 2;
  s.m_small = 3;
  s.m_flag = TRUE;
  s.m_bytes.SetSize(1);
  s.m_bytes[0] = 'q';
  s.m_day = CTime(1990, 1, 1, 0, 0, 0);
  s.m_stamp = TIMESTAMP_STRUCT{1990, 1, 1, 0, 0, 0, 0};
  SetBlob(s.m_blob, "new");
  s.RestoreEditBuffer();
  EXPECT_STREQ(s.m_name, "");
  EXPECT_EQ(s.m_count, kNullInt);
  EXPECT_EQ(s.m_id, kNullLong);
  EXPECT_EQ(s.m_small, kNullByte);
  EXPECT_EQ(s.m_flag, kNullBool);
  EXPECT_EQ(Bytes(s.m_bytes), "\xFF");
  EXPECT_EQ(s.m_day, CTime());
  TIMESTAMP_STRUCT all99{99, 99, 99, 99, 99, 99, 99};
  EXPECT_TRUE(SameTimestamp(s.m_stamp, all99));
  // The length returns to zero with the NULL flag, although the application filled the block with
  // "new".
  EXPECT_EQ(s.m_blob.m_dwDataLength, 0u);
  for (UINT n = KindsSet::kName; n <= KindsSet::kBlob; ++n) {
    SCOPED_TRACE(n);
    // Only the NULL flag is left: marks set during the addition must not pass to the record that
    // was current before it.
    EXPECT_EQ(s.Status(n), FIELD_FLAG_NULL);
    EXPECT_EQ(s.Length(n), SQL_NULL_DATA);
  }
}

// Moved, not copied: the addition's member starts with no block, and the
// block it had comes back, the one the addition filled freed.
TEST_F(Transfers, ALongBinaryValueComesBackAfterAnAddNew) {
  FetchOne();
  KindsSet& s = *set;
  const HGLOBAL hRead = s.m_blob.m_hData;
  // The argument asks for long values to be put aside too. Without it, as in the edit test above,
  // the member would keep its block and the addition would overwrite it.
  s.SaveEditBuffer(TRUE);
  EXPECT_EQ(s.m_blob.m_hData, nullptr);
  EXPECT_EQ(s.m_blob.m_dwDataLength, 0u);
  s.m_nEditMode = CRecordset::modeAddNew;
  s.MarkFieldNull(nullptr, TRUE);
  // With no block in the member this allocates a new one, leaving the one put aside untouched.
  SetBlob(s.m_blob, "a longer new value");
  s.RestoreEditBuffer();
  // The same handle, not only equal bytes: the value went into the buffer and back without being
  // copied.
  EXPECT_EQ(s.m_blob.m_hData, hRead);
  EXPECT_EQ(BlobText(s.m_blob), "blob");
  EXPECT_FALSE(s.TestFieldNull(&s.m_blob));
  EXPECT_EQ(s.Length(KindsSet::kBlob), 4);
}

TEST_F(Transfers, DuringAddNewOnlyMembersGivenAValueBecomeDirty) {
  FetchOne();
  KindsSet& s = *set;
  s.SaveEditBuffer();
  s.m_nEditMode = CRecordset::modeAddNew;
  s.MarkFieldNull(nullptr, TRUE);
  s.MarkFieldDirty(nullptr, FALSE);
  s.m_id = 5;
  s.m_name = "Help!";
  // One field is enough: the rest of the structure keeps the 99s of the NULL value, but the whole
  // no longer equals it.
  s.m_stamp.year = 1965;
  // This call also compares each member and sets the flags that AppendColumnList uses below, so it
  // must come first.
  EXPECT_TRUE(s.TestFieldDirty(nullptr));
  EXPECT_TRUE(s.TestFieldDirty(&s.m_id));
  EXPECT_FALSE(s.TestFieldDirty(&s.m_count));  // left at 32484
  EXPECT_TRUE(s.TestFieldNull(&s.m_count));
  EXPECT_FALSE(s.TestFieldNull(&s.m_name));
  CString columns;
  s.AppendColumnList(columns, ",");
  // The names follow the order of the exchange and not that of the assignments, where Id came
  // before Name. Each name has its separator, the last one included.
  EXPECT_STREQ(columns, "Name,Id,Stamp,");
}

// --- parameters ---

TEST_F(Transfers, ParametersAreBoundByTypeAndSentAsTheyAreAtEachExecution) {
  KindsSet& s = *set;
  s.m_paramCount = 7;
  s.m_paramText = "exactly twenty chars";  // its maximum
  s.m_paramDay = CTime(2001, 2, 3, 4, 5, 6);
  EXPECT_EQ(s.BindParameterList(s.m_hstmt), 3u);
  auto binds = CallsTo("SQLSetParam");
  ASSERT_EQ(binds.size(), 3u);
  // The arguments are the marker number, the C type, the SQL type, the precision and the scale.
  // Numbers count parameters only, starting at 1, whatever columns the set has.
  EXPECT_EQ(binds[0].args, (std::vector<long long>{1, SQL_C_LONG, SQL_INTEGER, 5, 0}));
  EXPECT_EQ(binds[1].args, (std::vector<long long>{2, SQL_C_CHAR, SQL_CHAR, 20, 0}));
  EXPECT_EQ(binds[2].args, (std::vector<long long>{3, SQL_C_TIMESTAMP, SQL_TIMESTAMP, 23, 0}));
  EXPECT_STREQ(s.m_paramText, "exactly twenty chars");
  EXPECT_EQ(s.ParamLength(KindsSet::kParamText), SQL_NTS);
  EXPECT_TRUE(s.m_bRefreshParams);
  // The buffers are allocated with one place for each parameter, so there are three, though only
  // the third is a date.
  EXPECT_EQ(s.m_nParamTimestamps, 3u);

  const char* sql = "SELECT * FROM Kinds WHERE Count = ? AND Name = ? AND Day = ?";
  ExecuteOn(s, sql);
  using V = std::vector<fakeodbc::Value>;
  EXPECT_EQ(CallsTo("SQLExecDirect").back().values,
            (V{"7", "exactly twenty chars", "2001-02-03 04:05:06"}));

  // Integers and texts are bound in place; the date goes through its buffer.
  s.m_paramCount = 8;
  s.m_paramText = "other";
  s.m_paramDay = CTime(2002, 3, 4, 5, 6, 7);
  // Copies the new date into the buffer already bound. Closing the statement ends its result but
  // keeps its bindings, so the next execution reads the new values without another SQLSetParam.
  s.RefreshParameterList(s.m_hstmt);
  ::SQLFreeStmt(s.m_hstmt, SQL_CLOSE);
  ExecuteOn(s, sql);
  EXPECT_EQ(CallsTo("SQLExecDirect").back().values, (V{"8", "other", "2002-03-04 05:06:07"}));
  EXPECT_EQ(CountCalls("SQLSetParam"), 3u);

  // NULL goes through the bound length, so a parameter can become NULL without being bound again.
  s.MarkFieldNull(&s.m_paramCount, TRUE);
  s.MarkFieldNull(&s.m_paramDay, TRUE);
  EXPECT_FALSE(s.TestFieldNull(nullptr));  // NULL never selects parameters
  EXPECT_TRUE(s.TestFieldNull(&s.m_paramDay));
  s.RefreshParameterList(s.m_hstmt);
  ::SQLFreeStmt(s.m_hstmt, SQL_CLOSE);
  ExecuteOn(s, sql);
  // The two NULL parameters are sent as NULL and the text between them keeps its value.
  EXPECT_EQ(CallsTo("SQLExecDirect").back().values, (V{std::nullopt, "other", std::nullopt}));
}

// A text parameter longer than its maximum would select the rows of a cut
// value: Open refuses it as a requery does, before anything is executed, and
// the member keeps the whole text.
TEST_F(Transfers, ATextParameterLongerThanItsMaximumIsRefusedAtOpenAsAtRequery) {
  CString name, pattern;
  ProbeSet probe(
      &db, 1,
      [&](CFieldTransfer* pFX) {
        pFX->SetFieldKind(CFieldTransfer::fieldColumn);
        TransferText(pFX, "Name", name);
        pFX->SetFieldKind(CFieldTransfer::fieldParam);
        TransferText(pFX, "Pattern", pattern, 8, SQL_VARCHAR);
      },
      1);
  probe.m_strWhere = "Name LIKE ?";
  // Covers both ways of executing, so the refusal is shown to send nothing whichever one the set
  // would use.
  auto executions = [] { return CountCalls("SQLExecute") + CountCalls("SQLExecDirect"); };
  const std::string kLong = "\xC3\xA9t\xC3\xA9 2020";  // 9 bytes, 7 characters
  pattern = kLong.c_str();
  EXPECT_EQ(Raised([&] { probe.Open(); }).m_nCode, DBERR_DATA_TRUNCATED);
  // The failed Open must leave no half-open set behind: the same object is opened again below.
  EXPECT_FALSE(probe.IsOpen());
  EXPECT_EQ(executions(), 0u);
  EXPECT_EQ(std::string(pattern), kLong);

  // The maximum of 8 counts bytes: each accented letter takes two, so this pattern of six
  // characters fills it exactly.
  pattern = "\xC3\xA9t\xC3\xA9 20";  // 8 bytes: its maximum
  fakeodbc::QueueResult({{"Name", SQL_VARCHAR, 255}}, {{"a"}});
  ASSERT_TRUE(probe.Open());
  EXPECT_EQ(CallsTo("SQLExecute").back().values,
            (std::vector<fakeodbc::Value>{"\xC3\xA9t\xC3\xA9 20"}));

  // Open has executed once by now, so the refused requery is measured from this count.
  const size_t nBefore = executions();
  pattern = kLong.c_str();
  EXPECT_EQ(Raised([&] { probe.Requery(); }).m_nCode, DBERR_DATA_TRUNCATED);
  EXPECT_EQ(executions(), nBefore);
  EXPECT_EQ(std::string(pattern), kLong);
}

// A date parameter NULL when bound has no buffer; given a value later, it is
// bound to a buffer when the parameters are refreshed.
TEST_F(Transfers, ADateParameterNullWhenBoundGetsABufferOnceItHasAValue) {
  CTime day;
  ProbeSet one(
      &db, 0,
      [&](CFieldTransfer* pFX) {
        pFX->SetFieldKind(CFieldTransfer::fieldParam);
        TransferTime(pFX, "D", day);
      },
      1);
  one.MarkFieldNull(&day, TRUE);
  EXPECT_EQ(one.BindParameterList(one.m_hstmt), 1u);
  // No buffer was made, yet the marker is bound, as NULL. The refresh flag is set all the same, so
  // that a later value is looked for.
  EXPECT_EQ(one.m_nParamTimestamps, 0u);
  EXPECT_TRUE(one.m_bRefreshParams);
  const char* sql = "SELECT * FROM Kinds WHERE Day = ?";
  ExecuteOn(one, sql);
  EXPECT_EQ(CallsTo("SQLExecDirect").back().values, (std::vector<fakeodbc::Value>{std::nullopt}));

  // The flag decides whether the refresh takes the member's value, so assigning a date alone would
  // not be enough.
  one.MarkFieldNull(&day, FALSE);
  day = CTime(2003, 4, 5, 6, 7, 8);
  one.RefreshParameterList(one.m_hstmt);
  EXPECT_EQ(one.m_nParamTimestamps, 1u);
  // The first binding carried NULL and no buffer address. The second, made by the refresh, gives
  // the driver the new buffer.
  EXPECT_EQ(CountCalls("SQLSetParam"), 2u);
  ::SQLFreeStmt(one.m_hstmt, SQL_CLOSE);
  ExecuteOn(one, sql);
  EXPECT_EQ(CallsTo("SQLExecDirect").back().values,
            (std::vector<fakeodbc::Value>{"2003-04-05 06:07:08"}));
}

TEST_F(Transfers, AParameterBindingAnsweredWithInformationRaisesTheError) {
  // Moves the unusual answer over the three parameters, so that the integer, the text and the date
  // transfer must each check the result of its own binding.
  for (int failing = 0; failing < 3; ++failing) {
    SCOPED_TRACE(failing);
    KindsSet s(&db);
    size_t before = CountCalls("SQLSetParam");
    for (int i = 0; i < failing; ++i) fakeodbc::Queue("SQLSetParam", SQL_SUCCESS);
    fakeodbc::Queue("SQLSetParam", SQL_SUCCESS_WITH_INFO, {{"01000", 0, "[Fake]note"}});
    CDBException e = Raised([&] { s.BindParameterList(s.m_hstmt); });
    EXPECT_EQ(e.m_nCode, SQL_SUCCESS_WITH_INFO);
    // Binding stops at the parameter concerned. With the answer on the second, two calls are made
    // and the third parameter is not tried.
    EXPECT_EQ(CountCalls("SQLSetParam"), before + static_cast<size_t>(failing) + 1);
  }
}

// --- markers of written columns ---

TEST_F(Transfers, MarkersAreBoundWithTheColumnsTypes) {
  FetchOne();
  KindsSet& s = *set;
  HSTMT hstmt = SQL_NULL_HSTMT;
  // The markers go on a statement of their own, as a write does, and not on the one holding the
  // current row.
  ASSERT_EQ(::SQLAllocStmt(db.m_hdbc, &hstmt), SQL_SUCCESS);
  s.MarkFieldDirty(nullptr, TRUE);
  // A NULL column still gets its marker and binding; only its length says that NULL is to be sent.
  s.MarkFieldNull(&s.m_small, TRUE);
  CString sql;
  EXPECT_EQ(s.AppendAssignmentList(hstmt, sql, ","), 9u);
  EXPECT_STREQ(sql, "Name=?,Count=?,Id=?,Small=?,Flag=?,Bytes=?,Day=?,Stamp=?,Blob=?,");
  auto binds = CallsTo("SQLSetParam");
  ASSERT_EQ(binds.size(), 9u);
  // Precision comes from the column's description for most kinds, but from the present value for
  // binary ones: 3 for "xyz" and 4 for "blob". The C type follows the member, so an int is sent as
  // a long to a SMALLINT column.
  std::vector<std::vector<long long>> expected = {{1, SQL_C_CHAR, SQL_VARCHAR, 255, 0},
                                                  {2, SQL_C_LONG, SQL_SMALLINT, 5, 0},
                                                  {3, SQL_C_LONG, SQL_INTEGER, 10, 0},
                                                  {4, SQL_C_UTINYINT, SQL_TINYINT, 3, 0},
                                                  {5, SQL_C_BIT, SQL_BIT, 1, 0},
                                                  {6, SQL_C_BINARY, SQL_VARBINARY, 3, 0},
                                                  {7, SQL_C_TIMESTAMP, SQL_TIMESTAMP, 23, 0},
                                                  {8, SQL_C_TIMESTAMP, SQL_TIMESTAMP, 23, 0},
                                                  {9, SQL_C_DEFAULT, SQL_LONGVARBINARY, 4, 0}};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(binds[i].args, expected[i]) << i;
  EXPECT_EQ(s.Length(KindsSet::kName), 10);
  EXPECT_EQ(s.Length(KindsSet::kSmall), SQL_NULL_DATA);
  EXPECT_EQ(s.Length(KindsSet::kDay), 16);
  // Its length goes with it: a driver may need it before the first piece.
  EXPECT_EQ(s.Length(KindsSet::kBlob), SQL_LEN_DATA_AT_EXEC(4));
  // The date marker sends the member's value, through the column's buffer.
  s.m_day = CTime(1977, 7, 7, 7, 7, 7);
  sql.Empty();
  // Building the list is what copies the member into the column's buffer. The date changed after
  // the first list, so its year reaches the buffer only here.
  s.AppendMarkerList(hstmt, sql, ",");
  EXPECT_STREQ(sql, "?,?,?,?,?,?,?,?,?,");
  EXPECT_EQ(s.m_ppColumnTimestamp[KindsSet::kDay - 1]->year, 1977);
  ::SQLFreeStmt(hstmt, SQL_DROP);
}

TEST_F(Transfers, AKeptWriteStatementHasItsMarkersBoundAlready) {
  FetchOne();
  KindsSet& s = *set;
  s.m_dwOpenOptions = CRecordset::optReuseWriteStatement;
  s.MarkFieldDirty(nullptr, TRUE);
  s.MarkFieldNull(&s.m_name, TRUE);
  CString sql;
  // Counts nine columns but adds no text and binds nothing. What still has to be done for each
  // execution is the lengths, since a column may have turned NULL, as Name does here, or back.
  EXPECT_EQ(s.AppendMarkerList(s.m_hstmt, sql, ","), 9u);
  EXPECT_STREQ(sql, "");
  EXPECT_EQ(CountCalls("SQLSetParam"), 0u);
  EXPECT_EQ(s.Length(KindsSet::kName), SQL_NULL_DATA);
  EXPECT_EQ(s.Length(KindsSet::kCount), 4);
  EXPECT_EQ(s.Length(KindsSet::kDay), 16);
  // Its length goes with it: a driver may need it before the first piece.
  EXPECT_EQ(s.Length(KindsSet::kBlob), SQL_LEN_DATA_AT_EXEC(4));
}

// --- dates written through SQLSetPos ---

// A driver that writes every bound column back sends what the buffer holds:
// an unchanged date keeps the value fetched, even one read as NULL.
TEST_F(Transfers, AnUnchangedDateKeepsItsFetchedBufferForAnUpdate) {
  auto row = KindsRow();
  row[KindsSet::kDay - 1] = "0000-03-01 12:00:00";
  FetchOne(row);
  KindsSet& s = *set;
  EXPECT_TRUE(s.TestFieldNull(&s.m_day));
  s.m_nEditMode = CRecordset::modeEdit;
  s.MarkFieldDirty(&s.m_name, TRUE);
  s.PrepareColumnsForUpdate();
  // A reference to the bound buffer itself, so the checks below follow its content through both
  // updates.
  const TIMESTAMP_STRUCT& buffer = *s.m_ppColumnTimestamp[KindsSet::kDay - 1];
  // The member holds the NULL date because year 0 is out of its range, while the buffer still has
  // the value fetched. Copying the member would have destroyed it.
  EXPECT_EQ(buffer.year, 0);
  // SQL_IGNORE tells the driver to leave this column out of the update. It replaces the length
  // only for that time; the restoration below puts 16 back.
  EXPECT_EQ(s.Length(KindsSet::kDay), SQL_IGNORE);
  s.RestoreColumnsAfterUpdate();
  EXPECT_EQ(s.Length(KindsSet::kDay), 16);

  s.m_day = CTime(1990, 5, 6, 7, 8, 9);
  // Marking is needed besides assigning: the column was read as NULL, and only a column that is
  // dirty and not NULL has its value copied to the buffer.
  s.MarkFieldNull(&s.m_day, FALSE);
  s.MarkFieldDirty(&s.m_day, TRUE);
  s.PrepareColumnsForUpdate();
  EXPECT_EQ(buffer.year, 1990);
  EXPECT_EQ(buffer.second, 9);
  EXPECT_EQ(s.Length(KindsSet::kDay), 16);
}

// --- long binary values ---

TEST_F(Transfers, ALongBinaryValueIsReadWholeAfterAskingItsLength) {
  std::string big(100 * 1024, '\0');
  // Neighbouring bytes differ, and the pattern repeats only after 256, so a value read short or
  // from the wrong place does not match.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  CLongBinary blob;
  auto probe = OneColumn({"B", SQL_LONGVARBINARY, 1 << 20}, {big, "tiny", std::nullopt, big + "!"},
                         [&](CFieldTransfer* pFX) { TransferLongBinary(pFX, "B", blob); });
  EXPECT_EQ(CountCalls("SQLBindCol"), 0u);  // a read-only set does not bind it

  ASSERT_EQ(FetchRow(*probe), SQL_SUCCESS);
  auto reads = CallsTo("SQLGetData");
  // The first read gives no room and learns the total length; the second fetches all 102400 bytes
  // at once into a block of that size.
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].args, (std::vector<long long>{1, SQL_C_DEFAULT, 0}));
  EXPECT_EQ(reads[1].args, (std::vector<long long>{1, SQL_C_BINARY, 102400}));
  // A block may be larger than what was asked for, so only the lower bound is checked.
  EXPECT_GE(GlobalSize(blob.m_hData), big.size());
  EXPECT_EQ(BlobText(blob), big);
  HGLOBAL hFirst = blob.m_hData;

  ASSERT_EQ(FetchRow(*probe), SQL_SUCCESS);
  EXPECT_EQ(BlobText(blob), "tiny");
  EXPECT_EQ(blob.m_hData, hFirst);  // large enough: kept

  ASSERT_EQ(FetchRow(*probe), SQL_SUCCESS);
  EXPECT_EQ(blob.m_dwDataLength, 0u);
  EXPECT_TRUE(probe->TestFieldNull(&blob));
  // A NULL sets the length to zero but keeps the block, which a later value can use again.
  EXPECT_EQ(blob.m_hData, hFirst);

  ASSERT_EQ(FetchRow(*probe), SQL_SUCCESS);
  EXPECT_EQ(BlobText(blob), big + "!");
  // One byte more than the first value, so the block must hold 102401 bytes, whether or not its
  // handle changes.
  EXPECT_GE(GlobalSize(blob.m_hData), big.size() + 1);
  EXPECT_FALSE(probe->TestFieldNull(&blob));
}

// A driver may answer the length with SQL_SUCCESS (SQLite3's does): a length
// of 0 or more is the total length, and 0 an empty value, not NULL.
TEST_F(Transfers, AnEmptyLongBinaryValueIsNotNull) {
  CLongBinary blob;
  auto probe = OneColumn({"B", SQL_LONGVARBINARY, 1 << 20}, {""},
                         [&](CFieldTransfer* pFX) { TransferLongBinary(pFX, "B", blob); });
  ASSERT_EQ(FetchRow(*probe), SQL_SUCCESS);
  // A length of 0 needs no second read.
  EXPECT_EQ(CountCalls("SQLGetData"), 1u);
  EXPECT_EQ(blob.m_dwDataLength, 0u);
  EXPECT_FALSE(probe->TestFieldNull(&blob));
}

TEST_F(Transfers, ALongBinaryLengthTheDriverCannotTellIsRefused) {
  struct Case {
    const char* what;
    std::function<void()> script;
    SQLLEN answeredLength;  // the length read's indicator as the driver leaves it; 0: the fake's
    RETCODE code;
  } cases[] = {
      {"no total", [] {}, SQL_NO_TOTAL, DBERR_NO_LONG_BINARY_SUPPORT},
      {"length read fails",
       [] {
         fakeodbc::Queue("SQLGetData", SQL_ERROR, {{"S1000", 0, "[Fake]gone"}});
       },
       0, SQL_ERROR},
      {"value read fails",
       [] {
         // The scripted success answers the length read, so that the error falls on the read of
         // the value.
         fakeodbc::Queue("SQLGetData", SQL_SUCCESS);
         fakeodbc::Queue("SQLGetData", SQL_ERROR, {{"S1000", 0, "[Fake]gone"}});
       },
       0, SQL_ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLongBinary blob;
    auto probe = OneColumn({"B", SQL_LONGVARBINARY, 1 << 20}, {"value"},
                           [&](CFieldTransfer* pFX) { TransferLongBinary(pFX, "B", blob); });
    ProbeSet* p = probe.get();
    // Stands in for a driver that answers the length read with this indicator.
    bool bFirstRead = true;
    p->onAwait = [&](BOOL bStill) {
      // Acts once, on the first answer that is no longer "still executing". Without the flag,
      // later calls would have their indicator overwritten too.
      if (bStill || !bFirstRead || c.answeredLength == 0) return;
      bFirstRead = false;
      p->m_plColumnLength[0] = c.answeredLength;
    };
    c.script();
    size_t readsBefore = CountCalls("SQLGetData");
    CDBException e = Raised([&] { FetchRow(*p); });
    EXPECT_EQ(e.m_nCode, c.code);
    if (c.code == DBERR_NO_LONG_BINARY_SUPPORT) {
      EXPECT_STREQ(e.m_strMessage, "ODBC driver doesn't support the LongBinary data model.");
      // With no total the size of the block is unknown, so the value is not read: one call, not
      // two.
      EXPECT_EQ(CountCalls("SQLGetData"), readsBefore + 1);
    }
  }
}

TEST_F(Transfers, ALongBinaryBlockThatCannotBeHadRaisesTheMemoryException) {
  CLongBinary blob;
  auto probe = OneColumn({"B", SQL_LONGVARBINARY, 1 << 20}, {"small", std::string(5000, 'x')},
                         [&](CFieldTransfer* pFX) { TransferLongBinary(pFX, "B", blob); });
  // The first row leaves a block sized for "small", which is too small for the 5000 bytes of the
  // next row.
  ASSERT_EQ(FetchRow(*probe), SQL_SUCCESS);
  struct Limit {
    size_t previous = SetMemoryBlockLimit(1000);
    // The limit is global, so the destructor restores it however the test ends; otherwise later
    // tests would fail to get their blocks.
    ~Limit() { SetMemoryBlockLimit(previous); }
  } limit;
  bool raised = false;
  try {
    FetchRow(*probe);
  } catch (CMemoryException* e) {
    raised = true;
    // The exception is caught by pointer, so the handler that ends it must delete it.
    e->Delete();
  }
  EXPECT_TRUE(raised);
  EXPECT_EQ(blob.m_hData, nullptr);  // the small block was let go, not kept with a wrong length
  EXPECT_EQ(blob.m_dwDataLength, 0u);
}

// Only information other than the expected truncation is worth a trace.
TEST_F(Transfers, ALongBinaryLengthReadTracesUnexpectedInformation) {
  struct Case {
    const char* value;
    RETCODE reply;
    // A note that comes with plain success is not traced. The empty value has nothing to cut, so
    // information given with it cannot be the truncation that a read without room normally
    // reports.
    bool traced;
  } cases[] = {{"value", SQL_SUCCESS, false}, {"", SQL_SUCCESS_WITH_INFO, true}};
  SetTraceOptions(TRACE_OPT_DATABASE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    CLongBinary blob;
    auto probe = OneColumn({"B", SQL_LONGVARBINARY, 1 << 20}, {c.value},
                           [&](CFieldTransfer* pFX) { TransferLongBinary(pFX, "B", blob); });
    fakeodbc::Queue("SQLGetData", c.reply, {{"01000", 0, "[Fake]a note"}});
    // Cleared after binding, so the search below sees only what the fetch traced.
    trace.text.clear();
    ASSERT_EQ(FetchRow(*probe), SQL_SUCCESS);
    EXPECT_EQ(blob.m_dwDataLength, std::strlen(c.value));
    size_t at = trace.text.find("Warning: ODBC Success With Info, ");
    EXPECT_EQ(at != std::string::npos, c.traced) << trace.text;
    if (c.traced) {
      // The search starts at the warning, so the driver's text must follow it and not merely
      // appear somewhere in the trace.
      EXPECT_NE(trace.text.find("a note", at), std::string::npos);
    }
  }
}

TEST_F(Transfers, ALongBinaryLengthReadReportingNoDataIsNull) {
  CLongBinary blob;
  auto probe = OneColumn({"B", SQL_LONGVARBINARY, 1 << 20}, {"value"},
                         [&](CFieldTransfer* pFX) { TransferLongBinary(pFX, "B", blob); });
  fakeodbc::Queue("SQLGetData", SQL_NO_DATA_FOUND);
  ASSERT_EQ(FetchRow(*probe), SQL_SUCCESS);
  // The row does have a value. The scripted answer to the length read is what makes the member
  // NULL, without an exception.
  EXPECT_TRUE(probe->TestFieldNull(&blob));
  EXPECT_EQ(probe->m_plColumnLength[0], SQL_NULL_DATA);
  EXPECT_EQ(blob.m_dwDataLength, 0u);
}

TEST_F(Transfers, ALongBinaryColumnIsBoundOnlyForWritesThroughSetPos) {
  struct Case {
    BOOL bUpdatable;
    BOOL bPositioned;
    bool bound;
  } cases[] = {{TRUE, FALSE, true}, {TRUE, TRUE, false}, {FALSE, FALSE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bUpdatable) + std::to_string(c.bPositioned));
    KindsSet s(&db, FALSE);
    // Both flags are set before binding, the moment at which the decision about the long column is
    // made.
    s.m_bUpdatable = c.bUpdatable;
    s.m_bUsePositionedSql = c.bPositioned;
    size_t before = CountCalls("SQLBindCol");
    ExecuteAndBind(s, KindsColumns(), {KindsRow()});
    auto binds = CallsTo("SQLBindCol");
    // KindsSet has nine columns; the missing one in the other two cases is the long binary column,
    // which is then only read.
    ASSERT_EQ(binds.size() - before, c.bound ? 9u : 8u);
    if (c.bound) {
      // Bound with a length of 0: the driver learns of the column, so SQLSetPos can write it, but
      // the fetch has no room to fill.
      EXPECT_EQ(binds.back().args, (std::vector<long long>{9, SQL_C_DEFAULT, 0}));
    }
    // Bound with no room, the value is cut by the fetch and read whole after it.
    EXPECT_EQ(FetchRow(s), c.bound ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS);
    EXPECT_EQ(BlobText(s.m_blob), "blob");
  }
}

TEST_F(Transfers, ALongBinaryValueIsWrittenOnlyOnceMarkedDirty) {
  FetchOne();
  KindsSet& s = *set;
  s.SaveEditBuffer();
  s.m_nEditMode = CRecordset::modeEdit;
  SetBlob(s.m_blob, "a new value, unseen by the comparison");
  EXPECT_FALSE(s.TestFieldDirty(nullptr));
  s.PrepareColumnsForUpdate();
  // Without the mark the column is left out of the update, although the member already holds other
  // data: a long value is not compared.
  EXPECT_EQ(s.Length(KindsSet::kBlob), SQL_IGNORE);

  s.MarkFieldDirty(&s.m_blob, TRUE);
  EXPECT_TRUE(s.TestFieldDirty(&s.m_blob));
  s.PrepareColumnsForUpdate();
  // The 37 bytes of the new text are announced as data to be sent during execution, in the form
  // that carries the length.
  EXPECT_EQ(s.Length(KindsSet::kBlob), SQL_LEN_DATA_AT_EXEC(37));
  s.RestoreColumnsAfterUpdate();
  // The code for sending is valid only during the write; afterwards the column has the plain
  // length of the value.
  EXPECT_EQ(s.Length(KindsSet::kBlob), 37);

  s.MarkFieldNull(&s.m_blob, TRUE);
  s.PrepareColumnsForUpdate();
  EXPECT_EQ(s.Length(KindsSet::kBlob), SQL_NULL_DATA);
  CString names;
  // Cleared first to show that building the column list sets it again when the long column is
  // among those written, even as NULL.
  s.m_bHasLongBinaryColumn = FALSE;
  s.AppendColumnList(names, ",");
  EXPECT_STREQ(names, "Blob,");
  EXPECT_TRUE(s.m_bHasLongBinaryColumn);
}

TEST_F(Transfers, CLongBinaryDumpsItsBlockAndLength) {
  CLongBinary blob;
  SetBlob(blob, "12345");
  std::ostringstream out;
  CDumpContext dc(&out);
  blob.Dump(dc);
  std::ostringstream handle;
  CDumpContext hc(&handle);
  // The handle is printed through a dump context of its own, so the expected text has the same
  // pointer format whatever its value.
  hc << static_cast<const void*>(blob.m_hData);
  EXPECT_NE(out.str().find("a CLongBinary at $"), std::string::npos);
  EXPECT_NE(out.str().find("m_hData = " + handle.str() + "\nm_dwDataLength = 5\n"),
            std::string::npos);
  EXPECT_STREQ(blob.GetRuntimeClass()->m_lpszClassName, "CLongBinary");
}

// --- descriptions and dumps ---

TEST_F(Transfers, EachFieldDescribesItsKindAndSize) {
  FetchOne();
  KindsSet& s = *set;
  // The size is the maximum for text and binary, 255 and 16, and the size of the member's type for
  // the others. Both kinds of date member give dataDate, so only the size and address tell them
  // apart.
  struct Case {
    void* member;
    const char* name;
    int kind;
    DWORD size;
  } cases[] = {
      {&s.m_name, "Name", dataText, 255},
      {&s.m_count, "Count", dataInt, 4},
      {&s.m_id, "Id", dataLong, 4},
      {&s.m_small, "Small", dataByte, 1},
      {&s.m_flag, "Flag", dataBool, 4},
      {&s.m_bytes, "Bytes", dataBinary, 16},
      {&s.m_day, "Day", dataDate, sizeof(CTime)},
      {&s.m_stamp, "Stamp", dataDate, 16},
      {&s.m_blob, "Blob", dataLongBinary, sizeof(CLongBinary)},
  };
  // Indexes here start at 0, unlike the column numbers of KindsSet, and follow the order of the
  // exchange.
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FieldDescription byAddress;
    ASSERT_TRUE(s.DescribeField(c.member, &byAddress));
    EXPECT_EQ(byAddress.nIndex, index);
    EXPECT_STREQ(byAddress.strName, c.name);
    EXPECT_EQ(byAddress.nDataKind, c.kind);
    EXPECT_EQ(byAddress.dwSize, c.size);
    FieldDescription byIndex;
    // The same column must be found from its index, with pValue leading back to the member, so
    // that the two ways of asking agree.
    ASSERT_TRUE(s.DescribeField(index, &byIndex));
    EXPECT_EQ(byIndex.pValue, c.member);
    EXPECT_STREQ(byIndex.strName, c.name);
    EXPECT_EQ(byIndex.nDataKind, c.kind);
    ++index;
  }
  EXPECT_FALSE(s.DescribeField(&s.m_paramCount, nullptr));  // parameters are not described
}

TEST_F(Transfers, TheDumpListsEveryColumnWithItsValue) {
  FetchOne();
  std::ostringstream out;
  CDumpContext dc(&out);
  set->DumpFieldValues(dc);
  std::string text = out.str();
  // The expected text is cut where the dump has parts not fixed here: the lines of the byte array
  // and the address and handle of the long value. A CTime is shown as one date, a TIMESTAMP_STRUCT
  // field by field.
  const char* lines[] = {
      "\nName = Abbey Road\nCount = 17\nId = 42\nSmall = 7\nFlag = 1\nBytes:",
      "\nDay = 1980-06-15 10:30:00\nStamp.year = 1999\nStamp.month = 12\nStamp.day = 31"
      "\nStamp.hour = 23\nStamp.minute = 59\nStamp.second = 58\nStamp.fraction = 250000000"
      "\nBlob = a CLongBinary at $",
      "m_dwDataLength = 4\n",
  };
  for (const char* line : lines)
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  // The exchange also names the parameters, but the dump lists columns only.
  EXPECT_EQ(text.find("Param"), std::string::npos);
}

}  // namespace
