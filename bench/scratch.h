// What both benchmarks stand on: a folder of their own, removed at exit, and
// the drivers' paths for private ODBC files, so the user's are never read.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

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

}  // namespace bench
