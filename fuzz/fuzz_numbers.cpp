// Hostile control texts through the number parses of the data exchange: the
// platform's DDX_Text parses, which the record-field exchange of a form runs
// for every numeric field once it has settled NULL.
//
// Input: the text of a control, as the user typed it.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "fuzz/fuzzcheck.h"
#include "platform/ui/numtext.h"

namespace {

using fuzz::Check;
using fuzz::Shown;

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks and tabs around, one optional sign ('-' only for signed kinds), then
// base-10 digits alone, in the kind's range.
template <class T>
std::optional<T> RefInteger(const std::string& text) {
  std::string s = Trimmed(text);
  size_t pos = 0;
  bool negative = false;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
    negative = s[pos] == '-';
    if (negative && std::is_unsigned_v<T>) return std::nullopt;
    ++pos;
  }
  if (pos == s.size()) return std::nullopt;
  __int128 magnitude = 0;
  for (; pos < s.size(); ++pos) {
    if (!IsDigit(s[pos])) return std::nullopt;
    if (magnitude < (static_cast<__int128>(1) << 80)) magnitude = magnitude * 10 + (s[pos] - '0');
  }
  __int128 value = negative ? -magnitude : magnitude;
  if (value < static_cast<__int128>(std::numeric_limits<T>::min()) ||
      value > static_cast<__int128>(std::numeric_limits<T>::max()))
    return std::nullopt;
  return static_cast<T>(value);
}

template <class T>
void CheckInteger(const std::string& text, const char* kind) {
  T parsed{};
  bool ok = numtext::ParseInteger(CString(text.c_str()), parsed);
  std::optional<T> expected = RefInteger<T>(text);
  std::string detail = std::string(kind) + " from \"" + Shown(text) +
                       "\": " + (ok ? std::to_string(parsed) : std::string("refused")) +
                       ", expected " +
                       (expected ? std::to_string(*expected) : std::string("refused"));
  Check(ok == expected.has_value(), "an integer text is taken exactly when it is one in range",
        detail);
  if (!ok) return;
  Check(parsed == *expected, "an integer text gives its value", detail);
  CString shown = numtext::FormatInteger(parsed);
  T again{};
  Check(numtext::ParseInteger(shown, again) && again == parsed,
        "an integer shown parses back to itself", detail + "\nshown " + shown.GetString());
}

// Digits with an optional point (at least one digit), an optional exponent,
// after one optional sign, with blanks and tabs around.
bool IsRealText(const std::string& text) {
  std::string s = Trimmed(text);
  size_t pos = 0;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
  size_t digits = 0;
  while (pos < s.size() && IsDigit(s[pos])) ++pos, ++digits;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    while (pos < s.size() && IsDigit(s[pos])) ++pos, ++digits;
  }
  if (digits == 0) return false;
  if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
    ++pos;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
    size_t exponent = 0;
    while (pos < s.size() && IsDigit(s[pos])) ++pos, ++exponent;
    if (exponent == 0) return false;
  }
  return pos == s.size();
}

template <class T>
T StrTo(const char* text, char** end) {
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text, end);
  else
    return std::strtod(text, end);
}

template <class T>
void CheckReal(const std::string& text, const char* kind) {
  T parsed{};
  bool ok = numtext::ParseReal(CString(text.c_str()), parsed);
  bool grammar = IsRealText(text);
  std::string trimmed = Trimmed(text);
  errno = 0;
  char* end = nullptr;
  T reference = StrTo<T>(trimmed.c_str(), &end);
  bool outOfRange = errno == ERANGE;
  std::string detail = std::string(kind) + " from \"" + Shown(text) +
                       "\": " + (ok ? numtext::FormatReal(parsed).GetString() : "refused");
  if (!ok) {
    Check(!grammar || outOfRange, "a number text in range is taken", detail);
    return;
  }
  Check(grammar, "only a decimal number text is taken", detail);
  Check(std::isfinite(parsed), "a number taken is finite", detail);
  Check(parsed == reference, "a number text gives its nearest value", detail);
  // Shown, taken back and shown again, the text stays the same.
  CString shown = numtext::FormatReal(parsed);
  T again{};
  bool back = numtext::ParseReal(shown, again);
  Check(back, "a number shown parses back", detail + "\nshown " + shown.GetString());
  Check(numtext::FormatReal(again) == shown, "a number shown parses back to what it shows",
        detail + "\nshown " + shown.GetString());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = fuzz::Text(data, size);
  CheckInteger<int>(text, "int");
  CheckInteger<unsigned int>(text, "UINT");
  CheckInteger<long>(text, "long");
  CheckInteger<short>(text, "short");
  CheckInteger<unsigned char>(text, "BYTE");
  CheckReal<float>(text, "float");
  CheckReal<double>(text, "double");
  return 0;
}
