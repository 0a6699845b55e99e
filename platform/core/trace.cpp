/*
 * Formats trace text and hands it to one current sink, and keeps a set of option bits. Trace and
 * TraceV build the text, then TraceText passes it on under the mutex that also guards changes of
 * sink. The options are not consulted on that path, so callers that depend on them must test
 * TraceEnabled first.
 */
#include "platform/core/trace.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The sink is called with this held, so lines from several threads do not interleave.
// Recursive: a sink may itself trace.
std::recursive_mutex& SinkMutex() {
  static std::recursive_mutex m;
  return m;
}

TraceSink* g_pSink = nullptr;  // nullptr = the default sink

void WriteDefault(const char* text) {
  // Looked up and opened anew for each write, so a changed path takes effect with the next text.
  if (const char* path = std::getenv("QUILLON_TRACE_FILE"); path && *path) {
    if (FILE* f = std::fopen(path, "a")) {
      std::fputs(text, f);
      std::fclose(f);
      return;
    }
  }
  std::fputs(text, stderr);
}

std::atomic<DWORD>& Options() {
  static std::atomic<DWORD> options{ParseTraceOptions(std::getenv("QUILLON_TRACE"))};
  return options;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

DWORD ParseTraceOptions(const char* text) {
  if (!text) return 0;
  std::string s(text);
  while (!s.empty() && IsBlank(s.back())) s.pop_back();
  size_t first = 0;
  while (first < s.size() && IsBlank(s[first])) ++first;
  s.erase(0, first);

  int base = 10;
  // "0x20" becomes "20" read in base 16, giving 32; a bare "0x" is too short for this, stays
  // decimal and fails at the x below.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.erase(0, 2);
  }
  const bool digitsOk = !s.empty() && std::isxdigit(static_cast<unsigned char>(s[0]));
  if (!digitsOk) return 0;  // also rejects the signs and blanks strtoul would skip

  // strtoull reports overflow through errno and does not clear it on success.
  errno = 0;
  char* end = nullptr;
  unsigned long long value = std::strtoull(s.c_str(), &end, base);
  if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFull) return 0;
  return static_cast<DWORD>(value);
}

DWORD TraceOptions() { return Options().load(); }
void SetTraceOptions(DWORD options) { Options().store(options); }
BOOL TraceEnabled(DWORD bits) { return (TraceOptions() & bits) != 0; }

void TraceText(const char* text) {
  std::lock_guard<std::recursive_mutex> lock(SinkMutex());
  if (g_pSink)
    g_pSink->Write(text);
  else
    WriteDefault(text);
}

void TraceV(const char* fmt, va_list args) {
  char small[512];
  va_list copy;
  // The first vsnprintf uses up its argument list, so it gets a copy and args stays fresh for the
  // second pass. A length of 511 still fits small; 512 needs big, with 513 bytes.
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, fmt, copy);
  va_end(copy);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    TraceText(small);
    return;
  }
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::vsnprintf(big.data(), big.size(), fmt, args);
  TraceText(big.data());
}

void Trace(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  TraceV(fmt, args);
  va_end(args);
}

TraceSink::~TraceSink() = default;

TraceSink* SetTraceSink(TraceSink* sink) {
  std::lock_guard<std::recursive_mutex> lock(SinkMutex());
  TraceSink* previous = g_pSink;
  g_pSink = sink;
  return previous;
}

// The member text is declared before m_pPrevious, so it is ready before the sink is installed.
// Nested captures must end in reverse order, or an ended one could be put back.
CapturingTraceSink::CapturingTraceSink() : m_pPrevious(SetTraceSink(this)) {}
CapturingTraceSink::~CapturingTraceSink() { SetTraceSink(m_pPrevious); }
void CapturingTraceSink::Write(const char* text) { this->text += text; }
