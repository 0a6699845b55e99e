// The program while the data source keeps it waiting: a connection of the test's
// own holds the collection's write lock, so the write of a step waits (until the
// driver's 3 s Timeout of the test's data source).
#include <gtest/gtest.h>

#include <QAction>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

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

// Calls f when the watched widget hides.
class OnHide : public QObject {
 public:
  explicit OnHide(std::function<void()> f) : m_f(std::move(f)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) m_f();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> m_f;
};

// Exit while a step's write waits: the program asks, cancels the call, says that
// the write was stopped, and then closes as Exit does, which stores what was typed
// (the lock is gone by then).
TEST_F(Waiting, ExitWhileAWriteWaitsAsksCancelsAndCloses) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  const std::string strId = program.Text(IDC_ALBUM_ID);
  program.Type(IDC_ALBUM_TITLE, "Typed while locked");
  auto lock = std::make_unique<WriteLock>(source);

  bool bExitChosen = false;
  OnHide release([&] {
    if (bExitChosen) lock.reset();  // the wait is over: the close after it can store
  });
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QPushButton* button = CancelButton(program);
    if (bExitChosen || button == nullptr || !button->isVisible()) return;
    bExitChosen = true;
    button->installEventFilter(&release);
    program.Frame()->FindCommandAction(ID_APP_EXIT)->trigger();
  });
  poll.start(20);
  const int status = program.RunUntilClosed([&] { program.Click(ID_RECORD_NEXT); });
  poll.stop();

  EXPECT_TRUE(bExitChosen);
  EXPECT_EQ(nullptr, lock);
  EXPECT_EQ(0, status);
  const std::vector<Seen> seen = program.TakeSeen();
  std::vector<std::string> texts;
  for (const Seen& one : seen) texts.push_back(one.kind + ": " + one.texts.at(0));
  EXPECT_EQ((std::vector<std::string>{
                "message: The data source has not finished writing the changes yet.\nStop it "
                "and quit?",
                "message: The operation was cancelled before the data source finished it."}),
            texts);
  EXPECT_NE(std::string::npos, AlbumRow(source, strId).find("|Typed while locked|"));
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
