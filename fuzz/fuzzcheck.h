// What the fuzz targets share: the input as text, split into lines, and a
// check that stops the run with the broken rule and the text that broke it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz {

// The input as text. The engine's texts are C strings, so a NUL byte can
// never reach it: such bytes are dropped.
inline std::string Text(const uint8_t* data, size_t size) {
  std::string text;
  text.reserve(size);
  for (size_t i = 0; i < size; ++i)
    if (data[i] != 0) text += static_cast<char>(data[i]);
  return text;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

// The text with control characters shown, for a report.
inline std::string Shown(const std::string& text) {
  std::string shown;
  for (unsigned char c : text) {
    if (c == '\\') {
      shown += "\\\\";
    } else if (c < 0x20 || c >= 0x7f) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      shown += hex;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

[[noreturn]] inline void Broken(const char* rule, const std::string& detail) {
  std::fprintf(stderr, "\n*** invariant broken: %s\n%s\n", rule, detail.c_str());
  std::abort();
}

inline void Check(bool holds, const char* rule, const std::string& detail) {
  if (!holds) Broken(rule, detail);
}

}  // namespace fuzz
