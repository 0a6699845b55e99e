// The frame window (a QMainWindow) with its menu bar, accelerators, toolbar and status
// bar, and the automatic enabling of commands: a command nobody handles is disabled.
#pragma once

#include <QList>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/doctemplate.h"
#include "platform/ui/wnd.h"

class QAction;
class QIcon;
class QImage;
class QMainWindow;
class QMenu;
class QToolBar;
class QStatusBar;
class QLabel;
class QPushButton;
class WaitLine;
class CFrameWnd;
class CView;
class CDocument;

// The creation record a frame's OnCreate receives.
struct CREATESTRUCT {
  CCreateContext* lpCreateParams = nullptr;
};

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)
 public:
  CControlBar();
  ~CControlBar() override;  // leaves its frame's list

  DWORD GetBarStyle() const { return m_dwStyle; }
  // BAR_TOOLTIPS and BAR_FLYBY let a toolbar's buttons show tool tips and prompts.
  virtual void SetBarStyle(DWORD dwStyle);
  void EnableDocking(DWORD dwDockStyle);  // BAR_ALIGN_ sides it may dock on (DockControlBar)
  DWORD GetDockStyle() const { return m_dwDockStyle; }
  UINT GetBarID() const { return m_nID; }
  CFrameWnd* GetFrame() const { return m_pFrame; }

 protected:
  // Joins the frame pParentWnd with the widget made for it.
  BOOL CreateBar(CWnd* pParentWnd, QWidget* pBar, DWORD dwStyle, UINT nID);

 private:
  friend class CFrameWnd;
  CFrameWnd* m_pFrame = nullptr;
  DWORD m_dwStyle = 0;
  DWORD m_dwDockStyle = 0;
  UINT m_nID = 0;
};

class CToolBar : public CControlBar {
  DECLARE_DYNAMIC(CToolBar)
 public:
  CToolBar();

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WND_CHILD | WND_VISIBLE | BAR_ALIGN_TOP,
              UINT nID = ID_VIEW_TOOLBAR);
  // A strip of 16 by 15 images, one per button in order.
  BOOL LoadBitmap(UINT nIDResource);
  // The buttons by command id; ID_SEPARATOR makes a gap.
  BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

  QToolBar* GetToolBar() const;

 private:
  QImage* Strip();
  QIcon ButtonIcon(int nImage) const;
  std::unique_ptr<QImage> m_pStrip;
  std::unique_ptr<QImage> m_pStrip2x;  // the same pictures at twice the size, or none
  std::unique_ptr<QObject> m_pTipFilter;
};

class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)
 public:
  CStatusBar();

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WND_CHILD | WND_VISIBLE | BAR_ALIGN_BOTTOM,
              UINT nID = ID_VIEW_STATUS_BAR);
  // Pane ids in order: ID_PANE_MESSAGE for the message pane (idle text "Ready", command
  // prompts while a menu item or button is under the mouse), others show the string of
  // their id while their enabling says so (the lock-key indicators).
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  int GetCount() const { return static_cast<int>(m_panes.size()); }
  UINT GetItemID(int nIndex) const;
  CString GetPaneText(int nIndex) const;
  void SetPaneText(int nIndex, LPCTSTR lpszNewText);

  QStatusBar* GetStatusBar() const;
  // The enabling pass of the indicator panes, through pTarget's routing.
  void UpdatePanes(CCmdTarget* pTarget);
  // The line of a wait for the data source, with its Cancel button (which runs
  // onCancel); an empty prompt hides both. The prompt is cut to the room there
  // is, the keys after it never; the whole line is its tool tip. The message
  // pane gives the line its room while it shows.
  void ShowWaitLine(const CString& strPrompt, const CString& strKeys, BOOL bCancelEnabled,
                    std::function<void()> onCancel);

 private:
  struct Pane {
    UINT nID;
    CString strText;  // shown while enabled
    QPointer<QLabel> pLabel;
  };
  // Made with the panes, hidden, so that the bar is as high without a wait as with one.
  void MakeWaitWidgets();
  std::vector<Pane> m_panes;
  QPointer<WaitLine> m_pWaitLine;
  QPointer<QPushButton> m_pWaitCancel;
  std::function<void()> m_onCancel;
};

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Makes the main window with the menu, accelerators, icon and title (first part of
  // the string) of resource nIDResource, then runs OnCreate. FALSE when that returned -1.
  virtual BOOL LoadFrame(UINT nIDResource, CCreateContext* pContext = nullptr);
  // The creation step: makes the context's view. -1 aborts the creation.
  virtual int OnCreate(CREATESTRUCT* lpCreateStruct);

  CView* GetActiveView() const { return m_pActiveView; }
  void SetActiveView(CView* pView);
  CDocument* GetActiveDocument() const;

  void EnableDocking(DWORD dwDockStyle);  // the sides bars may dock on
  // Docks pBar on the side nDockBarID (a BAR_ALIGN_ value; 0: the bar's own alignment);
  // the user may move it to the sides both the frame and the bar allow.
  void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, const QRect* lpRect = nullptr);
  CControlBar* GetControlBar(UINT nID) const;

  // Shows the frame, sends its views their first update, sets the title.
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible = TRUE);
  // Title, a spaced dash, the document's title.
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

  // The one action of command nID, shared by its menu item, toolbar button and keys.
  QAction* CommandAction(UINT nID);
  QAction* FindCommandAction(UINT nID) const;
  // Brings every action and status pane up to date (when idle).
  void UpdateCommandUI();
  // What a menu item, button or key does: the command, unless it is disabled now.
  void RunCommand(UINT nID);

  // The active view (and its document), this frame, then the application.
  BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, CmdHandlerInfo* pHandlerInfo) override;

  // Asked when the window is to close (Exit, the close box): the active document
  // may keep it open. FALSE: it stays.
  virtual BOOL CanCloseNow();

  QMainWindow* GetMainWindow() const;

  // While a slow call is waited for: a status line saying what for, a Cancel button and
  // Escape that run pfnCancel, and a close that asks first, cancels, and quits as soon as
  // the call has ended, storing nothing more. lpszWhat nullptr: the wait is over.
  void ShowWaitNotice(LPCTSTR lpszWhat, BOOL (*pfnCancel)());
  void CancelWait();
  // Whether a close that comes during the wait may go on (it may not: it asks instead).
  BOOL AllowCloseDuringWait();
  const CString& GetTitle() const { return m_strTitle; }
  void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

 protected:
  virtual BOOL OnCreateClient(CREATESTRUCT* lpcs, CCreateContext* pContext);
  CView* CreateView(CCreateContext* pContext);

  BOOL OnBarCheck(UINT nID);
  void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
  void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
  // Undo, Cut, Copy and Paste on the text field that has the focus.
  BOOL OnEditCommand(UINT nID);
  void OnUpdateEditCommand(CCmdUI* pCmdUI);

  DECLARE_COMMAND_MAP()

 private:
  friend class CControlBar;
  void LoadMenu(UINT nIDResource);
  void LoadAccelerators(UINT nIDResource);
  void UpdateAction(UINT nID, QAction* action);
  void UpdateActions(const QList<QAction*>& actions);

  void ShowWaitLine();

  CString m_strTitle;
  CString m_strWaitingFor;  // while a wait is shown
  BOOL (*m_pfnCancelWait)() = nullptr;
  BOOL m_bCancelAsked = FALSE;
  BOOL m_bQuitAfterWait = FALSE;  // the user chose to stop the call and quit
  std::unique_ptr<QObject> m_pWaitFilter;  // Escape and closing, while a wait is shown
  std::map<UINT, QPointer<QAction>> m_actions;
  std::vector<std::unique_ptr<CView>> m_views;
  CView* m_pActiveView = nullptr;
  std::vector<CControlBar*> m_bars;
  DWORD m_dwDockStyle = 0;
  std::unique_ptr<QObject> m_pCloseFilter;
  std::unique_ptr<QObject> m_pPopupFilter;  // Escape on a pop-up only closes it
};

// Stops the call the main window waits for, when one waits: a dialog in front
// of the status bar's Cancel (a search, an import) stops it with its own.
void CancelMainWindowWait();
