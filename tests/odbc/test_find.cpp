// Finding albums of every artist by a part of their title, on each real
// driver: case and accents folded by the program the same way on every
// driver, other scripts as typed, and the typed text never sent to the
// database (so wildcards and text that looks like SQL are found as text).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "albums/albfindset.h"
#include "db/database.h"
#include "tests/odbc/collection.h"
#include "tests/odbc/odbc_fixture.h"

namespace {

using namespace odbctest;

std::vector<std::string> Find(CDatabase& db, const std::string& text) {
  std::vector<std::string> found;
  for (const FoundAlbumRow& row : FindAlbumsWhere(db, FindTextTest(text)))
    found.push_back(std::string(row.strAlbumID) + "|" + row.strTitle.GetString() + "|" +
                    std::to_string(row.nArtistID) + "|" + row.strLastName.GetString());
  std::sort(found.begin(), found.end());
  return found;
}

using FindAlbums = Collection;

// Each case: what is typed, the title stored, and whether Find finds it.
TEST_F(FindAlbums, CaseAndAccentsAsideOnEveryDriver) {
  struct Case {
    const char* typed;
    const char* title;
    bool found;
  };
  const Case cases[] = {
      {"emile", "Émile et la nuit", true},
      {"ÉMILE", "émile et la nuit", true},
      {"STRASSE", "Straße nach Süden", true},
      {"straße", "STRASSE 9", true},
      {"süden", "Straße nach SÜDEN", true},
      {"istanbul", "İstanbul Geceleri", true},
      {"İSTANBUL", "istanbul geceleri", true},
      {"cafe", "Café Society", true},       // é one code point
      {"cafe", "Cafe\xCC\x81 Noir", true},  // e + U+0301
      {"CAFÉ", "Cafe\xCC\x81 Noir", true},
      {"cafe\xCC\x81", "Le Café", true},
      {"beyonce", "Beyoncé Live", true},
      {"ωμεγα", "ΩΜΈΓΑ", true},    // Greek, its accent too
      {"москва", "МОСКВА́", true},  // Cyrillic with a stress mark
      {"東京", "東京の夜", true},  // CJK as typed
      {"京都", "東京の夜", false},
      {"か", "がんばれ", false},  // a kana's voicing is no accent
      {"が", "がんばれ", true},
      {"café", "Cafeteria", true},
      {"cafes", "Café Society", false},
      // Wildcards, the old escape character and SQL are plain text.
      {"50%", "50% Off_Road", true},
      {"f_r", "50% Off_Road", true},
      {"o_f", "Offroad", false},
      {"y!", "Hey! Élan Vital", true},
      {"' OR '1'='1", "Offroad", false},
  };
  Guarded([&] {
    int nCase = 0;
    for (const Case& c : cases) {
      const std::string id = "FX" + std::to_string(10 + nCase++);
      m_db.ExecuteDirect(("INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, AlbumTitle) "
                          "VALUES ('" +
                          id + "', 9, 13, '" + c.title + "')")
                             .c_str());
      const std::vector<std::string> found = Find(m_db, c.typed);
      const bool bFound = std::any_of(found.begin(), found.end(), [&](const std::string& f) {
        return f.rfind(id + "|", 0) == 0;
      });
      EXPECT_EQ(c.found, bFound) << c.typed << " in " << c.title;
      m_db.ExecuteDirect(("DELETE FROM Album WHERE AlbumID = '" + id + "'").c_str());
    }
  });
}

TEST_F(FindAlbums, TitlesOfEveryArtistComeWithTheirArtist) {
  Guarded([this] {
    EXPECT_EQ((std::vector<std::string>{"BC0010|Harrow's Lament|3|Harrow"}), Find(m_db, "lament"));
    EXPECT_EQ((std::vector<std::string>{"BC0010|Harrow's Lament|3|Harrow",
                                        "BC0044|Harrow Acoustic|3|Harrow"}),
              Find(m_db, "HARROW"));
    EXPECT_EQ(Find(m_db, "").size(), 48u);  // every album that has an artist
    EXPECT_TRUE(Find(m_db, "no such album").empty());
  });
}

}  // namespace
