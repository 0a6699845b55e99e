// Texts folded for finding one in another without regard to case or accents:
// full Unicode case folding ("Straße" and "STRASSE" fold alike, "İstanbul"
// and "istanbul" too), then canonical decomposition with the marks on Latin,
// Greek and Cyrillic letters removed ("Émile", "E" + U+0301 + "mile" and
// "emile" fold alike). Other scripts keep their marks (a kana's voicing,
// Arabic vowels): they match as typed. Free of Qt, over ICU.
#pragma once

#include <string>
#include <string_view>

// The folded form of a UTF-8 text.
std::u16string FoldedForFinding(std::string_view utf8);

// What the user typed into Find, folded once; asked of every title read.
class FoldedPart {
 public:
  explicit FoldedPart(std::string_view typedUtf8);
  // Whether the UTF-8 text holds the part, both folded (all texts hold an
  // empty part). A text in ASCII is looked into where it lies.
  bool IsIn(std::string_view utf8) const;

 private:
  std::u16string m_folded;
  bool m_bAscii;  // the folded part is all ASCII
};
