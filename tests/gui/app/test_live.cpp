// The live form: while the program is idle it reads the album shown again
// every interval, and another user's work (over a connection of the test's
// own, on SQLite and on the server when ./test runs one) shows without a move:
// an untouched field takes it with a mark and a note, a typed field raises the
// question at once, a deletion too, and the count follows additions and
// removals. Nothing happens while the window is minimised or the setting is 0.
// The artist list takes in artists others added, renamed or removed as it is
// opened or the user stops typing in it, the artist shown staying selected.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <algorithm>

#include "albums/albview.h"
#include "app/mainfrm.h"
#include "app/resource.h"
#include "platform/ui/idlework.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"
#include "tests/gui/ui/support.h"

namespace apptest {
namespace {

const char* const kRest = "|Larkspur Records|Debut, recorded live to two-track|Folk";

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The interval for the programs started from now on; 0 again at the end (the
// other tests run without it).
struct RereadEvery {
  explicit RereadEvery(int nSeconds) {
    QSettings().setValue("Data source/RereadSeconds", nSeconds);
  }
  ~RereadEvery() { QSettings().setValue("Data source/RereadSeconds", 0); }
};

bool Marked(Program& program, int nID) {
  return program.Edit(nID)->property("changedMark").toBool();
}

std::string Note() { return AppStatusNoteShown().GetString(); }

// Lets the program idle until the condition holds, at most a few intervals.
bool IdleUntil(const std::function<bool()>& condition, int ms = 6000) {
  return QTest::qWaitFor(condition, ms);
}

TEST(LiveForm, AnotherUsersChangeShowsInAnUntouchedFieldWithAMark) {
  RereadEvery interval(1);
  for (const Source* source : SqliteAndServer()) {
    SCOPED_TRACE(source->dsn);
    LoadSample(*source);
    Program program(Answers(source->dsn, source->user, source->password));
    program.TakeSeen();
    program.Type(IDC_ALBUM_TITLE, "Mine");
    Execute(*source, {"UPDATE Album SET LabelCo = 'Heron Reissues' WHERE AlbumID = 'BC0001'"});
    ASSERT_TRUE(IdleUntil([&] { return program.Text(IDC_LABEL_COMPANY) == "Heron Reissues"; }));
    EXPECT_EQ("Mine", program.Text(IDC_ALBUM_TITLE));  // the typing stays
    EXPECT_TRUE(Marked(program, IDC_LABEL_COMPANY));
    EXPECT_FALSE(Marked(program, IDC_ALBUM_TITLE));
    EXPECT_EQ("Label Company changed by another user", Note());
    EXPECT_TRUE(program.SeenDialogs().empty());
    // The mark and the note stay while the user stays.
    uitest::RunEventLoop(1500);
    EXPECT_TRUE(Marked(program, IDC_LABEL_COMPANY));

    // The store writes the typing beside their change, asking nothing.
    program.Click(ID_RECORD_NEXT);
    EXPECT_EQ("BC0001|1|1|1|Mine|Heron Reissues|Debut, recorded live to two-track|Folk",
              AlbumRow(*source, "BC0001"));
    EXPECT_EQ("BC0002", program.Text(IDC_ALBUM_ID));
    EXPECT_FALSE(Marked(program, IDC_LABEL_COMPANY));
    EXPECT_TRUE(program.TakeSeen().empty());
    EXPECT_EQ(0, program.Exit());
  }
}

TEST(LiveForm, ATypedFieldAnotherUserChangedIsAskedAboutAtOnce) {
  struct Case {
    const char* answer;
    const char* shown;   // the title field after the answer
    std::string stored;  // BC0001 after the next record command
    size_t nQuestions;   // asked in all, the store's included
  };
  const Case cases[] = {
      {"Keep Mine", "Mine", std::string("BC0001|1|1|1|Mine") + kRest, 1},
      {"Take Stored", "Theirs", std::string("BC0001|9|1|1|Theirs") + kRest, 1},
      {"Go On Editing", "Mine", std::string("BC0001|1|1|1|Theirs") + kRest, 2},
  };
  RereadEvery interval(1);
  for (const Source* source : SqliteAndServer()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(source->dsn + ": " + c.answer);
      LoadSample(*source);
      Program program(Answers(source->dsn, source->user, source->password));
      program.TakeSeen();
      program.SetChoice(c.answer);
      program.Type(IDC_ALBUM_TITLE, "Mine");
      if (std::string(c.answer) == "Take Stored") program.Type(IDC_ALBUM_COUNTER, "9");
      Execute(*source, {"UPDATE Album SET AlbumTitle = 'Theirs' WHERE AlbumID = 'BC0001'"});
      ASSERT_TRUE(IdleUntil([&] { return !program.SeenDialogs().empty(); }));
      std::vector<Seen> seen = program.TakeSeen();
      ASSERT_EQ(1u, seen.size());
      EXPECT_EQ("choice", seen[0].kind);
      ASSERT_EQ(4u, seen[0].texts.size());
      EXPECT_TRUE(Holds(seen[0].texts[0], "BC0001")) << seen[0].texts[0];
      EXPECT_TRUE(
          Holds(seen[0].texts[0],
                "Album Title: yours \"\u2068Mine\u2069\", stored now \"\u2068Theirs\u2069\""))
          << seen[0].texts[0];
      EXPECT_EQ((std::vector<std::string>{"Keep Mine", "Take Stored", "Go On Editing"}),
                std::vector<std::string>(seen[0].texts.begin() + 1, seen[0].texts.end()));
      EXPECT_EQ(c.shown, program.Text(IDC_ALBUM_TITLE));
      EXPECT_TRUE(Marked(program, IDC_ALBUM_TITLE));
      // Nothing is stored before a record command, and nothing is asked twice.
      EXPECT_EQ(std::string("BC0001|1|1|1|Theirs") + kRest, AlbumRow(*source, "BC0001"));
      uitest::RunEventLoop(2500);
      EXPECT_TRUE(program.SeenDialogs().empty());

      program.Click(ID_RECORD_NEXT);
      seen = program.TakeSeen();
      EXPECT_EQ(c.nQuestions - 1, seen.size());
      EXPECT_EQ(c.stored, AlbumRow(*source, "BC0001"));
      if (std::string(c.answer) == "Go On Editing") program.Choose(ID_RECORD_REVERT);
      EXPECT_EQ(0, program.Exit());
    }
  }
}

TEST(LiveForm, AnAlbumAnotherUserDeletedIsStoredAgainOrGivenUp) {
  RereadEvery interval(1);
  for (const Source* source : SqliteAndServer()) {
    for (const char* answer : {"Store Again", "Give Up"}) {
      SCOPED_TRACE(source->dsn + ": " + answer);
      LoadSample(*source);
      Program program(Answers(source->dsn, source->user, source->password));
      program.TakeSeen();
      program.SetChoice(answer);
      program.Type(IDC_ALBUM_TITLE, "Mine");
      Execute(*source, {"DELETE FROM Album WHERE AlbumID = 'BC0001'"});
      ASSERT_TRUE(IdleUntil([&] { return !program.SeenDialogs().empty(); }));
      const std::vector<Seen> seen = program.TakeSeen();
      ASSERT_EQ(1u, seen.size());
      EXPECT_TRUE(Holds(seen[0].texts.at(0), "deleted album BC0001")) << seen[0].texts[0];
      const bool bAgain = std::string(answer) == "Store Again";
      EXPECT_EQ(bAgain ? std::string("BC0001|1|1|1|Mine") + kRest : std::string("none"),
                AlbumRow(*source, "BC0001"));
      EXPECT_FALSE(program.View()->IsAddMode());
      EXPECT_EQ(bAgain ? "BC0001" : "BC0002", program.Text(IDC_ALBUM_ID));
      EXPECT_EQ(0, program.Exit());
    }
  }
}

TEST(LiveForm, TheCountFollowsAlbumsAddedAndRemovedByOthers) {
  RereadEvery interval(1);
  for (const Source* source : SqliteAndServer()) {
    SCOPED_TRACE(source->dsn);
    LoadSample(*source);
    Program program(Answers(source->dsn, source->user, source->password));
    program.TakeSeen();
    for (int i = 0; i < 3; ++i) program.Click(ID_RECORD_NEXT);
    // The count as stored, also where the cursor has not learnt it yet.
    EXPECT_TRUE(IdleUntil([&] {
      return program.PaneText(ID_INDICATOR_POSITION) == "Album 4 of 5";
    })) << program.PaneText(ID_INDICATOR_POSITION);
    Execute(*source,
            {"INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, "
             "YearReleased, Notes, MusicType) VALUES ('BC0100', 5, 1, 1, 'Added Elsewhere', "
             "'Larkspur Records', '1980-01-01 00:00:00', NULL, 'Folk')"});
    EXPECT_TRUE(IdleUntil([&] {
      return program.PaneText(ID_INDICATOR_POSITION) == "Album 4 of 6";
    })) << program.PaneText(ID_INDICATOR_POSITION);
    EXPECT_EQ("BC0004", program.Text(IDC_ALBUM_ID));
    Execute(*source, {"DELETE FROM Album WHERE AlbumID IN ('BC0001', 'BC0100')"});
    EXPECT_TRUE(IdleUntil([&] {
      return program.PaneText(ID_INDICATOR_POSITION) == "Album 3 of 4";
    })) << program.PaneText(ID_INDICATOR_POSITION);
    EXPECT_EQ("BC0004", program.Text(IDC_ALBUM_ID));
    EXPECT_TRUE(program.TakeSeen().empty());
    EXPECT_EQ(0, program.Exit());
  }
}

TEST(LiveForm, NothingIsReadWhileMinimisedOrWithTheSettingAtZero) {
  const Source& source = Sqlite();
  {
    RereadEvery interval(1);
    LoadSample(source);
    Program program(Answers(source.dsn, source.user, source.password));
    program.MainWindow()->showMinimized();
    Execute(source, {"UPDATE Album SET LabelCo = 'While Away' WHERE AlbumID = 'BC0001'"});
    uitest::RunEventLoop(2500);
    EXPECT_EQ("Larkspur Records", program.Text(IDC_LABEL_COMPANY));
    program.MainWindow()->showNormal();
    EXPECT_TRUE(IdleUntil([&] { return program.Text(IDC_LABEL_COMPANY) == "While Away"; }));
    EXPECT_EQ(0, program.Exit());
  }
  {
    RereadEvery interval(0);
    LoadSample(source);
    Program program(Answers(source.dsn, source.user, source.password));
    Execute(source, {"UPDATE Album SET LabelCo = 'Unseen' WHERE AlbumID = 'BC0001'"});
    uitest::RunEventLoop(2500);
    EXPECT_EQ("Larkspur Records", program.Text(IDC_LABEL_COMPANY));
    EXPECT_EQ(0, program.Exit());
  }
}

// The id of the artist the list's selected entry names; -1 when none is selected.
int SelectedArtist(Program& program) {
  QComboBox* combo = program.ArtistList();
  const int nEntry = combo->currentIndex();
  return nEntry < 0 ? -1 : static_cast<int>(program.View()->m_artistCombo.GetItemData(nEntry));
}

bool Lists(Program& program, const std::string& name) {
  const std::vector<std::string> entries = program.ArtistEntries();
  return std::find(entries.begin(), entries.end(), name) != entries.end();
}

void OpenAndClose(Program& program) {
  QComboBox* combo = program.ArtistList();
  combo->showPopup();
  EXPECT_TRUE(combo->view()->isVisible());
  combo->hidePopup();
}

// Another user adds one artist, renames the one shown (its place in the sorted
// list moves) and deletes one without albums; the drop-down opened shows all
// three, the artist shown selected by its id, and the typing in the form stays.
TEST(LiveArtistList, OpeningItTakesInOthersArtistsAndKeepsTheShownOneSelected) {
  for (const Source* source : SqliteAndServer()) {
    SCOPED_TRACE(source->dsn);
    LoadSample(*source);
    Program program(Answers(source->dsn, source->user, source->password));
    program.TakeSeen();
    program.ChooseArtist("Teodor Vasko");
    program.Type(IDC_ALBUM_TITLE, "Typed");
    Execute(*source, {"INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES "
                      "(40, 'Zelda', 'Ashdown', NULL)",
                      "UPDATE Artist SET FirstName = 'Aaron' WHERE ArtistID = 2",
                      "DELETE FROM Artist WHERE ArtistID = 13"});
    EXPECT_FALSE(Lists(program, "Zelda Ashdown"));  // nothing read before it is opened
    OpenAndClose(program);
    EXPECT_TRUE(Lists(program, "Zelda Ashdown"));
    EXPECT_TRUE(Lists(program, "Aaron Vasko"));
    EXPECT_FALSE(Lists(program, "Teodor Vasko"));
    EXPECT_FALSE(Lists(program, "Ines Moreau"));
    EXPECT_EQ(2, SelectedArtist(program));
    EXPECT_EQ("Aaron Vasko", program.ArtistList()->currentText().toStdString());
    EXPECT_EQ("Typed", program.Text(IDC_ALBUM_TITLE));
    EXPECT_EQ("BC0005", program.Text(IDC_ALBUM_ID));
    // The new artist is there to be chosen; the typing is stored first.
    program.ChooseArtist("Zelda Ashdown");
    EXPECT_EQ(40, SelectedArtist(program));
    EXPECT_NE(std::string::npos, AlbumRow(*source, "BC0005").find("|Typed|"));
    EXPECT_TRUE(program.TakeSeen().empty());
    EXPECT_EQ(0, program.Exit());
  }
}

// The artist shown deleted by another user (with its album): the list says
// so, goes on naming it, and the form keeps what it shows and what was typed.
TEST(LiveArtistList, TheShownArtistDeletedByAnotherUserIsSaidAndTheTypingStays) {
  for (const Source* source : SqliteAndServer()) {
    SCOPED_TRACE(source->dsn);
    LoadSample(*source);
    Program program(Answers(source->dsn, source->user, source->password));
    program.TakeSeen();
    program.ChooseArtist("Ivana Stojanović");
    program.Type(IDC_ALBUM_TITLE, "Typed");
    const std::string typed = program.Form();
    Execute(*source,
            {"DELETE FROM Album WHERE ArtistID = 17", "DELETE FROM Artist WHERE ArtistID = 17"});
    OpenAndClose(program);
    EXPECT_FALSE(Lists(program, "Ivana Stojanović"));
    EXPECT_EQ("Ivana Stojanović", program.ArtistList()->currentText().toStdString());
    EXPECT_EQ(typed, program.Form());
    EXPECT_EQ(
        "Another user has deleted the artist \"\u2068Ivana Stojanović\u2069\". The form still "
        "shows what it showed, with what you typed.",
        Note());
    EXPECT_TRUE(program.TakeSeen().empty());
    program.Choose(ID_RECORD_REVERT);
    EXPECT_EQ(0, program.Exit());
  }
}

// Typing in the box: a pause reads the list anew and leaves the text, cursor
// and all, as typed; Enter at once after the last key reads it before the box
// looks for the name, so an artist added a moment ago is chosen.
TEST(LiveArtistList, StoppingTypingTakesInOthersArtistsAndKeepsTheTypedText) {
  for (const Source* source : SqliteAndServer()) {
    SCOPED_TRACE(source->dsn);
    LoadSample(*source);
    Program program(Answers(source->dsn, source->user, source->password));
    program.TakeSeen();
    QLineEdit* edit = program.ArtistList()->lineEdit();
    ASSERT_NE(nullptr, edit);
    Execute(*source, {"INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES "
                      "(40, 'Zelda', 'Ashdown', NULL)"});
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, "Zel");
    EXPECT_FALSE(Lists(program, "Zelda Ashdown"));
    EXPECT_TRUE(IdleUntil([&] { return Lists(program, "Zelda Ashdown"); }, 3000));
    EXPECT_EQ("Zel", edit->text().toStdString());
    EXPECT_EQ(3, edit->cursorPosition());
    EXPECT_EQ("BC0001", program.Text(IDC_ALBUM_ID));  // nothing chosen by the pause

    Execute(*source, {"INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES "
                      "(41, 'Yusuf', 'Brandt', NULL)"});
    edit->selectAll();
    QTest::keyClicks(edit, "Yusuf Brandt");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(41, SelectedArtist(program));
    EXPECT_EQ(41, program.View()->m_pAlbumSet->m_ArtistIDParam);
    EXPECT_TRUE(program.TakeSeen().empty());
    EXPECT_EQ(0, program.Exit());
  }
}

}  // namespace
}  // namespace apptest
