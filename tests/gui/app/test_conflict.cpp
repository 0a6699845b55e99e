// Another user changes or deletes the album being edited, over a connection of
// the test's own: the form names the album and each field both changed, with
// both values, and nothing is written until the user has chosen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "albums/albview.h"
#include "app/resource.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace apptest {
namespace {

const char* const kRest = "|Larkspur Records|Debut, recorded live to two-track|Folk";

// The data sources the conflicts are tried on: SQLite, and the server when ./test runs one.
std::vector<const Source*> Sources() {
  std::vector<const Source*> sources = {&Sqlite()};
  std::string whyNot;
  if (const Source* server = Postgresql(whyNot)) sources.push_back(server);
  return sources;
}

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The question the user was asked; it names the album, in plain words.
Seen TheQuestion(Program& program, const char* albumId) {
  std::vector<Seen> seen = program.TakeSeen();
  EXPECT_EQ(1u, seen.size());
  if (seen.empty()) return {};
  EXPECT_EQ("choice", seen[0].kind);
  const std::string& text = seen[0].texts.at(0);
  EXPECT_TRUE(Holds(text, albumId)) << text;
  EXPECT_FALSE(Holds(text, "State") || Holds(text, "SQL")) << text;
  return seen[0];
}

TEST(Conflict, TheSameFieldChangedByBothUsersIsShownAndTheUserChooses) {
  struct Case {
    const char* answer;
    std::string stored;  // BC0001 afterwards
    const char* shown;   // the album the form shows afterwards
  };
  const Case cases[] = {
      {"Keep Mine", std::string("BC0001|9|1|1|Mine") + kRest, "BC0002"},
      {"Take Stored", std::string("BC0001|9|1|1|Theirs") + kRest, "BC0002"},
      {"Go On Editing", std::string("BC0001|1|1|1|Theirs") + kRest, "BC0001"},
  };
  for (const Source* source : Sources()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(source->dsn + ": " + c.answer);
      LoadSample(*source);
      Program program(Answers(source->dsn, source->user, source->password));
      program.TakeSeen();
      program.SetChoice(c.answer);
      program.Type(IDC_ALBUM_TITLE, "Mine");
      program.Type(IDC_ALBUM_COUNTER, "9");
      Execute(*source, {"UPDATE Album SET AlbumTitle = 'Theirs' WHERE AlbumID = 'BC0001'"});
      program.Click(ID_RECORD_NEXT);

      const Seen asked = TheQuestion(program, "BC0001");
      ASSERT_EQ(4u, asked.texts.size());
      EXPECT_TRUE(Holds(asked.texts[0], "Album Title: yours \"\u2068Mine\u2069\", stored now \"\u2068Theirs\u2069\""))
          << asked.texts[0];
      EXPECT_FALSE(Holds(asked.texts[0], "Album Counter")) << asked.texts[0];
      EXPECT_EQ((std::vector<std::string>{"Keep Mine", "Take Stored", "Go On Editing"}),
                std::vector<std::string>(asked.texts.begin() + 1, asked.texts.end()));
      EXPECT_EQ(c.stored, AlbumRow(*source, "BC0001"));
      EXPECT_EQ(c.shown, program.Text(IDC_ALBUM_ID));
      if (std::string(c.answer) == "Go On Editing") {
        EXPECT_EQ("Mine", program.Text(IDC_ALBUM_TITLE));
        EXPECT_EQ("9", program.Text(IDC_ALBUM_COUNTER));
        program.Choose(ID_RECORD_REVERT);
      }
      EXPECT_TRUE(program.TakeMessages().empty());
      EXPECT_EQ(0, program.Exit());
    }
  }
}

TEST(Conflict, AnAlbumDeletedMeanwhileIsStoredAgainOrGivenUp) {
  for (const Source* source : Sources()) {
    for (const char* answer : {"Store Again", "Give Up"}) {
      SCOPED_TRACE(source->dsn + ": " + answer);
      LoadSample(*source);
      Program program(Answers(source->dsn, source->user, source->password));
      program.TakeSeen();
      program.SetChoice(answer);
      program.Type(IDC_ALBUM_TITLE, "Mine");
      Execute(*source, {"DELETE FROM Album WHERE AlbumID = 'BC0001'"});
      program.Click(ID_RECORD_NEXT);

      const Seen asked = TheQuestion(program, "BC0001");
      ASSERT_EQ(3u, asked.texts.size());
      EXPECT_TRUE(Holds(asked.texts[0], "deleted")) << asked.texts[0];
      const bool bAgain = std::string(answer) == "Store Again";
      EXPECT_EQ(bAgain ? std::string("BC0001|1|1|1|Mine") + kRest : std::string("none"),
                AlbumRow(*source, "BC0001"));
      EXPECT_NE("Mine", program.Text(IDC_ALBUM_TITLE));
      EXPECT_FALSE(program.View()->IsAddMode());
      EXPECT_TRUE(program.TakeMessages().empty());
      EXPECT_EQ(0, program.Exit());
    }
  }
}

}  // namespace
}  // namespace apptest
