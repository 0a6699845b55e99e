// The program's entry as a program uses it: RunApplication makes the QApplication and
// the host, runs InitInstance and the message loop until the main window closes.
// Its own executable, because it makes the one QApplication itself.
#include <gtest/gtest.h>

#include <QAction>
#include <QTimer>
#include <iterator>

#include "platform/core/stringtable.h"
#include "platform/ui/ui.h"

namespace {

constexpr UINT kResource = 950;
constexpr UINT kProbe = 1500;

int g_enableCalls = 0;
BOOL g_hostCouldPrompt = FALSE;

class RunFrame : public CFrameWnd {
  DECLARE_DYNCREATE(RunFrame)
  DECLARE_COMMAND_MAP()
 public:
  void EnableProbe(CCmdUI* pCmdUI) {
    ++g_enableCalls;
    pCmdUI->Enable(TRUE);
  }
};
IMPLEMENT_DYNCREATE(RunFrame, CFrameWnd)
IMPLEMENT_COMMAND_MAP(RunFrame, CFrameWnd, OnEnableEntry<&RunFrame::EnableProbe>(kProbe))

class RunDoc : public CDocument {
  DECLARE_DYNCREATE(RunDoc)
};
IMPLEMENT_DYNCREATE(RunDoc, CDocument)

class RunView : public CView {
  DECLARE_DYNCREATE(RunView)
};
IMPLEMENT_DYNCREATE(RunView, CView)

class RunApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    AddDocTemplate(new CSingleDocTemplate(kResource, RUNTIME_CLASS(RunDoc), RUNTIME_CLASS(RunFrame),
                                          RUNTIME_CLASS(RunView)));
    OnFileNew();
    g_hostCouldPrompt = Host().CanPrompt();
    // Once the loop has run for a while, the File menu's Exit ends it.
    QTimer::singleShot(100, [this] {
      auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
      if (pFrame != nullptr) pFrame->CommandAction(ID_APP_EXIT)->trigger();
    });
    return TRUE;
  }
};

TEST(RunApplication, RunsTheLoopWithTheQtHostUntilExit) {
  static const StringResource strings[] = {{kResource, "Run Title\n\n"}, {IDS_APP_TITLE, "Runner"}};
  AddStringResources(strings, std::size(strings));
  AddMenuResource(kResource, {{"&File", {{"Probe", kProbe}, {"E&xit", ID_APP_EXIT}}}});
  RunApp app;
  int argc = 1;
  char name[] = "test_run";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(0, RunApplication(argc, argv));
  EXPECT_TRUE(g_hostCouldPrompt);
  EXPECT_FALSE(Host().CanPrompt());  // the default host is back
  EXPECT_GT(g_enableCalls, 1);       // the first update, and idle passes in the loop
  EXPECT_EQ(nullptr, app.m_pMainWnd);
  EXPECT_EQ("Runner", std::string(app.GetAppName()));
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
