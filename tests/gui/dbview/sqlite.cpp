/*
 * Gives the tests an ODBC data source of their own and a direct connection to it. The first call
 * for the data source name creates a temporary folder, writes the driver and source configuration
 * there and points the environment at it. A connection asks for that name before it allocates its
 * first handle, so the driver manager finds the private files. Statements then run through a
 * short-lived handle, and a failed connect or statement throws with the driver's diagnostics.
 */
#include "tests/gui/dbview/sqlite.h"

#include <sql.h>
#include <sqlext.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace dbviewtest {
namespace {

const char* const kDsn = "Quillon View Test";

std::string DriverPath() {
  for (const char* dir : {"/usr/lib/x86_64-linux-gnu/odbc", "/usr/lib/odbc", "/usr/lib64"}) {
    fs::path candidate = fs::path(dir) / "libsqlite3odbc.so";
    if (fs::exists(candidate)) return candidate.string();
  }
  // With a bare file name, finding the library is left to the loader's search path.
  return "libsqlite3odbc.so";
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::trunc);
  out << text;
  // Flushing here brings a failed write to light while it can still be thrown; the stream's
  // destructor would swallow it.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// The folder lives as long as the test program and goes with it.
struct PrivateFolder {
  fs::path path;
  PrivateFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp replaces the six X's in place, so afterwards this string holds the real folder name.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quillon-dbview.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
    path = pattern;
    WriteFile(path / "odbcinst.ini",
              "[SQLite3]\nDescription = SQLite3 ODBC Driver\nDriver = " + DriverPath() + "\n");
    WriteFile(path / "odbc.ini", std::string("[") + kDsn + "]\nDriver = SQLite3\nDatabase = " +
                                     (path / "view.db").string() + "\n");
    // ODBCSYSINI names the folder that holds odbcinst.ini, while ODBCINI names the file itself.
    setenv("ODBCSYSINI", path.c_str(), 1);
    setenv("ODBCINI", (path / "odbc.ini").c_str(), 1);
  }
  ~PrivateFolder() {
    // The overload taking an error code keeps a failed removal from throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
  // A SQLSTATE has five characters, plus the terminator.
  SQLCHAR state[6] = {}, text[512] = {};
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length)))
    return "(no diagnostics)";
  return std::string(reinterpret_cast<char*>(state)) + " " + reinterpret_cast<char*>(text);
}

void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const std::string& what) {
  if (!SQL_SUCCEEDED(rc)) throw std::runtime_error(what + ": " + Diagnostics(type, handle));
}

// A statement handle freed on every way out.
struct Statement {
  SQLHSTMT h = SQL_NULL_HSTMT;
  explicit Statement(SQLHDBC hdbc) {
    // A failed allocation leaves no statement to ask, so the diagnostics come from the connection.
    Check(SQLAllocHandle(SQL_HANDLE_STMT, hdbc, &h), SQL_HANDLE_DBC, hdbc, "statement");
  }
  ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, h); }
  void Run(const std::string& sql) {
    auto* text = reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str()));
    Check(SQLExecDirect(h, text, SQL_NTS), SQL_HANDLE_STMT, h, sql);
  }
};

}  // namespace

const std::string& PrivateDataSource() {
  // Built on the first call only, and destroyed at program exit.
  static PrivateFolder folder;
  static const std::string dsn = kDsn;
  return dsn;
}

SqlConnection::SqlConnection() {
  std::string connect = "DSN=" + PrivateDataSource() + ";";
  SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_henv);
  SQLSetEnvAttr(m_henv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, m_henv, &m_hdbc);
  Check(SQLDriverConnect(m_hdbc, nullptr, reinterpret_cast<SQLCHAR*>(connect.data()), SQL_NTS,
                         nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
        SQL_HANDLE_DBC, m_hdbc, "connect");
}

SqlConnection::~SqlConnection() {
  // ODBC requires this order: disconnect, then free the connection, then its environment.
  SQLDisconnect(m_hdbc);
  SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
  SQLFreeHandle(SQL_HANDLE_ENV, m_henv);
}

void SqlConnection::Execute(const std::string& sql) { Statement(m_hdbc).Run(sql); }

std::vector<Row> SqlConnection::Query(const std::string& sql) {
  Statement stmt(m_hdbc);
  stmt.Run(sql);
  SQLSMALLINT nColumns = 0;
  SQLNumResultCols(stmt.h, &nColumns);
  std::vector<Row> rows;
  while (SQL_SUCCEEDED(SQLFetch(stmt.h))) {
    Row row;
    for (SQLUSMALLINT c = 1; c <= nColumns; ++c) {
      char buffer[256] = {};
      SQLLEN length = 0;
      SQLGetData(stmt.h, c, SQL_C_CHAR, buffer, sizeof buffer, &length);
      // The length tells NULL from empty text: a NULL Tracks becomes nullopt, an empty Title a
      // Cell holding "".
      row.push_back(length == SQL_NULL_DATA ? Cell() : Cell(buffer));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace dbviewtest
