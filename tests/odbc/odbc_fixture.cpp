// Private ODBC configuration for the ODBC tests, and their main().

#include "odbc_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

namespace odbctest {
namespace {

// Section names in the private odbc.ini. The first carries the login when the source is a server,
// the second leaves it out, and the third, written for MariaDB only, adds a latin1 character set.
const char* const kDsn = "Quillon Test";
const char* const kDsnNoLogin = "Quillon Test NoLogin";
const char* const kDsnLatin1 = "Quillon Test Latin1";
const int kSkipped = 77;  // ctest's SKIP_RETURN_CODE for the server runs

// A server's variables are missing; main() decides whether that fails the
// run or skips it.
struct NoServer : std::runtime_error {
  // what() names the missing variable; the two strings let main() name the server and the variable
  // that skips it.
  NoServer(const std::string& what, std::string server, std::string skipVariable)
      : std::runtime_error(what),
        server(std::move(server)),
        skipVariable(std::move(skipVariable)) {}
  std::string server;        // "PostgreSQL"
  std::string skipVariable;  // "QUILLON_SKIP_POSTGRESQL"
};

// What the fixture needs to know of a server the tests run on, and the
// names its driver gives the DSN settings.
struct Server {
  const char* kind;          // QUILLON_TEST_SOURCE
  const char* name;          // for messages
  const char* prefix;        // of its variables: QUILLON_PG_HOST, ...
  const char* skipVariable;  // set to 1 to skip its tests on purpose
  // Must match a section name in DriverIni(), because both the DSN and the driver string refer to
  // the driver by it.
  const char* driver;        // its section in odbcinst.ini
  const char* hostKey;
  const char* userKey;
};

// A host given as 127.0.0.1 keeps the MariaDB driver on TCP: over the unix
// socket the login the tests check would not be asked for.
const Server kServers[] = {
    {"postgresql", "PostgreSQL", "QUILLON_PG", "QUILLON_SKIP_POSTGRESQL", "PostgreSQL Unicode",
     "Servername", "Username"},
    {"mariadb", "MariaDB", "QUILLON_MARIADB", "QUILLON_SKIP_MARIADB", "MariaDB Unicode", "Server",
     "User"},
};

using Settings = std::vector<std::pair<std::string, std::string>>;

// An unset variable and an empty one read the same; a std::string must not be built from the null
// that getenv returns.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The name is put together from prefix and item: QUILLON_PG and HOST give QUILLON_PG_HOST. An
// empty value counts as missing.
std::string RequiredServerVariable(const Server& server, const char* item) {
  const std::string name = std::string(server.prefix) + "_" + item;
  std::string value = Env(name.c_str());
  if (value.empty()) throw NoServer(name + " is not set", server.name, server.skipVariable);
  return value;
}

// The folder holding the ODBC files and the SQLite database; gone at exit.
class PrivateFolder {
 public:
  PrivateFolder() {
    std::string tmp = Env("TMPDIR");
    std::string pattern = (tmp.empty() ? std::string("/tmp") : tmp) + "/quillon-odbc.XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer ending in a null
    // character.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot create a folder from " + pattern);
    path_ = buffer.data();
  }
  ~PrivateFolder() {
    // With an error code remove_all reports a failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // A copy would remove the folder while the other object still uses it.
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Absolute driver paths keep the test independent of the driver manager's
// search path; a bare file name is the fallback for other layouts.
std::string DriverPath(const std::string& file) {
  for (const char* dir : {"/usr/lib/x86_64-linux-gnu/odbc", "/usr/lib/odbc", "/usr/lib64"}) {
    fs::path candidate = fs::path(dir) / file;
    if (fs::exists(candidate)) return candidate.string();
  }
  // A bare name leaves the search to the system's library loader.
  return file;
}

std::string Section(const std::string& name, const Settings& settings) {
  std::string text = "[" + name + "]\n";
  for (const auto& [key, value] : settings) text += key + " = " + value + "\n";
  return text + "\n";
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::trunc);
  out << text;
  // The text may still sit in the stream's buffer, so a full disk might show only at the flush.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

// All three drivers are listed whatever the source is. Only the section that the DSN or driver
// string names is used.
std::string DriverIni() {
  return Section("SQLite3", {{"Description", "SQLite3 ODBC Driver"},
                             {"Driver", DriverPath("libsqlite3odbc.so")}}) +
         Section("PostgreSQL Unicode", {{"Description", "PostgreSQL ODBC driver (Unicode)"},
                                        {"Driver", DriverPath("psqlodbcw.so")}}) +
         Section("MariaDB Unicode", {{"Description", "MariaDB ODBC driver (Unicode)"},
                                     {"Driver", DriverPath("libmaodbc.so")}});
}

DataSource SqliteSource(const std::string& folder, std::string& dsnIni) {
  const std::string database = folder + "/test.db";
  DataSource source;
  source.kind = "sqlite";
  source.dsn = kDsn;
  // SQLite has no login, so both names lead to the same DSN. The database file lies in the private
  // folder and goes with it.
  source.dsnWithoutLogin = kDsn;
  source.driverString = "DRIVER={SQLite3};Database=" + database;
  dsnIni = Section(kDsn, {{"Driver", "SQLite3"}, {"Database", database}});
  return source;
}

DataSource ServerSource(const Server& server, std::string& dsnIni) {
  // The variables are read in a fixed order, and the first one missing ends the setup, so the
  // message names that one only.
  const std::string host = RequiredServerVariable(server, "HOST");
  const std::string port = RequiredServerVariable(server, "PORT");
  DataSource source;
  source.kind = server.kind;
  source.database = RequiredServerVariable(server, "DATABASE");
  source.user = RequiredServerVariable(server, "USER");
  source.password = RequiredServerVariable(server, "PASSWORD");
  source.dsn = kDsn;
  source.dsnWithoutLogin = kDsnNoLogin;
  // This string uses no DSN, so it must spell out host, port, database and login itself.
  source.driverString = std::string("DRIVER={") + server.driver + "};Server=" + host +
                        ";Port=" + port + ";Database=" + source.database + ";Uid=" + source.user +
                        ";Pwd=" + source.password;
  const Settings settings = {{"Driver", server.driver},
                             {server.hostKey, host},
                             {"Port", port},
                             {"Database", source.database}};
  // A copy, so that settings stays without the login for the second DSN.
  Settings withLogin = settings;
  withLogin.emplace_back(server.userKey, source.user);
  withLogin.emplace_back("Password", source.password);
  dsnIni = Section(kDsn, withLogin) + Section(kDsnNoLogin, settings);
  if (source.kind == "mariadb") {
    source.dsnLatin1 = kDsnLatin1;
    Settings latin1 = withLogin;
    latin1.emplace_back("CHARSET", "latin1");
    dsnIni += Section(kDsnLatin1, latin1);
  }
  return source;
}

DataSource MakeSource(const std::string& folder, std::string& dsnIni) {
  const std::string kind = Env("QUILLON_TEST_SOURCE");
  // SQLite is the default and needs no variables at all.
  if (kind.empty() || kind == "sqlite") return SqliteSource(folder, dsnIni);
  for (const Server& server : kServers)
    if (kind == server.kind) return ServerSource(server, dsnIni);
  // Not a NoServer, so main() fails the run on a misspelt kind and no skip variable can hide it.
  throw std::runtime_error("QUILLON_TEST_SOURCE=" + kind +
                           " is unknown: use sqlite, postgresql or mariadb");
}

// Everything Source() hands out, built once; the folder goes with it at exit.
struct Setup {
  // Declared before source so that the folder exists when the constructor's body writes into it.
  PrivateFolder folder;
  DataSource source;

  Setup() {
    std::string dsnIni;
    source = MakeSource(folder.path(), dsnIni);
    WriteFile(folder.path() + "/odbcinst.ini", DriverIni());
    WriteFile(folder.path() + "/odbc.ini", dsnIni);
    // ODBCSYSINI names the folder of odbcinst.ini, ODBCINI the file of DSNs. Both replace the
    // user's own settings for this process and must be set before the first connection, when the
    // driver manager looks for them.
    setenv("ODBCSYSINI", folder.path().c_str(), 1);
    setenv("ODBCINI", (folder.path() + "/odbc.ini").c_str(), 1);
  }
};

std::string DataFile(const std::string& name) {
  return std::string(QUILLON_SOURCE_DIR) + "/data/" + name;
}

// True only when the whole line is a comment, blanks before it allowed. A comment after a
// statement on the same line is not recognised.
bool StartsComment(const std::string& line) {
  size_t first = line.find_first_not_of(" \t");
  return first != std::string::npos && line.compare(first, 2, "--") == 0;
}

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string DataSource::schemaFile() const {
  return DataFile(kind == "mariadb" ? "schema-mariadb.sql" : "schema.sql");
}
std::string DataSource::sampleFile() const { return DataFile("sample.sql"); }
// The server files carry the kind in their name, as in covers-postgresql.sql.
std::string DataSource::coversFile() const {
  return DataFile(kind == "sqlite" ? "covers.sql" : "covers-" + kind + ".sql");
}

const DataSource& Source() {
  // Built at the first call, which main() makes before any test runs. An exception from the setup
  // passes to that caller.
  static const Setup setup;
  return setup.source;
}

std::string UniqueName(const std::string& stem) {
  // Made once per run from the process ID and up to 24 random bits, so that runs sharing a server
  // do not meet. The counter tells names within a run apart: albums_1a2b_3c4d5e_1, then the same
  // with _2.
  static const std::string run = [] {
    std::ostringstream token;
    token << std::hex << getpid() << "_" << (std::random_device{}() & 0xffffff);
    return token.str();
  }();
  static unsigned counter = 0;
  std::string name = stem + "_" + run + "_" + std::to_string(++counter);
  // PostgreSQL folds unquoted names to lower case, so a lower-case name reads the same quoted or
  // not. The cast keeps tolower from getting a negative value.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// A statement ends only at a line whose last character is a semicolon, which is dropped. The lines
// "CREATE TABLE A (" and "x INT);" give one statement; a semicolon inside a line does not split
// it.
std::vector<std::string> SqlStatements(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::vector<std::string> statements;
  std::string pending;
  auto finish = [&] {
    std::string statement = Trimmed(pending);
    if (!statement.empty()) statements.push_back(statement);
    pending.clear();
  };
  for (std::string line; std::getline(in, line);) {
    // Skipped before the semicolon check, so a comment that ends in one does not cut a statement
    // in two.
    if (StartsComment(line)) continue;
    std::string text = Trimmed(line);
    const bool ends = !text.empty() && text.back() == ';';
    if (ends) text.pop_back();
    pending += text + "\n";
    if (ends) finish();
  }
  // Takes a last statement that has no semicolon; blank leftovers add nothing.
  finish();
  return statements;
}

}  // namespace odbctest

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");  // the user's locale, as the program takes it
  testing::InitGoogleTest(&argc, argv);
  try {
    // Forces the setup here, so that its errors are reported once, before any test starts.
    const odbctest::DataSource& source = odbctest::Source();
    std::cout << "ODBC tests on " << source.kind << "\n";
  } catch (const odbctest::NoServer& e) {
    // The skip variable counts only when a server variable is missing. With all of them set the
    // tests run even if it is 1.
    if (odbctest::Env(e.skipVariable.c_str()) == "1") {
      std::cout << e.server << " skipped (" << e.skipVariable << "=1): " << e.what() << "\n";
      return odbctest::kSkipped;
    }
    std::cerr << "odbc_tests: " << e.what() << ": the " << e.server
              << " tests need the server that ./test starts; set " << e.skipVariable
              << "=1 to skip them on purpose\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "odbc_tests: " << e.what() << "\n";
    return 1;
  }
  return RUN_ALL_TESTS();
}
