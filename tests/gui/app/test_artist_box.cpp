// The artist box at the top of the form: it names an artist of the list or is
// being typed in, and closing its drop-down never touches the album's fields.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "albums/albview.h"
#include "app/resource.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"
#include "tests/gui/ui/support.h"

namespace apptest {
namespace {

const char* const kBC0010 = "BC0010|1|3|NULL|Harrow's Lament|Tinderbox|NULL|Rock";

class ArtistBox : public ::testing::Test {
 protected:
  void SetUp() override { LoadSample(source); }
  const Source& source = Sqlite();
};

// Escape as the keyboard gives it: on an X server through the server itself,
// where the key also reaches the window's own keys.
void PressEscapeOn(QWidget* popupList) {
  const QString xdotool = QStandardPaths::findExecutable("xdotool");
  if (QGuiApplication::platformName() == "xcb" && !xdotool.isEmpty())
    QProcess::execute(xdotool, {"key", "Escape"});
  else
    QTest::keyClick(popupList, Qt::Key_Escape);
  uitest::RunEventLoop(50);
}

TEST_F(ArtistBox, EscapeOnTheOpenDropDownKeepsTypedWork) {
  Program program(Answers(source.dsn));
  program.ChooseArtist("Lena Harrow");
  program.Type(IDC_ALBUM_NOTES, "Typed, not stored");
  const std::string typed = program.Form();
  QComboBox* combo = program.ArtistList();
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_F4);
  ASSERT_TRUE(combo->view()->isVisible());
  PressEscapeOn(combo->view());
  EXPECT_FALSE(combo->view()->isVisible());
  EXPECT_EQ(typed, program.Form());
  EXPECT_EQ("Lena Harrow", combo->currentText().toStdString());
  EXPECT_EQ('*', program.Title().front());
  EXPECT_EQ(kBC0010, AlbumRow(source, "BC0010"));
  // A menu opened and closed with Escape: the same.
  QMenu* menu = program.MainWindow()->findChild<QMenuBar*>()->actions().value(0)->menu();
  ASSERT_NE(nullptr, menu);
  menu->popup(program.MainWindow()->mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  PressEscapeOn(menu);
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(typed, program.Form());
  EXPECT_TRUE(program.TakeMessages().empty());
  // Revert is what gives the typing up.
  program.Choose(ID_RECORD_REVERT);
  EXPECT_EQ("BC0010|1||Harrow's Lament|Tinderbox||Rock", program.Form());
  EXPECT_EQ(0, program.Exit());
}

// Selects the box's text and types over it, as the user does; Enter ends it.
void TypeIntoBox(Program& program, const QString& text, bool bEnter = true) {
  QComboBox* combo = program.ArtistList();
  QLineEdit* edit = combo->lineEdit();
  ASSERT_NE(nullptr, edit);
  QTest::mouseClick(edit, Qt::LeftButton);
  edit->selectAll();
  QTest::keyClicks(edit, text);
  if (bEnter) QTest::keyClick(edit, Qt::Key_Return);
}

TEST_F(ArtistBox, ATextThatNamesNoEntryGivesWayToTheArtistShown) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  const std::string first = program.Form();
  ASSERT_EQ("Miriam Oakes", program.ArtistList()->currentText().toStdString());
  for (const char* typed : {"Nobody Here", " The Halyard Brothers", "Miriam"}) {
    SCOPED_TRACE(typed);
    TypeIntoBox(program, typed);
    EXPECT_EQ("Miriam Oakes", program.ArtistList()->currentText().toStdString());
    EXPECT_EQ(first, program.Form());
  }
  // Typed and left for a field: the same.
  TypeIntoBox(program, "Nobody Here", false);
  QTest::mouseClick(program.Edit(IDC_ALBUM_TITLE), Qt::LeftButton);
  program.Edit(IDC_ALBUM_TITLE)->setFocus();
  uitest::RunEventLoop(20);
  EXPECT_EQ("Miriam Oakes", program.ArtistList()->currentText().toStdString());
  // Typed, and Add chosen from the menu with the text still there: the album is
  // the artist's whose albums the form shows, and the box names that artist.
  TypeIntoBox(program, "Nobody Here", false);
  program.Choose(ID_RECORD_ADD);
  EXPECT_EQ("Miriam Oakes", program.ArtistList()->currentText().toStdString());
  program.Type(IDC_ALBUM_ID, "BC0951");
  program.Type(IDC_ALBUM_TITLE, "Under Whose Name");
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("BC0951|NULL|1|NULL|Under Whose Name|NULL|NULL|NULL", AlbumRow(source, "BC0951"));
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(0, program.Exit());
}

TEST_F(ArtistBox, ANameTypedOrCompletedChoosesItsArtist) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  // The whole name, as written (no blank before a name without a first name).
  TypeIntoBox(program, "The Halyard Brothers");
  EXPECT_EQ("The Halyard Brothers", program.ArtistList()->currentText().toStdString());
  EXPECT_EQ("BC0024", program.Text(IDC_ALBUM_ID));
  // The beginning of one, completed.
  TypeIntoBox(program, "lena");
  EXPECT_EQ("Lena Harrow", program.ArtistList()->currentText().toStdString());
  EXPECT_EQ("BC0010", program.Text(IDC_ALBUM_ID));
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(0, program.Exit());
}

}  // namespace
}  // namespace apptest
