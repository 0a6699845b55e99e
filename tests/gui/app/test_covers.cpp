// Album covers as a user meets them: the frame beside the fields shows the
// stored cover; a picture dropped, pasted or chosen with Set Cover, and Remove
// Cover, are pending until the next store, taken back by Revert; broken files
// are refused with their reason; another user's change of the cover is shown
// with both pictures; a collection without the cover table works as before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <fstream>

#include "albums/albview.h"
#include "app/resource.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace apptest {
namespace {

std::string Fixture(const char* name) {
  return std::string(QUILLON_SOURCE_DIR "/tests/gui/app/covers/") + name;
}

std::string SampleCover(const char* album) {
  return std::string(QUILLON_SOURCE_DIR "/app/art/covers/") + album + ".png";
}

long long SizeOf(const std::string& path) { return QFile(QString::fromStdString(path)).size(); }

std::string Row(const std::string& path, int width, int height, const char* type = "image/png") {
  return std::to_string(SizeOf(path)) + "|" + type + "|" + std::to_string(width) + "|" +
         std::to_string(height);
}

// The frame, and whether it shows a picture once the cover has had time to be read.
QWidget* Frame(Program& program) { return program.View()->m_coverFrame.GetSafeWidget(); }

bool ShowsPicture(Program& program) {
  for (int i = 0; i < 50 && !program.View()->m_coverFrame.ShowsPicture(); ++i) QTest::qWait(10);
  return program.View()->m_coverFrame.ShowsPicture() != FALSE;
}

void Drop(Program& program, QMimeData* data) {
  QWidget* frame = Frame(program);
  const QPoint at = frame->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(frame, &enter);
  ASSERT_TRUE(enter.isAccepted()) << "the frame takes no drop";
  QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(frame, &drop);
}

void DropFile(Program& program, const std::string& path) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  Drop(program, &data);
}

void SetCoverFromFile(Program& program, const Source& source, const std::string& path) {
  Answers answers(source.dsn, source.user, source.password);
  answers.openFile = path;
  program.SetAnswers(answers);
  program.Choose(ID_RECORD_SET_COVER);
}

class Covers : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadSample(Sqlite());
    Execute(Sqlite(), {"DELETE FROM AlbumCover"});
  }
};

// Each way of giving a cover is pending until the step stores it with the album.
TEST_F(Covers, DropPasteAndSetCoverAreStoredByTheNextStep) {
  struct Way {
    const char* name;
    std::function<void(Program&)> give;
    std::string stored;
  };
  const std::string road = SampleCover("BC0002");
  const Way ways[] = {
      {"a dropped file", [&](Program& p) { DropFile(p, road); }, Row(road, 480, 480)},
      {"dropped image data",
       [](Program& p) {
         QMimeData data;
         QImage image(40, 30, QImage::Format_RGB32);
         image.fill(Qt::darkCyan);
         data.setImageData(image);
         Drop(p, &data);
       },
       "|image/png|40|30"},
      {"a paste",
       [](Program& p) {
         QImage image(30, 20, QImage::Format_RGB32);
         image.fill(Qt::darkRed);
         QGuiApplication::clipboard()->setImage(image);
         Frame(p)->setFocus();
         EXPECT_TRUE(p.IsEnabled(ID_EDIT_PASTE));
         p.Choose(ID_EDIT_PASTE);
       },
       "|image/png|30|20"},
      {"Set Cover", [&](Program& p) { SetCoverFromFile(p, Sqlite(), road); }, Row(road, 480, 480)},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Execute(Sqlite(), {"DELETE FROM AlbumCover"});
    Program program(Answers(Sqlite().dsn));
    EXPECT_FALSE(ShowsPicture(program));
    EXPECT_TRUE(program.IsEnabled(ID_RECORD_SET_COVER));
    way.give(program);
    EXPECT_TRUE(program.TakeMessages().empty());
    EXPECT_TRUE(program.View()->m_coverFrame.ShowsPicture());
    EXPECT_EQ("none", CoverRow(Sqlite(), "BC0001"));  // pending, like typing
    EXPECT_TRUE(program.IsEnabled(ID_RECORD_REVERT));
    EXPECT_EQ('*', program.Title().at(0));
    program.Click(ID_RECORD_NEXT);
    const std::string stored = CoverRow(Sqlite(), "BC0001");
    EXPECT_NE(std::string::npos, stored.find(way.stored)) << stored;
    EXPECT_NE('*', program.Title().at(0));
    program.Click(ID_RECORD_PREV);
    EXPECT_TRUE(ShowsPicture(program));  // read back when the album is shown again
    EXPECT_EQ(0, program.Exit());
  }
}

// The fields come first; the next album's frame is empty until its own cover
// is read, and quick steps read only the album stopped on.
TEST_F(Covers, AStepNeverShowsTheLastAlbumsPicture) {
  Execute(Sqlite(), {"DELETE FROM AlbumCover"});
  std::ifstream covers(QUILLON_SOURCE_DIR "/data/sample-covers.sql");
  for (std::string line; std::getline(covers, line);)
    if (line.rfind("INSERT", 0) == 0) Execute(Sqlite(), {line.substr(0, line.rfind(';'))});
  Program program(Answers(Sqlite().dsn));
  ASSERT_TRUE(ShowsPicture(program));  // BC0001's
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("BC0002", program.Text(IDC_ALBUM_ID));
  EXPECT_FALSE(program.View()->m_coverFrame.ShowsPicture());  // not BC0001's any more
  EXPECT_TRUE(ShowsPicture(program));                         // BC0002's own
  program.Click(ID_RECORD_NEXT);
  program.Click(ID_RECORD_NEXT);  // BC0004: no cover
  EXPECT_FALSE(program.View()->m_coverFrame.ShowsPicture());
  QTest::qWait(200);
  EXPECT_FALSE(program.View()->m_coverFrame.ShowsPicture());
  EXPECT_EQ(0, program.Exit());
}

TEST_F(Covers, RevertTakesBackASetCoverAndARemoval) {
  {
    Program program(Answers(Sqlite().dsn));
    DropFile(program, SampleCover("BC0005"));
    program.Choose(ID_RECORD_REVERT);
    EXPECT_FALSE(program.View()->m_coverFrame.ShowsPicture());
    EXPECT_FALSE(program.IsEnabled(ID_RECORD_REVERT));
    program.Click(ID_RECORD_NEXT);
    EXPECT_EQ("none", CoverRow(Sqlite(), "BC0001"));
    EXPECT_EQ(0, program.Exit());
  }
  const std::string wool = SampleCover("BC0002");
  {
    Program program(Answers(Sqlite().dsn));
    DropFile(program, wool);
    program.Click(ID_RECORD_NEXT);
    program.Click(ID_RECORD_PREV);
    ASSERT_TRUE(ShowsPicture(program));
    EXPECT_TRUE(program.IsEnabled(ID_RECORD_REMOVE_COVER));
    program.Choose(ID_RECORD_REMOVE_COVER);
    EXPECT_FALSE(program.View()->m_coverFrame.ShowsPicture());
    program.Choose(ID_RECORD_REVERT);
    EXPECT_TRUE(program.View()->m_coverFrame.ShowsPicture());  // the stored cover again
    program.Click(ID_RECORD_NEXT);
    EXPECT_EQ(Row(wool, 480, 480), CoverRow(Sqlite(), "BC0001"));

    program.Click(ID_RECORD_PREV);
    ASSERT_TRUE(ShowsPicture(program));
    program.Choose(ID_RECORD_REMOVE_COVER);
    program.Click(ID_RECORD_NEXT);
    EXPECT_EQ("none", CoverRow(Sqlite(), "BC0001"));
    EXPECT_EQ(0, program.Exit());
  }
}

// A broken or hostile file is refused with its reason, and nothing is pending.
TEST_F(Covers, BrokenFilesAreRefusedWithTheirReason) {
  const std::string big = PrivateFolder() + "/big.png";
  {
    std::ofstream out(big, std::ios::binary | std::ios::trunc);
    const std::string piece(1 << 20, '\x89');
    for (int i = 0; i < 21; ++i) out << piece;
  }
  struct Case {
    std::string file;
    const char* reason;
  };
  const Case cases[] = {
      {Fixture("not-a-picture.png"), "not a picture Quillon can read"},
      {Fixture("cut-short.png"), "cut short or damaged"},
      {Fixture("cut-short.jpg"), "cut short or damaged"},
      {Fixture("30000-square.png"), "30000 x 30000 pixels"},
      {big, "at most 20 MiB"},
  };
  Program program(Answers(Sqlite().dsn));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SetCoverFromFile(program, Sqlite(), c.file);
    const std::vector<std::string> messages = program.TakeMessages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_NE(std::string::npos, messages[0].find(c.reason)) << messages[0];
    EXPECT_FALSE(program.View()->m_coverFrame.ShowsPicture());
    EXPECT_FALSE(program.IsEnabled(ID_RECORD_REVERT));
    DropFile(program, c.file);
    EXPECT_EQ(1u, program.TakeMessages().size());
  }
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("none", CoverRow(Sqlite(), "BC0001"));
  EXPECT_EQ(0, program.Exit());
}

// Another user set a cover since the album was shown: both pictures are shown
// and the user chooses.
TEST_F(Covers, AnotherUsersCoverIsShownBesideMine) {
  const std::string mine = SampleCover("BC0006"), theirs = SampleCover("BC0001");
  struct Case {
    const char* answer;
    std::string stored;
    const char* shown;
  };
  const Case cases[] = {
      {"Keep Mine", Row(mine, 480, 480), "BC0002"},
      {"Take Stored", Row(theirs, 480, 480), "BC0002"},
      {"Go On Editing", Row(theirs, 480, 480), "BC0001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Execute(Sqlite(), {"DELETE FROM AlbumCover"});
    Program program(Answers(Sqlite().dsn));
    program.TakeSeen();
    program.SetChoice(c.answer);
    EXPECT_FALSE(ShowsPicture(program));  // read: none
    DropFile(program, mine);
    {
      CDatabase other;
      ASSERT_TRUE(other.Open(nullptr, FALSE, FALSE, Sqlite().connect.c_str(), TRUE));
      std::string bytes;
      CString strError;
      CoverImageInfo info;
      ASSERT_TRUE(ReadCoverFile(theirs.c_str(), bytes, strError));
      ASSERT_TRUE(CheckCoverImage(bytes, info, strError));
      const CCoverPicture picture{bytes, info.strMediaType, info.nWidth, info.nHeight,
                                  info.strHash};
      StoreAlbumCover(other, "BC0001", &picture);
    }
    program.Click(ID_RECORD_NEXT);
    const std::vector<Seen> seen = program.TakeSeen();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("covers", seen[0].kind);
    ASSERT_EQ(6u, seen[0].texts.size());
    EXPECT_NE(std::string::npos, seen[0].texts[0].find("set the cover of album BC0001"))
        << seen[0].texts[0];
    EXPECT_EQ("[picture]", seen[0].texts[1]);
    EXPECT_EQ("[picture]", seen[0].texts[2]);
    EXPECT_EQ(c.stored, CoverRow(Sqlite(), "BC0001"));
    EXPECT_EQ(c.shown, program.Text(IDC_ALBUM_ID));
    if (std::string(c.answer) == "Go On Editing") program.Choose(ID_RECORD_REVERT);
    EXPECT_EQ(0, program.Exit());
  }
}

// Without the cover table the form works as before, the cover commands
// disabled with the reason on the frame; File, Add Cover Table adds it.
TEST_F(Covers, ACollectionWithoutTheTableGetsItFromTheFileMenu) {
  Execute(Sqlite(), {"DROP TRIGGER AlbumCoverGoes", "DROP TABLE AlbumCover"});
  Program program(Answers(Sqlite().dsn));
  program.Type(IDC_ALBUM_TITLE, "Borderland Songs (live)");
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("BC0002", program.Text(IDC_ALBUM_ID));
  QTest::qWait(100);
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_SET_COVER));
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_REMOVE_COVER));
  EXPECT_NE(std::string::npos, Frame(program)->toolTip().toStdString().find("Add Cover Table"));
  EXPECT_TRUE(program.TakeMessages().empty());
  ASSERT_TRUE(program.IsEnabled(ID_FILE_ADD_COVER_TABLE));
  program.Choose(ID_FILE_ADD_COVER_TABLE);
  const std::vector<std::string> messages = program.TakeMessages();
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_FALSE(program.IsEnabled(ID_FILE_ADD_COVER_TABLE));
  EXPECT_TRUE(program.IsEnabled(ID_RECORD_SET_COVER));
  EXPECT_EQ("none", CoverRow(Sqlite(), "BC0002"));
  EXPECT_EQ(0, program.Exit());
}

}  // namespace
}  // namespace apptest
