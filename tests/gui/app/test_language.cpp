// The program in the user's language: the artist list in the order of the
// collation of LC_COLLATE. ctest runs this file once per locale of the table
// (tests/gui/app/CMakeLists.txt sets LC_ALL); under any other locale it skips.
#include <gtest/gtest.h>

#include <QLocale>
#include <map>
#include <string>
#include <vector>

#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace apptest {
namespace {

// Artists beside the sample's whose places differ between the languages: Å and
// Ö are letters of their own after Z in Swedish, accented A and O in German,
// French and the language-neutral order.
const std::vector<std::string> kMoreArtists = {
    "INSERT INTO Artist (ArtistID, FirstName, LastName) VALUES (40, 'Östen', 'Berg')",
    "INSERT INTO Artist (ArtistID, FirstName, LastName) VALUES (41, 'Åsa', 'Nilsson')",
    "INSERT INTO Artist (ArtistID, FirstName, LastName) VALUES (42, 'Olle', 'Dahl')",
    "INSERT INTO Artist (ArtistID, FirstName, LastName) VALUES (43, 'Zara', 'Ott')",
    "INSERT INTO Artist (ArtistID, FirstName, LastName) VALUES (44, 'émile', 'Durand')"};

// Where the languages agree: the blank first (artist 7 has no first name), an
// accent and a case after the plain letter at the same place, Han after Latin.
std::vector<std::string> Order(const std::vector<std::string>& endOfLatin) {
  std::vector<std::string> order = {" The Halyard Brothers"};
  const std::vector<std::string> latin = {
      "Ada Quintero", "émile Durand",    "Émile Durand",     "Felix Arendt",
      "Hazel Nkemelu", "Ines Moreau",    "Ivana Stojanović", "Julius Bramwell",
      "Lena Harrow",   "Marcus Dell",    "Miriam Oakes",     "Olle Dahl",
      "Oskar Lindqvist", "Priya Sandoval", "Rosa Calloway",  "Sigríður Ólafsdóttir",
      "Teodor Vasko"};
  order.insert(order.end(), latin.begin(), latin.end());
  order.insert(order.end(), endOfLatin.begin(), endOfLatin.end());
  order.push_back("美空 小林");
  return order;
}

std::vector<std::string> Neutral() {
  std::vector<std::string> order = Order({"Zara Ott"});
  order.insert(order.begin() + 2, "Åsa Nilsson");
  order.insert(order.begin() + 15, "Östen Berg");
  return order;
}

// The list's order under each locale of the table (the collation ICU uses).
const std::map<std::string, std::vector<std::string>>& Orders() {
  static const std::map<std::string, std::vector<std::string>> orders = {
      {"C", Neutral()},     // root
      {"fr_FR", Neutral()},  // fr: as root
      {"de_DE", Neutral()},  // de: as root
      {"sv_SE", Order({"Zara Ott", "Åsa Nilsson", "Östen Berg"})},  // sv
  };
  return orders;
}

TEST(InTheUsersLanguage, TheArtistListIsInTheOrderOfTheCollation) {
  const std::string locale = QLocale::system().collation().name().toStdString();
  const auto found = Orders().find(locale);
  if (found == Orders().end()) GTEST_SKIP() << "no order listed for the locale " << locale;
  const Source& source = Sqlite();
  LoadSample(source);
  Execute(source, kMoreArtists);
  Program program(Answers(source.dsn));
  EXPECT_EQ(found->second, program.ArtistEntries()) << locale;
  EXPECT_EQ(0, program.Exit());
}

}  // namespace
}  // namespace apptest
