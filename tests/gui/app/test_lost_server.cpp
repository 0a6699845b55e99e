// The program while its PostgreSQL server goes away and comes back: run by
// tests/odbc/lost-server.sh, which gives it a server of its own to stop.
#include <gtest/gtest.h>

#include <cstdlib>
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

}  // namespace

TEST(LostServer, TheProgramGoesOnAndChoosingAnArtistConnectsAgain) {
  if (std::getenv("QUILLON_PG_STOP") == nullptr)
    GTEST_SKIP() << "run by lost-server.sh, which owns a server it may stop";
  std::string whyNot;
  const Source* source = Postgresql(whyNot);
  ASSERT_NE(source, nullptr) << whyNot;
  LoadSample(*source);

  Program program(Answers(source->dsn, source->user, source->password));
  program.TakeSeen();
  program.Type(IDC_ALBUM_TITLE, "Typed while the server was away");
  RunCommand("QUILLON_PG_STOP");
  program.Click(ID_RECORD_NEXT);
  std::vector<std::string> messages = program.TakeMessages();
  ASSERT_FALSE(messages.empty());  // the driver's own words reach the user
  EXPECT_NE(messages[0].find("connection"), std::string::npos) << messages[0];

  RunCommand("QUILLON_PG_START");
  program.ChooseArtist("Teodor Vasko");
  EXPECT_EQ("BC0005", program.Text(IDC_ALBUM_ID));  // read on a new connection
  EXPECT_TRUE(program.TakeMessages().empty());
  // Nothing was written half: the album shown when the server went away is as it was.
  EXPECT_EQ("BC0001|1|1|1|Borderland Songs|Larkspur Records|Debut, recorded live to two-track|Folk",
            AlbumRow(*source, "BC0001"));
  program.Type(IDC_ALBUM_TITLE, "Trio at the Blue Lamp (live)");
  program.Click(ID_RECORD_NEXT);
  EXPECT_NE(AlbumRow(*source, "BC0005").find("Trio at the Blue Lamp (live)"), std::string::npos);
  EXPECT_EQ(0, program.Exit());
}

}  // namespace apptest
