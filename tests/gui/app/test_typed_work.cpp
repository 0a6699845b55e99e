// Nothing typed into the form is dropped without the user's word: every way of
// leaving a change stores it first, a store that fails keeps the user where they
// were, and Revert (Esc) is the way out. Also the Edit commands on the focused
// field, and database errors shown in the driver's words, once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <functional>

#include "albums/albview.h"
#include "app/mainfrm.h"
#include "app/resource.h"
#include "db/database.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace apptest {
namespace {

const char* const kBC0001Row =
    "BC0001|1|1|1|Borderland Songs|Larkspur Records|Debut, recorded live to two-track|Folk";
const char* const kBC0001 =
    "BC0001|1|1|Borderland Songs|Larkspur Records|Debut, recorded live to two-track|Folk";
const char* const kBC0005 = "BC0005|1|2|Trio at the Blue Lamp|Blue Heron|Mono|Jazz";

std::string ListedArtist(Program& program) {
  return program.ArtistList()->currentText().toStdString();
}

// A way of leaving what the form holds, and whether it ends the program.
struct Way {
  const char* name;
  std::function<void(Program&)> leave;
  bool closes;
};

const Way kWays[] = {
    {"choosing another artist", [](Program& p) { p.ChooseArtist("Teodor Vasko"); }, false},
    {"Add", [](Program& p) { p.Choose(ID_RECORD_ADD); }, false},
    {"File, Exit", [](Program& p) { p.TryExit(); }, true},
    {"the close box", [](Program& p) { p.TryCloseBox(); }, true},
};

// What the user has typed and not stored when leaving.
struct Work {
  const char* name;
  std::function<void(Program&)> type;
  const char* albumId;  // the album it makes
  const char* stored;   // its row once stored
};

const Work kWorks[] = {
    {"a changed title", [](Program& p) { p.Type(IDC_ALBUM_TITLE, "Borderland Songs (live)"); },
     "BC0001",
     "BC0001|1|1|1|Borderland Songs (live)|Larkspur Records|Debut, recorded live to two-track|"
     "Folk"},
    {"a new album",
     [](Program& p) {
       p.Choose(ID_RECORD_ADD);
       p.Type(IDC_ALBUM_ID, "BC0950");
       p.Type(IDC_ALBUM_TITLE, "Hill Chapel");
     },
     "BC0950", "BC0950|NULL|1|NULL|Hill Chapel|NULL|NULL|NULL"},
};

class TypedWork : public ::testing::Test {
 protected:
  void SetUp() override { LoadSample(source); }
  const Source& source = Sqlite();
};

TEST_F(TypedWork, EveryWayOfLeavingStoresWhatWasTypedFirst) {
  for (const Work& work : kWorks) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(std::string(work.name) + ", then " + way.name);
      LoadSample(source);
      Program program(Answers(source.dsn));
      program.TakeSeen();
      work.type(program);
      way.leave(program);
      EXPECT_EQ(work.stored, AlbumRow(source, work.albumId));
      EXPECT_TRUE(program.TakeMessages().empty());
      EXPECT_EQ(way.closes, !program.MainWindow()->isVisible());
      if (!way.closes) {
        EXPECT_EQ(0, program.Exit());
      }
    }
  }
}

// The store fails in the database: a trigger refuses every change of an album,
// and the new album's id is taken. The driver's message is shown once, the
// window stays open and the form keeps everything typed, its list on its artist.
TEST_F(TypedWork, AStoreThatFailsKeepsTheUserWhereTheyWere) {
  const Work failing[] = {
      {"a changed title", [](Program& p) { p.Type(IDC_ALBUM_TITLE, "Borderland Songs (live)"); },
       "BC0001", "BC0001|||Borderland Songs (live)|||"},
      {"a new album with a taken id",
       [](Program& p) {
         p.Choose(ID_RECORD_ADD);
         p.Type(IDC_ALBUM_ID, "BC0002");
         p.Type(IDC_ALBUM_TITLE, "Hill Chapel");
       },
       "BC0002", "BC0002|||Hill Chapel|||"},
  };
  for (const Work& work : failing) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(std::string(work.name) + ", then " + way.name);
      LoadSample(source);
      Execute(source, {"CREATE TRIGGER frozen BEFORE UPDATE ON Album "
                       "BEGIN SELECT RAISE(ABORT, 'albums are frozen'); END"});
      Program program(Answers(source.dsn));
      program.TakeSeen();
      work.type(program);
      const std::string typed = program.Form();
      const std::string before = AlbumRow(source, work.albumId);
      way.leave(program);

      const std::vector<std::string> messages = program.TakeMessages();
      ASSERT_EQ(1u, messages.size());
      EXPECT_TRUE(messages[0].find("albums are frozen") != std::string::npos ||
                  messages[0].find("UNIQUE constraint failed") != std::string::npos)
          << messages[0];
      EXPECT_TRUE(program.MainWindow()->isVisible());
      EXPECT_EQ(typed, program.Form());
      EXPECT_EQ("Miriam Oakes", ListedArtist(program));
      EXPECT_EQ(before, AlbumRow(source, work.albumId));

      // Revert is the user's word: the stored album is back and the program ends.
      program.Choose(ID_RECORD_REVERT);
      EXPECT_EQ(kBC0001, program.Form());
      EXPECT_TRUE(program.Edit(IDC_ALBUM_ID)->isReadOnly());
      EXPECT_FALSE(program.View()->IsAddMode());
      EXPECT_EQ(0, program.Exit());
      EXPECT_TRUE(program.TakeMessages().empty());
    }
  }
}

// A value the form refuses keeps the choice from being made: the list goes back
// to the artist whose album the form shows.
TEST_F(TypedWork, ARefusedArtistChoiceLeavesTheListOnTheFormsArtist) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  program.Type(IDC_ALBUM_COUNTER, "x1");
  program.ChooseArtist("Teodor Vasko");
  EXPECT_EQ(std::vector<std::string>{"Please enter an integer."}, program.TakeMessages());
  EXPECT_EQ("Miriam Oakes", ListedArtist(program));
  EXPECT_EQ("BC0001|x1|1|Borderland Songs|Larkspur Records|Debut, recorded live to two-track|Folk",
            program.Form());

  program.Type(IDC_ALBUM_COUNTER, "4");
  program.ChooseArtist("Teodor Vasko");
  EXPECT_EQ("Teodor Vasko", ListedArtist(program));
  EXPECT_EQ(kBC0005, program.Form());
  EXPECT_EQ("BC0001|4|1|1|Borderland Songs|Larkspur Records|Debut, recorded live to two-track|Folk",
            AlbumRow(source, "BC0001"));
  EXPECT_EQ(0, program.Exit());
}

TEST_F(TypedWork, EscapePutsTheStoredValuesBackAndEndsAdding) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_REVERT));  // nothing typed

  program.Type(IDC_ALBUM_TITLE, "Borderland Songs (live)");
  program.Type(IDC_MUSIC_TYPE, "");
  EXPECT_TRUE(program.IsEnabled(ID_RECORD_REVERT));
  program.PressKey(Qt::Key_Escape);
  EXPECT_EQ(kBC0001, program.Form());
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_REVERT));

  // Stepping on after Escape writes nothing.
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ(kBC0001Row, AlbumRow(source, "BC0001"));

  // Adding given up: the album shown before is back, its id read-only again.
  program.Choose(ID_RECORD_ADD);
  program.Type(IDC_ALBUM_ID, "BC0960");
  program.PressKey(Qt::Key_Escape);
  EXPECT_EQ("BC0002", program.Text(IDC_ALBUM_ID));
  EXPECT_FALSE(program.View()->IsAddMode());
  EXPECT_TRUE(program.Edit(IDC_ALBUM_ID)->isReadOnly());
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("none", AlbumRow(source, "BC0960"));
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(0, program.Exit());
}

// A form that shows no album has nowhere to store typing: its fields take none
// (typing there would be dropped by the next step) until Add gives them an album,
// and Escape out of that album locks them again.
TEST_F(TypedWork, AFormWithoutAnAlbumTakesNoTypingUntilAdd) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  program.ChooseArtist("Ines Moreau");  // no albums
  ASSERT_EQ("", program.Text(IDC_ALBUM_ID));
  for (int nID : {IDC_ALBUM_TITLE, IDC_MUSIC_TYPE, IDC_YEAR_RELEASED}) {
    program.Type(nID, "typed where no album is");
    EXPECT_EQ("", program.Text(nID)) << nID;
  }
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_REVERT));  // nothing was taken

  program.Choose(ID_RECORD_ADD);
  program.Type(IDC_ALBUM_ID, "BC0970");
  program.Type(IDC_ALBUM_TITLE, "Quai des Brumes");
  program.Key(IDC_ALBUM_TITLE, Qt::Key_Escape, Qt::NoModifier);
  program.Type(IDC_ALBUM_TITLE, "after Escape");
  EXPECT_EQ("", program.Text(IDC_ALBUM_TITLE));

  program.Choose(ID_RECORD_ADD);
  program.Type(IDC_ALBUM_ID, "BC0970");
  program.Type(IDC_ALBUM_TITLE, "Quai des Brumes");
  EXPECT_EQ(0, program.Exit());
  EXPECT_EQ("BC0970|NULL|13|NULL|Quai des Brumes|NULL|NULL|NULL", AlbumRow(source, "BC0970"));
}

// Undo, Cut, Copy and Paste act on the field that has the focus, and are enabled
// only when they can act there.
TEST_F(TypedWork, EditCommandsWorkOnTheFocusedField) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  QApplication::clipboard()->clear();
  QLineEdit* title = program.Edit(IDC_ALBUM_TITLE);
  program.Type(IDC_ALBUM_TITLE, "Wool");
  title->deselect();
  EXPECT_TRUE(program.IsEnabled(ID_EDIT_UNDO));
  EXPECT_FALSE(program.IsEnabled(ID_EDIT_CUT));
  EXPECT_FALSE(program.IsEnabled(ID_EDIT_COPY));
  EXPECT_FALSE(program.IsEnabled(ID_EDIT_PASTE));

  title->selectAll();
  EXPECT_TRUE(program.IsEnabled(ID_EDIT_COPY));
  program.Choose(ID_EDIT_CUT);
  EXPECT_EQ("", program.Text(IDC_ALBUM_TITLE));
  EXPECT_EQ("Wool", QApplication::clipboard()->text().toStdString());
  program.Choose(ID_EDIT_UNDO);
  EXPECT_EQ("Wool", program.Text(IDC_ALBUM_TITLE));

  // Pasted into the field that has the focus, not into the one it came from.
  program.Type(IDC_LABEL_COMPANY, "");
  EXPECT_TRUE(program.IsEnabled(ID_EDIT_PASTE));
  program.Choose(ID_EDIT_PASTE);
  EXPECT_EQ("Wool", program.Text(IDC_LABEL_COMPANY));
  EXPECT_EQ("Wool", program.Text(IDC_ALBUM_TITLE));

  // A field that takes no typing can be copied from, not cut or pasted into.
  QLineEdit* albumId = program.Edit(IDC_ALBUM_ID);
  albumId->setFocus();
  albumId->selectAll();
  EXPECT_TRUE(program.IsEnabled(ID_EDIT_COPY));
  EXPECT_FALSE(program.IsEnabled(ID_EDIT_CUT));
  EXPECT_FALSE(program.IsEnabled(ID_EDIT_PASTE));
  program.Choose(ID_EDIT_COPY);
  EXPECT_EQ("BC0001", QApplication::clipboard()->text().toStdString());
  program.Choose(ID_RECORD_REVERT);
  EXPECT_EQ(0, program.Exit());
}

// The data source "Book CDs" has artists but no Album table: the driver's words,
// once. An error in the artist list's choice is the driver's words too.
TEST_F(TypedWork, DatabaseErrorsAreTheDriversWordsSaidOnce) {
  {
    Program program(Answers("Book CDs"));
    const std::vector<std::string> messages = program.TakeMessages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_NE(std::string::npos, messages[0].find("no such table")) << messages[0];
    EXPECT_EQ(0, program.Exit());
  }
  Program program(Answers(source.dsn));
  program.TakeSeen();
  Execute(source, {"DROP TABLE Album"});
  program.ChooseArtist("Teodor Vasko");
  const std::vector<std::string> messages = program.TakeMessages();
  ASSERT_EQ(1u, messages.size());
  EXPECT_NE(std::string::npos, messages[0].find("no such table")) << messages[0];
  EXPECT_EQ("Miriam Oakes", ListedArtist(program));
  EXPECT_EQ(0, program.Exit());
}

// A write another connection holds up on PostgreSQL: while the program waits for
// it, Connect (and Add and Revert) cannot be chosen; once the other connection
// lets go, the change is stored.
TEST(TypedWorkOnPostgresql, ConnectIsDisabledWhileACallWaits) {
  const Source* source = ServerOrSkip();
  if (source == nullptr) return;
  LoadSample(*source);
  Program program(Answers(source->dsn, source->user, source->password));
  program.TakeSeen();
  CDatabase other;
  ASSERT_TRUE(other.Open(nullptr, FALSE, FALSE, source->connect.c_str(), TRUE));
  ASSERT_TRUE(other.BeginTransaction());
  other.ExecuteDirect("UPDATE Album SET Notes = Notes WHERE AlbumID = 'BC0001'");  // holds the row

  program.Type(IDC_ALBUM_TITLE, "Waited for");
  bool bWaited = false;
  std::string enabled;
  QTimer::singleShot(500, [&] {
    bWaited = CDatabase::IsWaitingForDataSource() != FALSE;
    program.Frame()->UpdateCommandUI();
    for (UINT nID : {ID_FILE_CONNECT, ID_RECORD_ADD, ID_RECORD_REVERT})
      enabled += program.Frame()->FindCommandAction(nID)->isEnabled() ? '+' : '-';
    program.Choose(ID_FILE_CONNECT);  // refused: nothing may start now
    // The engine starts nothing during a wait, the test's own connection included:
    // it lets go of the row by a call of its own.
    ::SQLTransact(SQL_NULL_HENV, other.m_hdbc, SQL_ROLLBACK);
  });
  program.Click(ID_RECORD_NEXT);
  EXPECT_TRUE(bWaited);
  EXPECT_EQ("---", enabled);
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ("BC0002", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ("BC0001|1|1|1|Waited for|Larkspur Records|Debut, recorded live to two-track|Folk",
            AlbumRow(*source, "BC0001"));
  EXPECT_TRUE(program.IsEnabled(ID_FILE_CONNECT));
  EXPECT_EQ(0, program.Exit());
}

}  // namespace
}  // namespace apptest
