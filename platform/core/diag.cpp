#include "platform/core/diag.h"

#include <cstdlib>

#include "platform/core/trace.h"

void QuillonAssertFailed(const char* expr, const char* file, int line) {
  Trace("Assertion failed: %s at %s:%d\n", expr, file, line);
  std::abort();
}
