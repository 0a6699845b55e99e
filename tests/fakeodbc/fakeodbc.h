// A scriptable stand-in for the ODBC 2.x call interface. Linked in place of the
// driver manager, it defines the ODBC functions itself; a test scripts what "the
// driver" answers and reads back the calls the engine made.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fakeodbc {

struct Diag {
  std::string state;
  long native = 0;
  std::string message;
};

// A new, default driver: clears script, log and results; frees leftover handles.
void Reset();

// --- the call log
struct Call {
  std::string function;         // "SQLSetConnectOption"
  void* handle;                 // the handle the call was made on (env, dbc or stmt)
  std::vector<long long> args;  // the integer arguments in declaration order
  std::string text;  // SQL text / connect string / cursor name / put data, when the call has one
  // SQLExecute/SQLExecDirect: parameter values at execution; SQLSetPos UPDATE/ADD:
  // bound column values (nullopt = SQL_NULL_DATA, "<ignore>" for SQL_IGNORE).
  std::vector<std::optional<std::string>> values;
  void* window = nullptr;  // SQLDriverConnect's window handle
};
const std::vector<Call>& Calls();
std::vector<Call> CallsTo(const std::string& function);
size_t CountCalls(const std::string& function);
std::string Sequence();  // function names of all calls joined by " "

// --- replies per call: a FIFO per function name; each call pops one; empty =
// default behaviour. SQL_SUCCESS / SQL_SUCCESS_WITH_INFO still perform the default
// behaviour; any other code returns at once without effect.
void Queue(const std::string& function, SQLRETURN rc, std::vector<Diag> diags = {});
void StillExecuting(const std::string& function, int times);
// The next call of the function (FIFO) is held: it answers only after the given time,
// as scripted, on whatever thread made it. SQLCancel on its handle from another thread
// ends the hold at once: the call then answers SQL_ERROR with S1008 "Operation canceled",
// and the statement's cursor is closed, as the driver manager takes such a cancel.
void Hold(const std::string& function, unsigned milliseconds);
int HeldCalls();  // calls held at this moment
// Attach a diagnostic directly; SQLError returns it like any other.
void AddDiag(void* handle, Diag d);

// --- driver information
void SetInfo(SQLUSMALLINT type, SQLUSMALLINT value16);
void SetInfo32(SQLUSMALLINT type, SQLUINTEGER value32);
void SetInfoText(SQLUSMALLINT type, const std::string& text);
void FailInfo(SQLUSMALLINT type, SQLRETURN rc = SQL_ERROR, std::vector<Diag> diags = {});
void SetFunction(SQLUSMALLINT id, bool exists);

// --- connections
void SetConnectOut(const std::string& completeString);  // default: echo of the input
// Every later set of that option gets this reply (queued replies for one option
// are used in turn, the last one stays).
void ReplyConnectOption(SQLUSMALLINT option, SQLRETURN rc, std::vector<Diag> diags = {});
void ReplyStmtOption(SQLUSMALLINT option, SQLRETURN rc, std::vector<Diag> diags = {},
                     std::optional<SQLUINTEGER> substitute = std::nullopt);
int LiveEnvironments();
int LiveConnections();
int LiveStatements();
bool IsConnected(void* hdbc);
bool AutoCommit(void* hdbc);

// --- results
struct Column {
  std::string name;
  SQLSMALLINT sqlType;
  SQLUINTEGER precision;
  SQLSMALLINT scale = 0;
  SQLSMALLINT nullable = SQL_NULLABLE;
};
using Value = std::optional<std::string>;  // nullopt = NULL
// The next execution on any statement produces it; FIFO; none queued = no result columns.
void QueueResult(std::vector<Column> columns, std::vector<std::vector<Value>> rows);
// The n-th call from now on (0-based, SQLError not counted) answers rc with the
// diagnostics instead of its own answer, as a scripted reply would.
void FailCall(size_t n, SQLRETURN rc, std::vector<Diag> diags);
// Calls made since the last Reset, SQLError not counted.
size_t CountedCalls();
// false: like some static cursors, SQLSetPos updates and deletions are logged but
// the cursor goes on returning the row as it was, live (default true).
void SetCursorShowsOwnWrites(bool shows);
// Row sets of up to n rows (default 1; a larger size is answered 01S02 and 1):
// SQLExtendedFetch NEXT, FIRST and ABSOLUTE from a row on fill the bound columns column-wise, element i of a
// column at i times its size; PRIOR and RELATIVE count from the row set's
// first row, and SQLSetPos's row number picks a row of the row set.
void SetMaxRowsetSize(SQLULEN n);
// SQLRowCount answer after the next execution or SQLSetPos.
void QueueRowCount(SQLINTEGER n);
// SQLPrimaryKeys and SQLStatistics answers for a table named exactly so
// (none scripted: the table has no key and no unique index).
void SetPrimaryKey(const std::string& table, std::vector<std::string> columns);
void SetUniqueIndex(const std::string& table, const std::string& index,
                    std::vector<std::string> columns);
// SQLColumns answers a row, NULLABLE 1, for each column named here, and none
// for the others (read as NOT NULL).
void SetNullableColumns(const std::string& table, std::vector<std::string> columns);
// A unique index that holds for some rows only (UNIQUE ... WHERE), as the
// dialects' own catalogs tell.
void SetPartialIndex(const std::string& table, const std::string& index);
void SetDataSources(std::vector<std::pair<std::string, std::string>> nameAndDescription);
// SQLDrivers' list: description and attributes ("key=value" pairs separated by '\0').
void SetDrivers(std::vector<std::pair<std::string, std::string>> descriptionAndAttributes);

}  // namespace fakeodbc
