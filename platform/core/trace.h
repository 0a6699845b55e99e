// Diagnostic trace: a text stream for developers, to stderr, a file, or a test's sink.
#pragma once

#include <cstdarg>
#include <string>

#include "platform/core/types.h"

// Trace option bits; database tracing enables the engine's warnings and status texts.
constexpr DWORD TRACE_OPT_DATABASE = 0x20;

// Parses an option value: decimal or 0x-hex, surrounding blanks allowed.
// nullptr, empty, negative, out of range or any other text gives 0.
DWORD ParseTraceOptions(const char* text);

// The options start as ParseTraceOptions(getenv("QUILLON_TRACE")), read on first use.
DWORD TraceOptions();
void SetTraceOptions(DWORD options);
BOOL TraceEnabled(DWORD bits);  // any of the bits on

// Writes formatted text of any length to the trace, whatever the options.
void Trace(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void TraceV(const char* fmt, va_list args) __attribute__((format(printf, 1, 0)));
// Writes text as it is (no formatting).
void TraceText(const char* text);

// Where trace text goes. The default sink appends to the file named by QUILLON_TRACE_FILE
// when that is set (and can be opened), otherwise writes to stderr.
class TraceSink {
 public:
  virtual ~TraceSink();
  virtual void Write(const char* text) = 0;
};

// Installs a sink and returns the previous one; nullptr restores the default sink.
// The previous value returned is nullptr while the default sink is in place.
TraceSink* SetTraceSink(TraceSink* sink);

// For tests: collects all trace text while it lives, then puts the previous sink back.
class CapturingTraceSink : public TraceSink {
 public:
  CapturingTraceSink();
  ~CapturingTraceSink() override;
  CapturingTraceSink(const CapturingTraceSink&) = delete;
  CapturingTraceSink& operator=(const CapturingTraceSink&) = delete;

  void Write(const char* text) override;

  std::string text;

 private:
  TraceSink* m_pPrevious;
};
