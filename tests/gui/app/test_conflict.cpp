// Another user changes or deletes the album being edited, over a connection of
// the test's own: the form names the album and each field both changed, with
// both values, and nothing is written until the user has chosen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <utility>

#include "albums/albview.h"
#include "app/resource.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace apptest {
namespace {

const char* const kRest = "|Larkspur Records|Debut, recorded live to two-track|Folk";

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

// The album's fields as the form shows them (Program::Form), read by the
// database's own client: sqlite3, or psql on the run's schema.
std::string StoredByClient(const Source& source, const char* albumId) {
  const QString query = QString(
                            "SELECT AlbumID, AlbumCounter, GroupID, AlbumTitle, LabelCo, "
                            "Notes, MusicType FROM Album WHERE AlbumID = '%1'")
                            .arg(albumId);
  return ReadByClient(source, query.toStdString());
}

// After every store, the form shows what is stored, every field of it: the
// other user's change to another field merged in, and either side's value
// after a conflict, also when the user steps away and back.
TEST(Conflict, AfterEveryStoreTheFormShowsWhatIsStored) {
  struct Case {
    const char* name;
    const char* theirs;  // the other user's change, made after the typing
    const char* answer;  // to the conflict question, if one comes
    const char* stored;  // BC0001 afterwards
  };
  const Case cases[] = {
      {"a merge", "UPDATE Album SET Notes = 'Their notes' WHERE AlbumID = 'BC0001'", "",
       "BC0001|9|1|Mine|Larkspur Records|Their notes|Folk"},
      {"Keep Mine",
       "UPDATE Album SET AlbumTitle = 'Theirs', Notes = 'Their notes' WHERE AlbumID = 'BC0001'",
       "Keep Mine", "BC0001|9|1|Mine|Larkspur Records|Their notes|Folk"},
      {"Take Stored",
       "UPDATE Album SET AlbumTitle = 'Theirs', Notes = 'Their notes' WHERE AlbumID = 'BC0001'",
       "Take Stored", "BC0001|9|1|Theirs|Larkspur Records|Their notes|Folk"},
  };
  // How the store is made: a step away (and back), or Add given up at once.
  const std::pair<const char*, std::function<void(Program&)>> stores[] = {
      {"a step", [](Program& p) { p.Click(ID_RECORD_NEXT); }},
      {"Add", [](Program& p) { p.Choose(ID_RECORD_ADD); }},
  };
  for (const Source* source : SqliteAndServer()) {
    for (const Case& c : cases) {
      for (const auto& [storeName, store] : stores) {
        SCOPED_TRACE(source->dsn + ": " + c.name + " by " + storeName);
        LoadSample(*source);
        Program program(Answers(source->dsn, source->user, source->password));
        program.TakeSeen();
        program.SetChoice(c.answer);
        program.Type(IDC_ALBUM_TITLE, "Mine");
        program.Type(IDC_ALBUM_COUNTER, "9");
        Execute(*source, {c.theirs});
        store(program);
        EXPECT_EQ(c.stored, StoredByClient(*source, "BC0001"));
        if (program.View()->IsAddMode()) program.Choose(ID_RECORD_REVERT);  // nothing typed there
        if (program.Text(IDC_ALBUM_ID) != "BC0001") program.Click(ID_RECORD_PREV);
        EXPECT_EQ(c.stored, program.Form());
        // Stepped away and back once more: still what is stored.
        program.Click(ID_RECORD_NEXT);
        program.Click(ID_RECORD_PREV);
        EXPECT_EQ(c.stored, program.Form());
        EXPECT_EQ(c.stored, StoredByClient(*source, "BC0001"));
        for (const std::string& message : program.TakeMessages()) ADD_FAILURE() << message;
        EXPECT_EQ(0, program.Exit());
      }
    }
  }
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
  for (const Source* source : SqliteAndServer()) {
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
      EXPECT_TRUE(
          Holds(asked.texts[0],
                "Album Title: yours \"\u2068Mine\u2069\", stored now \"\u2068Theirs\u2069\""))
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

// Titles in Hebrew and Arabic, with a catalogue number and a year in them,
// reach the question whole, each value isolated in its own direction so that
// the sentence around them keeps its order; the one kept is stored as typed.
TEST(Conflict, RightToLeftTitlesAreShownWholeEachInItsOwnDirection) {
  const std::string mine =
      "\xD7\x90\xD7\x9C\xD7\x91\xD7\x95\xD7\x9D NQ001 \xD7\xA9\xD7\xA0\xD7\x99";
  const std::string theirs = "\xD8\xA3\xD9\x84\xD8\xA8\xD9\x88\xD9\x85 1975";
  for (const Source* source : SqliteAndServer()) {
    SCOPED_TRACE(source->dsn);
    LoadSample(*source);
    Program program(Answers(source->dsn, source->user, source->password));
    program.TakeSeen();
    program.SetChoice("Keep Mine");
    program.Type(IDC_ALBUM_TITLE, QString::fromStdString(mine));
    Execute(*source, {"UPDATE Album SET AlbumTitle = '" + theirs + "' WHERE AlbumID = 'BC0001'"});
    program.Click(ID_RECORD_NEXT);

    const Seen asked = TheQuestion(program, "BC0001");
    ASSERT_FALSE(asked.texts.empty());
    EXPECT_TRUE(Holds(asked.texts[0], "Album Title: yours \"\u2068" + mine +
                                          "\u2069\", stored now \"\u2068" + theirs + "\u2069\""))
        << asked.texts[0];
    // The sentence itself reads left to right, as its first words do.
    EXPECT_FALSE(QString::fromStdString(asked.texts[0]).isRightToLeft());
    EXPECT_EQ(std::string("BC0001|1|1|1|") + mine + kRest, AlbumRow(*source, "BC0001"));
    EXPECT_EQ(0, program.Exit());
  }
}

TEST(Conflict, AnAlbumDeletedMeanwhileIsStoredAgainOrGivenUp) {
  for (const Source* source : SqliteAndServer()) {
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
