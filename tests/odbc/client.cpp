#include "client.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "odbc_fixture.h"

namespace odbctest {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A file of the test's own that only this user may read, gone with the object.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& text) {
    std::string pattern = (Env("TMPDIR").empty() ? "/tmp" : Env("TMPDIR")) + "/quillon-cli.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());  // created 0600
    if (fd >= 0) close(fd);
    m_path = name.data();
    std::ofstream(m_path, std::ios::trunc) << text;
  }
  ~ScratchFile() { std::remove(m_path.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

// The command that feeds the file at input to the client of the current data
// source; secrets is a file of the login for it. Settings go to the client's
// own environment only: psqlODBC reads PGCLIENTENCODING too.
std::string ClientCommand(const std::string& place, const std::string& input,
                          const std::string& secrets) {
  const DataSource& source = Source();
  if (source.kind == "postgresql") {
    return "PGPASSFILE=" + secrets + " PGCLIENTENCODING=UTF8 psql -X -q -A -t -v ON_ERROR_STOP=1 " +
           "-F '|' -h " + Env("QUILLON_PG_HOST") + " -p " + Env("QUILLON_PG_PORT") + " -U " +
           source.user + " -d " + source.database + " -f " + input;
  }
  if (source.kind == "mariadb") {
    return "mariadb --defaults-file=" + secrets + " --protocol=tcp -h " +
           Env("QUILLON_MARIADB_HOST") + " -P " + Env("QUILLON_MARIADB_PORT") + " -u " +
           source.user + " --batch --skip-column-names --default-character-set=utf8mb4 " + place +
           " < " + input;
  }
  return "sqlite3 -batch -bail -list -separator '|' " + place + " < " + input;
}

// The login in the form the client reads it from a file.
std::string Secrets() {
  const DataSource& source = Source();
  if (source.kind == "postgresql") return "*:*:*:" + source.user + ":" + source.password + "\n";
  return "[client]\npassword=" + source.password + "\n";
}

}  // namespace

std::vector<std::string> RunClient(const std::string& place, const std::string& sql) {
  const DataSource& source = Source();
  // NULL printed as NULL by every client.
  std::string prefix;
  if (source.kind == "postgresql")
    prefix = "\\pset null NULL\nSET search_path TO " + place + ";\n";
  else if (source.kind == "sqlite")
    prefix = ".nullvalue NULL\n";
  ScratchFile input(prefix + sql + "\n");
  ScratchFile secrets(Secrets());
  const std::string command = ClientCommand(place, input.path(), secrets.path()) + " 2>&1";
  std::vector<std::string> rows;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return rows;
  }
  std::string output;
  char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
  const int status = pclose(pipe);
  if (status != 0) {
    ADD_FAILURE() << source.kind << " client failed (" << status << "): " << output;
    return rows;
  }
  for (size_t start = 0; start < output.size();) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string row = output.substr(start, end - start);
    for (char& c : row)
      if (c == '\t') c = '|';  // MariaDB's batch output
    rows.push_back(row);
    start = end + 1;
  }
  return rows;
}

std::string HexOf(const std::string& column) {
  if (Source().kind == "postgresql")
    return "upper(encode(convert_to(" + column + ", 'UTF8'), 'hex'))";
  return "hex(" + column + ")";
}

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

std::string Quoted(const std::string& text) {
  std::string literal = "'";
  for (char c : text) literal += c == '\'' ? std::string("''") : std::string(1, c);
  return literal + "'";
}

}  // namespace odbctest
