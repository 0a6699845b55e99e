// The collation's keys: a short key made by table for a name in printable
// ASCII orders as ICU compares, in languages whose rules touch ASCII letters
// (Danish "aa" and its capitals first, Czech "ch", Lithuanian "y", Turkish
// dotted i, Hungarian "cs") and in those that do not; where the rules join
// ASCII letters the table is not used at all.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/collation.h"

namespace {

int Sign(int n) { return (n > 0) - (n < 0); }

int CompareKeys(const char* a, size_t na, const char* b, size_t nb) {
  const int c = std::memcmp(a, b, std::min(na, nb));
  return c != 0 ? Sign(c) : Sign(static_cast<int>(na) - static_cast<int>(nb));
}

TEST(CollationKeys, ShortKeysOfAsciiNamesOrderAsTheCollationDoes) {
  std::mt19937 random(2026);
  const std::string alphabet = "aAbBcChHiIyYsSzZ ' -.,0123459!&";
  std::vector<QString> texts;
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    const int length = static_cast<int>(random() % 7);
    for (int k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
    texts.push_back(QString::fromStdString(text));
  }
  for (const char* texted : {"aa", "AA", "Aa", "ch", "CH", "cs", "dz", "ll", "ij"})
    texts.push_back(QString::fromLatin1(texted));
  std::vector<QStringView> views(texts.begin(), texts.end());
  for (const char* locale : {"C", "en_US", "fr_FR", "de_DE", "sv_SE", "da_DK", "cs_CZ", "lt_LT",
                             "tr_TR", "hu_HU", "es_ES", "ja_JP", "haw_US", "cy_GB"}) {
    const Collation collation{QString::fromLatin1(locale)};
    const Collation::Keys keys = collation.KeysOf(views);
    int nShort = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
      nShort += keys.keys[i].bShort;
      for (size_t j = i + 1; j < std::min(texts.size(), i + 40); ++j) {
        const Collation::Key& a = keys.keys[i];
        const Collation::Key& b = keys.keys[j];
        QByteArray ka =
            a.bShort ? collation.FullKey(texts[i]) : QByteArray(keys.Bytes(i), a.length);
        QByteArray kb =
            b.bShort ? collation.FullKey(texts[j]) : QByteArray(keys.Bytes(j), b.length);
        const int expected = Sign(collation.Compare(texts[i], texts[j]));
        ASSERT_EQ(expected, CompareKeys(ka.constData(), ka.size(), kb.constData(), kb.size()))
            << locale << ": full keys of \"" << texts[i].toStdString() << "\", \""
            << texts[j].toStdString() << "\"";
        if (a.bShort && b.bShort)
          ASSERT_EQ(expected, CompareKeys(keys.Bytes(i), a.length, keys.Bytes(j), b.length))
              << locale << " (" << collation.Name().toStdString() << "): \""
              << texts[i].toStdString() << "\", \"" << texts[j].toStdString() << "\"";
      }
    }
    // The language-neutral order goes letter by letter in ASCII: every key there is short.
    if (std::string(locale) == "C") EXPECT_EQ(static_cast<int>(texts.size()), nShort);
  }
}

}  // namespace
