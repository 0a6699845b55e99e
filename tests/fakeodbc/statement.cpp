// Statement entry points: allocation, options, execution, parameters and data
// at execution.
#include <cstring>

#include "driver.h"
#include "values.h"

using namespace fakeodbc;
using namespace fakeodbc::detail;

namespace {

// Plays the driver's side of a statement's life: options, preparing, executing, parameters, data
// at execution, row counts, cursor names and cancel. Each entry point first goes through Enter,
// and when e.proceed is false it returns e.rc and does no more work. SQLExecute and SQLExecDirect
// share Execute, which puts the parameter values into the log entry of the call and then either
// completes at once or leaves needData set. In the second case SQLParamData and SQLPutData carry
// on, and the execution completes only when SQLParamData finds no further item. An open cursor
// blocks preparing and executing until it is closed.
SQLUINTEGER StmtDefault(SQLUSMALLINT option) {
  switch (option) {
    case SQL_CONCURRENCY:
      return SQL_CONCUR_READ_ONLY;
    case SQL_CURSOR_TYPE:
      return SQL_CURSOR_FORWARD_ONLY;
    case SQL_ROWSET_SIZE:
      return 1;
    case SQL_RETRIEVE_DATA:
      return SQL_RD_ON;
    default:
      return 0;
  }
}

// Parameter markers outside quoted literals and identifiers.
size_t CountMarkers(const std::string& sql) {
  size_t n = 0;
  // Holds the character that opened the current literal or identifier, 0 outside. A doubled quote
  // closes and reopens at once, so 'it''s ?' stays quoted throughout, and "VALUES (?, '?')" counts
  // one marker.
  char quote = 0;
  for (char c : sql) {
    if (quote)
      quote = c == quote ? 0 : quote;
    else if (c == '\'' || c == '"')
      quote = c;
    else
      n += c == '?';
  }
  return n;
}

// Covers both ways to announce data at execution: the plain constant, and SQL_LEN_DATA_AT_EXEC(n),
// which encodes n as the offset minus n. With the offset at -100, a length of 6 arrives as -106.
// SQL_NULL_DATA and SQL_NTS lie above the offset and are not caught.
bool AtExecution(const SQLLEN* indicator) {
  return indicator && (*indicator == SQL_DATA_AT_EXEC || *indicator <= SQL_LEN_DATA_AT_EXEC_OFFSET);
}

// Reads the application's buffer at the moment of execution, so a changed variable counts without
// a new binding. The NULL test comes before the data is read, since a NULL parameter needs no
// usable buffer.
Value ParamValue(const Buffer& p) {
  SQLSMALLINT cType = Resolve(p.cType, p.sqlType);
  if (p.indicator && *p.indicator == SQL_NULL_DATA) return std::nullopt;
  SQLLEN length = p.indicator ? *p.indicator : SQL_NTS;
  // Binary data has no terminator to search for, so without an indicator the bound buffer size is
  // the length.
  if (cType == SQL_C_BINARY && !p.indicator) length = p.max;
  return FromC(cType, p.data, LengthOf(cType, p.data, length));
}

// Opens the next scripted result as the statement's cursor. With an empty queue, or a result
// without columns, the statement ends up with no cursor, as after an UPDATE.
void CompleteExecution(Stmt& s) {
  auto& results = TheDriver().results;
  CloseCursor(s);
  if (!results.empty()) {
    Result r = std::move(results.front());
    results.pop_front();
    if (!r.first.empty()) {
      Cursor c;
      for (auto& values : r.second) {
        // Rows scripted shorter than the column list are padded with NULL and longer ones are cut,
        // so each row has one value per column.
        values.resize(r.first.size());
        c.rows.push_back(Row{std::move(values), false});
      }
      c.columns = std::move(r.first);
      s.cursor = std::move(c);
    }
  }
  // The argument is the default for when no count is queued: -1 (unknown) for a result set, 1 for
  // a statement without one. It must come after the cursor is set, because the choice depends on
  // it.
  s.rowCount = NextRowCount(s.cursor ? -1 : 1);
}

// The dialects' own catalog questions, answered from the scripted keys and
// indexes instead of the queue of results: SQLite's table information (a row
// for a table with a primary key) and the partial-index lookups of SQLite and
// PostgreSQL (a row for an index scripted partial).
bool AnswerCatalogQuery(Stmt& s, const std::string& sql, const std::vector<Value>& values) {
  // Each names its table by a parameter: a statement without one (a set's
  // query whose text merely holds the words) gets its scripted result.
  if (values.empty()) return false;
  const bool primary = sql.find("pragma_table_info(") != std::string::npos;
  const bool partial = sql.find("pragma_index_list(") != std::string::npos ||
                       sql.find("FROM pg_index ") != std::string::npos;
  if (!primary && !partial) return false;
  const std::string table = values.empty() || !values[0] ? "" : *values[0];
  bool answer = false;
  // Without a scripted match the answer is an open cursor with no rows, not a failure.
  if (primary) answer = TheDriver().primaryKeys.count(table) != 0;
  // Partial indexes are keyed "table.index", so the query must supply the index name as its second
  // parameter.
  if (partial && values.size() >= 2 && values[1])
    answer = TheDriver().partialIndexes.count(table + "." + *values[1]) != 0;
  // The cursor is built here directly, so neither a queued result nor a queued row count is used
  // up by a catalog question.
  CloseCursor(s);
  Cursor c;
  c.columns = {Column{"1", SQL_INTEGER, 10}};
  if (answer) c.rows.push_back(Row{{std::string("1")}, false});
  s.cursor = std::move(c);
  s.rowCount = -1;
  return true;
}

// Executes `sql` for the call logged at `call`: reads the parameters into the
// log, then completes or waits for data at execution.
SQLRETURN Execute(Stmt& s, size_t call, const std::string& sql) {
  if (s.cursor) return Fail(s, "24000", "Invalid cursor state");
  size_t markers = CountMarkers(sql);
  NeedData need;
  need.call = call;
  // One value per marker, NULL until filled. Slots count from 0 while bindings are keyed from 1,
  // so slot 0 reads parameter 1; bindings beyond the last marker are ignored.
  std::vector<Value> values(markers);
  for (size_t slot = 0; slot < markers; ++slot) {
    auto it = s.params.find(static_cast<SQLUSMALLINT>(slot + 1));
    if (it == s.params.end()) return Fail(s, "07001", "Wrong number of parameters");
    const Buffer& p = it->second;
    if (AtExecution(p.indicator)) {
      // The bound pointer is never read for such a parameter. It is kept as the token SQLParamData
      // hands back, by which the application knows which value is wanted.
      need.items.push_back(Pending{p.data, Resolve(p.cType, p.sqlType), slot});
      // Stands in until SQLPutData delivers the first piece; if none comes, the logged value stays
      // an empty string.
      values[slot] = std::string();
    } else {
      values[slot] = ParamValue(p);
    }
  }
  if (need.items.empty() && AnswerCatalogQuery(s, sql, values)) {
    Logged(call).values = std::move(values);
    return SQL_SUCCESS;
  }
  // The values must be in the log before the wait begins, because SQLPutData writes each piece
  // straight into its slot there.
  Logged(call).values = std::move(values);
  if (!need.items.empty()) {
    s.needData = std::move(need);
    return SQL_NEED_DATA;
  }
  CompleteExecution(s);
  return SQL_SUCCESS;
}

// Common end of SQLSetParam and SQLBindParameter. It stores the application's pointers, not the
// values behind them, so those must stay valid until execution; binding the same number again
// replaces the earlier one.
SQLRETURN Bind(Stmt& s, SQLUSMALLINT ipar, Buffer b) {
  if (ipar < 1) return Fail(s, "S1093", "Invalid parameter number");
  if (!KnownCType(b.cType)) return Fail(s, "S1003", "Program type out of range");
  s.params[ipar] = b;
  return SQL_SUCCESS;
}

}  // namespace

SQLRETURN SQL_API SQLAllocStmt(SQLHDBC hdbc, SQLHSTMT* phstmt) {
  auto e = Enter("SQLAllocStmt", hdbc, Kind::Dbc, {});
  // Cleared before the scripted reply is looked at, so a failing call leaves a null handle instead
  // of a stale one.
  if (phstmt) *phstmt = SQL_NULL_HSTMT;
  if (!e.proceed) return e.rc;
  auto& dbc = static_cast<Dbc&>(*e.handle);
  if (!phstmt) return Fail(dbc, "S1009", "Invalid argument value");
  if (!dbc.connected) return Fail(dbc, "08003", "Connection not open");
  auto s = std::make_unique<Stmt>(&dbc, "SQL_CUR" + std::to_string(++TheDriver().cursorsNamed));
  *phstmt = s.get();
  // Hands over ownership. The raw pointer is taken before this, as the local one is empty after
  // the move.
  Adopt(std::move(s));
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT hstmt, SQLUSMALLINT fOption) {
  auto e = Enter("SQLFreeStmt", hstmt, Kind::Stmt, {fOption});
  if (!e.proceed) return e.rc;
  auto& s = static_cast<Stmt&>(*e.handle);
  switch (fOption) {
    case SQL_CLOSE:
      // Closing also abandons a half-finished data-at-execution sequence, while bindings,
      // parameters and the prepared text survive.
      s.needData.reset();
      CloseCursor(s);
      break;
    case SQL_DROP:
      Free(&s);
      break;
    case SQL_UNBIND:
      s.bindings.clear();
      break;
    case SQL_RESET_PARAMS:
      s.params.clear();
      break;
    default:
      return Fail(s, "S1092", "Option type out of range");
  }
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLSetStmtOption(SQLHSTMT hstmt, SQLUSMALLINT fOption, SQLULEN vParam) {
  auto e = Enter("SQLSetStmtOption", hstmt, Kind::Stmt, {fOption, static_cast<long long>(vParam)});
  if (!e.proceed) return e.rc;
  auto& s = static_cast<Stmt&>(*e.handle);
  auto reply = OptionReplyFor(TheDriver().stmtOptionReplies, fOption);
  SQLRETURN rc = reply ? reply->rc : SQL_SUCCESS;
  // The diagnostics are attached before the return code is looked at, so failing replies and
  // warnings both deliver them.
  if (reply) s.diags.insert(s.diags.end(), reply->diags.begin(), reply->diags.end());
  if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) return rc;
  SQLULEN stored = reply && reply->substitute ? *reply->substitute : vParam;
  // The size limit applies only when no reply is scripted for the option. With a limit of 1,
  // asking for 2 warns with 01S02 and stores 1.
  if (!reply && fOption == SQL_ROWSET_SIZE && (vParam < 1 || vParam > TheDriver().maxRowsetSize)) {
    rc = Warn(s, "01S02", "Option value changed");
    stored = 1;
  }
  s.options[fOption] = stored;
  return Finish(e, rc);
}

SQLRETURN SQL_API SQLGetStmtOption(SQLHSTMT hstmt, SQLUSMALLINT fOption, SQLPOINTER pvParam) {
  auto e = Enter("SQLGetStmtOption", hstmt, Kind::Stmt, {fOption});
  if (!e.proceed) return e.rc;
  auto& s = static_cast<Stmt&>(*e.handle);
  if (!pvParam) return Fail(s, "S1009", "Invalid argument value");
  SQLUINTEGER value = 0;
  if (fOption == SQL_ROW_NUMBER) {
    value = s.cursor && s.cursor->OnRow() ? static_cast<SQLUINTEGER>(s.cursor->position) : 0;
  } else {
    auto it = s.options.find(fOption);
    value = it == s.options.end() ? StmtDefault(fOption) : static_cast<SQLUINTEGER>(it->second);
  }
  // Writes exactly the width of SQLUINTEGER. A caller passing a wider variable must clear it
  // first, or the upper bytes keep their old content.
  std::memcpy(pvParam, &value, sizeof value);
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLPrepare(SQLHSTMT hstmt, SQLCHAR* szSqlStr, SQLINTEGER cbSqlStr) {
  // Converted before Enter so that the log holds the text even if the call is then refused or
  // scripted to fail.
  std::string sql = Text(szSqlStr, cbSqlStr);
  auto e = Enter("SQLPrepare", hstmt, Kind::Stmt, {cbSqlStr}, sql);
  if (!e.proceed) return e.rc;
  auto& s = static_cast<Stmt&>(*e.handle);
  if (s.cursor) return Fail(s, "24000", "Invalid cursor state");
  s.prepared = sql;
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLExecute(SQLHSTMT hstmt) {
  auto e = Enter("SQLExecute", hstmt, Kind::Stmt, {});
  if (!e.proceed) return e.rc;
  auto& s = static_cast<Stmt&>(*e.handle);
  if (!s.prepared) return Fail(s, "S1010", "Function sequence error");
  // SQLExecute has no text argument of its own, so the log entry is completed with the prepared
  // statement.
  Logged(e.call).text = *s.prepared;
  return Finish(e, Execute(s, e.call, *s.prepared));
}

SQLRETURN SQL_API SQLExecDirect(SQLHSTMT hstmt, SQLCHAR* szSqlStr, SQLINTEGER cbSqlStr) {
  std::string sql = Text(szSqlStr, cbSqlStr);
  auto e = Enter("SQLExecDirect", hstmt, Kind::Stmt, {cbSqlStr}, sql);
  if (!e.proceed) return e.rc;
  auto& s = static_cast<Stmt&>(*e.handle);
  if (s.cursor) return Fail(s, "24000", "Invalid cursor state");
  // A direct execution discards the prepared statement: a later SQLExecute answers S1010. The
  // cursor test above comes first, so a refused call leaves it in place.
  s.prepared.reset();
  return Finish(e, Execute(s, e.call, sql));
}

SQLRETURN SQL_API SQLSetParam(SQLHSTMT hstmt, SQLUSMALLINT ipar, SQLSMALLINT fCType,
                              SQLSMALLINT fSqlType, SQLULEN cbColDef, SQLSMALLINT ibScale,
                              SQLPOINTER rgbValue, SQLLEN* pcbValue) {
  auto e = Enter("SQLSetParam", hstmt, Kind::Stmt,
                 {ipar, fCType, fSqlType, static_cast<long long>(cbColDef), ibScale});
  if (!e.proceed) return e.rc;
  return Finish(e, Bind(static_cast<Stmt&>(*e.handle), ipar,
                        Buffer{fCType, rgbValue, 0, pcbValue, fSqlType}));
}

SQLRETURN SQL_API SQLBindParameter(SQLHSTMT hstmt, SQLUSMALLINT ipar, SQLSMALLINT fParamType,
                                   SQLSMALLINT fCType, SQLSMALLINT fSqlType, SQLULEN cbColDef,
                                   SQLSMALLINT ibScale, SQLPOINTER rgbValue, SQLLEN cbValueMax,
                                   SQLLEN* pcbValue) {
  auto e = Enter(
      "SQLBindParameter", hstmt, Kind::Stmt,
      {ipar, fParamType, fCType, fSqlType, static_cast<long long>(cbColDef), ibScale, cbValueMax});
  if (!e.proceed) return e.rc;
  return Finish(e, Bind(static_cast<Stmt&>(*e.handle), ipar,
                        Buffer{fCType, rgbValue, cbValueMax, pcbValue, fSqlType}));
}

SQLRETURN SQL_API SQLParamData(SQLHSTMT hstmt, SQLPOINTER* prgbValue) {
  auto e = Enter("SQLParamData", hstmt, Kind::Stmt, {});
  if (!e.proceed) return e.rc;
  auto& s = static_cast<Stmt&>(*e.handle);
  if (!s.needData) return Fail(s, "S1010", "Function sequence error");
  NeedData& need = *s.needData;
  // The position starts before the first item, so the first call moves to item 0. With two items,
  // calls one and two return their tokens and the third falls through to complete.
  if (++need.current < static_cast<int>(need.items.size())) {
    if (prgbValue) *prgbValue = need.items[static_cast<size_t>(need.current)].token;
    return SQL_NEED_DATA;
  }
  // Taken out and cleared before completing, so the statement is no longer waiting for data when
  // the work is applied.
  NeedData done = std::move(need);
  s.needData.reset();
  if (done.forSetPos)
    ApplySetPos(s, done);
  else
    CompleteExecution(s);
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLPutData(SQLHSTMT hstmt, SQLPOINTER rgbValue, SQLLEN cbValue) {
  auto e = Enter("SQLPutData", hstmt, Kind::Stmt, {cbValue});
  if (!e.proceed) return e.rc;
  auto& s = static_cast<Stmt&>(*e.handle);
  if (!s.needData || s.needData->current < 0) return Fail(s, "S1010", "Function sequence error");
  Pending& item = s.needData->items[static_cast<size_t>(s.needData->current)];
  // This is the slot in the log entry of the execution that asked for the data, not in that of
  // this SQLPutData call.
  Value& slot = Logged(s.needData->call).values[item.slot];
  if (cbValue == SQL_NULL_DATA) {
    slot = std::nullopt;
    return Finish(e, SQL_SUCCESS);
  }
  std::string bytes = FromC(item.cType, rgbValue, LengthOf(item.cType, rgbValue, cbValue));
  Logged(e.call).text = bytes;
  // The first piece replaces the placeholder and later ones are appended: "liner " then "notes"
  // gives "liner notes".
  slot = (item.given && slot ? *slot : std::string()) + bytes;
  item.given = true;
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLRowCount(SQLHSTMT hstmt, SQLLEN* pcrow) {
  auto e = Enter("SQLRowCount", hstmt, Kind::Stmt, {});
  if (!e.proceed) return e.rc;
  if (!pcrow) return Fail(*e.handle, "S1009", "Invalid argument value");
  *pcrow = static_cast<Stmt&>(*e.handle).rowCount;
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLGetCursorName(SQLHSTMT hstmt, SQLCHAR* szCursor, SQLSMALLINT cbCursorMax,
                                   SQLSMALLINT* pcbCursor) {
  auto e = Enter("SQLGetCursorName", hstmt, Kind::Stmt, {cbCursorMax});
  if (!e.proceed) return e.rc;
  auto& s = static_cast<Stmt&>(*e.handle);
  bool cut = CopyOut(s.cursorName, szCursor, cbCursorMax, pcbCursor);
  return Finish(e, cut ? Warn(s, "01004", "Data truncated") : SQL_SUCCESS);
}

SQLRETURN SQL_API SQLSetCursorName(SQLHSTMT hstmt, SQLCHAR* szCursor, SQLSMALLINT cbCursor) {
  std::string name = Text(szCursor, cbCursor);
  auto e = Enter("SQLSetCursorName", hstmt, Kind::Stmt, {cbCursor}, name);
  if (!e.proceed) return e.rc;
  auto& s = static_cast<Stmt&>(*e.handle);
  if (name.empty()) return Fail(s, "34000", "Invalid cursor name");
  s.cursorName = name;
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLMoreResults(SQLHSTMT hstmt) {
  auto e = Enter("SQLMoreResults", hstmt, Kind::Stmt, {});
  if (!e.proceed) return e.rc;
  auto& s = static_cast<Stmt&>(*e.handle);
  // Unscripted, there is never a further result: the cursor is closed and the answer is no data.
  // Several results for one statement need a queued success for this function.
  if (!e.scripted) {
    CloseCursor(s);
    return SQL_NO_DATA_FOUND;
  }
  CompleteExecution(s);  // a scripted success: the next queued result follows
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLCancel(SQLHSTMT hstmt) {
  auto e = Enter("SQLCancel", hstmt, Kind::Stmt, {});
  if (!e.proceed) return e.rc;
  // The driver manager takes a cancel of a call that runs on another thread for a
  // close of the statement's cursor, as SQLFreeStmt SQL_CLOSE would do.
  if (CancelHold(*e.handle)) {
    CloseCursor(static_cast<Stmt&>(*e.handle));
    return Finish(e, SQL_SUCCESS);
  }
  // With no call held, only a pending data-at-execution sequence is dropped; an open cursor stays
  // open.
  static_cast<Stmt&>(*e.handle).needData.reset();
  return Finish(e, SQL_SUCCESS);
}
