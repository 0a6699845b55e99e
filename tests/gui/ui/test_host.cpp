// The Qt host of the database layer's wait loop: the pump, the wait cursor, the main
// window as the dialogs' parent.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <vector>

#include "platform/ui/ui.h"
#include "tests/gui/ui/support.h"

namespace {

// Counts the QEvent::User events delivered to it and reports them as handled; other events go on
// to QObject. The count tells a delivered event from one that is merely queued.
class Counter : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    ++received;
    return true;
  }
  int received = 0;
};

// Lets whatever earlier tests left queued go by.
void DrainEvents() {
  // processEvents() returns false once nothing was handled, which ends the loop; the limit of 100
  // rounds keeps a source that always has work from hanging the test.
  for (int i = 0;
       i < 100 && QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents); ++i) {
  }
}

TEST(QtHost, APostedEventIsDispatchedOnceByThePump) {
  HostServices& host = Host();
  Counter counter;
  // Without this, an event left by an earlier test could make IsMessageWaiting() true or be the
  // one the pump handles.
  DrainEvents();
  EXPECT_FALSE(host.IsMessageWaiting());

  // postEvent() takes over the event, so it must come from new and isn't deleted here.
  QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
  EXPECT_TRUE(host.PumpMessage());
  EXPECT_EQ(1, counter.received);

  // The wait loop asks first, then pumps: the event arrives once.
  QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
  // Asking twice shows that a question neither uses the event up nor leads to a second delivery:
  // the count goes from 1 to 2.
  EXPECT_TRUE(host.IsMessageWaiting());
  EXPECT_TRUE(host.IsMessageWaiting());
  EXPECT_TRUE(host.PumpMessage());
  EXPECT_EQ(2, counter.received);
  DrainEvents();
  EXPECT_FALSE(host.IsMessageWaiting());
  EXPECT_EQ(2, counter.received);
}

TEST(QtHost, TheWaitCursorShowsUntilEachShowIsRestored) {
  struct Step {
    int nCode;
    bool waitCursor;  // afterwards
  };
  // 1 adds a show, -1 takes one back and 0 leaves the number alone. The shows run 0, 1, 2, 2, 1,
  // 0, 0, and the cursor is present while the number is above zero. Ending at zero lets the second
  // round start level.
  const Step steps[] = {{0, false}, {1, true},   {1, true}, {0, true},
                        {-1, true}, {-1, false}, {0, false}};
  for (bool withApp : {false, true}) {
    std::unique_ptr<CWinApp> app(withApp ? new CWinApp : nullptr);
    for (const Step& s : steps) {
      Host().DoWaitCursor(s.nCode);
      const QCursor* cursor = QApplication::overrideCursor();
      EXPECT_EQ(s.waitCursor, cursor != nullptr) << s.nCode << " app " << withApp;
      if (cursor != nullptr) {
        EXPECT_EQ(Qt::WaitCursor, cursor->shape());
      }
    }
  }
  // The command targets' pair goes the same way.
  CWinApp app;
  app.BeginWaitCursor();
  EXPECT_NE(nullptr, QApplication::overrideCursor());
  app.EndWaitCursor();
  EXPECT_EQ(nullptr, QApplication::overrideCursor());
}

TEST(QtHost, DialogsBelongToTheModalDialogElseTheMainWindow) {
  CWinApp app;
  QWidget mainWidget;
  CWnd mainWnd;
  mainWnd.Attach(&mainWidget);
  app.m_pMainWnd = &mainWnd;
  HostServices& host = Host();
  EXPECT_EQ(static_cast<HostWindow>(&mainWidget), host.DialogParent());

  EXPECT_TRUE(host.IsWindowEnabled(&mainWidget));
  host.EnableWindow(&mainWidget, FALSE);
  EXPECT_FALSE(host.IsWindowEnabled(&mainWidget));
  EXPECT_FALSE(mainWidget.isEnabled());
  host.EnableWindow(&mainWidget, TRUE);
  EXPECT_TRUE(mainWidget.isEnabled());
  EXPECT_FALSE(host.IsWindowEnabled(nullptr));

  QDialog dialog(&mainWidget);
  HostWindow parentWhileModal = nullptr;
  {
    // exec() returns after the dialog has closed, so the parent has to be asked for from inside
    // the modal loop and kept for the check below.
    uitest::ModalCatcher catcher([&](QWidget*) { parentWhileModal = host.DialogParent(); });
    dialog.exec();
  }
  EXPECT_EQ(static_cast<HostWindow>(&dialog), parentWhileModal);
  // The widget lives on this stack, so the application and mainWnd both let go of it before the
  // locals are destroyed.
  app.m_pMainWnd = nullptr;
  mainWnd.Detach();
}

TEST(QtHost, IdleWorkWithoutAnApplicationDoesNothing) {
  // Holds as long as no test leaves a CWinApp alive; the calls below are about the case without
  // one.
  ASSERT_EQ(nullptr, GetApp());
  EXPECT_FALSE(Host().OnIdle(-1));
  EXPECT_TRUE(Host().CanPrompt());
}

}  // namespace
