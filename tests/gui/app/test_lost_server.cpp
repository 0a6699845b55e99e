// The program while its PostgreSQL server goes away and comes back: run by
// tests/odbc/lost-server.sh, which gives it a server of its own to stop.
#include <gtest/gtest.h>

#include <QComboBox>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "albums/albview.h"
#include "app/resource.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace apptest {
namespace {

void RunCommand(const char* variable) {
  const char* command = std::getenv(variable);
  ASSERT_NE(command, nullptr) << variable;
  ASSERT_EQ(std::system(command), 0) << command;
}

// Whether no line of a message says what another says.
bool SaysEachLineOnce(const std::string& message) {
  std::set<std::string> lines;
  std::istringstream in(message);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == ';') line.pop_back();  // a driver's join of two
    if (!line.empty() && !lines.insert(line).second) return false;
  }
  return true;
}

}  // namespace

// Nothing typed is lost with the server: a reconnect that fails says why and can
// be tried again, as often as needed; once the server is back the typed change
// and the album being added are stored.
TEST(LostServer, TheProgramGoesOnConnectsAgainWhenItCanAndKeepsWhatWasTyped) {
  if (std::getenv("QUILLON_PG_STOP") == nullptr)
    GTEST_SKIP() << "run by lost-server.sh, which owns a server it may stop";
  std::string whyNot;
  const Source* source = Postgresql(whyNot);
  ASSERT_NE(source, nullptr) << whyNot;
  LoadSample(*source);

  Program program(Answers(source->dsn, source->user, source->password));
  program.TakeSeen();
  program.Type(IDC_ALBUM_TITLE, "Typed while the server was away");
  const std::string typed = program.Form();
  RunCommand("QUILLON_PG_STOP");
  program.Click(ID_RECORD_NEXT);
  std::vector<std::string> messages = program.TakeMessages();
  ASSERT_EQ(1u, messages.size());  // the driver's own words reach the user, once
  EXPECT_NE(messages[0].find("connection"), std::string::npos) << messages[0];
  EXPECT_TRUE(SaysEachLineOnce(messages[0])) << messages[0];
  EXPECT_EQ(typed, program.Form());

  // Tries while the server is still away: each says why, once, and keeps the form.
  for (int attempt = 0; attempt < 2; ++attempt) {
    program.ChooseArtist("Teodor Vasko");
    messages = program.TakeMessages();
    ASSERT_EQ(1u, messages.size()) << "attempt " << attempt;
    EXPECT_TRUE(SaysEachLineOnce(messages[0])) << messages[0];
    EXPECT_EQ("Not connected", program.Text(IDC_CONNECTION_LINE));
    EXPECT_EQ("Miriam Oakes", program.ArtistList()->currentText().toStdString());
    EXPECT_EQ(typed, program.Form());
  }

  RunCommand("QUILLON_PG_START");
  program.ChooseArtist("Teodor Vasko");
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ("BC0005", program.Text(IDC_ALBUM_ID));  // read on a new connection
  EXPECT_EQ("Teodor Vasko", program.ArtistList()->currentText().toStdString());
  EXPECT_EQ(0u, program.ToolTip(IDC_CONNECTION_LINE).find("Connected to: "));
  EXPECT_EQ(
      "BC0001|1|1|1|Typed while the server was away|Larkspur Records|"
      "Debut, recorded live to two-track|Folk",
      AlbumRow(*source, "BC0001"));

  // An album being added when the server goes, stored by the next command once it is back.
  program.Choose(ID_RECORD_ADD);
  program.Type(IDC_ALBUM_ID, "BC0990");
  program.Type(IDC_ALBUM_TITLE, "Night Crossing");
  RunCommand("QUILLON_PG_STOP");
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ(1u, program.TakeMessages().size());
  EXPECT_TRUE(program.View()->IsAddMode());
  RunCommand("QUILLON_PG_START");
  program.Click(ID_RECORD_NEXT);
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ("BC0990|NULL|2|NULL|Night Crossing|NULL|NULL|NULL", AlbumRow(*source, "BC0990"));
  EXPECT_FALSE(program.View()->IsAddMode());
  EXPECT_EQ(0, program.Exit());
}

}  // namespace apptest
