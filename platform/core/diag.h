// Assertions for programming errors. A diagnostic build (NDEBUG not defined) stops on a
// false assertion after writing where it failed to the trace; a release build drops them.
#pragma once

#include "platform/core/types.h"

// Writes "Assertion failed: <expr> at <file>:<line>\n" to the trace and aborts.
[[noreturn]] void QuillonAssertFailed(const char* expr, const char* file, int line);

#ifndef NDEBUG
#define ASSERT(expr) ((expr) ? (void)0 : ::QuillonAssertFailed(#expr, __FILE__, __LINE__))
#define VERIFY(expr) ASSERT(expr)
// Through a function, so that ASSERT_VALID(this) draws no warning about comparing this.
template <class T>
inline void QuillonAssertValid(const T* pObj, const char* expr, const char* file, int line) {
  if (pObj == nullptr) QuillonAssertFailed(expr, file, line);
  pObj->AssertValid();
}
#define ASSERT_VALID(pObj) ::QuillonAssertValid((pObj), #pObj " != nullptr", __FILE__, __LINE__)
#else
// sizeof keeps the operands "used" for the compiler without evaluating them.
#define ASSERT(expr) ((void)sizeof(!(expr)))
#define VERIFY(expr) ((void)(expr))
#define ASSERT_VALID(pObj) ((void)sizeof(pObj))
#endif
