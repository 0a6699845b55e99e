// The script and inspection API, and the shared entry helpers.
#include "driver.h"

#include <chrono>
#include <condition_variable>
#include <string_view>

namespace fakeodbc {
namespace detail {

namespace {

// Replaces the whole map, for the first start and for Reset. The type of each value matters as
// much as the value: it picks the variant alternative, 16-bit, 32-bit or text.
void DefaultInfo(Driver& d) {
  d.info = {
      {SQL_ODBC_API_CONFORMANCE, SQLUSMALLINT{1}},
      {SQL_ODBC_SQL_CONFORMANCE, SQLUSMALLINT{0}},
      {SQL_CURSOR_COMMIT_BEHAVIOR, SQLUSMALLINT{SQL_CB_PRESERVE}},
      {SQL_CURSOR_ROLLBACK_BEHAVIOR, SQLUSMALLINT{SQL_CB_PRESERVE}},
      {SQL_TXN_CAPABLE, SQLUSMALLINT{SQL_TC_DML}},
      {SQL_GETDATA_EXTENSIONS, SQLUINTEGER{0xb}},
      {SQL_SCROLL_OPTIONS, SQLUINTEGER{0x11}},
      {SQL_POS_OPERATIONS, SQLUINTEGER{0x1f}},
      {SQL_POSITIONED_STATEMENTS, SQLUINTEGER{0}},
      {SQL_SCROLL_CONCURRENCY, SQLUINTEGER{0x2}},
      {SQL_LOCK_TYPES, SQLUINTEGER{1}},
      {SQL_STATIC_SENSITIVITY, SQLUINTEGER{0}},
      {SQL_DATA_SOURCE_READ_ONLY, std::string("N")},
      {SQL_IDENTIFIER_QUOTE_CHAR, std::string("\"")},
      {SQL_DBMS_NAME, std::string("FakeDB")},
      {SQL_DBMS_VER, std::string("01.00.0000")},
      {SQL_DATABASE_NAME, std::string("fake.db")},
      {SQL_ODBC_VER, std::string("03.52.0000")},
      {SQL_DRIVER_NAME, std::string("libfakeodbc.so")},
      {SQL_DRIVER_VER, std::string("01.00.0000")},
  };
}

// Other scripted codes, such as SQL_NO_DATA_FOUND or SQL_NEED_DATA, end the call without the
// default behaviour.
bool Continues(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// While a call on a statement is still executing, or data at execution is
// awaited, only a few calls are legal on it.
bool OutOfSequence(const Handle& h, std::string_view fn) {
  if (fn == "SQLError" || fn == "SQLGetDiagRec" || fn == "SQLCancel" || fn == "SQLFreeStmt")
    return false;
  // The function that is still executing may be called again, which is how an application polls
  // for completion.
  if (!h.executing.empty() && fn != h.executing) return true;
  // The cast below is valid only for statements, and only they can wait for data.
  if (h.kind != Kind::Stmt) return false;
  const auto& s = static_cast<const Stmt&>(h);
  return s.needData && fn != "SQLParamData" && fn != "SQLPutData";
}

// Shared by all held calls. Each waiter tests its own handle's flag, so waking them all ends only
// the cancelled one.
std::condition_variable g_holdEnded;

// A held call waits its time out, or until SQLCancel comes for its handle.
// The driver is free for other threads meanwhile. False: cancelled.
bool Held(Entry& e, const std::string& fn) {
  auto& holds = TheDriver().holds;
  auto it = holds.find(fn);
  if (it == holds.end() || it->second.empty()) return true;
  // Each hold serves one call and is taken off before the wait, so a second call to the same
  // function meanwhile gets the next hold or none.
  const auto time = std::chrono::milliseconds(it->second.front());
  it->second.pop_front();
  Handle& h = *e.handle;
  h.held = true;
  // Must be cleared before waiting, or a cancel from an earlier hold would end this one at once.
  h.cancelAsked = false;
  ++TheDriver().holding;
  // The wait gives up the driver's lock and takes it back before returning. The predicate keeps a
  // stray wake-up from ending the hold; when the time runs out, the flag is still false and the
  // call goes on.
  g_holdEnded.wait_for(e.lock, time, [&h] { return h.cancelAsked; });
  --TheDriver().holding;
  h.held = false;
  return !h.cancelAsked;
}

// Scripted replies are used once, in the order queued. With none left, the function returns to its
// default behaviour.
std::optional<Reply> PopReply(const std::string& fn) {
  auto& replies = TheDriver().replies;
  auto it = replies.find(fn);
  if (it == replies.end() || it->second.empty()) return std::nullopt;
  Reply r = std::move(it->second.front());
  it->second.pop_front();
  return r;
}

}  // namespace

Driver& TheDriver() {
  static Driver d = [] {
    Driver fresh;
    DefaultInfo(fresh);
    return fresh;
  }();
  return d;
}

// The pointer serves only as a map key and is not dereferenced, so an application may pass a freed
// or made-up handle. A live handle of another kind is refused as well.
Handle* Find(void* h, Kind kind) {
  auto& live = TheDriver().live;
  auto it = live.find(h);
  if (it == live.end() || it->second->kind != kind) return nullptr;
  return it->second.get();
}

void Adopt(std::unique_ptr<Handle> h) {
  Handle* key = h.get();
  TheDriver().live.emplace(key, std::move(h));
}

// Ownership moves to the freed list. A second Free of the same handle finds nothing and does
// nothing.
void Free(Handle* h) {
  auto& d = TheDriver();
  auto it = d.live.find(h);
  if (it == d.live.end()) return;
  d.freed.push_back(std::move(it->second));
  d.live.erase(it);
}

std::mutex& DriverMutex() {
  static std::mutex mutex;
  return mutex;
}

// The caller must hold the driver's lock, since the waiting call reads the flag under it.
bool CancelHold(Handle& h) {
  if (!h.held) return false;
  h.cancelAsked = true;
  g_holdEnded.notify_all();
  return true;
}

Entry Enter(const char* function, void* h, Kind kind, std::vector<long long> args,
            std::string text) {
  Entry e;
  // The lock travels out with the returned Entry and is released when the entry point returns.
  // Within a call, nothing may lock DriverMutex again, because a std::mutex is not recursive.
  e.lock = std::unique_lock<std::mutex>(DriverMutex());
  auto& d = TheDriver();
  // Logged before any check, so calls with an invalid handle show up too.
  d.calls.push_back(Call{function, h, std::move(args), std::move(text), {}, nullptr});
  // An index and not a pointer: other threads can log calls during a hold, and the vector may then
  // reallocate.
  e.call = d.calls.size() - 1;
  e.handle = Find(h, kind);
  if (!e.handle) {
    e.rc = SQL_INVALID_HANDLE;
    return e;
  }
  std::string_view fn(function);
  bool isError = fn == "SQLError" || fn == "SQLGetDiagRec";  // they read, not clear
  if (!isError) e.handle->diags.clear();
  // Checked before the hold and the script, so a refused call uses up neither. A cancelled one
  // below uses its hold but leaves its scripted reply queued.
  if (OutOfSequence(*e.handle, fn)) {
    e.rc = Fail(*e.handle, "S1010", "Function sequence error");
    return e;
  }
  if (!Held(e, function)) {
    e.rc = Fail(*e.handle, "S1008", "Operation canceled");
    return e;
  }
  std::optional<Reply> reply = PopReply(function);
  // Counting starts at 0, so FailCall(2) hits the third call to get this far. The counter then
  // moves past the number, so the injection happens once. It overrides a scripted reply, which has
  // already been popped by then.
  if (!isError && d.injectAt && d.counted++ == *d.injectAt) reply = d.injected;
  // Cleared on each pass and set again below only if the reply is SQL_STILL_EXECUTING. After
  // StillExecuting(fn, 2), two calls say so and the third completes.
  if (!isError) e.handle->executing.clear();
  if (!reply) {
    e.proceed = true;
    return e;
  }
  e.scripted = true;
  e.rc = reply->rc;
  for (auto& diag : reply->diags) e.handle->diags.push_back(std::move(diag));
  if (reply->rc == SQL_STILL_EXECUTING) e.handle->executing = function;
  e.proceed = Continues(reply->rc);
  return e;
}

// The default behaviour's result wins unless it is plain success. A scripted SQL_SUCCESS_WITH_INFO
// survives a SQL_SUCCESS, but not a SQL_NO_DATA_FOUND.
SQLRETURN Finish(const Entry& e, SQLRETURN rc) { return rc == SQL_SUCCESS ? e.rc : rc; }

// The reference holds only until the next call is logged.
Call& Logged(size_t call) { return TheDriver().calls[call]; }

SQLRETURN Fail(Handle& h, const char* state, const char* message) {
  h.diags.push_back(Diag{state, 0, message});
  return SQL_ERROR;
}

SQLRETURN Warn(Handle& h, const char* state, const char* message) {
  h.diags.push_back(Diag{state, 0, message});
  return SQL_SUCCESS_WITH_INFO;
}

std::optional<OptionReply> OptionReplyFor(std::map<SQLUSMALLINT, std::deque<OptionReply>>& replies,
                                          SQLUSMALLINT option) {
  auto it = replies.find(option);
  if (it == replies.end() || it->second.empty()) return std::nullopt;
  OptionReply r = it->second.front();
  // With replies A and B queued, the calls get A, B, B and so on. The reply is copied, since the
  // last one has to stay in the queue.
  if (it->second.size() > 1) it->second.pop_front();
  return r;
}

// A separate list, so the caller can free the statements while walking it. The pointers do not own
// anything.
std::vector<Stmt*> StatementsOf(const Dbc* dbc) {
  std::vector<Stmt*> out;
  for (auto& [key, h] : TheDriver().live)
    if (h->kind == Kind::Stmt && static_cast<Stmt*>(h.get())->dbc == dbc)
      out.push_back(static_cast<Stmt*>(h.get()));
  return out;
}

std::vector<Dbc*> ConnectionsOf(const Env* env) {
  std::vector<Dbc*> out;
  for (auto& [key, h] : TheDriver().live)
    if (h->kind == Kind::Dbc && static_cast<Dbc*>(h.get())->env == env)
      out.push_back(static_cast<Dbc*>(h.get()));
  return out;
}

// Bindings, parameters and the prepared text stay with the statement.
void CloseCursor(Stmt& s) {
  s.cursor.reset();
  s.getData = {};
}

SQLLEN NextRowCount(SQLLEN fallback) {
  auto& counts = TheDriver().rowCounts;
  if (counts.empty()) return fallback;
  SQLLEN n = counts.front();
  counts.pop_front();
  return n;
}

// SQL_NTS reads up to the NUL; other negative lengths give the empty string.
std::string Text(const SQLCHAR* s, long long len) {
  if (!s) return {};
  const char* p = reinterpret_cast<const char*>(s);
  if (len == SQL_NTS) return std::string(p);
  return std::string(p, len > 0 ? static_cast<size_t>(len) : 0);
}

}  // namespace detail

using namespace detail;

// Destroys live and freed handles alike, so no handle from before may be used afterwards, and no
// call may be running or held.
void Reset() {
  auto& d = TheDriver();
  d = Driver{};
  DefaultInfo(d);
}

// Refers to the live log without locking. While other threads make calls, use CallsTo, which
// copies under the lock.
const std::vector<Call>& Calls() { return TheDriver().calls; }

std::vector<Call> CallsTo(const std::string& function) {
  std::lock_guard<std::mutex> lock(DriverMutex());
  std::vector<Call> out;
  for (const auto& c : TheDriver().calls)
    if (c.function == function) out.push_back(c);
  return out;
}

size_t CountCalls(const std::string& function) {
  std::lock_guard<std::mutex> lock(DriverMutex());
  size_t n = 0;
  for (const auto& c : TheDriver().calls) n += c.function == function;
  return n;
}

std::string Sequence() {
  std::string out;
  for (const auto& c : TheDriver().calls) {
    if (!out.empty()) out += ' ';
    out += c.function;
  }
  return out;
}

void Queue(const std::string& function, SQLRETURN rc, std::vector<Diag> diags) {
  TheDriver().replies[function].push_back(Reply{rc, std::move(diags)});
}

void Hold(const std::string& function, unsigned milliseconds) {
  std::lock_guard<std::mutex> lock(DriverMutex());
  TheDriver().holds[function].push_back(milliseconds);
}

// Lets a test wait until a call on another thread is really held before it cancels. This works
// because a held call gives up the lock.
int HeldCalls() {
  std::lock_guard<std::mutex> lock(DriverMutex());
  return TheDriver().holding;
}

void StillExecuting(const std::string& function, int times) {
  for (int i = 0; i < times; ++i) Queue(function, SQL_STILL_EXECUTING);
}

// Unknown handles are ignored. The next call on the handle clears the diagnostic, unless that call
// reads diagnostics.
void AddDiag(void* handle, Diag d) {
  auto& live = TheDriver().live;
  auto it = live.find(handle);
  if (it != live.end()) it->second->diags.push_back(std::move(d));
}

// The three setters differ in the parameter type, which decides the variant alternative stored.
void SetInfo(SQLUSMALLINT type, SQLUSMALLINT value16) { TheDriver().info[type] = value16; }
void SetInfo32(SQLUSMALLINT type, SQLUINTEGER value32) { TheDriver().info[type] = value32; }
void SetInfoText(SQLUSMALLINT type, const std::string& text) { TheDriver().info[type] = text; }

void FailInfo(SQLUSMALLINT type, SQLRETURN rc, std::vector<Diag> diags) {
  TheDriver().infoFailures[type] = Reply{rc, std::move(diags)};
}

void SetFunction(SQLUSMALLINT id, bool exists) {
  auto& missing = TheDriver().missingFunctions;
  if (exists)
    missing.erase(id);
  else
    missing.insert(id);
}

void SetConnectOut(const std::string& completeString) { TheDriver().connectOut = completeString; }

void ReplyConnectOption(SQLUSMALLINT option, SQLRETURN rc, std::vector<Diag> diags) {
  TheDriver().connectOptionReplies[option].push_back(
      OptionReply{rc, std::move(diags), std::nullopt});
}

void ReplyStmtOption(SQLUSMALLINT option, SQLRETURN rc, std::vector<Diag> diags,
                     std::optional<SQLUINTEGER> substitute) {
  TheDriver().stmtOptionReplies[option].push_back(OptionReply{rc, std::move(diags), substitute});
}

namespace {
// Freed handles have left the live map and are not counted, so leaks show up as a count above 0.
int CountLive(Kind kind) {
  int n = 0;
  for (const auto& [key, h] : TheDriver().live) n += h->kind == kind;
  return n;
}
}  // namespace

int LiveEnvironments() { return CountLive(Kind::Env); }
int LiveConnections() { return CountLive(Kind::Dbc); }
int LiveStatements() { return CountLive(Kind::Stmt); }

bool IsConnected(void* hdbc) {
  auto* dbc = FindAs<Dbc>(hdbc, Kind::Dbc);
  return dbc && dbc->connected;
}

bool AutoCommit(void* hdbc) {
  auto* dbc = FindAs<Dbc>(hdbc, Kind::Dbc);
  if (!dbc) return false;
  auto it = dbc->options.find(SQL_AUTOCOMMIT);
  // Auto-commit counts as on until the application turns it off, the ODBC default. An unknown
  // handle gives false above.
  return it == dbc->options.end() || it->second != SQL_AUTOCOMMIT_OFF;
}

void QueueResult(std::vector<Column> columns, std::vector<std::vector<Value>> rows) {
  TheDriver().results.emplace_back(std::move(columns), std::move(rows));
}

void QueueRowCount(SQLINTEGER n) { TheDriver().rowCounts.push_back(n); }

// Numbers count from this call on, not from the start of the log, and a new injection replaces the
// one before.
void FailCall(size_t n, SQLRETURN rc, std::vector<Diag> diags) {
  auto& d = detail::TheDriver();
  d.injectAt = n;
  d.injected = detail::Reply{rc, std::move(diags)};
  d.counted = 0;
}

// Leaves out the same two functions as the injection counter, but covers the whole log, including
// calls refused for their handle or sequence.
size_t CountedCalls() {
  size_t n = 0;
  for (const auto& call : Calls())
    n += call.function != "SQLError" && call.function != "SQLGetDiagRec";
  return n;
}

// When off, positioned updates and deletes still report a row count but leave the open result as
// it was.
void SetCursorShowsOwnWrites(bool shows) { detail::TheDriver().cursorShowsOwnWrites = shows; }

void SetMaxRowsetSize(SQLULEN n) { detail::TheDriver().maxRowsetSize = n; }

void SetDataSources(std::vector<std::pair<std::string, std::string>> nameAndDescription) {
  TheDriver().dataSources = std::move(nameAndDescription);
}

void SetDrivers(std::vector<std::pair<std::string, std::string>> descriptionAndAttributes) {
  TheDriver().drivers = std::move(descriptionAndAttributes);
}

}  // namespace fakeodbc
