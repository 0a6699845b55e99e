// The window as the screen shows it: its size within the screen's free area,
// the whole form without scroll bars where there is room (also after a wait),
// the wait line and the connection line whole where they fit, the artist list's
// drop-down, and the dialogs over the main window. Offscreen and under Xvfb, and
// there once more at twice the scale on a 1600 x 1000 screen (tools/xvfb-tests.sh).
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "albums/albview.h"
#include "app/albumapp.h"
#include "app/cmdline.h"
#include "app/mainfrm.h"
#include "app/resource.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace apptest {
namespace {

class Layout : public ::testing::Test {
 protected:
  void SetUp() override { LoadSample(Sqlite()); }
  const Source& source = Sqlite();
};

QScrollArea* FormArea(Program& program) {
  return qobject_cast<QScrollArea*>(program.View()->GetSafeWidget());
}

// Whether the form shows whole: no scroll bar, every field inside the area.
bool ShowsWholeForm(Program& program) {
  QScrollArea* area = FormArea(program);
  if (area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible())
    return false;
  return area->viewport()->rect().contains(
      program.View()->GetFormPage()->childrenRect().translated(area->widget()->pos()));
}

// Room the window manager's frame takes, as SizeToScreen reckons it.
const QSize kFrame(16, 48);

TEST_F(Layout, TheWindowFitsTheFreeAreaAndShowsTheWholeFormWhereThereIsRoom) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  QWidget* window = program.MainWindow();
  const QRect free = window->screen()->availableGeometry();
  EXPECT_TRUE(free.contains(window->frameGeometry()))
      << "free area " << free.width() << "x" << free.height() << ", window "
      << window->frameGeometry().width() << "x" << window->frameGeometry().height();
  const QSize wanted = window->sizeHint();
  if (wanted.width() <= free.width() - kFrame.width() &&
      wanted.height() <= free.height() - kFrame.height()) {
    EXPECT_EQ(wanted, window->size());
    EXPECT_TRUE(ShowsWholeForm(program));
  } else {
    EXPECT_TRUE(window->isMaximized());  // fitted to the free area by the window manager
  }
  EXPECT_EQ(0, program.Exit());
}

// A connection line that fits is shown whole; in a window too narrow for it,
// cut in the middle, whole in its tool tip.
TEST_F(Layout, TheConnectionLineIsCutOnlyWhereItDoesNotFit) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  auto* line = qobject_cast<QLabel*>(program.View()->GetDlgItemWidget(IDC_CONNECTION_LINE));
  ASSERT_NE(nullptr, line);
  const QString whole = line->toolTip();
  ASSERT_TRUE(whole.startsWith("Connected to: ")) << whole.toStdString();
  ASSERT_LE(line->fontMetrics().horizontalAdvance(whole), line->width());
  EXPECT_EQ(whole, line->text());
  program.MainWindow()->resize(300, program.MainWindow()->height());
  QTest::qWait(50);
  if (program.MainWindow()->width() <= 300 &&
      line->fontMetrics().horizontalAdvance(whole) > line->width()) {
    EXPECT_TRUE(line->text().contains(QChar(0x2026))) << line->text().toStdString();
  }
  EXPECT_EQ(whole, line->toolTip());
  EXPECT_EQ(0, program.Exit());
}

// The drop-down of a long artist list shows 15 rows at a time.
TEST_F(Layout, TheArtistDropDownShowsFifteenRows) {
  std::vector<std::string> more;
  for (int i = 0; i < 10; ++i)
    more.push_back("INSERT INTO Artist (ArtistID, LastName) VALUES (" + std::to_string(900 + i) +
                   ", 'Listed " + std::to_string(i) + "')");
  Execute(source, more);
  Program program(Answers(source.dsn));
  program.TakeSeen();
  QComboBox* list = program.ArtistList();
  ASSERT_GT(list->count(), 15);
  list->showPopup();
  QTest::qWait(50);
  QAbstractItemView* view = list->view();
  const int rows = view->viewport()->height() / view->sizeHintForRow(0);
  list->hidePopup();
  EXPECT_EQ(15, rows);
  EXPECT_EQ(0, program.Exit());
}

// Another program's exclusive lock on the file, taken by the sqlite3 client.
class HeldFile {
 public:
  explicit HeldFile(const std::string& path) {
    m_client.start(QStringLiteral("sqlite3"), {QString::fromStdString(path)});
    EXPECT_TRUE(m_client.waitForStarted());
    m_client.write("BEGIN EXCLUSIVE;\nSELECT 'held';\n");
    while (!m_client.readAllStandardOutput().contains("held") && m_client.waitForReadyRead(5000)) {
    }
  }
  ~HeldFile() {
    m_client.write("COMMIT;\n");
    m_client.closeWriteChannel();
    m_client.waitForFinished(5000);
  }

 private:
  QProcess m_client;
};

// While a write waits, the status line says what for and how to stop it, the
// prompt cut where the bar is too narrow but never the keys; the bar keeps its
// height, so the form keeps its room, then and after the wait.
TEST_F(Layout, TheWaitLineEndsWithItsKeysAndTheFormKeepsItsRoom) {
  const StartOptions options =
      ParseCommandLine(QStringList{"quillon", QString::fromStdString(source.databaseName)});
  dynamic_cast<CAlbumApp*>(GetApp())->SetStartConnect(options.strConnect);
  Program program(Answers(""));
  dynamic_cast<CAlbumApp*>(GetApp())->SetStartConnect(CString());
  program.TakeSeen();
  QWidget* window = program.MainWindow();
  QStatusBar* bar = qobject_cast<QMainWindow*>(window)->statusBar();
  const int barHeight = bar->height();
  const bool bWholeBefore = ShowsWholeForm(program);
  program.Type(IDC_ALBUM_TITLE, "Typed while locked");

  std::string shown, tip;
  bool bFits = false, bReadyHidden = false, bWholeDuring = false;
  int barDuring = 0;
  QTest::qWait(300);  // the album's cover is read a moment after its fields, before the lock
  {
    HeldFile lock(source.databaseName);
    QTimer poll;
    int ticks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* button = window->findChild<QPushButton*>("waitCancel");
      if (button == nullptr || !button->isVisible() || !button->isEnabled()) return;
      if (++ticks < 3) return;  // the bar lays the line out first
      auto* line = window->findChild<QLabel*>("waitLine");
      shown = line->text().toStdString();
      tip = line->toolTip().toStdString();
      bFits = line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width();
      bReadyHidden = !window->findChild<QLabel*>("pane0")->isVisible();
      barDuring = bar->height();
      bWholeDuring = ShowsWholeForm(program);
      button->click();
    });
    poll.start(20);
    program.Click(ID_RECORD_NEXT);
  }
  EXPECT_EQ("Waiting for the data source: writing the changes (Esc cancels)", tip);
  EXPECT_NE(std::string::npos, shown.rfind(" (Esc cancels)")) << shown;
  EXPECT_EQ(shown.size() - std::string(" (Esc cancels)").size(), shown.rfind(" (Esc cancels)"));
  EXPECT_TRUE(bFits) << shown;
  EXPECT_TRUE(bReadyHidden);
  EXPECT_EQ(barHeight, barDuring);
  EXPECT_EQ(bWholeBefore, bWholeDuring);
  EXPECT_EQ(barHeight, bar->height());
  EXPECT_EQ(bWholeBefore, ShowsWholeForm(program));
  EXPECT_TRUE(window->findChild<QLabel*>("pane0")->isVisible());
  program.Choose(ID_RECORD_REVERT);
  EXPECT_EQ(0, program.Exit());
}

// The chooser and a message at start open over the middle of the main window.
TEST_F(Layout, TheChooserAndAStartMessageOpenOverTheMainWindow) {
  {
    Program program(Answers(source.dsn));
    const std::vector<Seen> seen = program.TakeSeen();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("chooser", seen[0].kind);
    EXPECT_TRUE(seen[0].bCentred);
    EXPECT_EQ(0, program.Exit());
  }
  const StartOptions options = ParseCommandLine(
      QStringList{"quillon", QString::fromStdString(PrivateFolder() + "/no such file.db")});
  dynamic_cast<CAlbumApp*>(GetApp())->SetStartConnect(options.strConnect);
  Program program(Answers(""));
  dynamic_cast<CAlbumApp*>(GetApp())->SetStartConnect(CString());
  const std::vector<Seen> seen = program.TakeSeen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("message", seen[0].kind);
  EXPECT_TRUE(seen[0].bCentred);
  EXPECT_EQ(0, program.Exit());
}

}  // namespace
}  // namespace apptest
