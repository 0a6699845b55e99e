// The number texts of the data exchanges: the parses that take a control's
// text and the formats that show a member. Kept apart from the controls and
// free of Qt so that the rules can be run on their own, on any text.
#pragma once

#include <charconv>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

#include "platform/core/cstring.h"

namespace numtext {

inline std::string TrimBlanks(const CString& text) {
  std::string s(text.GetString(), static_cast<size_t>(text.GetLength()));
  const char* blanks = " \t";
  size_t first = s.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Base 10, an optional sign (none for unsigned kinds), blanks and tabs around, in range.
template <class T>
bool ParseInteger(const CString& text, T& out) {
  std::string s = TrimBlanks(text);
  size_t start = 0;
  if (!s.empty() && s[0] == '+') start = 1;
  if (std::is_unsigned_v<T> && !s.empty() && s[0] == '-') return false;
  if (start == s.size()) return false;
  // A sign is accepted once, in front of the digits.
  if (start == 1 && (s[1] == '+' || s[1] == '-')) return false;
  const char* first = s.data() + start;
  const char* last = s.data() + s.size();
  T value{};
  auto [end, ec] = std::from_chars(first, last, value, 10);
  if (ec != std::errc() || end != last) return false;
  out = value;
  return true;
}

// Decimal digits with an optional point and exponent; no hexadecimal, infinity or NaN.
template <class T>
bool ParseReal(const CString& text, T& out) {
  std::string s = TrimBlanks(text);
  size_t start = (!s.empty() && s[0] == '+') ? 1 : 0;
  size_t lead = (start == 0 && !s.empty() && s[0] == '-') ? 1 : start;
  if (lead >= s.size()) return false;
  // The first character after the sign decides: "inf" and "nan" never get this far.
  if (!(s[lead] >= '0' && s[lead] <= '9') && s[lead] != '.') return false;
  const char* first = s.data() + start;
  const char* last = s.data() + s.size();
  T value{};
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec != std::errc() || end != last) return false;
  out = value;
  return true;
}

template <class T>
CString FormatInteger(T value) {
  return CString(std::to_string(value).c_str());
}

template <class T>
CString FormatRealDigits(T value, int precision) {
  char buf[64];
  auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
  return ec == std::errc() ? CString(buf, static_cast<int>(end - buf)) : CString();
}

// As many significant digits as the type always keeps; more only where that
// rounding would carry a value next to the largest one out of range, so that
// every text shown can be saved back.
template <class T>
CString FormatReal(T value) {
  CString text = FormatRealDigits(value, std::numeric_limits<T>::digits10);
  T back{};
  if (!ParseReal(text, back)) text = FormatRealDigits(value, std::numeric_limits<T>::max_digits10);
  return text;
}

}  // namespace numtext
