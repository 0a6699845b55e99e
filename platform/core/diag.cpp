#include "platform/core/diag.h"

#include <cstdlib>

#include "platform/core/trace.h"

void QuillonAssertFailed(const char* expr, const char* file, int line) {
  // The default trace sink: a program about to stop says why even while a
  // test or a host has the trace redirected.
  TraceSink* pSink = SetTraceSink(nullptr);
  Trace("Assertion failed: %s at %s:%d\n", expr, file, line);
  if (pSink != nullptr) {
    SetTraceSink(pSink);
    Trace("Assertion failed: %s at %s:%d\n", expr, file, line);
  }
  std::abort();
}
