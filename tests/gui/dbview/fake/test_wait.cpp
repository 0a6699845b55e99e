// A move whose fetch keeps the data source busy, with the real Qt pump running the wait:
// the record commands go disabled, moves asked for meanwhile are dropped, and the wait
// cursor shows from the second slice of the wait on.
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "platform/core/trace.h"
#include "tests/gui/dbview/fake/fakeform.h"

namespace dbviewtest {
namespace {

using Waiting = FakeForm;

// What the user met at the start of one slice of the wait.
struct Slice {
  bool bWaitCursor;
  std::string enabled;  // FPNL as the menu showed them
  bool bMoveIgnored;    // Last from the menu and from the handler: no ODBC call
};

TEST_F(Waiting, CommandsAreDisabledAndMovesIgnoredWithTheWaitCursorFromTheSecondSlice) {
  OpenForm();
  const DWORD previousOptions = TraceOptions();
  SetTraceOptions(TRACE_OPT_DATABASE);
  CapturingTraceSink trace;
  std::vector<Slice> slices;
  auto sample = [this, &slices] {
    const QCursor* cursor = QApplication::overrideCursor();
    const size_t nCalls = fakeodbc::Calls().size();
    Form().Action(ID_RECORD_LAST)->trigger();
    const BOOL bHandled = Form().View()->OnMoveCommand(ID_RECORD_LAST);
    slices.push_back({cursor != nullptr && cursor->shape() == Qt::WaitCursor, Form().EnabledNow(),
                      bHandled && fakeodbc::Calls().size() == nCalls});
  };
  // Each slice begins with a pass of the event loop, which delivers this timer.
  Form().Set()->onAwait = [&sample](BOOL bStillExecuting) {
    if (bStillExecuting) QTimer::singleShot(0, sample);
  };
  fakeodbc::StillExecuting("SQLExtendedFetch", 3);
  Form().Trigger(ID_RECORD_NEXT);
  Form().Set()->onAwait = nullptr;
  SetTraceOptions(previousOptions);

  ASSERT_EQ(3u, slices.size());
  EXPECT_FALSE(slices[0].bWaitCursor);
  for (size_t i = 1; i < slices.size(); ++i) {
    EXPECT_TRUE(slices[i].bWaitCursor) << i;
    // The idle work of the slices before has brought the menu up to date.
    EXPECT_EQ("----", slices[i].enabled) << i;
  }
  for (const Slice& s : slices) EXPECT_TRUE(s.bMoveIgnored);
  EXPECT_NE(std::string::npos, trace.text.find("Warning: ignored move request.\n"));

  // The one move asked for before the wait, and nothing else, took place.
  EXPECT_EQ(nullptr, QApplication::overrideCursor());
  EXPECT_EQ("Night Train", Form().Edit(kTitle)->text().toStdString());
  EXPECT_EQ("FPNL", Form().Enabled());
}

// A write the data source holds: the status bar says what the program waits for and
// offers Cancel, in a window as wide as it was; the button, or Escape in the form,
// stops it. The edit stays with what was typed, and the next move writes that.
TEST_F(Waiting, CancelButtonAndEscapeStopAHeldWriteAndKeepWhatWasTyped) {
  for (const bool bEscape : {false, true}) {
    SCOPED_TRACE(bEscape ? "Escape" : "Cancel button");
    OpenForm();
    auto statusBar = std::make_unique<CStatusBar>();
    ASSERT_TRUE(statusBar->Create(Form().Frame()));
    Form().Type(kTitle, "Typed");
    const size_t nBoxes = m_boxes.Seen().size();
    fakeodbc::Hold("SQLSetPos", 20000);
    std::string line, shown;
    QWidget* window = Form().Frame()->GetMainWindow();
    window->resize(400, window->height());  // narrower than the line is long
    QApplication::processEvents();
    const QSize sizeBefore = window->size();
    QSize sizeWaiting;
    int nTicksShown = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* button = window->findChild<QPushButton*>("waitCancel");
      if (button == nullptr || !button->isVisible() || !button->isEnabled()) return;
      auto* label = window->findChild<QLabel*>("waitLine");
      line = label->toolTip().toStdString();
      shown = label->text().toStdString();
      sizeWaiting = window->size();
      if (++nTicksShown < 3) return;  // the window's layout takes the line in first
      if (bEscape)
        QTest::keyClick(Form().Edit(kTitle), Qt::Key_Escape);
      else
        QTest::mouseClick(button, Qt::LeftButton);
    });
    poll.start(20);
    QElapsedTimer clock;
    clock.start();
    Form().Trigger(ID_RECORD_NEXT);
    poll.stop();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ("Waiting for the data source: writing the changes (Esc cancels)", line);
    // The narrow window cuts the prompt, never the keys that stop the wait.
    EXPECT_NE(shown, line);
    EXPECT_EQ(shown.size() - std::string(" (Esc cancels)").size(), shown.rfind(" (Esc cancels)"))
        << shown;
    EXPECT_EQ(sizeBefore.width(), sizeWaiting.width());  // the line fits, never widens it
    EXPECT_EQ(1u, fakeodbc::CountCalls("SQLCancel"));
    EXPECT_EQ(nBoxes + 1, m_boxes.Seen().size());  // the failed command, reported
    EXPECT_FALSE(CDatabase::IsWaitingForDataSource());
    EXPECT_FALSE(
        Form().Frame()->GetMainWindow()->findChild<QPushButton*>("waitCancel")->isVisible());
    EXPECT_EQ(nullptr, QApplication::overrideCursor());

    EXPECT_EQ("Typed", Form().Edit(kTitle)->text().toStdString());
    fakeodbc::QueueResult(DiscColumns(), DiscRows());  // the cancel closed the cursor
    Form().Trigger(ID_RECORD_NEXT);
    auto writes = fakeodbc::CallsTo("SQLSetPos");
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(SQL_UPDATE, writes.back().args.at(1));
    EXPECT_EQ(std::optional<std::string>("Typed"), writes.back().values.at(1));
    EXPECT_EQ("Night Train", Form().Edit(kTitle)->text().toStdString());
    statusBar.reset();  // it leaves the frame's bars before the frame goes
  }
}

}  // namespace
}  // namespace dbviewtest
