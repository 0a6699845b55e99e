/*
 * Gives the GUI tests a private ODBC world and ways to fill and read its databases that do not go
 * through the program's windows. One Setup object, built on the first call of TheSetup(), makes a
 * temporary folder, writes the driver and data source files into it and points the environment
 * there, so that call has to come before any ODBC call. The connect strings it keeps feed
 * RunStatements, which loads tables, and the read-back functions, which open a connection of their
 * own per call. The PostgreSQL schema is made on first request, and a flag tells the teardown
 * whether to drop it. Failed statements travel as std::runtime_error until Execute reports them to
 * the test, while AlbumRow, CoverRow and AlbumReleased put database errors into the text they
 * return.
 */
#include "tests/gui/app/sources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "albums/albumset.h"
#include "albums/coverset.h"
#include "db/database.h"

namespace fs = std::filesystem;

namespace apptest {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string MakeFolder() {
  std::string tmp = Env("TMPDIR");
  std::string pattern = (tmp.empty() ? std::string("/tmp") : tmp) + "/quillon-app.XXXXXX";
  // mkdtemp replaces the six X characters in place, so it needs a writable buffer ending in a null
  // character; the buffer then holds the real folder name.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot create a folder from " + pattern);
  return buffer.data();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::trunc);
  out << text;
  // Flushing here brings a write error out before the stream closes silently; a file that could
  // not be opened fails the same test.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string DriverPath(const std::string& file) {
  for (const char* dir : {"/usr/lib/x86_64-linux-gnu/odbc", "/usr/lib/odbc", "/usr/lib64"}) {
    fs::path candidate = fs::path(dir) / file;
    if (fs::exists(candidate)) return candidate.string();
  }
  return file;
}

// The server's part of the setup, from the variables ./test exports.
struct Server {
  bool present = false;
  std::string missing;  // the first variable not set
  std::string host, port, database, user, password, schema;
};

Server ReadServer() {
  Server server;
  // Each variable is paired with the member it fills. The loop stops at the first one unset or
  // empty, so present stays false and missing names the variable for the test's message.
  for (auto [name, value] : {std::pair{"QUILLON_PG_HOST", &server.host},
                             {"QUILLON_PG_PORT", &server.port},
                             {"QUILLON_PG_DATABASE", &server.database},
                             {"QUILLON_PG_USER", &server.user},
                             {"QUILLON_PG_PASSWORD", &server.password}}) {
    *value = Env(name);
    if (value->empty()) {
      server.missing = name;
      return server;
    }
  }
  std::ostringstream schema;
  // The process id and up to 24 random bits keep runs that share a server apart. Both are printed
  // in hexadecimal: process 4660 gives a name beginning "quillon_app_1234_".
  schema << "quillon_app_" << std::hex << getpid() << "_" << (std::random_device{}() & 0xffffff);
  server.schema = schema.str();
  server.present = true;
  return server;
}

// Members are initialized in the order declared, so folder and server are ready when the
// constructor's body builds paths and connect strings from them.
struct Setup {
  std::string folder = MakeFolder();
  Server server = ReadServer();
  Source sqlite;
  Source postgresql;
  bool schemaMade = false;

  Setup() {
    const std::string collection = folder + "/collection.db";
    sqlite = {"sqlite",   "Quillon Test",
              "SQLite3",  "",
              "",         "ODBC;DRIVER={SQLite3};Database=" + collection,
              collection, "SQLite"};
    // Timeout, as in the data source ./run writes: the program's own time limit
    // governs a lock wait all the same.
    std::string userIni = "[Quillon Test]\nDriver = SQLite3\nDatabase = " + collection +
                          "\nTimeout = 3000\n\n" +
                          "[Book CDs]\nDriver = SQLite3\nDatabase = " + folder + "/other.db\n\n";
    if (server.present) {
      // The driver sends this on connecting, so table names without a schema resolve to this run's
      // schema. The same text goes into the connect string and the data source, which makes the
      // program and the test see the same tables. It must stay last in the connect string, because
      // ReadByClient takes everything after "search_path TO " as the schema.
      const std::string settings = "SET search_path TO " + server.schema;
      postgresql = {"postgresql",
                    "Quillon PG",
                    "PostgreSQL Unicode",
                    server.user,
                    server.password,
                    "ODBC;DRIVER={PostgreSQL Unicode};Server=" + server.host + ";Port=" +
                        server.port + ";Database=" + server.database + ";Uid=" + server.user +
                        ";Pwd=" + server.password + ";ConnSettings=" + settings,
                    server.database,
                    "PostgreSQL"};
      // The login is left out here though the connect string above has it: the test's own
      // connections get in directly, while the program has to ask.
      userIni += "[Quillon PG]\nDriver = PostgreSQL Unicode\nServername = " + server.host +
                 "\nPort = " + server.port + "\nDatabase = " + server.database +
                 "\nConnSettings = " + settings + "\n\n";
    }
    // The section names must match the driver names used in the connect strings and in the data
    // sources.
    WriteFile(folder + "/odbcinst.ini",
              "[SQLite3]\nDescription = SQLite3 ODBC Driver\nDriver = " +
                  DriverPath("libsqlite3odbc.so") + "\n\n" +
                  "[PostgreSQL Unicode]\nDescription = PostgreSQL ODBC driver (Unicode)\n"
                  "Driver = " +
                  DriverPath("psqlodbcw.so") + "\n\n" +
                  "[MariaDB Unicode]\nDescription = MariaDB ODBC driver (Unicode)\nDriver = " +
                  DriverPath("libmaodbc.so") + "\n\n");
    // ODBCSYSINI names a folder and ODBCINI a file. Both data source files are called odbc.ini, so
    // the user's one goes into a subfolder.
    WriteFile(folder + "/odbc.ini",
              "[Quillon System]\nDriver = SQLite3\nDatabase = " + collection + "\n\n");
    fs::create_directory(folder + "/user");
    WriteFile(folder + "/user/odbc.ini", userIni);
    setenv("ODBCSYSINI", folder.c_str(), 1);
    setenv("ODBCINI", (folder + "/user/odbc.ini").c_str(), 1);
    // The recent-file list is read from the settings of the user's configuration.
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
  }
};

void RunStatements(const std::string& connect, const std::vector<std::string>& statements);
std::vector<std::string> OtherCollection();

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

// Only a line whose first visible characters are "--" counts. The npos test comes first because
// compare would throw on a blank line.
bool StartsComment(const std::string& line) {
  size_t first = line.find_first_not_of(" \t");
  return first != std::string::npos && line.compare(first, 2, "--") == 0;
}

// A statement ends with ';' at the end of a line; lines beginning "--" are comments.
std::vector<std::string> SqlStatements(const std::string& file) {
  std::ifstream in(std::string(QUILLON_SOURCE_DIR) + "/data/" + file);
  if (!in) throw std::runtime_error("cannot read data/" + file);
  std::vector<std::string> statements;
  std::string pending;
  for (std::string line; std::getline(in, line);) {
    if (StartsComment(line)) continue;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    const bool ends = !line.empty() && line.back() == ';';
    if (ends) line.pop_back();
    // The line break is put back so that words on neighbouring lines stay apart. The lines "CREATE
    // TABLE T (" and "a INT);" become one statement of two lines without its semicolon.
    pending += line + "\n";
    if (ends) {
      statements.push_back(pending);
      pending.clear();
    }
  }
  // Whatever is still pending is not returned, so a file's last statement needs its semicolon too.
  return statements;
}

std::string Describe(CException* e) {
  auto* db = dynamic_cast<CDBException*>(e);
  return db ? std::string(db->m_strMessage.GetString()) : std::string("an exception");
}

// Throws std::runtime_error with the driver's message when a statement fails.
void RunStatements(const std::string& connect, const std::vector<std::string>& statements) {
  try {
    CDatabase db;
    // With no data source name given, the connect string alone says where to connect. The
    // runtime_error for a refused connection passes the handler below, which takes only CException
    // pointers.
    if (!db.Open(nullptr, FALSE, FALSE, connect.c_str(), TRUE))
      throw std::runtime_error("no connection");
    // Statements run in order, and the first one that throws keeps the rest from running.
    for (const std::string& statement : statements) db.ExecuteDirect(statement.c_str());
  } catch (CException* e) {
    ExceptionOwner owner(e);
    throw std::runtime_error(Describe(e));
  }
}

// Another collection, under the default data source's name.
std::vector<std::string> OtherCollection() {
  return {
      "CREATE TABLE Artist (ArtistID INTEGER PRIMARY KEY, FirstName VARCHAR(255), "
      "LastName VARCHAR(255), Note VARCHAR(255))",
      "INSERT INTO Artist VALUES (1, 'Somebody', 'Else', NULL)",
      "INSERT INTO Artist VALUES (2, 'Nobody', 'Here', NULL)"};
}

// The recordset is asked about a field by the address of its member, so value must be the member
// of set itself, not a copy.
std::string Field(CRecordset& set, CString& value) {
  return set.TestFieldNull(&value) ? "NULL" : value.GetString();
}

std::string Field(CRecordset& set, int& value) {
  return set.TestFieldNull(&value) ? "NULL" : std::to_string(value);
}

}  // namespace

// TheSetup() comes first because it sets the environment the connection depends on. A second call
// would fail, as the Artist table would already be there.
void SetUpPrivateOdbc() {
  Setup& setup = TheSetup();
  RunStatements("ODBC;DRIVER={SQLite3};Database=" + setup.folder + "/other.db", OtherCollection());
}

void TearDownPrivateOdbc() {
  Setup& setup = TheSetup();
  // The schema goes before the folder: connecting to drop it still needs the driver file in that
  // folder.
  if (setup.schemaMade) {
    RunStatements(setup.postgresql.connect, {"DROP SCHEMA " + setup.server.schema + " CASCADE"});
  }
  std::error_code ignored;
  fs::remove_all(setup.folder, ignored);
}

const std::string& PrivateFolder() { return TheSetup().folder; }

const Source& Sqlite() { return TheSetup().sqlite; }

const Source* Postgresql(std::string& whyNot) {
  Setup& setup = TheSetup();
  if (!setup.server.present) {
    whyNot = setup.server.missing + " is not set";
    return nullptr;
  }
  if (!setup.schemaMade) {
    // Its search path names the schema before it is there; PostgreSQL allows that.
    RunStatements(setup.postgresql.connect, {"CREATE SCHEMA " + setup.server.schema});
    // Set only once the statement has succeeded, so after a failure the next call tries again and
    // the teardown has nothing to drop.
    setup.schemaMade = true;
  }
  return &setup.postgresql;
}

const Source* ServerOrSkip() {
  std::string whyNot;
  const Source* source = Postgresql(whyNot);
  if (source != nullptr) return source;
  const char* skip = std::getenv("QUILLON_SKIP_POSTGRESQL");
  // Only the exact value "1" silences the failure. ADD_FAILURE does not end the test, and nullptr
  // comes back either way, so the caller must check for it and return.
  if (skip == nullptr || std::string(skip) != "1")
    ADD_FAILURE() << whyNot << ": this test needs the server ./test starts";
  return nullptr;
}

void Execute(const Source& source, const std::vector<std::string>& statements) {
  try {
    RunStatements(source.connect, statements);
  } catch (const std::exception& e) {
    // FAIL leaves only this function; the calling test goes on unless it checks for a fatal
    // failure itself.
    FAIL() << "on " << source.dsn << ": " << e.what();
  }
}

// Starts from nothing each time: the SQLite file is deleted and made anew by the next connection,
// while on the server the tables are dropped and the schema stays. IF EXISTS lets the first load
// pass, when there are no tables yet.
void LoadSample(const Source& source) {
  std::vector<std::string> statements;
  if (source.kind == "sqlite") {
    std::error_code ignored;
    fs::remove(source.databaseName, ignored);
  } else {
    statements = {"DROP TABLE IF EXISTS AlbumCover", "DROP TABLE IF EXISTS Album",
                  "DROP TABLE IF EXISTS Artist"};
  }
  const char* covers = source.kind == "sqlite" ? "covers.sql" : "covers-postgresql.sql";
  // The order matters: the tables have to be there before the sample's rows go in.
  for (const char* file : {"schema.sql", covers, "sample.sql"})
    for (const std::string& statement : SqlStatements(file)) statements.push_back(statement);
  Execute(source, statements);
}

std::string AlbumRow(const Source& source, const std::string& albumId) {
  try {
    CDatabase db;
    if (!db.Open(nullptr, FALSE, FALSE, source.connect.c_str(), TRUE)) return "no connection";
    CTaviAlbSet set(&db);
    set.m_strWhere = ("AlbumID = '" + albumId + "'").c_str();
    if (!set.Open(CRecordset::snapshot, nullptr, CRecordset::optReadOnly)) return "not opened";
    if (set.AtEOF()) return "none";
    // A null field still takes its place as "NULL", so the eight parts keep their positions.
    return Field(set, set.m_AlbumID) + "|" + Field(set, set.m_AlbumCounter) + "|" +
           Field(set, set.m_ArtistID) + "|" + Field(set, set.m_GroupID) + "|" +
           Field(set, set.m_AlbumTitle) + "|" + Field(set, set.m_LabelCo) + "|" +
           Field(set, set.m_Notes) + "|" + Field(set, set.m_MusicType);
  } catch (CException* e) {
    ExceptionOwner owner(e);
    return "error: " + Describe(e);
  }
}

std::string CoverRow(const Source& source, const std::string& albumId) {
  try {
    CDatabase db;
    if (!db.Open(nullptr, FALSE, FALSE, source.connect.c_str(), TRUE)) return "no connection";
    CAlbumCoverSet set(&db);
    set.ReadCoverOf(albumId.c_str());
    if (set.AtEOF()) return "none";
    const CCoverPicture picture = set.Picture();
    // The picture's size stands in for its bytes, which keeps comparisons short: 2048 bytes of
    // PNG, 64 by 48, could read "2048|image/png|64|48".
    return std::to_string(picture.bytes.size()) + "|" + picture.strMediaType.GetString() + "|" +
           std::to_string(picture.nWidth) + "|" + std::to_string(picture.nHeight);
  } catch (CException* e) {
    ExceptionOwner owner(e);
    return "error: " + Describe(e);
  }
}

std::string AlbumReleased(const Source& source, const std::string& albumId) {
  // Declared outside the try block because the raw calls below use its connection handle.
  CDatabase db;
  try {
    if (!db.Open(nullptr, FALSE, FALSE, source.connect.c_str(), TRUE)) return "no connection";
  } catch (CException* e) {
    ExceptionOwner owner(e);
    return "error: " + Describe(e);
  }
  // Raw calls, so that the engine's own reading of dates is not what is tested.
  SQLHSTMT hstmt = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(::SQLAllocStmt(db.m_hdbc, &hstmt))) return "no statement";
  const std::string sql = "SELECT YearReleased FROM Album WHERE AlbumID = '" + albumId + "'";
  // Stays "none" when the fetch delivers no row. The branches below only set result and do not
  // return, so the statement handle is freed on each of these paths.
  std::string result = "none";
  TIMESTAMP_STRUCT ts{};
  SQLLEN cb = 0;
  if (!SQL_SUCCEEDED(::SQLExecDirect(hstmt, (SQLCHAR*)sql.c_str(), SQL_NTS))) {
    result = "error";
  } else if (SQL_SUCCEEDED(::SQLFetch(hstmt))) {
    if (!SQL_SUCCEEDED(::SQLGetData(hstmt, 1, SQL_C_TIMESTAMP, &ts, sizeof ts, &cb))) {
      result = "error";
    } else if (cb == SQL_NULL_DATA) {
      // For a null the driver reports this length and gives no date, so it is checked before ts is
      // used.
      result = "NULL";
    } else {
      char text[32];
      std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", ts.year, ts.month, ts.day,
                    ts.hour, ts.minute, ts.second);
      result = text;
    }
  }
  ::SQLFreeStmt(hstmt, SQL_DROP);
  return result;
}

// SQLite comes first. Unlike ServerOrSkip, a missing server is no failure here; the list is just
// one shorter.
std::vector<const Source*> SqliteAndServer() {
  std::vector<const Source*> sources = {&Sqlite()};
  std::string whyNot;
  if (const Source* server = Postgresql(whyNot)) sources.push_back(server);
  return sources;
}

std::string ReadByClient(const Source& source, const std::string& query) {
  QProcess client;
  if (source.kind == "sqlite") {
    client.start("sqlite3", {"-separator", "|", QString::fromStdString(source.databaseName),
                             QString::fromStdString(query)});
  } else {
    const std::string marker = "search_path TO ";
    // Cuts the schema's name off the end of the connect string, from behind the marker.
    const std::string schema = source.connect.substr(source.connect.find(marker) + marker.size());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // psql reads the password from the environment, so it does not stop to ask for one.
    environment.insert("PGPASSWORD", QString::fromStdString(source.password));
    environment.insert("PGOPTIONS", QString::fromStdString("-c search_path=" + schema));
    client.setProcessEnvironment(environment);
    client.start(
        "psql",
        {"-X", "-At", "-F", "|", "-h", qEnvironmentVariable("QUILLON_PG_HOST"), "-p",
         qEnvironmentVariable("QUILLON_PG_PORT"), "-d", qEnvironmentVariable("QUILLON_PG_DATABASE"),
         "-U", QString::fromStdString(source.user), "-c", QString::fromStdString(query)});
  }
  // Waits up to 30 seconds. The same text comes back when the client could not be started.
  if (!client.waitForFinished(30000)) return "the client did not end";
  // Only standard output is read, so a query the client rejects shows up as missing output, not as
  // an error text. Trimming removes the final line break.
  return client.readAllStandardOutput().trimmed().toStdString();
}

}  // namespace apptest
