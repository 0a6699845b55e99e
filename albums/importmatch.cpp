// The import's comparison of names without case and accents, and the cutting of
// a text to a column's characters. MatchKey is the one place the import compares
// names by; the collation work for Find may replace it with its own folding.
#include <cstdint>

#include "albums/importdata.h"

namespace {

// Decodes the character at text[i], moving i past it; a byte that starts no
// valid character stands for itself.
uint32_t NextChar(const std::string& text, size_t& i) {
  const auto c = static_cast<unsigned char>(text[i]);
  const size_t nMore = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (nMore == 0 || i + nMore >= text.size()) {
    ++i;
    return c;
  }
  uint32_t cp = c & (0x3Fu >> nMore);
  for (size_t k = 1; k <= nMore; ++k) {
    const auto t = static_cast<unsigned char>(text[i + k]);
    if ((t & 0xC0) != 0x80) {
      ++i;
      return c;
    }
    cp = (cp << 6) | (t & 0x3Fu);
  }
  i += nMore + 1;
  return cp;
}

void PutChar(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The plain letters of the accented Latin letters U+00C0 to U+017F, one entry each;
// '*' keeps the character as it is, '1' to '4' stand for the ligatures below.
constexpr char kLatinBase[] =
    "aaaaaa1ceeeeiiiidnooooo*ouuuuyt2aaaaaa1ceeeeiiiidnooooo*ouuuuyty"   // U+00C0
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii33jjkkkllllllll"  // U+0100
    "llnnnnnnnnnoooooo44rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";   // U+0141
static_assert(sizeof kLatinBase - 1 == 0x180 - 0xC0, "one entry for each of U+00C0 to U+017F");
constexpr const char* kLigatures[] = {"ae", "ss", "ij", "oe"};

// Greek and Cyrillic capitals, and Greek letters with tonos, to their plain small letter.
uint32_t FoldOtherScript(uint32_t cp) {
  switch (cp) {
    case 0x386: case 0x3AC: return 0x3B1;
    case 0x388: case 0x3AD: return 0x3B5;
    case 0x389: case 0x3AE: return 0x3B7;
    case 0x38A: case 0x3AF: case 0x3CA: case 0x390: return 0x3B9;
    case 0x38C: case 0x3CC: return 0x3BF;
    case 0x38E: case 0x3CD: case 0x3CB: case 0x3B0: return 0x3C5;
    case 0x38F: case 0x3CE: return 0x3C9;
    case 0x3C2: return 0x3C3;  // final sigma
    case 0x451: return 0x435;  // ё
    default: break;
  }
  if (cp >= 0x391 && cp <= 0x3A9) return cp + 0x20;
  if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;
  if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;
  return cp;
}

}  // namespace

std::string MatchKey(const std::string& text) {
  std::string key;
  key.reserve(text.size());
  bool bSpace = false;  // runs of blanks count as one, and none at either end
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = NextChar(text, i);
    if (cp >= 0x300 && cp <= 0x36F) continue;  // a combining accent
    if (cp == ' ' || cp == '\t' || cp == 0xA0) {
      bSpace = !key.empty();
      continue;
    }
    if (bSpace) key += ' ';
    bSpace = false;
    if (cp >= 'A' && cp <= 'Z') cp += 'a' - 'A';
    if (cp >= 0xC0 && cp < 0xC0 + sizeof kLatinBase - 1) {
      const char base = kLatinBase[cp - 0xC0];
      if (base >= '1' && base <= '4') {
        key += kLigatures[base - '1'];
        continue;
      }
      if (base != '*') {
        key += base;
        continue;
      }
    }
    PutChar(key, FoldOtherScript(cp));
  }
  return key;
}

bool CutToChars(std::string& text, int nMaxChars) {
  int nChars = 0;
  for (size_t i = 0; i < text.size();) {
    if (nChars == nMaxChars) {
      text.resize(i);
      return true;
    }
    NextChar(text, i);
    ++nChars;
  }
  return false;
}

bool IsUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    const size_t nBefore = i;
    const uint32_t cp = NextChar(text, i);
    const size_t nBytes = i - nBefore;
    const uint32_t nLeast = nBytes == 2 ? 0x80 : nBytes == 3 ? 0x800 : 0x10000;
    if (nBytes == 1 || cp < nLeast || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ||
        c >= 0xF8)
      return false;
  }
  return true;
}
