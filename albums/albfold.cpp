// Folding for finding, over ICU's full case folding and canonical decomposition.
#include "albums/albfold.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>

namespace {

// Runs an ICU conversion into a buffer that grows until the result fits; an
// input ICU refuses (ill-formed UTF-8) folds to nothing, so it finds nothing.
template <class Convert>
std::u16string Converted(int32_t nGuess, Convert&& convert) {
  std::u16string out(static_cast<size_t>(std::max(nGuess, 8)), u'\0');
  for (;;) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t nLength = convert(out.data(), static_cast<int32_t>(out.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      out.resize(static_cast<size_t>(nLength));
      continue;
    }
    if (U_FAILURE(status)) return std::u16string();
    out.resize(static_cast<size_t>(nLength));
    return out;
  }
}

bool DropsMarks(UScriptCode script) {
  return script == USCRIPT_LATIN || script == USCRIPT_GREEK || script == USCRIPT_CYRILLIC;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char16_t FoldedAscii(char c) { return static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c + 0x20 : c); }

// Whether text holds part, not as the start of a letter with a mark kept on
// it ("か" is not found in "が", which folds to "か" and its voicing mark).
bool HoldsWhole(const std::u16string& text, const std::u16string& part) {
  for (size_t at = text.find(part); at != std::u16string::npos; at = text.find(part, at + 1)) {
    const size_t end = at + part.size();
    if (end == text.size()) return true;
    UChar32 next;
    U16_GET(text.data(), 0, static_cast<int32_t>(end), static_cast<int32_t>(text.size()), next);
    if (u_charType(next) != U_NON_SPACING_MARK) return true;
  }
  return false;
}

}  // namespace

std::u16string FoldedForFinding(std::string_view utf8) {
  const int32_t nBytes = static_cast<int32_t>(utf8.size());
  const std::u16string units = Converted(nBytes, [&](char16_t* out, int32_t room, UErrorCode* s) {
    int32_t nLength = 0;
    u_strFromUTF8(out, room, &nLength, utf8.data(), nBytes, s);
    return nLength;
  });
  const int32_t nUnits = static_cast<int32_t>(units.size());
  const std::u16string folded = Converted(nUnits, [&](char16_t* out, int32_t room, UErrorCode* s) {
    return u_strFoldCase(out, room, units.data(), nUnits, U_FOLD_CASE_DEFAULT, s);
  });
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* pNfd = unorm2_getNFDInstance(&status);
  if (U_FAILURE(status)) return folded;
  const int32_t nFolded = static_cast<int32_t>(folded.size());
  const std::u16string decomposed =
      Converted(nFolded + 8, [&](char16_t* out, int32_t room, UErrorCode* s) {
        return unorm2_normalize(pNfd, folded.data(), nFolded, out, room, s);
      });
  std::u16string out;
  out.reserve(decomposed.size());
  UScriptCode base = USCRIPT_COMMON;  // of the last character that is no mark
  const int32_t nDecomposed = static_cast<int32_t>(decomposed.size());
  for (int32_t i = 0; i < nDecomposed;) {
    const int32_t start = i;
    UChar32 c;
    U16_NEXT(decomposed.data(), i, nDecomposed, c);
    if (u_charType(c) == U_NON_SPACING_MARK) {
      if (DropsMarks(base)) continue;
    } else {
      UErrorCode scriptStatus = U_ZERO_ERROR;
      base = uscript_getScript(c, &scriptStatus);
    }
    out.append(decomposed, static_cast<size_t>(start), static_cast<size_t>(i - start));
  }
  return out;
}

FoldedPart::FoldedPart(std::string_view typedUtf8)
    : m_folded(FoldedForFinding(typedUtf8)),
      m_bAscii(std::all_of(m_folded.begin(), m_folded.end(), [](char16_t c) { return c < 0x80; })) {
}

bool FoldedPart::IsIn(std::string_view utf8) const {
  if (m_folded.empty()) return true;
  if (!IsAscii(utf8)) return HoldsWhole(FoldedForFinding(utf8), m_folded);
  // An ASCII text folds to itself in small letters and holds nothing beyond ASCII.
  if (!m_bAscii || m_folded.size() > utf8.size()) return false;
  const size_t nPart = m_folded.size();
  for (size_t start = 0; start + nPart <= utf8.size(); ++start) {
    size_t i = 0;
    while (i < nPart && FoldedAscii(utf8[start + i]) == m_folded[i]) ++i;
    if (i == nPart) return true;
  }
  return false;
}
