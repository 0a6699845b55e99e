// Conversions between the fake's text values and application C buffers.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <cstddef>
#include <string>

namespace fakeodbc::detail {

bool KnownCType(SQLSMALLINT cType);
SQLSMALLINT DefaultCType(SQLSMALLINT sqlType);
// The C type that SQL_C_DEFAULT stands for, or cType itself.
SQLSMALLINT Resolve(SQLSMALLINT cType, SQLSMALLINT sqlType);
bool IsVariable(SQLSMALLINT cType);  // char or binary: transferred in pieces

// The outcome of writing a value into an application buffer.
struct Transfer {
  SQLRETURN rc = SQL_SUCCESS;
  const char* state = nullptr;  // diagnostic for a warning or an error
  const char* message = nullptr;
  SQLLEN length = 0;    // what the indicator receives
  size_t consumed = 0;  // bytes of the text used (char/binary)
};

// Writes `text`, from byte `offset` on, into a buffer of C type `cType`
// (already resolved) of `max` bytes.
Transfer ToC(const std::string& text, SQLSMALLINT cType, void* buffer, SQLLEN max,
             size_t offset = 0);

// Reads a value of C type `cType` (resolved) as text; `length` is the byte
// count of char and binary values.
std::string FromC(SQLSMALLINT cType, const void* buffer, SQLLEN length);

// The byte count of a char/binary buffer from its indicator (SQL_NTS allowed).
SQLLEN LengthOf(SQLSMALLINT cType, const void* buffer, SQLLEN indicator);

}  // namespace fakeodbc::detail
