// What the album form tells and offers beyond stepping: where it stands
// ("Album 3 of 12"), Delete Album after a question that names the album, the
// keys of the record commands, and the mark of typing not yet stored.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <cstdlib>
#include <string>
#include <vector>

#include "albums/albview.h"
#include "app/mainfrm.h"
#include "app/resource.h"
#include "platform/ui/resources.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"
#include "tests/gui/ui/support.h"

namespace apptest {
namespace {

const char* const kTitle = "Orrin - Artists and Albums - Untitled";

std::string Position(Program& program) { return program.PaneText(ID_INDICATOR_POSITION); }

// The enabling of Next and Last, as "NL" with "-" for disabled.
std::string Forward(Program& program) {
  return std::string(program.IsEnabled(ID_RECORD_NEXT) ? "N" : "-") +
         (program.IsEnabled(ID_RECORD_LAST) ? "L" : "-");
}

// The position pane through Teodor Vasko's five albums, and the enabling of
// Next and Last, where the driver does not count and where it does.
void StepThroughFiveAlbums(const Source& source) {
  LoadSample(source);
  Program program(Answers(source.dsn, source.user, source.password));
  program.TakeSeen();
  program.ChooseArtist("Teodor Vasko");
  struct Step {
    UINT nCommand;  // 0: none, as the artist is chosen
    const char* position;
    const char* positionCounted;
    const char* forward;
    const char* forwardCounted;
  };
  const Step steps[] = {
      {0, "Album 1 of at least 1", "Album 1 of 5", "NL", "NL"},
      {ID_RECORD_NEXT, "Album 2 of at least 2", "Album 2 of 5", "NL", "NL"},
      {ID_RECORD_LAST, "Album number not known yet", "Album 5 of 5", "NL", "--"},
      {ID_RECORD_FIRST, "Album 1 of at least 1", "Album 1 of 5", "NL", "NL"},
      {ID_RECORD_NEXT, "Album 2 of at least 2", "Album 2 of 5", "NL", "NL"},
      {ID_RECORD_NEXT, "Album 3 of at least 3", "Album 3 of 5", "NL", "NL"},
      {ID_RECORD_NEXT, "Album 4 of at least 4", "Album 4 of 5", "NL", "NL"},
      {ID_RECORD_NEXT, "Album 5 of at least 5", "Album 5 of 5", "NL", "--"},
      // Off the end, back on the last: now the set knows the count.
      {ID_RECORD_NEXT, "Album 5 of 5", "Album 5 of 5", "--", "--"},
      {ID_RECORD_PREV, "Album 4 of 5", "Album 4 of 5", "NL", "NL"},
      {ID_RECORD_LAST, "Album 5 of 5", "Album 5 of 5", "--", "--"},
  };
  const bool bCounted = CountsRows(source);
  for (const Step& step : steps) {
    if (step.nCommand != 0) program.Click(step.nCommand);
    EXPECT_EQ(bCounted ? step.positionCounted : step.position, Position(program))
        << "after " << step.nCommand;
    EXPECT_EQ(bCounted ? step.forwardCounted : step.forward, Forward(program))
        << "after " << step.nCommand;
  }

  // An artist without albums; then a new album, stored by Next.
  program.ChooseArtist("Ines Moreau");
  EXPECT_EQ("No albums", Position(program));
  program.ChooseArtist("Teodor Vasko");
  program.Choose(ID_RECORD_ADD);
  EXPECT_EQ("New album", Position(program));
  program.Type(IDC_ALBUM_ID, "BC0200");
  program.Click(ID_RECORD_NEXT);
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(bCounted ? "Album 1 of 6" : "Album 1 of at least 1", Position(program));
  EXPECT_EQ(0, program.Exit());
}

// Deletes the album shown, answering the question with Yes; the question's text.
// No is the question's default: an Enter meant for the form deletes nothing.
std::string DeleteShown(Program& program) {
  program.Choose(ID_RECORD_DELETE);
  std::vector<std::string> messages;
  for (const Seen& seen : program.TakeSeen()) {
    if (seen.kind != "message") continue;
    messages.push_back(seen.texts.front());
    EXPECT_EQ("&No", seen.defaultButton);
  }
  return messages.size() == 1 ? messages[0] : "(" + std::to_string(messages.size()) + " messages)";
}

// Delete Album through Teodor Vasko's albums: from the middle the next one
// shows, from the end the one before, and at last empty fields.
void DeleteAlbums(const Source& source) {
  LoadSample(source);
  Program program(Answers(source.dsn, source.user, source.password));
  program.TakeSeen();
  program.ChooseArtist("Teodor Vasko");
  program.Click(ID_RECORD_NEXT);
  program.Click(ID_RECORD_NEXT);
  ASSERT_EQ("BC0007", program.Text(IDC_ALBUM_ID));

  // No keeps the album; typing over the title does not change what the question names.
  program.Type(IDC_ALBUM_TITLE, "Solo in D Major");
  program.SetQuestionAnswer(false);
  EXPECT_EQ("Delete album BC0007, \"\u2068Solo in C Minor\u2069\"? It cannot be brought back.",
            DeleteShown(program));
  EXPECT_EQ("BC0007", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ("BC0007|3|2|2|Solo in C Minor|Blue Heron|NULL|Jazz", AlbumRow(source, "BC0007"));

  program.SetQuestionAnswer(true);
  DeleteShown(program);
  EXPECT_EQ("none", AlbumRow(source, "BC0007"));
  EXPECT_EQ("BC0008", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ(CountsRows(source) ? "Album 3 of 4" : "Album 3 of at least 3", Position(program));
  EXPECT_EQ(kTitle, program.Title()) << "the typing went with the album";

  program.Click(ID_RECORD_LAST);
  ASSERT_EQ("BC0009", program.Text(IDC_ALBUM_ID));
  DeleteShown(program);
  EXPECT_EQ("none", AlbumRow(source, "BC0009"));
  EXPECT_EQ("BC0008", program.Text(IDC_ALBUM_ID));

  // Deleted by another user meanwhile: said so, and the form goes on.
  program.Click(ID_RECORD_FIRST);
  ASSERT_EQ("BC0005", program.Text(IDC_ALBUM_ID));
  Execute(source, {"DELETE FROM Album WHERE AlbumID = 'BC0005'"});
  program.Choose(ID_RECORD_DELETE);
  EXPECT_EQ((std::vector<std::string>{
                "Delete album BC0005, \"\u2068Trio at the Blue Lamp\u2069\"? It cannot be "
                "brought back.",
                "Another user has deleted album BC0005 already."}),
            program.TakeMessages());
  // Changed by another user meanwhile: the question names their change; kept,
  // the form shows it; deleted anyway, the album as stored now goes.
  ASSERT_EQ("BC0006", program.Text(IDC_ALBUM_ID));
  Execute(source, {"UPDATE Album SET LabelCo = 'Their Label' WHERE AlbumID = 'BC0006'"});
  program.SetChoice("Keep the Album");
  program.TakeSeen();
  program.Choose(ID_RECORD_DELETE);
  const std::vector<Seen> asked = program.TakeSeen();
  ASSERT_EQ(2u, asked.size());
  ASSERT_EQ("choice", asked[1].kind);
  const std::string question = asked[1].texts.at(0);
  // Each value quoted in its own direction (U+2068 ... U+2069).
  EXPECT_NE(std::string::npos,
            question.find("Label Company: stored now \"\u2068Their Label\u2069\""))
      << question;
  EXPECT_NE(std::string::npos, question.find("Delete anyway?")) << question;
  program.TakeMessages();
  EXPECT_NE("none", AlbumRow(source, "BC0006"));
  EXPECT_EQ("Their Label", program.Text(IDC_LABEL_COMPANY));
  Execute(source, {"UPDATE Album SET LabelCo = 'Their Second Label' WHERE AlbumID = 'BC0006'"});
  program.SetChoice("Delete Anyway");
  program.Choose(ID_RECORD_DELETE);
  program.TakeMessages();
  EXPECT_EQ("none", AlbumRow(source, "BC0006"));
  for (const char* albumId : {"BC0008"}) {
    ASSERT_EQ(albumId, program.Text(IDC_ALBUM_ID));
    EXPECT_NE(std::string::npos, DeleteShown(program).find(albumId));
    EXPECT_EQ("none", AlbumRow(source, albumId));
  }
  EXPECT_EQ("||||||", program.Form());
  EXPECT_EQ("No albums", Position(program));
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_DELETE));
  // The other artists' albums are all there.
  EXPECT_NE("none", AlbumRow(source, "BC0004"));
  EXPECT_NE("none", AlbumRow(source, "BC0010"));
  EXPECT_EQ(0, program.Exit());
}

// Edit, Find (Ctrl+F) over every artist's albums, a title in French among
// them: the chosen album is shown and its artist chosen in the list.
void FindAlbums(const Source& source) {
  LoadSample(source);
  Execute(source, {"INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, AlbumTitle) VALUES "
                   "('BC0400', 1, 13, 'Chants de l''Été')"});
  Program program(Answers(source.dsn, source.user, source.password));
  program.TakeSeen();
  const std::string shown = program.Form();

  program.SetFindAnswer("zzz", "");
  program.Choose(ID_EDIT_FIND);
  std::vector<Seen> seen = program.TakeSeen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Find Albums and Artists", seen[0].title);
  EXPECT_EQ(
      std::vector<std::string>{
          "status: No album title or artist's name contains \"\u2068zzz\u2069\"."},
      seen[0].texts);
  EXPECT_EQ(shown, program.Form());

  // Letters of any case, and with or without their accents, on every driver.
  program.SetFindAnswer("HOURS", "Glass Hours");
  program.Key(IDC_ALBUM_TITLE, Qt::Key_F, Qt::ControlModifier);
  seen = program.TakeSeen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ(std::vector<std::string>{"Glass Hours|Lena Harrow|BC0011|album title"}, seen[0].texts);
  EXPECT_EQ("Lena Harrow", program.ArtistList()->currentText().toStdString());
  EXPECT_EQ("BC0011", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ(CountsRows(source) ? "Album 2 of 4" : "Album 2 of at least 2", Position(program));

  program.SetFindAnswer(QString::fromUtf8("l'Été"), "Chants");
  program.Choose(ID_EDIT_FIND);
  seen = program.TakeSeen();
  ASSERT_EQ(1u, seen.size());
  // In the order of the user's collation: "Ç" with "C".
  EXPECT_EQ((std::vector<std::string>{"Ça ira, l'été|Émile Durand|BC0045|album title",
                                      "Chants de l'Été|Ines Moreau|BC0400|album title"}),
            seen[0].texts);
  EXPECT_EQ("Ines Moreau", program.ArtistList()->currentText().toStdString());
  EXPECT_EQ("BC0400|1||Chants de l'Été|||", program.Form());
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(0, program.Exit());
}

// Year Released over the albums of Lena Harrow: shown from YearReleased, a
// new year stored keeping the month and day, emptied to NULL, a NULL date
// given 1 January, bad years refused with the prompt and nothing written.
void ReleaseYears(const Source& source) {
  LoadSample(source);
  // A leap day with a time of day, for a year that has no 29 February.
  Execute(source,
          {"UPDATE Album SET YearReleased = '1964-02-29 10:30:00' WHERE AlbumID = 'BC0012'"});
  Program program(Answers(source.dsn, source.user, source.password));
  program.TakeSeen();
  program.ChooseArtist("Lena Harrow");
  ASSERT_EQ("BC0010", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ("1985", program.Text(IDC_YEAR_RELEASED));

  program.Type(IDC_YEAR_RELEASED, "1999");
  EXPECT_EQ(std::string("*") + kTitle, program.Title());
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("1999-01-21 00:00:00", AlbumReleased(source, "BC0010"));
  EXPECT_EQ("BC0010|1|3|NULL|Harrow's Lament|Tinderbox|NULL|Rock", AlbumRow(source, "BC0010"));
  EXPECT_EQ("1987", program.Text(IDC_YEAR_RELEASED));

  struct Refused {
    const char* typed;
  } refused[] = {{"19x7"}, {"0"}, {"10000"}, {"-5"}, {"1987.5"}};
  for (const Refused& r : refused) {
    program.Type(IDC_YEAR_RELEASED, r.typed);
    program.Click(ID_RECORD_NEXT);
    EXPECT_EQ(std::vector<std::string>{"Please enter an integer between 1 and 9999."},
              program.TakeMessages())
        << r.typed;
    EXPECT_EQ("BC0011", program.Text(IDC_ALBUM_ID)) << r.typed;
    EXPECT_EQ("1987-08-03 00:00:00", AlbumReleased(source, "BC0011")) << r.typed;
  }
  program.Type(IDC_YEAR_RELEASED, "");
  program.Click(ID_RECORD_NEXT);
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ("NULL", AlbumReleased(source, "BC0011"));

  program.Click(ID_RECORD_PREV);
  EXPECT_EQ("", program.Text(IDC_YEAR_RELEASED));
  program.Type(IDC_YEAR_RELEASED, " 2001 ");
  program.Click(ID_RECORD_FIRST);
  EXPECT_EQ("2001-01-01 00:00:00", AlbumReleased(source, "BC0011"));
  EXPECT_EQ("1999", program.Text(IDC_YEAR_RELEASED));
  // The year shown and typed back unchanged writes nothing.
  program.Type(IDC_YEAR_RELEASED, "1999");
  EXPECT_EQ(kTitle, program.Title());
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("1999-01-21 00:00:00", AlbumReleased(source, "BC0010"));
  EXPECT_TRUE(program.TakeMessages().empty());

  // The years before 1970 of the sample, and one far back.
  program.ChooseArtist("Teodor Vasko");
  const char* const kVaskoYears[] = {"1958", "1961", "1963", "1969", "1977"};
  for (const char* year : kVaskoYears) {
    EXPECT_EQ(year, program.Text(IDC_YEAR_RELEASED)) << program.Text(IDC_ALBUM_ID);
    program.Click(ID_RECORD_NEXT);
  }
  program.Click(ID_RECORD_FIRST);
  program.Type(IDC_YEAR_RELEASED, "1912");
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("1912-11-03 00:00:00", AlbumReleased(source, "BC0005"));
  program.Click(ID_RECORD_PREV);
  EXPECT_EQ("1912", program.Text(IDC_YEAR_RELEASED));

  program.ChooseArtist("Lena Harrow");
  program.Click(ID_RECORD_NEXT);
  program.Click(ID_RECORD_NEXT);
  ASSERT_EQ("BC0012", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ("1964", program.Text(IDC_YEAR_RELEASED));
  program.Type(IDC_YEAR_RELEASED, "1965");
  program.Click(ID_RECORD_PREV);
  EXPECT_EQ("1965-02-28 10:30:00", AlbumReleased(source, "BC0012"));
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(0, program.Exit());
}

class FormCommands : public ::testing::Test {
 protected:
  void SetUp() override { LoadSample(Sqlite()); }
  const Source& source = Sqlite();
};

}  // namespace

TEST_F(FormCommands, PositionPaneOnTheSample) { StepThroughFiveAlbums(source); }

TEST(FormCommandsOnPostgresql, PositionPane) {
  if (const Source* server = ServerOrSkip()) StepThroughFiveAlbums(*server);
}

TEST_F(FormCommands, DeleteAlbumOnTheSample) { DeleteAlbums(source); }

TEST(FormCommandsOnPostgresql, DeleteAlbum) {
  if (const Source* server = ServerOrSkip()) DeleteAlbums(*server);
}

TEST_F(FormCommands, FindOnTheSample) { FindAlbums(source); }

TEST(FormCommandsOnPostgresql, Find) {
  if (const Source* server = ServerOrSkip()) FindAlbums(*server);
}

TEST_F(FormCommands, ReleaseYearOnTheSample) { ReleaseYears(source); }

TEST(FormCommandsOnPostgresql, ReleaseYear) {
  if (const Source* server = ServerOrSkip()) ReleaseYears(*server);
}

TEST_F(FormCommands, DeleteAlbumIsDisabledWhileAnAlbumIsBeingAdded) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  EXPECT_TRUE(program.IsEnabled(ID_RECORD_DELETE));
  program.Edit(IDC_ALBUM_TITLE)->setFocus();
  program.Choose(ID_RECORD_ADD);
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_DELETE));
  // A new album begins with its id, wherever the focus was.
  EXPECT_EQ(program.Edit(IDC_ALBUM_ID), program.MainWindow()->focusWidget());
  program.Type(IDC_ALBUM_ID, "BC0300");
  program.Click(ID_RECORD_NEXT);  // stores it
  EXPECT_TRUE(program.IsEnabled(ID_RECORD_DELETE));
  EXPECT_EQ(0, program.Exit());
}

// No album without an artist: with no artist in the collection there is none
// to add an album to, and nothing else is offered that could store one.
TEST_F(FormCommands, AddIsDisabledWhileNoArtistIsChosen) {
  Execute(source, {"DELETE FROM Album", "DELETE FROM Artist"});
  Program program(Answers(source.dsn));
  program.TakeSeen();
  EXPECT_TRUE(program.ArtistEntries().empty());
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_ADD));
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_REVERT));
  EXPECT_EQ("No albums", Position(program));
  program.Choose(ID_RECORD_ADD);
  EXPECT_EQ("No albums", Position(program));
  EXPECT_TRUE(program.Edit(IDC_ALBUM_ID)->isReadOnly());
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(0, program.Exit());
}

// The first album of an artist who had none: stored under that artist, and the
// form then stands on it, Revert with nothing to give up.
TEST_F(FormCommands, TheFirstAlbumOfAnArtistIsStoredUnderThatArtist) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  program.ChooseArtist("Ines Moreau");
  EXPECT_EQ("No albums", Position(program));
  EXPECT_TRUE(program.IsEnabled(ID_RECORD_ADD));
  program.Choose(ID_RECORD_ADD);
  EXPECT_EQ("New album", Position(program));
  EXPECT_TRUE(program.IsEnabled(ID_RECORD_REVERT));
  program.Type(IDC_ALBUM_ID, "BC0970");
  program.Type(IDC_ALBUM_TITLE, "Premier disque");
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("BC0970|NULL|13|NULL|Premier disque|NULL|NULL|NULL", AlbumRow(source, "BC0970"));
  EXPECT_FALSE(program.View()->IsAddMode());
  EXPECT_EQ("BC0970", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ("Album 1 of at least 1", Position(program));
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_REVERT));
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(0, program.Exit());
}

// The four moves from inside a text field, without taking its keys.
TEST_F(FormCommands, RecordKeysWorkFromATextField) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  program.ChooseArtist("Teodor Vasko");
  struct Press {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* albumId;
  };
  const Press presses[] = {
      {Qt::Key_PageDown, Qt::ControlModifier, "BC0006"},
      {Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier, "BC0009"},
      {Qt::Key_PageUp, Qt::ControlModifier, "BC0008"},
      {Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier, "BC0005"},
  };
  for (const Press& press : presses) {
    program.Key(IDC_ALBUM_TITLE, press.key, press.modifiers);
    EXPECT_EQ(press.albumId, program.Text(IDC_ALBUM_ID)) << press.albumId;
  }
  // Home and End still belong to the field.
  program.Key(IDC_ALBUM_TITLE, Qt::Key_End, Qt::NoModifier);
  EXPECT_EQ(program.Edit(IDC_ALBUM_TITLE)->text().size(),
            program.Edit(IDC_ALBUM_TITLE)->cursorPosition());
  EXPECT_EQ("BC0005", program.Text(IDC_ALBUM_ID));

  // The menu shows the keys; Exit and Find have theirs.
  CMainFrame* pFrame = program.Frame();
  const std::pair<UINT, const char*> keys[] = {
      {ID_RECORD_FIRST, "Ctrl+Shift+PgUp"},
      {ID_RECORD_PREV, "Ctrl+PgUp"},
      {ID_RECORD_NEXT, "Ctrl+PgDown"},
      {ID_RECORD_LAST, "Ctrl+Shift+PgDown"},
      {ID_APP_EXIT, "Ctrl+Q"},
      {ID_EDIT_FIND, "Ctrl+F"},
      {ID_EDIT_UNDO, "Ctrl+Z"},
      {ID_EDIT_PASTE, "Shift+Ins"},
  };
  for (auto [nID, sequence] : keys)
    EXPECT_TRUE(pFrame->FindCommandAction(nID)->shortcuts().contains(QKeySequence(sequence)))
        << sequence;
  EXPECT_EQ(0, program.Exit());
}

TEST_F(FormCommands, TypingNotYetStoredIsMarkedInTheTitle) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  EXPECT_EQ(kTitle, program.Title());
  // A note of the moment is no change to store.
  program.Type(IDC_GROUP_NAME, "The Borderers");
  EXPECT_EQ(kTitle, program.Title());

  program.Type(IDC_ALBUM_TITLE, "Borderland Songs (live)");
  EXPECT_EQ(std::string("*") + kTitle, program.Title());
  // A refused value keeps the album and the mark.
  program.Type(IDC_ALBUM_COUNTER, "x1");
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ(1u, program.TakeMessages().size());
  EXPECT_EQ(std::string("*") + kTitle, program.Title());
  program.Type(IDC_ALBUM_COUNTER, "1");
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ(kTitle, program.Title()) << "stored";
  EXPECT_EQ(
      "BC0001|1|1|1|Borderland Songs (live)|Larkspur Records|"
      "Debut, recorded live to two-track|Folk",
      AlbumRow(source, "BC0001"));

  // Typing that comes back to what was shown is no change.
  program.Type(IDC_MUSIC_TYPE, "Folk rock");
  EXPECT_EQ(std::string("*") + kTitle, program.Title());
  program.Type(IDC_MUSIC_TYPE, "Folk");
  EXPECT_EQ(kTitle, program.Title());

  // A new album is marked from the first letter typed until it is stored.
  program.Choose(ID_RECORD_ADD);
  EXPECT_EQ(kTitle, program.Title());
  program.Type(IDC_ALBUM_ID, "BC0301");
  EXPECT_EQ(std::string("*") + kTitle, program.Title());
  EXPECT_EQ("New album", Position(program));
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ(kTitle, program.Title());
  EXPECT_EQ(0, program.Exit());
}

}  // namespace apptest

namespace apptest {
namespace {

QRect Place(Program& program, int nID) { return program.View()->GetDlgItemWidget(nID)->geometry(); }

}  // namespace

// At its own size the form is as the template places it; wider, the wide
// fields take the extra room and the fields right of them and their labels
// move along. The chooser opened over the main window, every column readable.
TEST_F(FormCommands, FormFitsAWiderWindow) {
  Program program(Answers(source.dsn));
  std::vector<Seen> seen = program.TakeSeen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_TRUE(seen[0].bColumnsFit);
  EXPECT_TRUE(seen[0].bOverMainWindow);

  const DialogTemplate* form = FindDialogTemplate(IDD_ALBUM_FORM);
  ASSERT_NE(nullptr, form);
  QWidget* page = program.View()->GetFormPage();
  const QSize base = DialogBaseUnits(page->font());
  auto templatePlace = [&](int nID) {
    for (const DialogControl& c : form->controls)
      if (c.nID == nID) return DialogUnitsToPixels(QRect(c.x, c.y, c.cx, c.cy), base);
    return QRect();
  };
  const int kFields[] = {IDC_ALBUM_ID,      IDC_ALBUM_COUNTER, IDC_GROUP_ID,
                         IDC_GROUP_NAME,    IDC_ALBUM_TITLE,   IDC_LABEL_COMPANY,
                         IDC_YEAR_RELEASED, IDC_ALBUM_NOTES,   IDC_MUSIC_TYPE};
  // A form wider than the offscreen screen opens in a maximized window: the
  // page is the form's width and at least its height.
  const QSize templateSize = DialogUnitsToPixels(QRect(0, 0, form->cx, form->cy), base).size();
  EXPECT_EQ(templateSize.width(), page->width());
  EXPECT_GE(page->height(), templateSize.height());
  for (int nID : kFields) EXPECT_EQ(templatePlace(nID), Place(program, nID)) << nID;

  QWidget* window = program.MainWindow();
  // Wider than the form by a good margin (a new window is smaller than it here:
  // at most two thirds of the 800-pixel offscreen screen).
  const int templateWidth = DialogUnitsToPixels(QRect(0, 0, form->cx, 0), base).width();
  window->resize(templateWidth + 300, window->height());
  uitest::RunEventLoop(5);
  const int extra = page->width() - templateWidth;
  EXPECT_GE(extra, 200);
  struct Expected {
    int nID;
    int dx, dWidth;  // how far it moved and how much wider it is
  } expected[] = {
      {IDC_ALBUM_ID, 0, 0},          {IDC_ALBUM_COUNTER, extra, 0}, {IDC_GROUP_ID, 0, 0},
      {IDC_GROUP_NAME, 0, extra},    {IDC_ALBUM_TITLE, 0, extra},   {IDC_LABEL_COMPANY, 0, extra},
      {IDC_YEAR_RELEASED, extra, 0}, {IDC_ALBUM_NOTES, 0, extra},   {IDC_MUSIC_TYPE, 0, extra},
  };
  for (const Expected& e : expected) {
    const QRect before = templatePlace(e.nID);
    const QRect now = Place(program, e.nID);
    EXPECT_EQ(before.left() + e.dx, now.left()) << e.nID;
    EXPECT_EQ(before.width() + e.dWidth, now.width()) << e.nID;
    EXPECT_EQ(before.top(), now.top()) << e.nID;
  }
  // Each label stays just left of its field.
  for (QLabel* label : page->findChildren<QLabel*>()) {
    if (label->text() == "Year Released") {
      EXPECT_EQ(Place(program, IDC_YEAR_RELEASED).left() - label->geometry().right(),
                templatePlace(IDC_YEAR_RELEASED).left() -
                    DialogUnitsToPixels(QRect(260, 120, 60, 8), base).right());
    }
    if (label->text() == "Album Counter") {
      EXPECT_LT(label->geometry().right(), Place(program, IDC_ALBUM_COUNTER).left());
      EXPECT_GT(label->geometry().left(), Place(program, IDC_ALBUM_ID).right());
    }
  }
  // The tall notes field shows its text from the top.
  EXPECT_TRUE(program.Edit(IDC_ALBUM_NOTES)->alignment() & Qt::AlignTop);
  EXPECT_FALSE(program.Edit(IDC_ALBUM_TITLE)->alignment() & Qt::AlignTop);
  EXPECT_EQ(0, program.Exit());
}

}  // namespace apptest
