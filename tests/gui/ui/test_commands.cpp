// Command routing through a real frame made by a single-document template: view,
// document, frame, application; disabled when nobody handles a command; enabling
// brought up to date when idle and before a menu opens.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/stringtable.h"
#include "platform/ui/ui.h"
#include "tests/gui/ui/support.h"

namespace {

constexpr UINT kResource = 900;
// The same number as kResource without a clash, because bitmaps are registered by a call of their
// own.
constexpr UINT kToolbarImage = 900;

enum : UINT {
  kViewCmd = 1001,
  kDocCmd = 1002,
  kFrameCmd = 1003,
  kAppCmd = 1004,
  kNoHandler = 1005,
  kEnablerWins = 1006,  // handled by the view; the document's enabling decides
  kEnablerOnly = 1007,  // no handler; the frame's enabling turns it on
  kDeclined = 1008,     // the view declines, the application takes it
  kShared = 1009,       // view and application: the view comes first
  kThrows = 1010,
  kThrowsUser = 1011,
};

// Shared by the handlers of all four targets, so the order of its entries is the order in which
// the targets were reached.
std::vector<std::string> g_log;
BOOL g_bEnable = FALSE;  // what the enabling handlers answer

class RouteDoc : public CDocument {
  DECLARE_DYNCREATE(RouteDoc)
  DECLARE_COMMAND_MAP()
 public:
  void OnDocCmd() { g_log.push_back("doc"); }
  // Asked about kEnablerWins, which the view handles: the target that decides on enabling need not
  // be the one that runs the command.
  void EnableByFlag(CCmdUI* pCmdUI) { pCmdUI->Enable(g_bEnable); }
};
IMPLEMENT_DYNCREATE(RouteDoc, CDocument)
IMPLEMENT_COMMAND_MAP(RouteDoc, CDocument, OnCommandEntry<&RouteDoc::OnDocCmd>(kDocCmd),
                      OnEnableEntry<&RouteDoc::EnableByFlag>(kEnablerWins))

class RouteView : public CView {
  DECLARE_DYNCREATE(RouteView)
  DECLARE_COMMAND_MAP()
 public:
  void OnViewCmd() { g_log.push_back("view"); }
  // The FALSE passes the command on to the next target, and the logged number shows that the view
  // was asked first.
  BOOL OnDecline(UINT nID) {
    g_log.push_back("view declined " + std::to_string(nID));
    return FALSE;
  }
  void OnThrow() { throw new CException; }
  void OnThrowUser() { ThrowUserException(); }
};
// OnViewCmd serves three commands, so each of them logs the same "view". There is no enabling
// entry for kEnablerWins here, which leaves that decision to the document.
IMPLEMENT_DYNCREATE(RouteView, CView)
IMPLEMENT_COMMAND_MAP(RouteView, CView, OnCommandEntry<&RouteView::OnViewCmd>(kViewCmd),
                      OnCommandEntry<&RouteView::OnViewCmd>(kEnablerWins),
                      OnCommandExEntry<&RouteView::OnDecline>(kDeclined),
                      OnCommandEntry<&RouteView::OnViewCmd>(kShared),
                      OnCommandEntry<&RouteView::OnThrow>(kThrows),
                      OnCommandEntry<&RouteView::OnThrowUser>(kThrowsUser))

class RouteFrame : public CFrameWnd {
  DECLARE_DYNCREATE(RouteFrame)
  DECLARE_COMMAND_MAP()
 public:
  void OnFrameCmd() { g_log.push_back("frame"); }
  // No handler is entered for kEnablerOnly, so this alone enables the item, and triggering it logs
  // nothing.
  void EnableOn(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

  // The bars are made while the frame is being created. A step that fails returns -1, which makes
  // the creation of the frame fail, and with it the new document.
  int OnCreate(CREATESTRUCT* lpcs) override {
    if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
    // One button with a handler and one without, matching the two images in the strip.
    static const UINT buttons[] = {kViewCmd, ID_SEPARATOR, kNoHandler};
    static const UINT indicators[] = {ID_PANE_MESSAGE, ID_INDICATOR_CAPS};
    if (!m_toolBar.Create(this, 0x50002800, ID_VIEW_TOOLBAR) ||
        !m_toolBar.LoadBitmap(kToolbarImage) ||
        !m_toolBar.SetButtons(buttons, static_cast<int>(std::size(buttons))))
      return -1;
    if (!m_statusBar.Create(this, 0x50008200, ID_VIEW_STATUS_BAR) ||
        !m_statusBar.SetIndicators(indicators, static_cast<int>(std::size(indicators))))
      return -1;
    // Docking takes both sides: the bar and the frame each allow it before the bar is docked.
    m_toolBar.EnableDocking(BAR_ALIGN_ANY);
    EnableDocking(BAR_ALIGN_ANY);
    DockControlBar(&m_toolBar);
    // SetBarStyle replaces the whole style, so the two flags are added to the bits the bar already
    // has.
    m_toolBar.SetBarStyle(m_toolBar.GetBarStyle() | BAR_TOOLTIPS | BAR_FLYBY);
    return 0;
  }

  CToolBar m_toolBar;
  CStatusBar m_statusBar;
};
IMPLEMENT_DYNCREATE(RouteFrame, CFrameWnd)
IMPLEMENT_COMMAND_MAP(RouteFrame, CFrameWnd, OnCommandEntry<&RouteFrame::OnFrameCmd>(kFrameCmd),
                      OnEnableEntry<&RouteFrame::EnableOn>(kEnablerOnly))

class RouteApp : public CWinApp {
  DECLARE_COMMAND_MAP()
 public:
  void OnAppCmd() { g_log.push_back("app"); }
};
// kDeclined and kShared are in the view's map too. The first arrives here because the view returns
// FALSE; the second stops at the view.
IMPLEMENT_COMMAND_MAP(RouteApp, CWinApp, OnCommandEntry<&RouteApp::OnAppCmd>(kAppCmd),
                      OnCommandEntry<&RouteApp::OnAppCmd>(kDeclined),
                      OnCommandEntry<&RouteApp::OnAppCmd>(kShared))

// Two 16 by 15 images.
const char* const kStripXpm[] = {
    "32 15 2 1",
    ". c #000000",
    "# c #FFFFFF",
    "................################",
    "................################",
    "................################",
    "................################",
    "................################",
    "................################",
    "................################",
    "................################",
    "................################",
    "................################",
    "................################",
    "................################",
    "................################",
    "................################",
    "................################",
};

void RegisterResources() {
  // SetUp calls this for each test, but the resources are registered for the whole process, so
  // only the first call does the work.
  static bool done = false;
  if (done) return;
  done = true;
  // In a command's string the part before the newline becomes the status prompt and the part after
  // it the tooltip. The first part of the frame's string begins the window title, as in "Route
  // Title - Untitled".
  static const StringResource strings[] = {
      {kResource, "Route Title\n\nRoute\n\n\nQuillon.Route\nRoute Document"},
      {kViewCmd, "Prompt one\nTip one"},
      {kNoHandler, "Nobody handles this"},
      {ID_INDICATOR_CAPS, "CAP"},
  };
  AddStringResources(strings, std::size(strings));
  // The commands menu has to stay first, because the idle test opens the first menu of the bar.
  // The tab in the last item ends its text, so the action is called just "Throws user".
  MenuDef menu = {{"&Commands",
                   {{"View", kViewCmd},
                    {"Document", kDocCmd},
                    {"Frame", kFrameCmd},
                    {"Application", kAppCmd},
                    {nullptr, 0},
                    {"Nobody", kNoHandler},
                    {"Enabler wins", kEnablerWins},
                    {"Enabler only", kEnablerOnly},
                    {"Declined", kDeclined},
                    {"Shared", kShared},
                    {"Throws", kThrows},
                    {"Throws user\tCtrl+U", kThrowsUser}}},
                  {"&View", {{"&Toolbar", ID_VIEW_TOOLBAR}, {"&Status Bar", ID_VIEW_STATUS_BAR}}}};
  AddMenuResource(kResource, menu);
  // Two keys for one command: both become shortcuts of the same action, in this order.
  AddAcceleratorResource(kResource, {{"Ctrl+U", kThrowsUser}, {"Shift+F6", kThrowsUser}});
  AddBitmapResource(kToolbarImage, kStripXpm);
}

class CommandRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before OnFileNew, since creating the frame already loads the toolbar's image.
    RegisterResources();
    g_log.clear();
    g_bEnable = FALSE;
    m_app.AddDocTemplate(new CSingleDocTemplate(
        kResource, RUNTIME_CLASS(RouteDoc), RUNTIME_CLASS(RouteFrame), RUNTIME_CLASS(RouteView)));
    // The template makes the document, the frame and the view, and the frame arrives in
    // m_pMainWnd. If that fails the cast gives null, and the assertion keeps the test's body from
    // running.
    m_app.OnFileNew();
    m_pFrame = dynamic_cast<RouteFrame*>(m_app.m_pMainWnd);
    ASSERT_NE(nullptr, m_pFrame);
  }
  void TearDown() override { m_app.ExitInstance(); }

  // Uses EXPECT because ASSERT works only in functions that return void; after a failure the
  // caller gets the null pointer.
  QAction* Action(UINT nID) {
    QAction* action = m_pFrame->FindCommandAction(nID);
    EXPECT_NE(nullptr, action) << nID;
    return action;
  }

  RouteApp m_app;
  RouteFrame* m_pFrame = nullptr;
};

TEST_F(CommandRouting, EachCommandReachesTheFirstTargetThatHandlesIt) {
  struct Case {
    UINT nID;
    bool enabled;
    std::vector<std::string> log;  // what triggering it runs
  };
  // Triggering 1008 asks the view, which logs and returns FALSE, and then the application, hence
  // two entries in that order. kEnablerWins is off although the view handles it, because SetUp
  // leaves g_bEnable FALSE. kEnablerOnly is on but has nothing to run.
  const Case cases[] = {
      {kViewCmd, true, {"view"}},   {kDocCmd, true, {"doc"}},
      {kFrameCmd, true, {"frame"}}, {kAppCmd, true, {"app"}},
      {kNoHandler, false, {}},      {kEnablerWins, false, {}},
      {kEnablerOnly, true, {}},     {kDeclined, true, {"view declined 1008", "app"}},
      {kShared, true, {"view"}},
  };
  // Brings the states up to date at once, so the table does not depend on an idle pass having
  // happened.
  m_pFrame->UpdateCommandUI();
  for (const Case& c : cases) {
    QAction* action = Action(c.nID);
    ASSERT_NE(nullptr, action);
    EXPECT_EQ(c.enabled, action->isEnabled()) << c.nID;
    g_log.clear();
    action->trigger();
    EXPECT_EQ(c.log, g_log) << c.nID;
  }
}

TEST_F(CommandRouting, AnEnablingHandlerDecidesEitherWay) {
  // TRUE comes twice, so turning the command on again after it was off is tried as well.
  for (BOOL bEnable : {TRUE, FALSE, TRUE}) {
    g_bEnable = bEnable;
    m_pFrame->UpdateCommandUI();
    EXPECT_EQ(bool(bEnable), Action(kEnablerWins)->isEnabled());
  }
}

TEST_F(CommandRouting, ACommandDisabledSinceTheLastUpdateDoesNotRun) {
  g_bEnable = TRUE;
  m_pFrame->UpdateCommandUI();
  g_bEnable = FALSE;  // the shown state is now out of date
  // The action still looks enabled from the last update, so the trigger has to ask the enabling
  // handler again before the view's handler may run. That also leaves the action disabled, without
  // another UpdateCommandUI.
  Action(kEnablerWins)->trigger();
  EXPECT_TRUE(g_log.empty());
  EXPECT_FALSE(Action(kEnablerWins)->isEnabled());
}

TEST_F(CommandRouting, EnablingIsBroughtUpToDateWhenIdleAndBeforeAMenuOpens) {
  QMenu* menu = m_pFrame->GetMainWindow()->menuBar()->actions().first()->menu();
  ASSERT_NE(nullptr, menu);
  struct Step {
    const char* how;
    std::function<void()> run;
  };
  // Each step has to refresh the state by itself; the test makes no call to UpdateCommandUI.
  const Step steps[] = {
      {"host idle", [] { Host().OnIdle(-1); }},
      {"event loop idle", [] { uitest::RunEventLoop(30); }},
      {"menu opens",
       [menu] {
         // Qt emits aboutToShow before a popup appears, which gives the frame its chance to
         // update. Hiding the menu at once keeps it from staying open for the rest of the test.
         menu->popup(QPoint(0, 0));
         menu->hide();
       }},
  };
  for (const Step& step : steps) {
    // Each step ends with FALSE and the next begins with TRUE, so a state left over from the step
    // before cannot pass for an update.
    for (BOOL bEnable : {TRUE, FALSE}) {
      g_bEnable = bEnable;
      step.run();
      EXPECT_EQ(bool(bEnable), Action(kEnablerWins)->isEnabled()) << step.how;
    }
  }
}

TEST_F(CommandRouting, AFailedCommandIsReportedAndAUserExceptionIsNot) {
  {
    // The inner block ends this catcher before the second one starts, so a box is answered and
    // recorded by one catcher only.
    uitest::MessageBoxCatcher boxes;
    Action(kThrows)->trigger();
    ASSERT_EQ(1u, boxes.Seen().size());
    EXPECT_EQ("Command failed.", boxes.Seen()[0].text);
    EXPECT_EQ(uitest::kAppName, boxes.Seen()[0].caption);
    EXPECT_EQ(QMessageBox::Critical, boxes.Seen()[0].icon);
  }
  uitest::MessageBoxCatcher boxes;
  Action(kThrowsUser)->trigger();
  // The catcher polls every 10 ms, so 30 ms gives it time to notice a box that comes up after the
  // trigger.
  uitest::RunEventLoop(30);
  EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(CommandRouting, MenuItemsToolbarButtonsAndKeysShareOneAction) {
  QAction* action = Action(kViewCmd);
  QToolBar* toolBar = m_pFrame->m_toolBar.GetToolBar();
  ASSERT_NE(nullptr, toolBar);
  // The toolbar holds the very same QAction as the menu, not a copy with the same text, so one
  // change of its state shows in both places.
  EXPECT_TRUE(toolBar->actions().contains(action));
  EXPECT_EQ(3, toolBar->actions().size());  // two buttons and the separator between
  EXPECT_FALSE(action->icon().isNull());
  EXPECT_EQ("Prompt one", action->statusTip().toStdString());
  EXPECT_EQ("Tip one", action->toolTip().toStdString());
  EXPECT_EQ("View", action->text().toStdString());

  QAction* keyed = Action(kThrowsUser);
  EXPECT_EQ("Throws user", keyed->text().toStdString());  // the keys show on their own
  ASSERT_EQ(2, keyed->shortcuts().size());
  EXPECT_EQ(QKeySequence("Ctrl+U"), keyed->shortcuts()[0]);
  EXPECT_EQ(QKeySequence("Shift+F6"), keyed->shortcuts()[1]);
}

TEST_F(CommandRouting, ViewCommandsShowAndHideTheBarsWithACheckMark) {
  struct Case {
    UINT nID;
    QWidget* bar;
  };
  const Case cases[] = {
      {ID_VIEW_TOOLBAR, m_pFrame->m_toolBar.GetSafeWidget()},
      {ID_VIEW_STATUS_BAR, m_pFrame->m_statusBar.GetSafeWidget()},
  };
  for (const Case& c : cases) {
    // The check mark is taken from the bar's state during an update, so one runs before each look
    // at it.
    m_pFrame->UpdateCommandUI();
    QAction* action = Action(c.nID);
    EXPECT_TRUE(action->isEnabled());
    EXPECT_TRUE(action->isChecked()) << c.nID;
    action->trigger();
    // isHidden reports the bar's own state, whatever its parents' visibility.
    EXPECT_TRUE(c.bar->isHidden()) << c.nID;
    m_pFrame->UpdateCommandUI();
    EXPECT_FALSE(action->isChecked()) << c.nID;
    action->trigger();
    EXPECT_FALSE(c.bar->isHidden()) << c.nID;
  }
}

TEST_F(CommandRouting, TitleAndStatusBarOfANewFrame) {
  QMainWindow* window = m_pFrame->GetMainWindow();
  EXPECT_EQ("Route Title - Untitled", window->windowTitle().toStdString());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->statusBar(), m_pFrame->m_statusBar.GetStatusBar());
  // The message pane's idle text comes from the application's string; no lock key is on.
  EXPECT_EQ("Waiting for you", m_pFrame->m_statusBar.GetPaneText(0));
  // Pane 1 is the caps lock indicator, whose "CAP" must be absent after an update while the key is
  // off.
  m_pFrame->UpdateCommandUI();
  EXPECT_EQ("", m_pFrame->m_statusBar.GetPaneText(1));
  // A status prompt hides the idle text while it shows.
  window->statusBar()->showMessage("Prompt one");
  // Qt hides a status bar's ordinary widgets while a temporary message shows. The label is found
  // by its object name, which has to be "pane0" for this check.
  EXPECT_TRUE(window->findChild<QLabel*>("pane0")->isHidden());
  window->statusBar()->clearMessage();
  EXPECT_FALSE(window->findChild<QLabel*>("pane0")->isHidden());
}

TEST_F(CommandRouting, TheDocumentListsTheViewOfItsFrame) {
  CDocument* pDoc = m_pFrame->GetActiveDocument();
  ASSERT_NE(nullptr, pDoc);
  POSITION pos = pDoc->GetFirstViewPosition();
  ASSERT_NE(nullptr, pos);
  CView* pView = pDoc->GetNextView(pos);
  EXPECT_EQ(m_pFrame->GetActiveView(), pView);
  // GetNextView returns the view at pos and moves pos on, so a null afterwards means that the
  // document lists no second view.
  EXPECT_EQ(nullptr, pos);
  EXPECT_EQ(m_pFrame, pView->GetParentFrame());
  EXPECT_EQ(m_pFrame->GetMainWindow()->centralWidget(), pView->GetSafeWidget());
}

}  // namespace

namespace {

TEST_F(CommandRouting, AToolbarButtonPromptsInTheStatusBarOnlyWithFlyBy) {
  QMainWindow* window = m_pFrame->GetMainWindow();
  uitest::ShowActive(window);
  QToolBar* toolBar = m_pFrame->m_toolBar.GetToolBar();
  QWidget* button = toolBar->widgetForAction(Action(kViewCmd));
  ASSERT_NE(nullptr, button);
  // Both flags are taken out, so each row states the fly-by flag itself. Tooltips stay off
  // throughout, which shows that the prompt does not need them.
  const DWORD base = m_pFrame->m_toolBar.GetBarStyle() & ~(BAR_FLYBY | BAR_TOOLTIPS);
  struct Case {
    DWORD style;
    const char* message;
  };
  // On, off and on again, so the style is seen to take effect on a toolbar that is already
  // showing.
  const Case cases[] = {
      {base | BAR_FLYBY, "Prompt one"}, {base, ""}, {base | BAR_FLYBY, "Prompt one"}};
  for (const Case& c : cases) {
    m_pFrame->m_toolBar.SetBarStyle(c.style);
    // The pointer leaves the button first, because the prompt comes when it enters. The message is
    // then cleared, or the prompt of the row before could pass for this one's.
    QTest::mouseMove(window->centralWidget(), QPoint(5, 5));
    window->statusBar()->clearMessage();
    QTest::mouseMove(button);
    EXPECT_EQ(c.message, window->statusBar()->currentMessage().toStdString()) << c.style;
  }
}

// A frame whose creation fails: the document is not made either.
class FailingFrame : public CFrameWnd {
  DECLARE_DYNCREATE(FailingFrame)
 public:
  int OnCreate(CREATESTRUCT*) override { return -1; }
};
IMPLEMENT_DYNCREATE(FailingFrame, CFrameWnd)

TEST(DocTemplate, AFrameThatFailsToCreateIsReportedAndLeavesNoMainWindow) {
  // This test does without the fixture, whose SetUp would otherwise register these.
  RegisterResources();
  CWinApp app;
  auto* pTemplate = new CSingleDocTemplate(kResource, RUNTIME_CLASS(RouteDoc),
                                           RUNTIME_CLASS(FailingFrame), RUNTIME_CLASS(RouteView));
  app.AddDocTemplate(pTemplate);
  // In place before OnFileNew, which does not return until the box it shows has been answered.
  uitest::MessageBoxCatcher boxes;
  app.OnFileNew();
  ASSERT_EQ(1u, boxes.Seen().size());
  EXPECT_EQ("Failed to create empty document.", boxes.Seen()[0].text);
  EXPECT_EQ(nullptr, app.m_pMainWnd);
  EXPECT_EQ(nullptr, pTemplate->GetDocument());
  EXPECT_EQ(0, app.Run());  // no main window: the loop does not start
}

// Counts the updates it gets from its document.
class CountingView : public CView {
 public:
  // Keeps the sender and the hint, so the test can see that both arrive unchanged.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject*) override {
    updates.push_back({pSender, lHint});
  }
  std::vector<std::pair<CView*, LPARAM>> updates;
};

TEST(Document, UpdateAllViewsSkipsTheSender) {
  CDocument doc;
  CountingView a, b, c;
  for (CountingView* v : {&a, &b, &c}) doc.AddView(v);
  // With b as the sender, a and c each record b and 7, and b records nothing.
  doc.UpdateAllViews(&b, 7);
  EXPECT_EQ((std::vector<std::pair<CView*, LPARAM>>{{&b, 7}}), a.updates);
  EXPECT_TRUE(b.updates.empty());
  EXPECT_EQ(a.updates, c.updates);
  doc.RemoveView(&a);
  // No sender, so nobody still attached is skipped: c goes to two updates, while a stays at one
  // because it was removed.
  doc.UpdateAllViews(nullptr);
  EXPECT_EQ(1u, a.updates.size());
  EXPECT_EQ(2u, c.updates.size());
  EXPECT_EQ(&doc, c.GetDocument());
  EXPECT_EQ(nullptr, a.GetDocument());
}

}  // namespace
