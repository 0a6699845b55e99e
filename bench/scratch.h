// What both benchmarks stand on: a folder of their own, removed at exit, and
// the drivers' paths for private ODBC files, so the user's are never read.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + ".XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    m_path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

inline std::string DriverPath(const char* pszLibrary) {
  for (const char* dir : {"/usr/lib/x86_64-linux-gnu/odbc", "/usr/lib/odbc", "/usr/lib64"}) {
    std::filesystem::path candidate = std::filesystem::path(dir) / pszLibrary;
    if (std::filesystem::exists(candidate)) return candidate.string();
  }
  return pszLibrary;
}

inline std::string SqliteDriverPath() { return DriverPath("libsqlite3odbc.so"); }

// The statements of an SQL file, each ending with ';' at the end of a line;
// lines that start with "--" are left out.
inline std::vector<std::string> Statements(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::vector<std::string> statements;
  std::string statement;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("--", 0) == 0) continue;
    statement += line + "\n";
    if (!line.empty() && line.back() == ';') {
      statement.erase(statement.find_last_of(';'));
      statement.erase(0, statement.find_first_not_of(" \n"));
      statements.push_back(statement);
      statement.clear();
    }
  }
  return statements;
}

}  // namespace bench
