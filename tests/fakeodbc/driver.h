// The fake driver's state, in one place, and the helpers every ODBC entry point
// goes through. Internal to fakeodbc.
#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "fakeodbc.h"

namespace fakeodbc::detail {

enum class Kind { Env, Dbc, Stmt };

struct Handle {
  explicit Handle(Kind k) : kind(k) {}
  virtual ~Handle() = default;
  Kind kind;
  std::vector<Diag> diags;
  std::string executing;  // the function that answered SQL_STILL_EXECUTING last, until it completes
  bool held = false;      // a call on it is held (Hold)
  bool cancelAsked = false;  // SQLCancel came while it was held
};

struct Env : Handle {
  Env() : Handle(Kind::Env) {}
  size_t nextDataSource = 0;
  size_t nextDriver = 0;
};

struct Dbc : Handle {
  explicit Dbc(Env* e) : Handle(Kind::Dbc), env(e) {}
  Env* env;
  bool connected = false;
  std::map<SQLUSMALLINT, SQLULEN> options;
  std::map<SQLUSMALLINT, std::string> textOptions;
};

// An application buffer given by SQLBindCol, SQLSetParam or SQLBindParameter.
struct Buffer {
  SQLSMALLINT cType = SQL_C_CHAR;
  SQLPOINTER data = nullptr;
  SQLLEN max = 0;
  SQLLEN* indicator = nullptr;
  SQLSMALLINT sqlType = SQL_CHAR;  // parameters only
};

struct Row {
  std::vector<Value> values;
  bool deleted = false;
};

// A static cursor. Positions are 1-based; 0 is before the first row and
// rows.size() + 1 after the last.
struct Cursor {
  std::vector<Column> columns;
  std::vector<Row> rows;
  long long position = 0;
  // The row set of the last fetch: its first row and its rows (the cursor
  // stands on the last of them).
  long long rowsetStart = 0;
  long long rowsetRows = 1;
  bool OnRow() const { return position >= 1 && position <= static_cast<long long>(rows.size()); }
  Row& Current() { return rows[static_cast<size_t>(position - 1)]; }
};

struct GetDataProgress {
  SQLUSMALLINT column = 0;
  size_t offset = 0;
  bool done = false;
};

// A data-at-execution item: the token SQLParamData hands back and the slot of
// the logged call's values that SQLPutData fills.
struct Pending {
  SQLPOINTER token;
  SQLSMALLINT cType;
  size_t slot;
  bool given = false;
};

struct NeedData {
  bool forSetPos = false;
  SQLUSMALLINT setPosOption = 0;
  size_t call = 0;  // log index of the call that asked for the data
  std::vector<Pending> items;
  int current = -1;
  std::vector<bool> ignored;  // SQLSetPos: columns left as they are
};

struct Stmt : Handle {
  Stmt(Dbc* d, std::string name) : Handle(Kind::Stmt), dbc(d), cursorName(std::move(name)) {}
  Dbc* dbc;
  std::string cursorName;
  std::map<SQLUSMALLINT, SQLULEN> options;
  std::optional<std::string> prepared;
  std::optional<Cursor> cursor;
  std::map<SQLUSMALLINT, Buffer> bindings;
  std::map<SQLUSMALLINT, Buffer> params;
  GetDataProgress getData;
  std::optional<NeedData> needData;
  SQLLEN rowCount = -1;
};

struct Reply {
  SQLRETURN rc;
  std::vector<Diag> diags;
};

struct OptionReply {
  SQLRETURN rc;
  std::vector<Diag> diags;
  std::optional<SQLUINTEGER> substitute;
};

using InfoValue = std::variant<SQLUSMALLINT, SQLUINTEGER, std::string>;
using Result = std::pair<std::vector<Column>, std::vector<std::vector<Value>>>;
using NamePairs = std::vector<std::pair<std::string, std::string>>;

struct Driver {
  std::map<void*, std::unique_ptr<Handle>> live;
  // Freed handles stay allocated until Reset, so a stale handle can never
  // match a newly allocated one.
  std::vector<std::unique_ptr<Handle>> freed;
  std::vector<Call> calls;
  std::map<std::string, std::deque<Reply>> replies;
  std::map<std::string, std::deque<unsigned>> holds;  // milliseconds, per function
  int holding = 0;                                    // calls held now
  std::map<SQLUSMALLINT, InfoValue> info;
  std::map<SQLUSMALLINT, Reply> infoFailures;
  std::set<SQLUSMALLINT> missingFunctions;
  std::optional<std::string> connectOut;
  std::map<SQLUSMALLINT, std::deque<OptionReply>> connectOptionReplies;
  std::map<SQLUSMALLINT, std::deque<OptionReply>> stmtOptionReplies;
  std::deque<Result> results;
  std::deque<SQLINTEGER> rowCounts;
  std::map<std::string, std::vector<std::string>> primaryKeys;
  std::map<std::string, std::vector<std::string>> nullableColumns;
  std::set<std::string> partialIndexes;  // "table.index"
  std::map<std::string, std::vector<std::pair<std::string, std::vector<std::string>>>>
      uniqueIndexes;
  NamePairs dataSources;
  NamePairs drivers;
  int cursorsNamed = 0;
  bool cursorShowsOwnWrites = true;
  SQLULEN maxRowsetSize = 1;
  // One injected reply for the call with this number (counting every call
  // but SQLError from the injection on).
  std::optional<size_t> injectAt;
  Reply injected;
  size_t counted = 0;
};

Driver& TheDriver();

Handle* Find(void* h, Kind kind);
template <class T>
T* FindAs(void* h, Kind kind) {
  return static_cast<T*>(Find(h, kind));
}
void Adopt(std::unique_ptr<Handle> h);
void Free(Handle* h);

// The start of every call: logs it, validates the handle, clears the handle's
// diagnostics (SQLError excepted), checks the call sequence and pops the
// scripted reply. `proceed` false: return `rc` at once. Otherwise `rc` is the
// scripted success code that Finish merges with the default behaviour's.
struct Entry {
  // Calls may come from several threads (SQLCancel while another call is
  // held): every call keeps the driver to itself until it returns.
  std::unique_lock<std::mutex> lock;
  SQLRETURN rc = SQL_SUCCESS;
  bool proceed = false;
  bool scripted = false;
  size_t call = 0;
  Handle* handle = nullptr;
};
Entry Enter(const char* function, void* h, Kind kind, std::vector<long long> args,
            std::string text = {});
SQLRETURN Finish(const Entry& e, SQLRETURN rc);
std::mutex& DriverMutex();
// Ends a hold on h early, as SQLCancel does; false when no call on h is held.
bool CancelHold(Handle& h);
Call& Logged(size_t call);

SQLRETURN Fail(Handle& h, const char* state, const char* message);
SQLRETURN Warn(Handle& h, const char* state, const char* message);

// Option replies: queued replies are used in turn, the last one stays.
std::optional<OptionReply> OptionReplyFor(std::map<SQLUSMALLINT, std::deque<OptionReply>>& replies,
                                          SQLUSMALLINT option);

std::vector<Stmt*> StatementsOf(const Dbc* dbc);
std::vector<Dbc*> ConnectionsOf(const Env* env);
void CloseCursor(Stmt& s);
// Writes the values logged for a SQLSetPos UPDATE or ADD into the result.
void ApplySetPos(Stmt& s, const NeedData& written);
// The row count after an execution or a positioned operation: the next queued
// one, else `fallback`.
SQLLEN NextRowCount(SQLLEN fallback);

// Application strings: len may be SQL_NTS; a null pointer is the empty string.
std::string Text(const SQLCHAR* s, long long len);

// Copies s into an output buffer of `max` bytes with truncation and a
// terminating NUL; *length gets the full length. Returns true when truncated.
template <class Len>
bool CopyOut(const std::string& s, SQLCHAR* buf, long long max, Len* length) {
  if (length) *length = static_cast<Len>(s.size());
  if (!buf) return false;
  if (max <= 0) return true;
  size_t n = std::min(s.size(), static_cast<size_t>(max - 1));
  s.copy(reinterpret_cast<char*>(buf), n);
  buf[n] = 0;
  return n < s.size();
}

}  // namespace fakeodbc::detail
