// Finding albums of every artist by a part of their title, on each real
// driver: letters compared as the database lowers them, the LIKE wildcards
// in the text taken as they stand, and text that looks like SQL found as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "albums/albfindset.h"
#include "db/database.h"
#include "tests/odbc/collection.h"
#include "tests/odbc/odbc_fixture.h"

namespace {

using namespace odbctest;

// The database lowers only ASCII letters: SQLite always, PostgreSQL in the C
// locale of the test server. MariaDB's collation folds every letter.
bool LowersEveryLetter() { return OnMariadb(); }

std::vector<std::string> Find(CDatabase& db, const std::string& text) {
  CAlbumFindSet set(&db);
  set.FindTitlesHolding(text.c_str());
  std::vector<std::string> found;
  if (!set.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly)) return found;
  for (; !set.AtEOF(); set.MoveToNext())
    found.push_back(std::string(set.m_AlbumID) + "|" + set.m_AlbumTitle.GetString() + "|" +
                    std::to_string(set.m_ArtistID) + "|" + set.m_LastName.GetString());
  set.Close();
  return found;
}

using FindAlbums = Collection;

TEST_F(FindAlbums, TitlesHoldingATextOfEveryArtist) {
  Guarded([this] {
    m_db.ExecuteDirect(
        "INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, AlbumTitle) VALUES "
        "('FX01', 9, 13, 'Straße nach Süden'), ('FX02', 9, 13, '50% Off_Road'), "
        "('FX03', 9, 11, 'Hey! Élan Vital'), ('FX04', 9, 12, 'Offroad')");
    const std::vector<std::string> kSouth = {"FX01|Straße nach Süden|13|Moreau"};
    const std::vector<std::string> none;
    struct Case {
      const char* text;
      std::vector<std::string> found;
    } cases[] = {
        // Ordered by title; the artist comes with each.
        {"lament", {"BC0010|Harrow's Lament|3|Harrow"}},
        {"HARROW", {"BC0044|Harrow Acoustic|3|Harrow", "BC0010|Harrow's Lament|3|Harrow"}},
        {"SÜDEN", LowersEveryLetter() ? kSouth : none},
        {"Süden", kSouth},
        {"straße", kSouth},
        {"élan",
         LowersEveryLetter() ? std::vector<std::string>{"FX03|Hey! Élan Vital|11|Arendt"} : none},
        // Wildcards and the escape character are plain letters here.
        {"50%", {"FX02|50% Off_Road|13|Moreau"}},
        {"f_r", {"FX02|50% Off_Road|13|Moreau"}},
        {"o_f", none},
        {"%", {"FX02|50% Off_Road|13|Moreau"}},
        {"y!", {"FX03|Hey! Élan Vital|11|Arendt"}},
        {"' OR '1'='1", none},
        {"no such album", none},
    };
    for (const Case& c : cases) EXPECT_EQ(Find(m_db, c.text), c.found) << c.text;
    EXPECT_EQ(Find(m_db, "").size(), 52u);  // every album that has an artist
    m_db.ExecuteDirect("DELETE FROM Album WHERE AlbumID LIKE 'FX%'");
  });
}

}  // namespace
