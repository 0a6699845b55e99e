// The program while the data source keeps it waiting: a connection of the test's
// own holds the collection's write lock, so the write of a step waits (until the
// driver's 3 s Timeout of the test's data source).
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "app/mainfrm.h"
#include "app/resource.h"
#include "db/database.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace apptest {
namespace {

// A write of the test's own, not ended: SQLite lets no other connection write meanwhile.
class WriteLock {
 public:
  explicit WriteLock(const Source& source) {
    EXPECT_TRUE(m_db.Open(nullptr, FALSE, FALSE, source.connect.c_str(), FALSE));
    EXPECT_TRUE(m_db.BeginTransaction());
    m_db.ExecuteDirect("UPDATE Album SET Notes = Notes");
  }
  ~WriteLock() { m_db.RollbackTransaction(); }

 private:
  CDatabase m_db;
};

QPushButton* CancelButton(const Program& program) {
  return program.MainWindow()->findChild<QPushButton*>("waitCancel");
}

class Waiting : public ::testing::Test {
 protected:
  void SetUp() override { LoadSample(Sqlite()); }
  const Source& source = Sqlite();
};

// Exit while a step's write waits: the program asks, cancels the call, and closes
// as Exit does once the wait is over, without a message about the stopped write;
// nothing is written.
TEST_F(Waiting, ExitWhileAWriteWaitsAsksCancelsAndCloses) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  const std::string strId = program.Text(IDC_ALBUM_ID);
  const std::string before = AlbumRow(source, strId);
  program.Type(IDC_ALBUM_TITLE, "Typed while locked");
  WriteLock lock(source);

  bool bExitChosen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QPushButton* button = CancelButton(program);
    if (bExitChosen || button == nullptr || !button->isVisible()) return;
    bExitChosen = true;
    program.Frame()->FindCommandAction(ID_APP_EXIT)->trigger();
  });
  poll.start(20);
  const int status = program.RunUntilClosed([&] { program.Click(ID_RECORD_NEXT); });
  poll.stop();

  EXPECT_TRUE(bExitChosen);
  EXPECT_EQ(0, status);
  const std::vector<Seen> seen = program.TakeSeen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("message", seen[0].kind);
  ASSERT_EQ(1u, seen[0].texts.size());
  EXPECT_EQ("The data source has not finished writing the changes yet.\nStop it and quit?",
            seen[0].texts[0]);
  EXPECT_EQ(before, AlbumRow(source, strId));
}

// Cancel in the status bar during a locked write: the database's message says it
// was cancelled, the typed title stays, and the next step, once the lock is gone,
// stores it.
TEST_F(Waiting, CancelDuringALockedWriteKeepsTheTypingForTheNextStep) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  const std::string strId = program.Text(IDC_ALBUM_ID);
  program.Type(IDC_ALBUM_TITLE, "Typed while locked");
  {
    WriteLock lock(source);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QPushButton* button = CancelButton(program);
      if (button != nullptr && button->isVisible() && button->isEnabled()) button->click();
    });
    poll.start(20);
    program.Click(ID_RECORD_NEXT);
  }
  EXPECT_EQ(std::vector<std::string>{"The operation was cancelled before the data source "
                                     "finished it."},
            program.TakeMessages());
  EXPECT_FALSE(CancelButton(program)->isVisible());
  EXPECT_EQ(strId, program.Text(IDC_ALBUM_ID));
  EXPECT_EQ("Typed while locked", program.Text(IDC_ALBUM_TITLE));

  program.Click(ID_RECORD_NEXT);
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_NE(std::string::npos, AlbumRow(source, strId).find("|Typed while locked|"));
  EXPECT_EQ(0, program.Exit());
}

}  // namespace
}  // namespace apptest
