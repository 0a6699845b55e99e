// Private ODBC configuration for the ODBC tests, and their main().

#include "odbc_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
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

const char* const kDsn = "Quillon Test";
const char* const kDsnNoLogin = "Quillon Test NoLogin";
const int kSkipped = 77;  // ctest's SKIP_RETURN_CODE for odbc.postgresql

// The PostgreSQL server variables are missing; main() decides whether that
// fails the run or skips it.
struct NoServer : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Settings = std::vector<std::pair<std::string, std::string>>;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string RequiredServerVariable(const char* name) {
  std::string value = Env(name);
  if (value.empty()) throw NoServer(std::string(name) + " is not set");
  return value;
}

// The folder holding the ODBC files and the SQLite database; gone at exit.
class PrivateFolder {
 public:
  PrivateFolder() {
    std::string tmp = Env("TMPDIR");
    std::string pattern = (tmp.empty() ? std::string("/tmp") : tmp) + "/quillon-odbc.XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot create a folder from " + pattern);
    path_ = buffer.data();
  }
  ~PrivateFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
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
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

std::string DriverIni() {
  return Section("SQLite3", {{"Description", "SQLite3 ODBC Driver"},
                             {"Driver", DriverPath("libsqlite3odbc.so")}}) +
         Section("PostgreSQL Unicode", {{"Description", "PostgreSQL ODBC driver (Unicode)"},
                                        {"Driver", DriverPath("psqlodbcw.so")}});
}

DataSource SqliteSource(const std::string& folder, std::string& dsnIni) {
  const std::string database = folder + "/test.db";
  DataSource source;
  source.kind = "sqlite";
  source.dsn = kDsn;
  source.dsnWithoutLogin = kDsn;
  source.driverString = "DRIVER={SQLite3};Database=" + database;
  dsnIni = Section(kDsn, {{"Driver", "SQLite3"}, {"Database", database}});
  return source;
}

DataSource PostgresqlSource(std::string& dsnIni) {
  const std::string host = RequiredServerVariable("QUILLON_PG_HOST");
  const std::string port = RequiredServerVariable("QUILLON_PG_PORT");
  const std::string database = RequiredServerVariable("QUILLON_PG_DATABASE");
  DataSource source;
  source.kind = "postgresql";
  source.user = RequiredServerVariable("QUILLON_PG_USER");
  source.password = RequiredServerVariable("QUILLON_PG_PASSWORD");
  source.dsn = kDsn;
  source.dsnWithoutLogin = kDsnNoLogin;
  source.driverString = "DRIVER={PostgreSQL Unicode};Server=" + host + ";Port=" + port +
                        ";Database=" + database + ";Uid=" + source.user + ";Pwd=" + source.password;
  const Settings server = {{"Driver", "PostgreSQL Unicode"},
                           {"Servername", host},
                           {"Port", port},
                           {"Database", database}};
  Settings withLogin = server;
  withLogin.emplace_back("Username", source.user);
  withLogin.emplace_back("Password", source.password);
  dsnIni = Section(kDsn, withLogin) + Section(kDsnNoLogin, server);
  return source;
}

DataSource MakeSource(const std::string& folder, std::string& dsnIni) {
  const std::string kind = Env("QUILLON_TEST_SOURCE");
  if (kind.empty() || kind == "sqlite") return SqliteSource(folder, dsnIni);
  if (kind == "postgresql") return PostgresqlSource(dsnIni);
  throw std::runtime_error("QUILLON_TEST_SOURCE=" + kind + " is unknown: use sqlite or postgresql");
}

// Everything Source() hands out, built once; the folder goes with it at exit.
struct Setup {
  PrivateFolder folder;
  DataSource source;

  Setup() {
    std::string dsnIni;
    source = MakeSource(folder.path(), dsnIni);
    WriteFile(folder.path() + "/odbcinst.ini", DriverIni());
    WriteFile(folder.path() + "/odbc.ini", dsnIni);
    setenv("ODBCSYSINI", folder.path().c_str(), 1);
    setenv("ODBCINI", (folder.path() + "/odbc.ini").c_str(), 1);
  }
};

std::string DataFile(const std::string& name) {
  return std::string(QUILLON_SOURCE_DIR) + "/data/" + name;
}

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

std::string DataSource::schemaFile() const { return DataFile("schema.sql"); }
std::string DataSource::sampleFile() const { return DataFile("sample.sql"); }

const DataSource& Source() {
  static const Setup setup;
  return setup.source;
}

std::string UniqueName(const std::string& stem) {
  static const std::string run = [] {
    std::ostringstream token;
    token << std::hex << getpid() << "_" << (std::random_device{}() & 0xffffff);
    return token.str();
  }();
  static unsigned counter = 0;
  std::string name = stem + "_" + run + "_" + std::to_string(++counter);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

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
    if (StartsComment(line)) continue;
    std::string text = Trimmed(line);
    const bool ends = !text.empty() && text.back() == ';';
    if (ends) text.pop_back();
    pending += text + "\n";
    if (ends) finish();
  }
  finish();
  return statements;
}

}  // namespace odbctest

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  try {
    const odbctest::DataSource& source = odbctest::Source();
    std::cout << "ODBC tests on " << source.kind << "\n";
  } catch (const odbctest::NoServer& e) {
    if (odbctest::Env("QUILLON_SKIP_POSTGRESQL") == "1") {
      std::cout << "PostgreSQL skipped (QUILLON_SKIP_POSTGRESQL=1): " << e.what() << "\n";
      return odbctest::kSkipped;
    }
    std::cerr << "odbc_tests: " << e.what()
              << ": the PostgreSQL tests need the server that ./test starts;"
                 " set QUILLON_SKIP_POSTGRESQL=1 to skip them on purpose\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "odbc_tests: " << e.what() << "\n";
    return 1;
  }
  return RUN_ALL_TESTS();
}
