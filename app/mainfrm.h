// CMainFrame: the main window with its toolbar and status bar.
#pragma once

#include "platform/ui/frame.h"

class CMainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)
 public:
  CMainFrame();

  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;

  // The window-creation step: the frame's own, then the two bars. -1 aborts.
  int OnCreate(CREATESTRUCT* lpCreateStruct) override;
  int OnCreateFrame(CREATESTRUCT* lpCreateStruct);

  CStatusBar m_statusBar;
  CToolBar m_toolBar;

  // The status bar's note that the collection may be read here but not changed,
  // in words that say why; an empty note hides it.
  void ShowReadOnlyNote(const CString& strNote);

 private:
  void NamePrintButton();
};
