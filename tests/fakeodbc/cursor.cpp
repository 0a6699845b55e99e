// Result entry points: description, bound columns, scrolling, SQLGetData and
// positioned operations on the static cursor.
#include <cstring>

#include "driver.h"
#include "values.h"

using namespace fakeodbc;
using namespace fakeodbc::detail;

namespace {

// Stands in the logged values for a column the operation did not write. ApplySetPos decides by the
// `ignored` flags and not by this text, so a column that really holds "<ignore>" is still written.
const char* const kIgnored = "<ignore>";

SQLRETURN NoCursor(Stmt& s) { return Fail(s, "24000", "Invalid cursor state"); }
SQLRETURN BadColumn(Stmt& s) { return Fail(s, "S1002", "Invalid column number"); }

// Column numbers are 1-based, so 0 has to be refused before the subtraction. The pointer goes into
// the open cursor's own column list and dies with that cursor; null covers both no result and a
// number out of range.
const Column* ColumnAt(const Stmt& s, SQLUSMALLINT icol) {
  if (!s.cursor || icol < 1 || icol > s.cursor->columns.size()) return nullptr;
  return &s.cursor->columns[icol - 1];
}

// Bytes a column occupies in its default C type.
SQLLEN OctetLength(const Column& c) {
  switch (c.sqlType) {
    case SQL_TINYINT:
    case SQL_BIT:
      return 1;
    case SQL_SMALLINT:
      return 2;
    case SQL_INTEGER:
    case SQL_REAL:
      return 4;
    case SQL_BIGINT:
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return 8;
    // Sizes of the ODBC structs: a date or time is three 16-bit fields, 6 bytes; a timestamp is
    // six of them plus a 32-bit fraction, 16 bytes.
    case SQL_DATE:
    case SQL_TYPE_DATE:
    case SQL_TIME:
    case SQL_TYPE_TIME:
      return 6;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
      return 16;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
      // Two characters more than the digits, for the sign and the decimal point: precision 10
      // gives 12.
      return static_cast<SQLLEN>(c.precision) + 2;
    default:
      return static_cast<SQLLEN>(c.precision);
  }
}

// `null` is kept apart from `rc` because a NULL also ends in SQL_SUCCESS, and SQLGetData must not
// take it for a part of a longer value. `consumed` is how far the next read of the same column has
// to move on.
struct Delivered {
  SQLRETURN rc;
  size_t consumed = 0;
  bool null = false;
};

// Moves column `icol` of the current row, from byte `offset` on, into an
// application buffer.
Delivered Deliver(Stmt& s, SQLUSMALLINT icol, SQLSMALLINT cType, void* buffer, SQLLEN max,
                  SQLLEN* indicator, size_t offset) {
  // Neither the column number nor the position is checked here: callers must have passed `icol`
  // through ColumnAt and stand on a row.
  const Value& v = s.cursor->Current().values[icol - 1];
  if (!v) {
    // A NULL can only be reported through the indicator, so without one the call fails. The data
    // buffer is left as it was in either case.
    if (!indicator)
      return {Fail(s, "22002", "Indicator variable required but not supplied"), 0, true};
    *indicator = SQL_NULL_DATA;
    return {SQL_SUCCESS, 0, true};
  }
  Transfer t = ToC(*v, cType, buffer, max, offset);
  if (t.state) s.diags.push_back(Diag{t.state, 0, t.message});
  // After a failed conversion the application's indicator keeps its old value.
  if (t.rc != SQL_ERROR && indicator) *indicator = t.length;
  return {t.rc, t.consumed, false};
}

// The bytes one element of a bound column takes in a row set.
SQLLEN ElementSize(SQLSMALLINT cType, SQLLEN max) {
  // Fixed-size types ignore `max`, since applications often pass 0 for them and each row would
  // then land on the first element. The type must have gone through Resolve: SQL_C_DEFAULT would
  // fall to the last case and give the buffer length.
  switch (cType) {
    case SQL_C_BIT:
    case SQL_C_TINYINT:
    case SQL_C_STINYINT:
    case SQL_C_UTINYINT:
      return 1;
    case SQL_C_SHORT:
    case SQL_C_SSHORT:
    case SQL_C_USHORT:
      return 2;
    case SQL_C_LONG:
    case SQL_C_SLONG:
    case SQL_C_ULONG:
    case SQL_C_FLOAT:
      return 4;
    case SQL_C_DOUBLE:
      return 8;
    case SQL_C_DATE:
    case SQL_C_TIME:
      return 6;
    case SQL_C_TIMESTAMP:
      return 16;
    default:
      return max;  // char and binary: the buffer length given
  }
}

// The current row into element nRow of every bound column.
SQLRETURN FillBound(Stmt& s, SQLULEN nRow = 0) {
  // A warning on one column does not stop the others, and the row as a whole then reports
  // SQL_SUCCESS_WITH_INFO. An error stops at once, leaving the columns with lower numbers already
  // filled.
  SQLRETURN rc = SQL_SUCCESS;
  for (auto& [icol, b] : s.bindings) {
    const Column* col = ColumnAt(s, icol);
    // SQLBindCol accepts numbers above the result's column count, so such a binding is only found
    // out here, at the fetch.
    if (!col) return BadColumn(s);
    SQLSMALLINT cType = Resolve(b.cType, col->sqlType);
    // Column-wise binding: values and indicators are two separate arrays. For nRow 2, a char
    // column with a 20-byte buffer is written at byte 40, and its indicator is the third one.
    void* data = static_cast<char*>(b.data) + nRow * ElementSize(cType, b.max);
    SQLLEN* indicator = b.indicator ? b.indicator + nRow : nullptr;
    SQLRETURN one = Deliver(s, icol, cType, data, b.max, indicator, 0).rc;
    if (one == SQL_ERROR) return one;
    if (one == SQL_SUCCESS_WITH_INFO) rc = one;
  }
  return rc;
}

// Where a fetch lands, in the cursor's 1-based positions; nullopt for a fetch
// type the fake does not scroll by.
std::optional<long long> Target(const Cursor& c, SQLUSMALLINT type, SQLLEN irow) {
  auto n = static_cast<long long>(c.rows.size());
  switch (type) {
    case SQL_FETCH_NEXT:
      // NEXT counts from the last row of the row set, PRIOR and RELATIVE from its first. After a
      // block over rows 4 to 6, NEXT aims at 7 and PRIOR at 3.
      return c.position + 1;
    case SQL_FETCH_PRIOR:
      return c.rowsetStart - 1;
    case SQL_FETCH_FIRST:
      return 1;
    case SQL_FETCH_LAST:
      return n;
    case SQL_FETCH_ABSOLUTE:
      // Negative numbers count from the end: with 5 rows, -1 is row 5, -5 is row 1, and -6 gives
      // 0, before the first row. The result may be out of range; MoveTo deals with that.
      return irow >= 0 ? irow : n + irow + 1;
    case SQL_FETCH_RELATIVE:
      return c.rowsetStart + irow;
    default:
      return std::nullopt;
  }
}

// NEXT with a row set of several rows: the rows after the cursor, as many as
// there are up to the size; the rows past the end are SQL_ROW_NOROW.
SQLRETURN MoveBlock(Stmt& s, SQLULEN size, SQLULEN* pcrow, SQLUSMALLINT* status) {
  if (!s.cursor) return NoCursor(s);
  Cursor& c = *s.cursor;
  // SQLGetData progress belongs to the row being left. If it were kept, reading the same column on
  // the new row would go on from the old offset or answer no data.
  s.getData = {};
  auto n = static_cast<long long>(c.rows.size());
  if (pcrow) *pcrow = 0;
  // Parks the cursor just past the end, so further NEXT calls end here again and PRIOR starts from
  // the last row. The status array is not touched.
  if (c.position >= n) {
    c.position = c.rowsetStart = n + 1;
    c.rowsetRows = 1;
    return SQL_NO_DATA_FOUND;
  }
  c.rowsetStart = c.position + 1;
  SQLRETURN rc = SQL_SUCCESS;
  SQLULEN k = 0;
  // With 5 rows, the cursor on 3 and a size of 4, this delivers rows 4 and 5: k ends at 2, the
  // cursor at 5, and status elements 2 and 3 become SQL_ROW_NOROW.
  for (; k < size && c.position < n; ++k) {
    ++c.position;
    bool deleted = c.Current().deleted;
    if (status) status[k] = deleted ? SQL_ROW_DELETED : SQL_ROW_SUCCESS;
    // A deleted row still takes up its element and counts in k, but its buffers keep what they
    // held.
    if (deleted) continue;
    SQLRETURN one = FillBound(s, k);
    if (one == SQL_ERROR) return one;
    if (one == SQL_SUCCESS_WITH_INFO) rc = one;
  }
  if (pcrow) *pcrow = k;
  c.rowsetRows = static_cast<long long>(k);
  for (SQLULEN j = k; status && j < size; ++j) status[j] = SQL_ROW_NOROW;
  return rc;
}

SQLRETURN MoveTo(Stmt& s, SQLUSMALLINT type, SQLLEN irow, SQLULEN* pcrow, SQLUSMALLINT* status) {
  if (!s.cursor) return NoCursor(s);
  Cursor& c = *s.cursor;
  auto target = Target(c, type, irow);
  // Refused before anything changes, so the cursor and the SQLGetData progress survive a bad fetch
  // type.
  if (!target) return Fail(s, "S1106", "Fetch type out of range");
  s.getData = {};
  auto n = static_cast<long long>(c.rows.size());
  c.rowsetRows = 1;
  if (*target < 1 || *target > n) {
    // However far the target overshoots, the cursor stops one step outside the rows. With 3 rows,
    // RELATIVE 5 from row 2 aims at 7 but parks at 4, and a following PRIOR finds row 3.
    c.position = c.rowsetStart = *target < 1 ? 0 : n + 1;
    if (pcrow) *pcrow = 0;
    return SQL_NO_DATA_FOUND;
  }
  c.position = c.rowsetStart = *target;
  bool deleted = c.Current().deleted;
  if (pcrow) *pcrow = 1;
  if (status) *status = deleted ? SQL_ROW_DELETED : SQL_ROW_SUCCESS;
  // Landing on a deleted row is a success that fills no buffer; the status value is what tells the
  // application.
  return deleted ? SQL_SUCCESS : FillBound(s);
}

// The byte count in a bound char/binary buffer, never past its end.
SQLLEN BoundLength(SQLSMALLINT cType, const Buffer& b, SQLLEN indicator) {
  // An indicator may exceed the buffer, as ODBC reports the full length after a truncation. With a
  // 10-byte buffer and an indicator of 25, char data is measured up to its NUL, at most 10 bytes,
  // while binary data is cut to 10. Other negative indicators give 0.
  SQLLEN max = std::max<SQLLEN>(b.max, 0);
  if (cType == SQL_C_CHAR && (indicator == SQL_NTS || indicator > max))
    return static_cast<SQLLEN>(strnlen(static_cast<const char*>(b.data), static_cast<size_t>(max)));
  return std::min(std::max<SQLLEN>(indicator, 0), max);
}

// Reads the bound columns for SQLSetPos UPDATE/ADD into the logged call;
// columns without a binding are left alone like ignored ones.
NeedData Written(Stmt& s, size_t call, SQLUSMALLINT option, SQLULEN nRow) {
  // Each column starts out as ignored, and only a binding with a usable indicator changes that.
  // The result describes the operation, while the values themselves go to the call log, where
  // ApplySetPos reads them.
  NeedData w;
  w.forSetPos = true;
  w.setPosOption = option;
  w.call = call;
  size_t columns = s.cursor->columns.size();
  std::vector<Value> values(columns, std::string(kIgnored));
  w.ignored.assign(columns, true);
  for (auto& [icol, b] : s.bindings) {
    // Bindings past the last column are skipped here, whereas a fetch fails on them.
    if (icol > columns) continue;
    size_t slot = icol - 1U;
    SQLSMALLINT cType = Resolve(b.cType, s.cursor->columns[slot].sqlType);
    // A copy, so that moving to the row's element leaves the application's binding as it was
    // given.
    Buffer element = b;  // the row of the row set the operation takes its values from
    element.data = static_cast<char*>(b.data) + nRow * ElementSize(cType, b.max);
    if (b.indicator) element.indicator = b.indicator + nRow;
    // Without an indicator, char data is taken as NUL-terminated and other types as filling the
    // whole buffer.
    SQLLEN ind = element.indicator ? *element.indicator : (cType == SQL_C_CHAR ? SQL_NTS : b.max);
    if (ind == SQL_IGNORE) continue;
    w.ignored[slot] = false;
    if (ind == SQL_NULL_DATA) {
      values[slot] = std::nullopt;
    } else if (ind == SQL_DATA_AT_EXEC || ind <= SQL_LEN_DATA_AT_EXEC_OFFSET) {
      // The value comes later, through SQLParamData and SQLPutData. The element's address is the
      // token, which lets the application tell which column and row is asked for. An indicator of
      // -2, or one from -100 down such as -150 for an announced 50 bytes, leads here.
      w.items.push_back(Pending{element.data, cType, slot});
      values[slot] = std::string();
    } else {
      // Fixed-size types pass length 0, since the C type alone says how many bytes to read.
      values[slot] =
          FromC(cType, element.data, IsVariable(cType) ? BoundLength(cType, element, ind) : 0);
    }
  }
  // Must come before ApplySetPos, which takes the values from this log entry.
  Logged(call).values = std::move(values);
  return w;
}

// Expects SQLSetPos to have moved the cursor to the row meant; `nRow` only picks the element of
// the bound arrays.
SQLRETURN PositionedOperation(Stmt& s, size_t call, SQLUSMALLINT option, SQLULEN nRow) {
  Cursor& c = *s.cursor;
  switch (option) {
    case SQL_POSITION:
      return SQL_SUCCESS;
    case SQL_REFRESH:
      return c.Current().deleted ? SQL_SUCCESS : FillBound(s, nRow);
    case SQL_DELETE:
      // The row is marked and not erased, so the positions of the rows after it stay valid.
      if (TheDriver().cursorShowsOwnWrites) c.Current().deleted = true;
      s.rowCount = NextRowCount(1);
      return SQL_SUCCESS;
    default:
      break;  // SQL_UPDATE, SQL_ADD
  }
  NeedData w = Written(s, call, option, nRow);
  if (!w.items.empty()) {
    // Nothing is written to the result yet. While `needData` is set, Enter refuses most other
    // calls on the statement.
    s.needData = std::move(w);
    return SQL_NEED_DATA;
  }
  ApplySetPos(s, w);
  return SQL_SUCCESS;
}

}  // namespace

void fakeodbc::detail::ApplySetPos(Stmt& s, const NeedData& written) {
  const auto& values = Logged(written.call).values;
  Cursor& c = *s.cursor;
  if (written.setPosOption == SQL_UPDATE) {
    // The update is then seen only in the row count and the logged values; the cursor goes on
    // showing the old row.
    if (!TheDriver().cursorShowsOwnWrites) {
      s.rowCount = NextRowCount(1);
      return;
    }
    Row& row = c.Current();
    for (size_t i = 0; i < values.size(); ++i)
      if (!written.ignored[i]) row.values[i] = values[i];
  } else {
    // Columns the application left out become NULL in an added row, while an update keeps their
    // old values.
    Row row{std::vector<Value>(values.size()), false};
    for (size_t i = 0; i < values.size(); ++i)
      if (!written.ignored[i]) row.values[i] = values[i];
    // Appending may reallocate the rows, so a Row reference taken earlier must not be used after
    // it.
    c.rows.push_back(std::move(row));
  }
  s.rowCount = NextRowCount(1);
}

SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT hstmt, SQLSMALLINT* pccol) {
  auto e = Enter("SQLNumResultCols", hstmt, Kind::Stmt, {});
  if (!e.proceed) return e.rc;
  auto& s = static_cast<Stmt&>(*e.handle);
  // A statement without a result is no error here: it reports 0 columns.
  if (!pccol) return Fail(s, "S1009", "Invalid argument value");
  *pccol = static_cast<SQLSMALLINT>(s.cursor ? s.cursor->columns.size() : 0);
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLDescribeCol(SQLHSTMT hstmt, SQLUSMALLINT icol, SQLCHAR* szColName,
                                 SQLSMALLINT cbColNameMax, SQLSMALLINT* pcbColName,
                                 SQLSMALLINT* pfSqlType, SQLULEN* pcbColDef, SQLSMALLINT* pibScale,
                                 SQLSMALLINT* pfNullable) {
  auto e = Enter("SQLDescribeCol", hstmt, Kind::Stmt, {icol, cbColNameMax});
  if (!e.proceed) return e.rc;
  auto& s = static_cast<Stmt&>(*e.handle);
  const Column* col = ColumnAt(s, icol);
  if (!col) return BadColumn(s);
  // Truncation is only a warning, so the remaining outputs are still filled. "price" into 4 bytes
  // gives "pri" with a length of 5 and state 01004.
  bool cut = CopyOut(col->name, szColName, cbColNameMax, pcbColName);
  if (pfSqlType) *pfSqlType = col->sqlType;
  if (pcbColDef) *pcbColDef = col->precision;
  if (pibScale) *pibScale = col->scale;
  if (pfNullable) *pfNullable = col->nullable;
  return Finish(e, cut ? Warn(s, "01004", "Data truncated") : SQL_SUCCESS);
}

SQLRETURN SQL_API SQLColAttributes(SQLHSTMT hstmt, SQLUSMALLINT icol, SQLUSMALLINT fDescType,
                                   SQLPOINTER rgbDesc, SQLSMALLINT cbDescMax, SQLSMALLINT* pcbDesc,
                                   SQLLEN* pfDesc) {
  auto e = Enter("SQLColAttributes", hstmt, Kind::Stmt, {icol, fDescType, cbDescMax});
  if (!e.proceed) return e.rc;
  auto& s = static_cast<Stmt&>(*e.handle);
  SQLLEN number = 0;
  // Handled before the column lookup, so the count works with any column number and gives 0 when
  // no cursor is open.
  if (fDescType == SQL_COLUMN_COUNT) {
    number = s.cursor ? static_cast<SQLLEN>(s.cursor->columns.size()) : 0;
  } else {
    const Column* col = ColumnAt(s, icol);
    if (!col) return BadColumn(s);
    switch (fDescType) {
      case SQL_COLUMN_NAME:
      case SQL_COLUMN_LABEL: {
        bool cut = CopyOut(col->name, static_cast<SQLCHAR*>(rgbDesc), cbDescMax, pcbDesc);
        // Text attributes return from here and leave `pfDesc` untouched.
        return Finish(e, cut ? Warn(s, "01004", "Data truncated") : SQL_SUCCESS);
      }
      case SQL_COLUMN_TYPE:
        number = col->sqlType;
        break;
      case SQL_COLUMN_LENGTH:
        number = OctetLength(*col);
        break;
      case SQL_COLUMN_PRECISION:
        number = static_cast<SQLLEN>(col->precision);
        break;
      case SQL_COLUMN_SCALE:
        number = col->scale;
        break;
      case SQL_COLUMN_NULLABLE:
        number = col->nullable;
        break;
      default:
        return Fail(s, "S1091", "Descriptor type out of range");
    }
  }
  if (pfDesc) *pfDesc = number;
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLBindCol(SQLHSTMT hstmt, SQLUSMALLINT icol, SQLSMALLINT fCType,
                             SQLPOINTER rgbValue, SQLLEN cbValueMax, SQLLEN* pcbValue) {
  auto e = Enter("SQLBindCol", hstmt, Kind::Stmt, {icol, fCType, cbValueMax});
  if (!e.proceed) return e.rc;
  auto& s = static_cast<Stmt&>(*e.handle);
  // Only the lower bound is checked, since columns may be bound before there is a result to check
  // against.
  if (icol < 1) return BadColumn(s);
  if (!KnownCType(fCType)) return Fail(s, "S1003", "Program type out of range");
  if (cbValueMax < 0) return Fail(s, "S1090", "Invalid string or buffer length");
  // A null buffer unbinds the column, whatever the other arguments are. Closing the cursor keeps
  // the bindings, so they serve the next result too.
  if (rgbValue)
    s.bindings[icol] = Buffer{fCType, rgbValue, cbValueMax, pcbValue, SQL_CHAR};
  else
    s.bindings.erase(icol);
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLFetch(SQLHSTMT hstmt) {
  auto e = Enter("SQLFetch", hstmt, Kind::Stmt, {});
  if (!e.proceed) return e.rc;
  // One row at a time, even when SQL_ROWSET_SIZE is larger; only SQLExtendedFetch looks at that
  // option.
  return Finish(e, MoveTo(static_cast<Stmt&>(*e.handle), SQL_FETCH_NEXT, 0, nullptr, nullptr));
}

SQLRETURN SQL_API SQLExtendedFetch(SQLHSTMT hstmt, SQLUSMALLINT fFetchType, SQLLEN irow,
                                   SQLULEN* pcrow, SQLUSMALLINT* rgfRowStatus) {
  auto e = Enter("SQLExtendedFetch", hstmt, Kind::Stmt, {fFetchType, irow});
  if (!e.proceed) return e.rc;
  auto& s = static_cast<Stmt&>(*e.handle);
  auto size = s.options.find(SQL_ROWSET_SIZE);
  if (size != s.options.end() && size->second > 1) {
    // Blocks can only be read forwards, from the cursor, the first row or a positive row number.
    if (fFetchType != SQL_FETCH_NEXT && fFetchType != SQL_FETCH_FIRST &&
        (fFetchType != SQL_FETCH_ABSOLUTE || irow < 1))
      return Finish(e, Fail(s, "S1106", "Fetch type out of range"));
    // MoveBlock starts after the cursor, so both jumps stop one row short: ABSOLUTE 4 sets
    // position 3 and the block begins at row 4. A missing cursor is left for MoveBlock to report.
    if (fFetchType == SQL_FETCH_FIRST && s.cursor) s.cursor->position = 0;
    if (fFetchType == SQL_FETCH_ABSOLUTE && s.cursor) s.cursor->position = irow - 1;
    return Finish(e, MoveBlock(s, size->second, pcrow, rgfRowStatus));
  }
  return Finish(e, MoveTo(s, fFetchType, irow, pcrow, rgfRowStatus));
}

SQLRETURN SQL_API SQLGetData(SQLHSTMT hstmt, SQLUSMALLINT icol, SQLSMALLINT fCType,
                             SQLPOINTER rgbValue, SQLLEN cbValueMax, SQLLEN* pcbValue) {
  auto e = Enter("SQLGetData", hstmt, Kind::Stmt, {icol, fCType, cbValueMax});
  if (!e.proceed) return e.rc;
  auto& s = static_cast<Stmt&>(*e.handle);
  if (!s.cursor || !s.cursor->OnRow()) return NoCursor(s);
  const Column* col = ColumnAt(s, icol);
  if (!col) return BadColumn(s);
  if (!KnownCType(fCType)) return Fail(s, "S1003", "Program type out of range");
  GetDataProgress& progress = s.getData;
  // Changing the column starts it from byte 0, also when going back to one already read. A fetch
  // resets the column to 0, which matches no valid number.
  if (progress.column != icol) progress = GetDataProgress{icol, 0, false};
  if (progress.done) return SQL_NO_DATA_FOUND;
  SQLSMALLINT cType = Resolve(fCType, col->sqlType);
  Delivered d = Deliver(s, icol, cType, rgbValue, cbValueMax, pcbValue, progress.offset);
  // Progress is unchanged after an error, so the application can ask again, for instance with
  // another C type.
  if (d.rc == SQL_ERROR) return d.rc;
  // If each call takes 3 bytes of an 8-byte value, the reads start at 0, 3 and 6, and the one
  // after them gets SQL_NO_DATA_FOUND. NULLs and fixed-size types are done after one call, even
  // with a warning.
  if (IsVariable(cType) && !d.null && d.rc == SQL_SUCCESS_WITH_INFO)
    progress.offset += d.consumed;  // truncated: the next call continues from here
  else
    progress.done = true;
  return Finish(e, d.rc);
}

SQLRETURN SQL_API SQLSetPos(SQLHSTMT hstmt, SQLSETPOSIROW irow, SQLUSMALLINT fOption,
                            SQLUSMALLINT fLock) {
  auto e = Enter("SQLSetPos", hstmt, Kind::Stmt, {static_cast<long long>(irow), fOption, fLock});
  if (!e.proceed) return e.rc;
  auto& s = static_cast<Stmt&>(*e.handle);
  if (!s.cursor) return NoCursor(s);
  Cursor& c = *s.cursor;
  // After a single-row fetch the row set has one row, so `irow` 2 is refused even if the result
  // has more.
  if (static_cast<long long>(irow) > c.rowsetRows) return Fail(s, "S1107", "Row value out of range");
  if (fOption > SQL_ADD || fLock > SQL_LOCK_UNLOCK)
    return Fail(s, "S1009", "Invalid argument value");
  // The row of the row set the operation is for; the cursor stays where it was.
  const SQLULEN nRow = irow > 1 ? irow - 1 : 0;
  const long long position = c.position;
  // With a row set starting at row 4, `irow` 2 works on row 5 and buffer element 1. In a row set
  // of one row the cursor already stands where it should.
  if (c.rowsetRows > 1) c.position = c.rowsetStart + static_cast<long long>(nRow);
  // Adding needs no current row, so it also works on an empty result or past the end.
  if (fOption != SQL_ADD && !c.OnRow()) {
    c.position = position;
    return NoCursor(s);
  }
  SQLRETURN rc = PositionedOperation(s, e.call, fOption, nRow);
  // Put back on the last row of the row set, or the next NEXT would deliver rows again.
  c.position = position;
  return Finish(e, rc);
}
