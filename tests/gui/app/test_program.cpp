// The program end to end, as a user works with it: start and choose the data
// source, read the form and the artist list, step, edit, add, connect, exit.
// Every database read-back goes over a connection of the test's own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "albums/albview.h"
#include "app/mainfrm.h"
#include "app/resource.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace apptest {
namespace {

// The sample's artists as the list shows them: first name, a blank, last name,
// in the user's collation (under the C locale of the tests the language-neutral
// order; artist 7 has no first name, and no blank before its last): an accented
// first letter sorts with its plain letter.
const std::vector<std::string> kSampleArtists = {"Ada Quintero",
                                                 "Émile Durand",
                                                 "Felix Arendt",
                                                 "Hazel Nkemelu",
                                                 "Ines Moreau",
                                                 "Ivana Stojanović",
                                                 "Julius Bramwell",
                                                 "Lena Harrow",
                                                 "Marcus Dell",
                                                 "Miriam Oakes",
                                                 "Oskar Lindqvist",
                                                 "Priya Sandoval",
                                                 "Rosa Calloway",
                                                 "Sigríður Ólafsdóttir",
                                                 "Teodor Vasko",
                                                 "The Halyard Brothers",
                                                 "美空 小林"};

// Form() of albums of the sample.
const char* const kBC0001 =
    "BC0001|1|1|Borderland Songs|Larkspur Records|Debut, recorded live to two-track|Folk";
const char* const kBC0005 = "BC0005|1|2|Trio at the Blue Lamp|Blue Heron|Mono|Jazz";
const char* const kBC0010 = "BC0010|1||Harrow's Lament|Tinderbox||Rock";
const char* const kEmptyForm = "||||||";

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The enabling of First, Previous, Next and Last, as "FPNL" with "-" for disabled.
std::string Moves(Program& program) {
  std::string moves;
  const std::pair<UINT, char> commands[] = {
      {ID_RECORD_FIRST, 'F'}, {ID_RECORD_PREV, 'P'}, {ID_RECORD_NEXT, 'N'}, {ID_RECORD_LAST, 'L'}};
  for (auto [nID, letter] : commands) moves += program.IsEnabled(nID) ? letter : '-';
  return moves;
}

std::string ConnectionLine(const Source& source) {
  return "Connected to: " + source.databaseName + " using: " + source.dbmsName;
}

// The connection line names the whole database in its tool tip and shows it
// whole, or cut in the middle when the line is too narrow for it.
void ExpectConnectionLine(Program& program, const std::string& line) {
  EXPECT_EQ(line, program.ToolTip(IDC_CONNECTION_LINE));
  const std::string shown = program.Text(IDC_CONNECTION_LINE);
  if (shown == line) return;
  const std::string ellipsis = "\u2026";
  const size_t cut = shown.find(ellipsis);
  ASSERT_NE(std::string::npos, cut) << shown;
  EXPECT_EQ(line.substr(0, cut), shown.substr(0, cut));
  const std::string tail = shown.substr(cut + ellipsis.size());
  EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
  EXPECT_GT(cut, 0u);
  EXPECT_FALSE(tail.empty());
}

std::string ListedArtist(Program& program) {
  return program.ArtistList()->currentText().toStdString();
}

// Whether any file under the folder holds the text.
bool FolderHolds(const std::string& folder, const std::string& text) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (content.find(text) != std::string::npos) return true;
  }
  return false;
}

bool IsReadOnly(Program& program) { return program.Edit(IDC_ALBUM_ID)->isReadOnly(); }

// Start, the chooser (and a login), the form and list at start, Connect, an
// artist chosen and stepped through, an edit stored by a move, an album added;
// the flow every data source goes through.
void MainFlow(const Source& source) {
  LoadSample(source);
  Program program(Answers(source.dsn, source.user, source.password));

  std::vector<Seen> seen = program.TakeSeen();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ("chooser", seen[0].kind);
  EXPECT_TRUE(Contains(seen[0].texts, source.dsn + "|" + source.driver + "|User"));
  EXPECT_TRUE(Contains(seen[0].texts, "Quillon System|SQLite3|System"));
  if (source.user.empty()) {
    EXPECT_EQ(1u, seen.size());
  } else {
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ("login", seen[1].kind);
    EXPECT_EQ("masked", seen[1].texts.at(1));
  }

  // The form starts on the albums of the lowest ArtistID, who is not first by
  // name, and the list names that artist; the line names the connection.
  EXPECT_EQ(kSampleArtists, program.ArtistEntries());
  EXPECT_EQ("Miriam Oakes", ListedArtist(program));
  EXPECT_EQ(kBC0001, program.Form());
  EXPECT_TRUE(IsReadOnly(program));
  ExpectConnectionLine(program, ConnectionLine(source));

  // Connect names this database, and the list is this database's, not that of
  // the data source "Book CDs", still naming the form's artist.
  program.Choose(ID_FILE_CONNECT);
  ExpectConnectionLine(program, ConnectionLine(source));
  EXPECT_EQ(kSampleArtists, program.ArtistEntries());
  EXPECT_EQ("Miriam Oakes", ListedArtist(program));

  program.ChooseArtist("Teodor Vasko");
  EXPECT_EQ(kBC0005, program.Form());
  struct Step {
    UINT nCommand;
    const char* albumId;
    const char* moves;
    const char* movesCounted;  // where the driver counts the rows at once
  };
  // Last does not learn where the result ends; stepping forward off the end
  // does, unless the driver said it at once.
  const Step steps[] = {
      {ID_RECORD_NEXT, "BC0006", "FPNL", "FPNL"}, {ID_RECORD_LAST, "BC0009", "FPNL", "FP--"},
      {ID_RECORD_PREV, "BC0008", "FPNL", "FPNL"}, {ID_RECORD_FIRST, "BC0005", "--NL", "--NL"},
      {ID_RECORD_NEXT, "BC0006", "FPNL", "FPNL"}, {ID_RECORD_NEXT, "BC0007", "FPNL", "FPNL"},
      {ID_RECORD_NEXT, "BC0008", "FPNL", "FPNL"}, {ID_RECORD_NEXT, "BC0009", "FPNL", "FP--"},
      {ID_RECORD_NEXT, "BC0009", "FP--", "FP--"}, {ID_RECORD_PREV, "BC0008", "FPNL", "FPNL"},
  };
  EXPECT_EQ("--NL", Moves(program));
  for (const Step& step : steps) {
    program.Click(step.nCommand);
    EXPECT_EQ(step.albumId, program.Text(IDC_ALBUM_ID)) << "after command " << step.nCommand;
    EXPECT_EQ(CountsRows(source) ? step.movesCounted : step.moves, Moves(program))
        << "after command " << step.nCommand;
  }

  // A title and a counter changed, then a move: only those are written.
  program.Type(IDC_ALBUM_TITLE, "The Prague Tapes, remastered");
  program.Type(IDC_ALBUM_COUNTER, "7");
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("BC0009", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ(
      "BC0008|7|2|NULL|The Prague Tapes, remastered|NULL|Unofficial release, label unknown|Jazz",
      AlbumRow(source, "BC0008"));
  program.Click(ID_RECORD_PREV);
  EXPECT_EQ("BC0008|7||The Prague Tapes, remastered||Unofficial release, label unknown|Jazz",
            program.Form());

  // Add, fill in, Next: stored for the chosen artist; the form back on the first album.
  program.Choose(ID_RECORD_ADD);
  EXPECT_EQ(kEmptyForm, program.Form());
  EXPECT_FALSE(IsReadOnly(program));
  program.Type(IDC_ALBUM_ID, "BC0100");
  program.Type(IDC_ALBUM_TITLE, "Blue Lamp Revisited");
  program.Type(IDC_ALBUM_COUNTER, "5");
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("BC0100|5|2|NULL|Blue Lamp Revisited|NULL|NULL|NULL", AlbumRow(source, "BC0100"));
  EXPECT_EQ(kBC0005, program.Form());
  EXPECT_TRUE(IsReadOnly(program));

  // Connect again: the same line and list; the form keeps its album.
  program.Choose(ID_FILE_CONNECT);
  program.Choose(ID_FILE_CONNECT);
  ExpectConnectionLine(program, ConnectionLine(source));
  EXPECT_EQ(kSampleArtists, program.ArtistEntries());
  EXPECT_EQ("Teodor Vasko", ListedArtist(program));
  EXPECT_EQ(kBC0005, program.Form());

  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(0, program.Exit());
  // Nothing typed into the login went into the ODBC files or the settings.
  if (!source.password.empty()) {
    EXPECT_FALSE(FolderHolds(PrivateFolder(), source.password));
  }
}

class OnSample : public ::testing::Test {
 protected:
  void SetUp() override { LoadSample(Sqlite()); }
  const Source& source = Sqlite();
};

TEST_F(OnSample, TheMainFlow) { MainFlow(source); }

TEST(OnPostgresql, TheMainFlow) {
  std::string whyNot;
  const Source* source = Postgresql(whyNot);
  if (source == nullptr) {
    const char* skip = std::getenv("QUILLON_SKIP_POSTGRESQL");
    if (skip != nullptr && std::string(skip) == "1") GTEST_SKIP() << whyNot;
    FAIL() << whyNot << ": this test needs the server ./test starts (QUILLON_SKIP_POSTGRESQL=1 "
           << "skips it on purpose)";
  }
  MainFlow(*source);
}

TEST_F(OnSample, LettersInAlbumCounterGiveThePromptAndNothingIsWritten) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  program.Type(IDC_ALBUM_TITLE, "Borderland Songs (live)");
  program.Type(IDC_ALBUM_COUNTER, "x1");
  program.Click(ID_RECORD_NEXT);

  std::vector<Seen> seen = program.TakeSeen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("message", seen[0].kind);
  EXPECT_EQ("Brantor", seen[0].title);  // every box of the program has its name as caption
  EXPECT_EQ(std::vector<std::string>{"Please enter an integer."}, seen[0].texts);
  QLineEdit* counter = program.Edit(IDC_ALBUM_COUNTER);
  EXPECT_EQ(counter, program.MainWindow()->focusWidget());
  EXPECT_EQ("x1", counter->selectedText().toStdString());
  EXPECT_EQ("BC0001", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ("BC0001|1|1|1|Borderland Songs|Larkspur Records|Debut, recorded live to two-track|Folk",
            AlbumRow(source, "BC0001"));

  // Corrected, the same move stores both changes.
  program.Type(IDC_ALBUM_COUNTER, "9");
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("BC0002", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ(
      "BC0001|9|1|1|Borderland Songs (live)|Larkspur Records|"
      "Debut, recorded live to two-track|Folk",
      AlbumRow(source, "BC0001"));
  EXPECT_EQ(0, program.Exit());
}

TEST_F(OnSample, AnArtistWithoutAlbumsHasNoMovesAndAddTwiceStoresTheFirst) {
  Program program(Answers(source.dsn));
  program.ChooseArtist("Ines Moreau");
  EXPECT_EQ(kEmptyForm, program.Form());
  EXPECT_EQ("----", Moves(program));

  program.Choose(ID_RECORD_ADD);
  program.Type(IDC_ALBUM_ID, "BC0500");
  program.Type(IDC_ALBUM_TITLE, "Premier Chanson");
  EXPECT_EQ("FPNL", Moves(program));  // each stores the new album
  program.Choose(ID_RECORD_ADD);

  EXPECT_EQ("BC0500|NULL|13|NULL|Premier Chanson|NULL|NULL|NULL", AlbumRow(source, "BC0500"));
  EXPECT_EQ(kEmptyForm, program.Form());  // the next new album
  EXPECT_TRUE(program.View()->IsAddMode());
  EXPECT_FALSE(IsReadOnly(program));
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(0, program.Exit());
}

// The artist shown first has no albums: what is added before any artist is
// chosen is that artist's, as if it had been chosen, and stays in the form.
TEST_F(OnSample, AnAlbumAddedAtStartBelongsToTheArtistShownFirst) {
  Execute(source, {"DELETE FROM Album WHERE ArtistID = 1"});
  Program program(Answers(source.dsn));
  EXPECT_EQ(kEmptyForm, program.Form());
  EXPECT_EQ("----", Moves(program));

  program.Choose(ID_RECORD_ADD);
  program.Type(IDC_ALBUM_ID, "BC0600");
  program.Type(IDC_ALBUM_TITLE, "First Light");
  program.ChooseArtist("Miriam Oakes");

  EXPECT_EQ("BC0600|NULL|1|NULL|First Light|NULL|NULL|NULL", AlbumRow(source, "BC0600"));
  EXPECT_EQ("BC0600|||First Light|||", program.Form());
  EXPECT_FALSE(program.View()->IsAddMode());
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(0, program.Exit());
}

// Choosing another artist while adding stores the album first; when it cannot
// be stored the form stays on it and on its artist, and nothing is lost.
TEST_F(OnSample, ChoosingAnotherArtistWhileAddingStoresTheAlbumFirst) {
  Program program(Answers(source.dsn));
  program.ChooseArtist("Teodor Vasko");
  program.Choose(ID_RECORD_ADD);
  program.Type(IDC_ALBUM_ID, "BC0700");
  program.Type(IDC_ALBUM_TITLE, "Late Set");
  program.ChooseArtist("Lena Harrow");

  EXPECT_EQ("BC0700|NULL|2|NULL|Late Set|NULL|NULL|NULL", AlbumRow(source, "BC0700"));
  EXPECT_EQ(kBC0010, program.Form());
  EXPECT_FALSE(program.View()->IsAddMode());
  EXPECT_TRUE(IsReadOnly(program));
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("BC0011", program.Text(IDC_ALBUM_ID));
  EXPECT_TRUE(program.TakeMessages().empty());

  program.ChooseArtist("Teodor Vasko");
  program.Choose(ID_RECORD_ADD);
  program.Type(IDC_ALBUM_ID, "BC0001");  // taken
  program.Type(IDC_ALBUM_TITLE, "Early Set");
  program.ChooseArtist("Lena Harrow");
  EXPECT_EQ(1u, program.TakeMessages().size());
  EXPECT_EQ("Teodor Vasko", program.ArtistList()->currentText().toStdString());
  EXPECT_EQ("BC0001|||Early Set|||", program.Form());
  EXPECT_TRUE(program.View()->IsAddMode());
  EXPECT_FALSE(IsReadOnly(program));

  program.Type(IDC_ALBUM_ID, "BC0701");
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("BC0701|NULL|2|NULL|Early Set|NULL|NULL|NULL", AlbumRow(source, "BC0701"));
  EXPECT_EQ(kBC0005, program.Form());
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(0, program.Exit());
}

TEST_F(OnSample, ADuplicateAlbumIdShowsTheDriversMessageAndAddModeGoesOn) {
  Program program(Answers(source.dsn));
  program.Choose(ID_RECORD_ADD);
  program.Type(IDC_ALBUM_ID, "BC0002");
  program.Type(IDC_ALBUM_TITLE, "Second Pressing");
  program.Click(ID_RECORD_NEXT);

  std::vector<std::string> messages = program.TakeMessages();
  ASSERT_EQ(1u, messages.size());
  EXPECT_NE(std::string::npos, messages[0].find("UNIQUE constraint failed")) << messages[0];
  EXPECT_TRUE(program.View()->IsAddMode());
  EXPECT_FALSE(IsReadOnly(program));
  EXPECT_EQ("BC0002|||Second Pressing|||", program.Form());
  EXPECT_EQ("BC0002|2|1|1|The Wool Road|Larkspur Records|NULL|Folk", AlbumRow(source, "BC0002"));

  program.Type(IDC_ALBUM_ID, "BC0800");
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("BC0800|NULL|1|NULL|Second Pressing|NULL|NULL|NULL", AlbumRow(source, "BC0800"));
  EXPECT_EQ(kBC0001, program.Form());
  EXPECT_TRUE(IsReadOnly(program));
  EXPECT_EQ(0, program.Exit());
}

// A cancelled chooser leaves the program unconnected, and Connect asks again
// and, once connected, does what the start did.
TEST_F(OnSample, CancelInTheChooserThenConnect) {
  Program program(Answers(""));
  std::vector<Seen> seen = program.TakeSeen();
  ASSERT_EQ(1u, seen.size());  // the chooser, and no message
  EXPECT_EQ("chooser", seen[0].kind);
  EXPECT_EQ("Not connected", program.Text(IDC_CONNECTION_LINE));
  EXPECT_EQ(kEmptyForm, program.Form());
  EXPECT_TRUE(program.ArtistEntries().empty());
  EXPECT_EQ("----", Moves(program));
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_ADD));
  EXPECT_TRUE(program.IsEnabled(ID_FILE_CONNECT));

  program.Choose(ID_FILE_CONNECT);  // cancelled again
  seen = program.TakeSeen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("chooser", seen[0].kind);
  EXPECT_EQ("Not connected", program.Text(IDC_CONNECTION_LINE));

  program.SetAnswers(Answers(source.dsn));
  program.Choose(ID_FILE_CONNECT);
  seen = program.TakeSeen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("chooser", seen[0].kind);
  ExpectConnectionLine(program, ConnectionLine(source));
  EXPECT_EQ(kSampleArtists, program.ArtistEntries());
  EXPECT_EQ("Miriam Oakes", ListedArtist(program));
  EXPECT_EQ(kBC0001, program.Form());
  EXPECT_EQ("--NL", Moves(program));
  EXPECT_TRUE(program.IsEnabled(ID_RECORD_ADD));

  program.Choose(ID_RECORD_ADD);
  program.Type(IDC_ALBUM_ID, "BC0900");
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("BC0900|NULL|1|NULL|NULL|NULL|NULL|NULL", AlbumRow(source, "BC0900"));
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(0, program.Exit());
}

TEST_F(OnSample, TheWindowItsCommandsAndTheAboutBox) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  CMainFrame* pFrame = program.Frame();
  QMainWindow* window = pFrame->GetMainWindow();
  EXPECT_EQ("Orrin - Artists and Albums - Untitled", window->windowTitle().toStdString());

  struct Command {
    UINT nID;
    bool enabled;
    const char* prompt;  // the status-bar prompt
    const char* tip;     // the tool tip of a toolbar button
  };
  // The focus in a field that takes no typing, nothing selected: no Edit command can act.
  QLineEdit* albumId = program.Edit(IDC_ALBUM_ID);
  QTest::mouseClick(albumId, Qt::LeftButton);
  albumId->deselect();
  const Command commands[] = {
      {ID_EDIT_UNDO, false, "Undo the last action", "Undo"},
      {ID_EDIT_CUT, false, "Cut the selection and put it on the Clipboard", "Cut"},
      {ID_EDIT_COPY, false, "Copy the selection and put it on the Clipboard", "Copy"},
      {ID_EDIT_PASTE, false, "Insert Clipboard contents", "Paste"},
      {ID_FILE_PRINT, false, "", ""},
      {ID_FILE_DISCONNECT, false, "Disconnect current connection", ""},
      {ID_NEXT_PANE, false, "Switch to the next window pane", ""},
      {ID_PREV_PANE, false, "Switch back to the previous window pane", ""},
      {ID_FILE_CONNECT, true, "Connect to Data Source", ""},
      {ID_RECORD_ADD, true, "Add a new Album record", ""},
      {ID_RECORD_NEXT, true, "Move to next record", "Next Record"},
      {ID_APP_ABOUT, true, "Display program information, version number and copyright", "About"},
      {ID_APP_EXIT, true, "Quit the application; prompts to save documents", ""},
      {ID_VIEW_TOOLBAR, true, "Show or hide the toolbar", ""},
  };
  for (const Command& c : commands) {
    QAction* action = pFrame->FindCommandAction(c.nID);
    ASSERT_NE(nullptr, action) << c.nID;
    EXPECT_EQ(c.enabled, program.IsEnabled(c.nID)) << c.nID;
    EXPECT_EQ(c.prompt, action->statusTip().toStdString()) << c.nID;
    if (*c.tip != '\0') {
      EXPECT_EQ(c.tip, action->toolTip().toStdString()) << c.nID;
    }
  }

  // The Edit menu, as it opens: the clipboard items disabled, Find enabled.
  QMenu* edit = nullptr;
  for (QAction* popup : window->menuBar()->actions())
    if (popup->text() == "&Edit") edit = popup->menu();
  ASSERT_NE(nullptr, edit);
  emit edit->aboutToShow();
  int clipboardItems = 0;
  for (QAction* item : edit->actions()) {
    if (item->isSeparator()) continue;
    const bool bFind = item->text() == "&Find...";
    // Undo Store and Redo Store: nothing stored yet (test_undo.cpp).
    if (item->text().remove(QChar('&')).contains("Store")) {
      EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
      continue;
    }
    if (!bFind) ++clipboardItems;
    EXPECT_EQ(bFind, item->isEnabled()) << item->text().toStdString();
  }
  EXPECT_EQ(4, clipboardItems);

  // The keys of the accelerator table.
  const std::pair<UINT, const char*> keys[] = {
      {ID_EDIT_UNDO, "Ctrl+Z"},   {ID_EDIT_UNDO, "Alt+Backspace"}, {ID_EDIT_CUT, "Shift+Del"},
      {ID_EDIT_COPY, "Ctrl+Ins"}, {ID_EDIT_PASTE, "Shift+Ins"},    {ID_PREV_PANE, "Shift+F6"},
  };
  for (auto [nID, sequence] : keys)
    EXPECT_TRUE(pFrame->FindCommandAction(nID)->shortcuts().contains(QKeySequence(sequence)))
        << sequence;

  // The toolbar docks on any side and floats; the View items hide and show the bars.
  QToolBar* toolBar = pFrame->m_toolBar.GetToolBar();
  EXPECT_EQ(Qt::AllToolBarAreas, toolBar->allowedAreas());
  EXPECT_TRUE(toolBar->isMovable() && toolBar->isFloatable());
  for (auto [nID, bar] : {std::pair<UINT, QWidget*>{ID_VIEW_TOOLBAR, toolBar},
                          {ID_VIEW_STATUS_BAR, window->statusBar()}}) {
    program.Choose(nID);
    EXPECT_TRUE(bar->isHidden()) << nID;
    EXPECT_TRUE(program.IsEnabled(nID));
    EXPECT_FALSE(pFrame->FindCommandAction(nID)->isChecked()) << nID;
    program.Choose(nID);
    EXPECT_FALSE(bar->isHidden()) << nID;
    EXPECT_TRUE(program.IsEnabled(nID));
    EXPECT_TRUE(pFrame->FindCommandAction(nID)->isChecked()) << nID;
  }
  EXPECT_EQ("Ready", std::string(pFrame->m_statusBar.GetPaneText(0).GetString()));

  // About, closed once with Enter and once with Esc.
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    program.SetAboutKey(key);
    program.Click(ID_APP_ABOUT);
    std::vector<Seen> seen = program.TakeSeen();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("about", seen[0].kind);
    EXPECT_EQ((std::vector<std::string>{"[picture]", "Quillon Version 1.0",
                                        "Copyright (C) 2026 the Quillon authors"}),
              seen[0].texts);
    EXPECT_TRUE(seen[0].textsFit);
    EXPECT_TRUE(seen[0].closedByAnswer) << "key " << key;
  }
  EXPECT_EQ(0, program.Exit());
}

}  // namespace
}  // namespace apptest
