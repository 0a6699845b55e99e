// Environment and connection entry points, driver information and SQLError.
#include <cstring>

#include "driver.h"

using namespace fakeodbc;
using namespace fakeodbc::detail;

namespace {

// Length of the array that SQLGetFunctions fills for SQL_API_ALL_FUNCTIONS; the caller must supply
// that many elements.
constexpr SQLUSMALLINT kAllFunctionsSize = 100;

// Options whose vParam is a pointer to a string instead of a number. Setting and getting must
// agree on this, because the two kinds are kept in separate maps.
bool IsTextOption(SQLUSMALLINT option) {
  return option == SQL_CURRENT_QUALIFIER || option == SQL_OPT_TRACEFILE ||
         option == SQL_TRANSLATE_DLL;
}

// What SQLGetConnectOption reports for a numeric option that has not been set on the connection.
SQLUINTEGER ConnectDefault(SQLUSMALLINT option) {
  switch (option) {
    case SQL_AUTOCOMMIT:
      return SQL_AUTOCOMMIT_ON;
    case SQL_ODBC_CURSORS:
      return SQL_CUR_USE_DRIVER;
    default:
      return 0;
  }
}

SQLRETURN NotOpen(Handle& h) { return Fail(h, "08003", "Connection not open"); }

// Writes a value in the form its variant holds: text, a 16-bit or a 32-bit number. Only text
// respects max and can be cut; the numbers are copied at their full size whatever max says. For
// numbers, out and length may each be null, so a caller can ask for the size alone.
SQLRETURN WriteInfo(Dbc& dbc, const InfoValue& value, SQLPOINTER out, SQLSMALLINT max,
                    SQLSMALLINT* length) {
  if (auto* text = std::get_if<std::string>(&value)) {
    bool cut = CopyOut(*text, static_cast<SQLCHAR*>(out), max, length);
    return cut ? Warn(dbc, "01004", "Data truncated") : SQL_SUCCESS;
  }
  if (auto* v16 = std::get_if<SQLUSMALLINT>(&value)) {
    if (out) std::memcpy(out, v16, sizeof *v16);
    if (length) *length = sizeof *v16;
  } else {
    auto v32 = std::get<SQLUINTEGER>(value);
    if (out) std::memcpy(out, &v32, sizeof v32);
    if (length) *length = sizeof v32;
  }
  return SQL_SUCCESS;
}

// What a commit or rollback does to the open cursors of a connection.
void EndTransaction(Dbc& dbc, SQLUSMALLINT type) {
  auto& info = TheDriver().info;
  // Any type but SQL_COMMIT counts as a rollback here; SQLTransact has already rejected other
  // codes.
  auto it =
      info.find(type == SQL_COMMIT ? SQL_CURSOR_COMMIT_BEHAVIOR : SQL_CURSOR_ROLLBACK_BEHAVIOR);
  const auto* behaviour = it == info.end() ? nullptr : std::get_if<SQLUSMALLINT>(&it->second);
  // A behaviour that was not scripted, or was scripted with another type than a 16-bit number,
  // leaves the cursors open, just like SQL_CB_PRESERVE.
  if (!behaviour || *behaviour == SQL_CB_PRESERVE) return;
  for (Stmt* s : StatementsOf(&dbc)) {
    CloseCursor(*s);
    // With SQL_CB_DELETE the prepared statement goes as well and must be prepared again. With
    // SQL_CB_CLOSE it stays, and only the cursor is closed.
    if (*behaviour == SQL_CB_DELETE) s->prepared.reset();
  }
}

// One step through SQLDataSources' or SQLDrivers' list.
SQLRETURN ListStep(Env& env, size_t& next, const NamePairs& list, SQLUSMALLINT direction,
                   SQLCHAR* first, SQLSMALLINT firstMax, SQLSMALLINT* firstLength, SQLCHAR* second,
                   SQLSMALLINT secondMax, SQLSMALLINT* secondLength) {
  // The three "first" directions all restart the same list, with no split between user and system
  // entries. With two entries, FIRST gives entry 0, NEXT gives entry 1, and another NEXT gives
  // SQL_NO_DATA_FOUND.
  if (direction == SQL_FETCH_FIRST || direction == SQL_FETCH_FIRST_USER ||
      direction == SQL_FETCH_FIRST_SYSTEM)
    next = 0;
  else if (direction != SQL_FETCH_NEXT)
    return Fail(env, "S1103", "Direction option out of range");
  // The position stays at the end, so NEXT keeps answering this until a "first" direction resets
  // it.
  if (next >= list.size()) return SQL_NO_DATA_FOUND;
  // The step counts even when a text is cut below: a retry with NEXT and a larger buffer gets the
  // following entry.
  const auto& [a, b] = list[next++];
  bool cut = CopyOut(a, first, firstMax, firstLength);
  // CopyOut stands before "|| cut" so that the second text is copied even when the first was cut.
  cut = CopyOut(b, second, secondMax, secondLength) || cut;
  return cut ? Warn(env, "01004", "Data truncated") : SQL_SUCCESS;
}

}  // namespace

SQLRETURN SQL_API SQLAllocEnv(SQLHENV* phenv) {
  // Enter needs a handle to work on, so the environment is created and adopted before the call is
  // announced. If the call is not to proceed, it is freed again and the caller gets a null handle.
  auto owned = std::make_unique<Env>();
  Env* env = owned.get();
  Adopt(std::move(owned));
  auto e = Enter("SQLAllocEnv", env, Kind::Env, {});
  if (!e.proceed) Free(env);
  if (phenv) *phenv = e.proceed ? env : SQL_NULL_HENV;
  return e.proceed ? Finish(e, SQL_SUCCESS) : e.rc;
}

SQLRETURN SQL_API SQLAllocConnect(SQLHENV henv, SQLHDBC* phdbc) {
  auto e = Enter("SQLAllocConnect", henv, Kind::Env, {});
  // Cleared before any check, so a refused call does not leave an old handle in the caller's
  // variable.
  if (phdbc) *phdbc = SQL_NULL_HDBC;
  if (!e.proceed) return e.rc;
  if (!phdbc) return Fail(*e.handle, "S1009", "Invalid argument value");
  auto dbc = std::make_unique<Dbc>(static_cast<Env*>(e.handle));
  *phdbc = dbc.get();
  // Ownership passes on here, so the raw pointer had to be taken from dbc before the move.
  Adopt(std::move(dbc));
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLDriverConnect(SQLHDBC hdbc, SQLHWND hwnd, SQLCHAR* szConnStrIn,
                                   SQLSMALLINT cbConnStrIn, SQLCHAR* szConnStrOut,
                                   SQLSMALLINT cbConnStrOutMax, SQLSMALLINT* pcbConnStrOut,
                                   SQLUSMALLINT fDriverCompletion) {
  std::string in = Text(szConnStrIn, cbConnStrIn);
  auto e = Enter("SQLDriverConnect", hdbc, Kind::Dbc,
                 {cbConnStrIn, cbConnStrOutMax, fDriverCompletion}, in);
  // Noted before the proceed check, so the window is on record for a refused call too.
  Logged(e.call).window = hwnd;
  if (!e.proceed) return e.rc;
  auto& dbc = static_cast<Dbc&>(*e.handle);
  if (dbc.connected) return Fail(dbc, "08002", "Connection in use");
  // The completion codes run from 0 to SQL_DRIVER_COMPLETE_REQUIRED and the type is unsigned, so
  // one upper bound is enough.
  if (fDriverCompletion > SQL_DRIVER_COMPLETE_REQUIRED)
    return Fail(dbc, "S1110", "Invalid driver completion");
  const auto& out = TheDriver().connectOut;
  // The completed connection string is the scripted one if there is one, else the caller's own
  // text echoed back. A cut string only adds a warning: the connection is still open afterwards.
  bool cut = CopyOut(out ? *out : in, szConnStrOut, cbConnStrOutMax, pcbConnStrOut);
  dbc.connected = true;
  return Finish(e, cut ? Warn(dbc, "01004", "Data truncated") : SQL_SUCCESS);
}

SQLRETURN SQL_API SQLSetConnectOption(SQLHDBC hdbc, SQLUSMALLINT fOption, SQLULEN vParam) {
  // Decided before Enter, because vParam may be read as a string only for textual options; for the
  // others it is a plain number. The decoded text is passed to Enter with the call.
  bool textual = IsTextOption(fOption);
  std::string text = textual ? Text(reinterpret_cast<SQLCHAR*>(vParam), SQL_NTS) : std::string();
  auto e = Enter("SQLSetConnectOption", hdbc, Kind::Dbc, {fOption, static_cast<long long>(vParam)},
                 text);
  if (!e.proceed) return e.rc;
  auto& dbc = static_cast<Dbc&>(*e.handle);
  auto reply = OptionReplyFor(TheDriver().connectOptionReplies, fOption);
  // Without a scripted reply the option is simply accepted. A connection that is not yet open is
  // accepted as well, since nothing here checks for it.
  SQLRETURN rc = reply ? reply->rc : SQL_SUCCESS;
  if (reply) dbc.diags.insert(dbc.diags.end(), reply->diags.begin(), reply->diags.end());
  // A failing reply returns before the value is stored, so the option keeps its previous setting,
  // while the reply's diagnostics have already been added to the connection. SQL_SUCCESS_WITH_INFO
  // still stores it.
  if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) return rc;
  if (textual)
    dbc.textOptions[fOption] = text;
  else
    dbc.options[fOption] = vParam;
  return Finish(e, rc);
}

SQLRETURN SQL_API SQLGetConnectOption(SQLHDBC hdbc, SQLUSMALLINT fOption, SQLPOINTER pvParam) {
  auto e = Enter("SQLGetConnectOption", hdbc, Kind::Dbc, {fOption});
  if (!e.proceed) return e.rc;
  auto& dbc = static_cast<Dbc&>(*e.handle);
  if (!pvParam) return Fail(dbc, "S1009", "Invalid argument value");
  if (IsTextOption(fOption)) {
    std::string text = dbc.textOptions[fOption];
    // The call carries no buffer size, so pvParam must have room for the whole text and its
    // terminator. An option that was never set gives an empty string.
    std::memcpy(pvParam, text.c_str(), text.size() + 1);
    return Finish(e, SQL_SUCCESS);
  }
  auto it = dbc.options.find(fOption);
  // Numeric options are returned as 32 bits even though they are stored as the wider SQLULEN, so
  // the caller needs a 32-bit variable.
  auto value =
      static_cast<SQLUINTEGER>(it == dbc.options.end() ? ConnectDefault(fOption) : it->second);
  std::memcpy(pvParam, &value, sizeof value);
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLGetInfo(SQLHDBC hdbc, SQLUSMALLINT fInfoType, SQLPOINTER rgbInfoValue,
                             SQLSMALLINT cbInfoValueMax, SQLSMALLINT* pcbInfoValue) {
  auto e = Enter("SQLGetInfo", hdbc, Kind::Dbc, {fInfoType, cbInfoValueMax});
  if (!e.proceed) return e.rc;
  auto& dbc = static_cast<Dbc&>(*e.handle);
  if (!dbc.connected) return NotOpen(dbc);
  auto& d = TheDriver();
  // A scripted failure is looked up before the values, so it wins even when the same information
  // type also has a value.
  if (auto f = d.infoFailures.find(fInfoType); f != d.infoFailures.end()) {
    dbc.diags.insert(dbc.diags.end(), f->second.diags.begin(), f->second.diags.end());
    return f->second.rc;
  }
  auto it = d.info.find(fInfoType);
  // An information type the test did not script is an error and not a default, which makes a
  // question nobody expected show up.
  if (it == d.info.end()) return Fail(dbc, "S1096", "Information type out of range");
  return Finish(e, WriteInfo(dbc, it->second, rgbInfoValue, cbInfoValueMax, pcbInfoValue));
}

SQLRETURN SQL_API SQLGetFunctions(SQLHDBC hdbc, SQLUSMALLINT fFunction, SQLUSMALLINT* pfExists) {
  auto e = Enter("SQLGetFunctions", hdbc, Kind::Dbc, {fFunction});
  if (!e.proceed) return e.rc;
  auto& dbc = static_cast<Dbc&>(*e.handle);
  if (!dbc.connected) return Fail(dbc, "S1010", "Function sequence error");
  if (!pfExists) return Fail(dbc, "S1009", "Invalid argument value");
  const auto& missing = TheDriver().missingFunctions;
  // A function exists unless the test listed it as missing. A single query writes one element, the
  // query for all writes the whole array.
  if (fFunction != SQL_API_ALL_FUNCTIONS) {
    *pfExists = missing.count(fFunction) ? SQL_FALSE : SQL_TRUE;
    return Finish(e, SQL_SUCCESS);
  }
  pfExists[0] = SQL_FALSE;  // no function has id 0
  for (SQLUSMALLINT id = 1; id < kAllFunctionsSize; ++id)
    pfExists[id] = missing.count(id) ? SQL_FALSE : SQL_TRUE;
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLTransact(SQLHENV henv, SQLHDBC hdbc, SQLUSMALLINT fType) {
  bool onDbc = hdbc != SQL_NULL_HDBC;
  // The connection decides when both handles are given; the environment is used only when hdbc is
  // null.
  auto e = Enter("SQLTransact", onDbc ? hdbc : henv, onDbc ? Kind::Dbc : Kind::Env, {fType});
  if (!e.proceed) return e.rc;
  if (fType != SQL_COMMIT && fType != SQL_ROLLBACK)
    return Fail(*e.handle, "S1012", "Invalid transaction operation code");
  if (onDbc) {
    auto& dbc = static_cast<Dbc&>(*e.handle);
    // A connection named directly must be open, whereas a transaction on the environment skips the
    // connections that are not.
    if (!dbc.connected) return NotOpen(dbc);
    EndTransaction(dbc, fType);
  } else {
    for (Dbc* dbc : ConnectionsOf(static_cast<Env*>(e.handle)))
      if (dbc->connected) EndTransaction(*dbc, fType);
  }
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC hdbc) {
  auto e = Enter("SQLDisconnect", hdbc, Kind::Dbc, {});
  if (!e.proceed) return e.rc;
  auto& dbc = static_cast<Dbc&>(*e.handle);
  if (!dbc.connected) return NotOpen(dbc);
  // The caller's statement handles end here and must not be used after the disconnect. The
  // connection handle itself stays and can be connected again.
  for (Stmt* s : StatementsOf(&dbc)) Free(s);  // disconnecting drops the statements
  dbc.connected = false;
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLFreeConnect(SQLHDBC hdbc) {
  auto e = Enter("SQLFreeConnect", hdbc, Kind::Dbc, {});
  if (!e.proceed) return e.rc;
  // An open connection must go through SQLDisconnect first, which also frees its statements.
  // SQLFreeEnv makes the same kind of demand: all connections of the environment must be freed
  // before it.
  if (static_cast<Dbc&>(*e.handle).connected)
    return Fail(*e.handle, "S1010", "Function sequence error");
  Free(e.handle);
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLFreeEnv(SQLHENV henv) {
  auto e = Enter("SQLFreeEnv", henv, Kind::Env, {});
  if (!e.proceed) return e.rc;
  if (!ConnectionsOf(static_cast<Env*>(e.handle)).empty())
    return Fail(*e.handle, "S1010", "Function sequence error");
  Free(e.handle);
  return Finish(e, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLError(SQLHENV henv, SQLHDBC hdbc, SQLHSTMT hstmt, SQLCHAR* szSqlState,
                           SQLINTEGER* pfNativeError, SQLCHAR* szErrorMsg,
                           SQLSMALLINT cbErrorMsgMax, SQLSMALLINT* pcbErrorMsg) {
  // The most specific handle wins: the statement, then the connection, then the environment. Each
  // has its own list, so a statement's error is not found through its connection.
  void* h = hstmt ? hstmt : hdbc ? hdbc : henv;
  Kind kind = hstmt ? Kind::Stmt : hdbc ? Kind::Dbc : Kind::Env;
  auto e = Enter("SQLError", h, kind, {cbErrorMsgMax});
  if (!e.proceed) return e.rc;
  auto& diags = e.handle->diags;
  if (diags.empty()) {
    // Six bytes are the five characters of the state and the terminator. The message and native
    // error are left untouched when there is nothing to report.
    if (szSqlState) std::memcpy(szSqlState, "00000", 6);
    return SQL_NO_DATA_FOUND;
  }
  // The oldest record is taken off the list, so repeated calls walk through the records in order
  // and end with SQL_NO_DATA_FOUND.
  Diag d = std::move(diags.front());
  diags.erase(diags.begin());
  if (szSqlState) CopyOut(d.state.substr(0, 5), szSqlState, 6, static_cast<SQLSMALLINT*>(nullptr));
  if (pfNativeError) *pfNativeError = static_cast<SQLINTEGER>(d.native);
  bool cut = CopyOut(d.message, szErrorMsg, cbErrorMsgMax, pcbErrorMsg);
  // A cut message is reported by the return code alone, without Warn. Its record is already gone,
  // so the rest of the text cannot be fetched by another call.
  return Finish(e, cut ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS);
}

// Reads a diagnostic record (from 1) without taking it, as the driver manager does.
SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT fHandleType, SQLHANDLE handle, SQLSMALLINT iRecord,
                                SQLCHAR* szSqlState, SQLINTEGER* pfNativeError, SQLCHAR* szErrorMsg,
                                SQLSMALLINT cbErrorMsgMax, SQLSMALLINT* pcbErrorMsg) {
  // Any type other than statement or connection is treated as an environment.
  const Kind kind = fHandleType == SQL_HANDLE_STMT  ? Kind::Stmt
                    : fHandleType == SQL_HANDLE_DBC ? Kind::Dbc
                                                    : Kind::Env;
  auto e = Enter("SQLGetDiagRec", handle, kind, {fHandleType, iRecord, cbErrorMsgMax});
  if (!e.proceed) return e.rc;
  const auto& diags = e.handle->diags;
  // Zero and negative numbers are answered like one past the end. With two records, 1 and 2 are
  // valid and read elements 0 and 1.
  if (iRecord < 1 || static_cast<size_t>(iRecord) > diags.size()) return SQL_NO_DATA_FOUND;
  const Diag& d = diags[static_cast<size_t>(iRecord) - 1];
  if (szSqlState) CopyOut(d.state.substr(0, 5), szSqlState, 6, static_cast<SQLSMALLINT*>(nullptr));
  if (pfNativeError) *pfNativeError = static_cast<SQLINTEGER>(d.native);
  bool cut = szErrorMsg != nullptr && CopyOut(d.message, szErrorMsg, cbErrorMsgMax, pcbErrorMsg);
  return Finish(e, cut ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS);
}

SQLRETURN SQL_API SQLDataSources(SQLHENV henv, SQLUSMALLINT fDirection, SQLCHAR* szDSN,
                                 SQLSMALLINT cbDSNMax, SQLSMALLINT* pcbDSN, SQLCHAR* szDescription,
                                 SQLSMALLINT cbDescriptionMax, SQLSMALLINT* pcbDescription) {
  auto e = Enter("SQLDataSources", henv, Kind::Env, {fDirection, cbDSNMax, cbDescriptionMax});
  if (!e.proceed) return e.rc;
  auto& env = static_cast<Env&>(*e.handle);
  // The position is kept in the environment and apart from the one SQLDrivers uses, so the two
  // lists can be walked in turns without disturbing each other.
  return Finish(e, ListStep(env, env.nextDataSource, TheDriver().dataSources, fDirection, szDSN,
                            cbDSNMax, pcbDSN, szDescription, cbDescriptionMax, pcbDescription));
}

SQLRETURN SQL_API SQLDrivers(SQLHENV henv, SQLUSMALLINT fDirection, SQLCHAR* szDriverDesc,
                             SQLSMALLINT cbDriverDescMax, SQLSMALLINT* pcbDriverDesc,
                             SQLCHAR* szDriverAttributes, SQLSMALLINT cbDrvrAttrMax,
                             SQLSMALLINT* pcbDrvrAttr) {
  auto e = Enter("SQLDrivers", henv, Kind::Env, {fDirection, cbDriverDescMax, cbDrvrAttrMax});
  if (!e.proceed) return e.rc;
  auto& env = static_cast<Env&>(*e.handle);
  return Finish(
      e, ListStep(env, env.nextDriver, TheDriver().drivers, fDirection, szDriverDesc,
                  cbDriverDescMax, pcbDriverDesc, szDriverAttributes, cbDrvrAttrMax, pcbDrvrAttr));
}
