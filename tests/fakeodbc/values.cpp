/*
 * Converts values both ways between text and C buffers laid out as an ODBC C type code says. ToC
 * picks a Put helper by the code; the helper parses the text, checks its range, copies the result
 * into the buffer and describes the outcome in a Transfer. FromC picks a Read helper by the same
 * codes and gives text back. Neither switch has a case for SQL_C_DEFAULT, so Resolve has to
 * replace it first. Nothing is kept between calls: a caller fetching a long value in pieces passes
 * the offset itself.
 */
#include "values.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace fakeodbc::detail {

namespace {

Transfer Error(const char* state, const char* message) {
  Transfer t;
  t.rc = SQL_ERROR;
  t.state = state;
  t.message = message;
  return t;
}

Transfer BadValue() { return Error("22005", "Error in assignment"); }
Transfer OutOfRange() { return Error("22003", "Numeric value out of range"); }

// The whole text has to be a number, though spaces after it are allowed: "12 " gives 12, while ""
// and "12x" give nothing. An overflow such as "1e999" comes back from strtod as infinity and is
// refused by the isfinite test.
std::optional<double> ParseNumber(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  double v = std::strtod(begin, &end);
  if (end == begin) return std::nullopt;
  while (*end == ' ') ++end;
  // A NUL inside the text stops strtod short of the end and fails here too.
  if (static_cast<size_t>(end - begin) != text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A null buffer is allowed: nothing is copied, but the length is still reported. memcpy asks no
// alignment of the application's address.
template <class T>
Transfer Store(const T& value, void* buffer) {
  if (buffer) std::memcpy(buffer, &value, sizeof value);
  Transfer t;
  t.length = sizeof value;
  return t;
}

// The bounds are held as doubles, which is exact for the types of up to 32 bits used here. The
// maximum of a 64-bit T would round up and let a value just past the range through to the cast.
template <class T>
Transfer PutInteger(const std::string& text, void* buffer,
                    double lowest = std::numeric_limits<T>::min(),
                    double highest = std::numeric_limits<T>::max()) {
  auto v = ParseNumber(text);
  if (!v) return BadValue();
  // The fraction is dropped before the range check, so for an 8-bit signed target "127.9" stores
  // 127 with the 01S07 warning, while "128" is refused.
  double whole = std::trunc(*v);
  if (whole < lowest || whole > highest) return OutOfRange();
  Transfer t = Store(static_cast<T>(whole), buffer);
  if (whole != *v) {
    t.rc = SQL_SUCCESS_WITH_INFO;
    t.state = "01S07";
    t.message = "Fractional truncation";
  }
  return t;
}

template <class T>
Transfer PutReal(const std::string& text, void* buffer) {
  auto v = ParseNumber(text);
  if (!v) return BadValue();
  // Checked before the cast, because converting a double beyond float's range is undefined. "1e39"
  // passes as a double but is refused as a float.
  if (std::fabs(*v) > std::numeric_limits<T>::max()) return OutOfRange();
  return Store(static_cast<T>(*v), buffer);
}

std::optional<TIMESTAMP_STRUCT> ParseTimestamp(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  const char* p = text.c_str();
  if (std::sscanf(p, "%4d-%2d-%2d%n", &y, &mo, &d, &used) != 3) return std::nullopt;
  size_t pos = static_cast<size_t>(used);
  if (pos < text.size() && text[pos] == ' ') {
    if (std::sscanf(p + pos, " %2d:%2d:%2d%n", &h, &mi, &s, &used) != 3) return std::nullopt;
    // The second sscanf started at p + pos, so its count is relative and is added to the date's.
    pos += static_cast<size_t>(used);
  }
  SQLUINTEGER fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    std::string digits;
    while (++pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) &&
           digits.size() < 9)
      digits += text[pos];
    // Padding to nine digits turns the fraction into billionths: ".5" becomes 500000000. A tenth
    // digit is left unread, so pos stops short of the end and the text is refused below.
    digits.resize(9, '0');
    fraction = static_cast<SQLUINTEGER>(std::stoul(digits));
  }
  if (pos != text.size() || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 61)
    return std::nullopt;
  TIMESTAMP_STRUCT t{};
  t.year = static_cast<SQLSMALLINT>(y);
  t.month = static_cast<SQLUSMALLINT>(mo);
  t.day = static_cast<SQLUSMALLINT>(d);
  t.hour = static_cast<SQLUSMALLINT>(h);
  t.minute = static_cast<SQLUSMALLINT>(mi);
  t.second = static_cast<SQLUSMALLINT>(s);
  t.fraction = fraction;
  return t;
}

Transfer PutTimestamp(const std::string& text, void* buffer) {
  auto t = ParseTimestamp(text);
  if (!t) return BadValue();
  return Store(*t, buffer);
}

// Goes through the timestamp parser, so a time part must be valid but is then dropped without a
// warning: "2024-05-06 07:08:09" stores 2024-05-06.
Transfer PutDate(const std::string& text, void* buffer) {
  auto t = ParseTimestamp(text);
  if (!t) return BadValue();
  DATE_STRUCT d{t->year, t->month, t->day};
  return Store(d, buffer);
}

// Copies one piece of the text. length is all that was left from offset before cutting, while
// consumed is how far the caller moves on. "abcdef" as char with max 4 copies "abc" and a NUL and
// reports length 6, consumed 3 and 01004; the next call with offset 3 copies "def", which fits.
Transfer PutBytes(const std::string& text, void* buffer, SQLLEN max, size_t offset,
                  bool terminate) {
  Transfer t;
  size_t rest = offset < text.size() ? text.size() - offset : 0;
  t.length = static_cast<SQLLEN>(rest);
  size_t room = max <= 0 ? 0 : static_cast<size_t>(max) - (terminate ? 1 : 0);
  if (buffer && max > 0) {
    t.consumed = std::min(rest, room);
    text.copy(static_cast<char*>(buffer), t.consumed, offset);
    if (terminate) static_cast<char*>(buffer)[t.consumed] = 0;
  }
  // Char data needs one byte more for its NUL, hence the strict comparison: "abc" fits in 4 bytes
  // but not in 3. With max 0 even an empty char value counts as cut, while an empty binary one
  // fits.
  bool fits = terminate ? rest < static_cast<size_t>(std::max<SQLLEN>(max, 0)) : rest <= room;
  if (!fits) {
    t.rc = SQL_SUCCESS_WITH_INFO;
    t.state = "01004";
    t.message = "Data truncated";
  }
  return t;
}

template <class T>
std::string Read(const void* buffer) {
  T v;
  std::memcpy(&v, buffer, sizeof v);
  return std::to_string(v);
}

// The shortest text that reads back as the same value.
template <class T>
std::string ReadReal(const void* buffer) {
  T v;
  std::memcpy(&v, buffer, sizeof v);
  char text[64];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(v));
    // Compared as T, not as double, so the float nearest 0.1 ends at "0.1" instead of showing its
    // double expansion. 17 digits are enough for any finite double; a NaN equals nothing and
    // simply runs to the last round.
    if (static_cast<T>(std::strtod(text, nullptr)) == v) break;
  }
  return text;
}

std::string ReadTimestamp(const void* buffer) {
  TIMESTAMP_STRUCT t;
  std::memcpy(&t, buffer, sizeof t);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02u:%02u:%02u", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  std::string out = text;
  if (t.fraction) {
    // The reverse of the padding in ParseTimestamp: 500000000 prints as ".500000000" and is
    // trimmed to ".5". The fraction is not zero here, so the trimming stops at a digit and leaves
    // no bare point.
    std::snprintf(text, sizeof text, ".%09u", static_cast<unsigned>(t.fraction));
    out += text;
    out.erase(out.find_last_not_of('0') + 1);
  }
  return out;
}

std::string ReadDate(const void* buffer) {
  DATE_STRUCT d;
  std::memcpy(&d, buffer, sizeof d);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", d.year, d.month, d.day);
  return text;
}

}  // namespace

// Keep this list in step with the switches in ToC and FromC: a code accepted here without a case
// there gets S1003 from ToC and empty text from FromC.
bool KnownCType(SQLSMALLINT cType) {
  switch (cType) {
    case SQL_C_CHAR:
    case SQL_C_BINARY:
    case SQL_C_LONG:
    case SQL_C_SLONG:
    case SQL_C_ULONG:
    case SQL_C_SHORT:
    case SQL_C_SSHORT:
    case SQL_C_USHORT:
    case SQL_C_TINYINT:
    case SQL_C_STINYINT:
    case SQL_C_UTINYINT:
    case SQL_C_BIT:
    case SQL_C_DOUBLE:
    case SQL_C_FLOAT:
    case SQL_C_DATE:
    case SQL_C_TIMESTAMP:
    case SQL_C_TYPE_DATE:
    case SQL_C_TYPE_TIMESTAMP:
    case SQL_C_DEFAULT:
      return true;
    default:
      return false;
  }
}

SQLSMALLINT DefaultCType(SQLSMALLINT sqlType) {
  switch (sqlType) {
    case SQL_INTEGER:
      return SQL_C_SLONG;
    case SQL_SMALLINT:
      return SQL_C_SSHORT;
    case SQL_TINYINT:
      return SQL_C_STINYINT;
    case SQL_BIT:
      return SQL_C_BIT;
    case SQL_REAL:
      return SQL_C_FLOAT;
    // SQL_FLOAT is a double precision type in ODBC, so it goes with SQL_DOUBLE and not with
    // SQL_REAL.
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return SQL_C_DOUBLE;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return SQL_C_BINARY;
    case SQL_DATE:
    case SQL_TYPE_DATE:
      return SQL_C_DATE;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
      return SQL_C_TIMESTAMP;
    default:
      return SQL_C_CHAR;  // char types, DECIMAL, NUMERIC, BIGINT and the rest
  }
}

SQLSMALLINT Resolve(SQLSMALLINT cType, SQLSMALLINT sqlType) {
  return cType == SQL_C_DEFAULT ? DefaultCType(sqlType) : cType;
}

bool IsVariable(SQLSMALLINT cType) { return cType == SQL_C_CHAR || cType == SQL_C_BINARY; }

// max and offset matter to char and binary alone. The other types write their full size whatever
// max says, so the buffer must hold it.
Transfer ToC(const std::string& text, SQLSMALLINT cType, void* buffer, SQLLEN max, size_t offset) {
  switch (cType) {
    case SQL_C_CHAR:
      return PutBytes(text, buffer, max, offset, true);
    case SQL_C_BINARY:
      return PutBytes(text, buffer, max, offset, false);
    case SQL_C_LONG:
    case SQL_C_SLONG:
      return PutInteger<std::int32_t>(text, buffer);
    case SQL_C_ULONG:
      return PutInteger<std::uint32_t>(text, buffer);
    case SQL_C_SHORT:
    case SQL_C_SSHORT:
      return PutInteger<std::int16_t>(text, buffer);
    case SQL_C_USHORT:
      return PutInteger<std::uint16_t>(text, buffer);
    case SQL_C_TINYINT:
    case SQL_C_STINYINT:
      return PutInteger<std::int8_t>(text, buffer);
    case SQL_C_UTINYINT:
      return PutInteger<std::uint8_t>(text, buffer);
    case SQL_C_BIT:
      // The narrower bounds refuse "2" with 22003, while "0.5" stores 0 with the truncation
      // warning.
      return PutInteger<unsigned char>(text, buffer, 0, 1);
    case SQL_C_DOUBLE:
      return PutReal<double>(text, buffer);
    case SQL_C_FLOAT:
      return PutReal<float>(text, buffer);
    case SQL_C_DATE:
    case SQL_C_TYPE_DATE:
      return PutDate(text, buffer);
    case SQL_C_TIMESTAMP:
    case SQL_C_TYPE_TIMESTAMP:
      return PutTimestamp(text, buffer);
    default:
      return Error("S1003", "Program type out of range");
  }
}

// A null buffer, an unlisted type and an empty char value all give empty text, so a caller who
// must tell them apart checks beforehand.
std::string FromC(SQLSMALLINT cType, const void* buffer, SQLLEN length) {
  if (!buffer) return {};
  switch (cType) {
    case SQL_C_CHAR:
    case SQL_C_BINARY:
      return std::string(static_cast<const char*>(buffer),
                         static_cast<size_t>(std::max<SQLLEN>(length, 0)));
    case SQL_C_LONG:
    case SQL_C_SLONG:
      return Read<std::int32_t>(buffer);
    case SQL_C_ULONG:
      return Read<std::uint32_t>(buffer);
    case SQL_C_SHORT:
    case SQL_C_SSHORT:
      return Read<std::int16_t>(buffer);
    case SQL_C_USHORT:
      return Read<std::uint16_t>(buffer);
    case SQL_C_TINYINT:
    case SQL_C_STINYINT:
      // Plain char's sign depends on the platform, so it is spelled out: the byte 0xFF reads as -1
      // here and as 255 in the unsigned case.
      return std::to_string(int{*static_cast<const signed char*>(buffer)});
    case SQL_C_UTINYINT:
    case SQL_C_BIT:
      return std::to_string(unsigned{*static_cast<const unsigned char*>(buffer)});
    case SQL_C_DOUBLE:
      return ReadReal<double>(buffer);
    case SQL_C_FLOAT:
      return ReadReal<float>(buffer);
    case SQL_C_DATE:
    case SQL_C_TYPE_DATE:
      return ReadDate(buffer);
    case SQL_C_TIMESTAMP:
    case SQL_C_TYPE_TIMESTAMP:
      return ReadTimestamp(buffer);
    default:
      return {};
  }
}

// Negative indicators other than SQL_NTS on a char buffer, SQL_NULL_DATA among them, come out as
// 0; null has to be recognised from the indicator itself.
SQLLEN LengthOf(SQLSMALLINT cType, const void* buffer, SQLLEN indicator) {
  if (cType == SQL_C_CHAR && indicator == SQL_NTS && buffer)
    return static_cast<SQLLEN>(std::strlen(static_cast<const char*>(buffer)));
  return std::max<SQLLEN>(indicator, 0);
}

}  // namespace fakeodbc::detail
