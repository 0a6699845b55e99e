#include "platform/ui/frame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

#include "platform/core/diag.h"
#include "platform/core/trace.h"
#include "platform/ui/document.h"
#include "platform/ui/qtconv.h"
#include "platform/ui/resources.h"
#include "platform/ui/translate.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"

#ifdef QUILLON_HAVE_XKB
#include <X11/XKBlib.h>
// X11's event-type macros would hide Qt's event types of the same names.
#undef KeyPress
#undef Expose
#endif

namespace {

Qt::ToolBarArea AreaOf(DWORD dwStyle) {
  if (dwStyle & BAR_ALIGN_BOTTOM) return Qt::BottomToolBarArea;
  if (dwStyle & BAR_ALIGN_LEFT) return Qt::LeftToolBarArea;
  if (dwStyle & BAR_ALIGN_RIGHT) return Qt::RightToolBarArea;
  return Qt::TopToolBarArea;
}

Qt::ToolBarAreas AreasOf(DWORD dwDockStyle) {
  Qt::ToolBarAreas areas;
  if (dwDockStyle & BAR_ALIGN_TOP) areas |= Qt::TopToolBarArea;
  if (dwDockStyle & BAR_ALIGN_BOTTOM) areas |= Qt::BottomToolBarArea;
  if (dwDockStyle & BAR_ALIGN_LEFT) areas |= Qt::LeftToolBarArea;
  if (dwDockStyle & BAR_ALIGN_RIGHT) areas |= Qt::RightToolBarArea;
  return areas;
}

// Whether a lock key is on. Only X tells (through XKB); elsewhere they read as off.
BOOL IsLockKeyOn(UINT nIndicator) {
#ifdef QUILLON_HAVE_XKB
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->display() == nullptr) return FALSE;
  const char* name = nIndicator == ID_INDICATOR_CAPS  ? "Caps Lock"
                     : nIndicator == ID_INDICATOR_NUM ? "Num Lock"
                                                      : "Scroll Lock";
  Display* display = x11->display();
  Bool bOn = False;
  Atom atom = XInternAtom(display, name, False);
  if (!XkbGetNamedIndicator(display, atom, nullptr, &bOn, nullptr, nullptr)) return FALSE;
  return bOn ? TRUE : FALSE;
#else
  (void)nIndicator;
  return FALSE;
#endif
}

// The enabling state of one action: its menu item and toolbar button follow it.
class CActionCmdUI : public CCmdUI {
 public:
  explicit CActionCmdUI(QAction* pAction) : m_pAction(pAction) {}
  void Enable(BOOL bOn) override {
    CCmdUI::Enable(bOn);
    m_pAction->setEnabled(bOn != FALSE);
  }
  void SetCheck(int nCheck) override {
    m_pAction->setCheckable(true);
    m_pAction->setChecked(nCheck != 0);
  }
  void SetText(LPCTSTR lpszText) override { m_pAction->setText(ToQString(lpszText)); }

 private:
  QAction* m_pAction;
};

// An indicator pane shows its text only while enabled.
class CPaneCmdUI : public CCmdUI {
 public:
  CPaneCmdUI(QLabel* pLabel, const CString& strText) : m_pLabel(pLabel), m_strText(strText) {}
  void Enable(BOOL bOn) override {
    CCmdUI::Enable(bOn);
    m_pLabel->setText(bOn ? ToQString(m_strText) : QString());
  }
  // The pane widens to the longest text it has shown, so that it does not jitter.
  void SetText(LPCTSTR lpszText) override {
    m_strText = lpszText;
    const QString text = ToQString(m_strText);
    m_pLabel->setText(text);
    const int width = m_pLabel->fontMetrics().horizontalAdvance(text) + 8;
    if (width > m_pLabel->minimumWidth()) m_pLabel->setMinimumWidth(width);
  }

 private:
  QLabel* m_pLabel;
  CString m_strText;
};

// Keeps tool tips and status prompts from a toolbar's buttons when its style says so.
class TipFilter : public QObject {
 public:
  explicit TipFilter(const CControlBar* pBar) : m_pBar(pBar) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    DWORD dwStyle = m_pBar->GetBarStyle();
    if (event->type() == QEvent::ToolTip && !(dwStyle & BAR_TOOLTIPS)) return true;
    if (event->type() == QEvent::StatusTip && !(dwStyle & BAR_FLYBY)) return true;
    return QObject::eventFilter(watched, event);
  }

 private:
  const CControlBar* m_pBar;
};

// While a wait for the data source is shown: Escape stops the call, and a
// close of the main window asks first. A modal dialog keeps its own Escape.
class WaitFilter : public QObject {
 public:
  explicit WaitFilter(CFrameWnd* pFrame) : m_pFrame(pFrame) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && IsPlainEscape(event) &&
        QApplication::activeModalWidget() == nullptr) {
      if (type == QEvent::KeyPress) m_pFrame->CancelWait();
      event->accept();  // an override taken keeps Escape from any shortcut
      return true;
    }
    if (type == QEvent::Close && watched == m_pFrame->GetMainWindow() &&
        !m_pFrame->AllowCloseDuringWait()) {
      event->ignore();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static bool IsPlainEscape(QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
  }
  CFrameWnd* m_pFrame;
};

// The text field the Edit commands act on: the focused edit, or the edit part of
// the focused combo box; nullptr when the focus is elsewhere.
QLineEdit* FocusedTextField(QMainWindow* pMain) {
  QWidget* focus = pMain != nullptr ? pMain->focusWidget() : nullptr;
  if (auto* combo = qobject_cast<QComboBox*>(focus)) return combo->lineEdit();
  return qobject_cast<QLineEdit*>(focus);
}

// Whether the Edit command nID has something to act on in the field. A masked
// field gives nothing away to the clipboard.
BOOL CanEdit(const QLineEdit* edit, UINT nID) {
  const bool bWritable = !edit->isReadOnly() && edit->isEnabled();
  const bool bShowsText = edit->echoMode() == QLineEdit::Normal;
  switch (nID) {
    case ID_EDIT_UNDO:
      return bWritable && edit->isUndoAvailable();
    case ID_EDIT_CUT:
      return bWritable && bShowsText && edit->hasSelectedText();
    case ID_EDIT_COPY:
      return bShowsText && edit->hasSelectedText();
    case ID_EDIT_PASTE: {
      const QMimeData* data = QGuiApplication::clipboard()->mimeData();
      return bWritable && data != nullptr && data->hasText();
    }
  }
  return FALSE;
}

// A new main window asks for the size its form is laid out at. Qt would give a
// window no more than two thirds of the screen (the form then scrolls); this
// one gets all it asks for where the screen's free area (without the desktop's
// panels) has room for it and the window manager's frame, and opens maximized,
// fitted to the free area, where it has not.
void SizeToScreen(QMainWindow* pMain) {
  const QScreen* screen = pMain->screen();
  if (screen == nullptr) return;
  // The frame is known only once the window manager has the window: a title bar
  // and borders as the desktops draw them.
  const QSize frame(16, 48);
  const QRect free = screen->availableGeometry();
  const QSize room = free.size() - frame;
  const QSize wanted = pMain->sizeHint();
  pMain->resize(wanted.boundedTo(room));
  if (wanted.width() > room.width() || wanted.height() > room.height()) {
    // Placed where the maximized window will be, so that a dialog opened over
    // it before the window manager has maximized it is over its middle still.
    pMain->move(free.topLeft() + QPoint(frame.width() / 2, frame.height() - frame.width() / 2));
    pMain->setWindowState(pMain->windowState() | Qt::WindowMaximized);
  }
}

// Escape on an open pop-up (a drop-down list, a menu) closes it and does
// nothing more. Under X the key is also offered to the window's own keys
// while the pop-up is open, and there Escape is a command of its own.
class PopupEscapeFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget() != nullptr &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
      event->accept();  // taken: no shortcut; the key itself goes on to the pop-up
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

// Lets the frame keep its window open: a close it refuses is ignored.
class CloseFilter : public QObject {
 public:
  explicit CloseFilter(CFrameWnd* pFrame) : m_pFrame(pFrame) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Close) return QObject::eventFilter(watched, event);
    BOOL bClose = FALSE;
    // Qt's event loop must not be crossed by an exception.
    try {
      bClose = m_pFrame->CanCloseNow();
    } catch (CException* e) {
      ReportException(e, IDP_INTERNAL_FAILURE);
    }
    if (bClose) return false;
    event->ignore();
    return true;
  }

 private:
  CFrameWnd* m_pFrame;
};

}  // namespace

// The line of a wait: the prompt cut at its end to the room there is, the keys
// that stop the wait whole after it. It takes the room the status bar has and
// never widens the window; its whole text is its tool tip.
class WaitLine : public QLabel {
 public:
  explicit WaitLine(QWidget* pParent) : QLabel(pParent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  void SetLine(const QString& prompt, const QString& keys) {
    m_prompt = prompt;
    m_keys = keys;
    setToolTip(keys.isEmpty() ? prompt : prompt + ' ' + keys);
    setMinimumWidth(keys.isEmpty() ? 0 : fontMetrics().horizontalAdvance(keys));
    Fit();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    Fit();
  }

 private:
  void Fit() {
    const QString tail = m_keys.isEmpty() ? QString() : ' ' + m_keys;
    const int room = contentsRect().width() - fontMetrics().horizontalAdvance(tail);
    const QString prompt = fontMetrics().elidedText(m_prompt, Qt::ElideRight, std::max(0, room));
    setText(prompt.isEmpty() ? m_keys : prompt + tail);
  }
  QString m_prompt;
  QString m_keys;
};

// ---- control bars

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

CControlBar::CControlBar() = default;

CControlBar::~CControlBar() {
  if (m_pFrame == nullptr) return;
  auto& bars = m_pFrame->m_bars;
  bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
}

void CControlBar::SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }

void CControlBar::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }

BOOL CControlBar::CreateBar(CWnd* pParentWnd, QWidget* pBar, DWORD dwStyle, UINT nID) {
  m_pFrame = dynamic_cast<CFrameWnd*>(pParentWnd);
  ASSERT(m_pFrame != nullptr && GetSafeWidget() == nullptr);
  Attach(pBar);  // the main window owns it
  m_dwStyle = dwStyle & ~(WND_CHILD | WND_VISIBLE);
  m_nID = nID;
  m_pFrame->m_bars.push_back(this);
  pBar->setVisible(dwStyle & WND_VISIBLE);
  return TRUE;
}

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

CToolBar::CToolBar() = default;

QToolBar* CToolBar::GetToolBar() const { return qobject_cast<QToolBar*>(GetSafeWidget()); }

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  auto* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd);
  if (pFrame == nullptr || pFrame->GetMainWindow() == nullptr) return FALSE;
  QMainWindow* pMain = pFrame->GetMainWindow();
  auto* toolBar = new QToolBar(pMain);
  toolBar->setObjectName(QStringLiteral("toolbar%1").arg(nID));
  toolBar->setIconSize(QSize(16, 15));
  toolBar->setMovable(false);
  toolBar->setFloatable(false);
  pMain->addToolBar(AreaOf(dwStyle), toolBar);
  if (!CreateBar(pParentWnd, toolBar, dwStyle, nID)) return FALSE;
  m_pTipFilter = std::make_unique<TipFilter>(this);
  return TRUE;
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
  auto pStrip = std::make_unique<QImage>();
  auto pStrip2x = std::make_unique<QImage>();
  if (!LoadBitmapResource(nIDResource, *pStrip, pStrip2x.get())) return FALSE;
  m_pStrip = std::move(pStrip);
  m_pStrip2x = pStrip2x->isNull() ? nullptr : std::move(pStrip2x);
  return TRUE;
}

// Image nImage of the strip; with the 2x strip, the button picks the larger
// picture where the screen scales by 2.
QIcon CToolBar::ButtonIcon(int nImage) const {
  QIcon icon(QPixmap::fromImage(m_pStrip->copy(nImage * 16, 0, 16, 15)));
  if (m_pStrip2x && (nImage + 1) * 32 <= m_pStrip2x->width())
    icon.addPixmap(QPixmap::fromImage(m_pStrip2x->copy(nImage * 32, 0, 32, 30)));
  return icon;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
  QToolBar* toolBar = GetToolBar();
  CFrameWnd* pFrame = GetFrame();
  if (toolBar == nullptr || pFrame == nullptr) return FALSE;
  toolBar->clear();
  int nImage = 0;
  for (int i = 0; i < nIDCount; ++i) {
    if (lpIDArray[i] == ID_SEPARATOR) {
      toolBar->addSeparator();
      continue;
    }
    QAction* action = pFrame->CommandAction(lpIDArray[i]);
    if (m_pStrip && (nImage + 1) * 16 <= m_pStrip->width()) action->setIcon(ButtonIcon(nImage));
    ++nImage;
    toolBar->addAction(action);
    if (QWidget* button = toolBar->widgetForAction(action))
      button->installEventFilter(m_pTipFilter.get());
  }
  return TRUE;
}

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

CStatusBar::CStatusBar() = default;

QStatusBar* CStatusBar::GetStatusBar() const { return qobject_cast<QStatusBar*>(GetSafeWidget()); }

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  auto* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd);
  if (pFrame == nullptr || pFrame->GetMainWindow() == nullptr) return FALSE;
  auto* statusBar = new QStatusBar(pFrame->GetMainWindow());
  pFrame->GetMainWindow()->setStatusBar(statusBar);
  return CreateBar(pParentWnd, statusBar, dwStyle, nID);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  QStatusBar* statusBar = GetStatusBar();
  if (statusBar == nullptr) return FALSE;
  for (Pane& pane : m_panes) delete pane.pLabel.data();
  m_panes.clear();
  for (int i = 0; i < nIDCount; ++i) {
    Pane pane{lpIDArray[i], CString(), nullptr};
    auto* label = new QLabel(statusBar);
    if (pane.nID == ID_PANE_MESSAGE) {
      // A widget added this way hides while a prompt shows: prompt and idle text swap.
      pane.strText = LoadUiString(IDS_IDLE_MESSAGE);
      if (pane.strText.IsEmpty()) pane.strText = "Ready";
      label->setText(ToQString(pane.strText));
      statusBar->addWidget(label, 1);
    } else {
      pane.strText = LoadUiString(pane.nID);
      if (pane.strText.IsEmpty()) return FALSE;
      label->setMinimumWidth(label->fontMetrics().horizontalAdvance(ToQString(pane.strText)) + 8);
      label->setAlignment(Qt::AlignCenter);
      statusBar->addPermanentWidget(label);
    }
    label->setObjectName(QStringLiteral("pane%1").arg(pane.nID));
    pane.pLabel = label;
    m_panes.push_back(pane);
  }
  MakeWaitWidgets();
  return TRUE;
}

UINT CStatusBar::GetItemID(int nIndex) const { return m_panes.at(nIndex).nID; }

CString CStatusBar::GetPaneText(int nIndex) const {
  const Pane& pane = m_panes.at(nIndex);
  return pane.pLabel ? FromQString(pane.pLabel->text()) : CString();
}

void CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText) {
  Pane& pane = m_panes.at(nIndex);
  if (pane.pLabel) pane.pLabel->setText(ToQString(lpszNewText));
}

void CStatusBar::UpdatePanes(CCmdTarget* pTarget) {
  for (Pane& pane : m_panes) {
    if (pane.nID == ID_PANE_MESSAGE || pane.pLabel.isNull()) continue;
    CPaneCmdUI ui(pane.pLabel.data(), pane.strText);
    ui.m_nID = pane.nID;
    ui.DoUpdate(pTarget, FALSE);
  }
}

void CStatusBar::MakeWaitWidgets() {
  QStatusBar* statusBar = GetStatusBar();
  if (statusBar == nullptr || !m_pWaitLine.isNull()) return;
  m_pWaitLine = new WaitLine(statusBar);
  m_pWaitLine->setObjectName(QStringLiteral("waitLine"));
  m_pWaitCancel = new QPushButton(ToQString(LoadUiString(IDS_CANCEL_WAIT)), statusBar);
  m_pWaitCancel->setObjectName(QStringLiteral("waitCancel"));
  m_pWaitCancel->setFocusPolicy(Qt::NoFocus);  // the form keeps the focus
  QObject::connect(m_pWaitCancel.data(), &QPushButton::clicked, statusBar, [this] {
    if (m_onCancel) m_onCancel();
  });
  // Before the indicators, which stay where they are.
  // QStatusBar counts the message pane, which is not permanent, in the index.
  const int nFirst =
      static_cast<int>(std::count_if(m_panes.begin(), m_panes.end(), [](const Pane& pane) {
        return pane.nID == ID_PANE_MESSAGE && !pane.pLabel.isNull();
      }));
  statusBar->insertPermanentWidget(nFirst, m_pWaitLine, 1);
  statusBar->insertPermanentWidget(nFirst + 1, m_pWaitCancel);
  m_pWaitLine->hide();
  m_pWaitCancel->hide();
}

void CStatusBar::ShowWaitLine(const CString& strPrompt, const CString& strKeys, BOOL bCancelEnabled,
                              std::function<void()> onCancel) {
  MakeWaitWidgets();
  if (m_pWaitLine.isNull()) return;
  m_onCancel = std::move(onCancel);
  const bool bShown = !strPrompt.IsEmpty();
  m_pWaitLine->SetLine(ToQString(strPrompt), ToQString(strKeys));
  m_pWaitLine->setVisible(bShown);
  m_pWaitCancel->setEnabled(bCancelEnabled != FALSE);
  m_pWaitCancel->setVisible(bShown);
  // The idle text says nothing while a wait shows; hidden by hand, the status bar
  // keeps it hidden through the prompts that come and go meanwhile.
  for (const Pane& pane : m_panes)
    if (pane.nID == ID_PANE_MESSAGE && !pane.pLabel.isNull()) pane.pLabel->setVisible(!bShown);
}

// ---- the frame

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

IMPLEMENT_COMMAND_MAP(CFrameWnd, CWnd, OnCommandExEntry<&CFrameWnd::OnBarCheck>(ID_VIEW_TOOLBAR),
                      OnCommandExEntry<&CFrameWnd::OnEditCommand>(ID_EDIT_UNDO),
                      OnEnableEntry<&CFrameWnd::OnUpdateEditCommand>(ID_EDIT_UNDO),
                      OnCommandExEntry<&CFrameWnd::OnEditCommand>(ID_EDIT_CUT),
                      OnEnableEntry<&CFrameWnd::OnUpdateEditCommand>(ID_EDIT_CUT),
                      OnCommandExEntry<&CFrameWnd::OnEditCommand>(ID_EDIT_COPY),
                      OnEnableEntry<&CFrameWnd::OnUpdateEditCommand>(ID_EDIT_COPY),
                      OnCommandExEntry<&CFrameWnd::OnEditCommand>(ID_EDIT_PASTE),
                      OnEnableEntry<&CFrameWnd::OnUpdateEditCommand>(ID_EDIT_PASTE),
                      OnEnableEntry<&CFrameWnd::OnUpdateControlBarMenu>(ID_VIEW_TOOLBAR),
                      OnCommandExEntry<&CFrameWnd::OnBarCheck>(ID_VIEW_STATUS_BAR),
                      OnEnableEntry<&CFrameWnd::OnUpdateControlBarMenu>(ID_VIEW_STATUS_BAR),
                      OnEnableEntry<&CFrameWnd::OnUpdateKeyIndicator>(ID_INDICATOR_CAPS),
                      OnEnableEntry<&CFrameWnd::OnUpdateKeyIndicator>(ID_INDICATOR_NUM),
                      OnEnableEntry<&CFrameWnd::OnUpdateKeyIndicator>(ID_INDICATOR_SCRL))

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
  CWinApp* pApp = GetApp();
  if (pApp != nullptr && pApp->m_pMainWnd == this) pApp->m_pMainWnd = nullptr;
  m_pActiveView = nullptr;
  m_views.clear();  // before the main window that holds them
}

QMainWindow* CFrameWnd::GetMainWindow() const {
  return qobject_cast<QMainWindow*>(GetSafeWidget());
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, CCreateContext* pContext) {
  ASSERT(GetSafeWidget() == nullptr);
  SetOwnedWidget(new QMainWindow);
  CString strTitle = LoadUiString(nIDResource);
  int newline = strTitle.Find('\n');
  m_strTitle = newline < 0 ? strTitle : strTitle.Left(newline);
  GetMainWindow()->setWindowTitle(ToQString(m_strTitle));
  QIcon icon;
  if (LoadIconResource(nIDResource, icon)) GetMainWindow()->setWindowIcon(icon);
  LoadMenu(nIDResource);
  LoadAccelerators(nIDResource);
  m_pCloseFilter = std::make_unique<CloseFilter>(this);
  GetMainWindow()->installEventFilter(m_pCloseFilter.get());
  m_pPopupFilter = std::make_unique<PopupEscapeFilter>();
  qApp->installEventFilter(m_pPopupFilter.get());
  CREATESTRUCT cs;
  cs.lpCreateParams = pContext;
  return OnCreate(&cs) != -1;
}

int CFrameWnd::OnCreate(CREATESTRUCT* lpCreateStruct) {
  CCreateContext* pContext = lpCreateStruct ? lpCreateStruct->lpCreateParams : nullptr;
  return OnCreateClient(lpCreateStruct, pContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* pContext) {
  if (pContext == nullptr || pContext->m_pNewViewClass == nullptr) return TRUE;
  return CreateView(pContext) != nullptr;
}

CView* CFrameWnd::CreateView(CCreateContext* pContext) {
  const CRuntimeClass* pClass = pContext->m_pNewViewClass;
  std::unique_ptr<CObject> pObject(pClass->CreateObject());
  auto* pView = dynamic_cast<CView*>(pObject.get());
  if (pView == nullptr) {
    Trace("Error: cannot create the view %s.\n", pClass->m_lpszClassName);
    return nullptr;
  }
  pObject.release();
  m_views.emplace_back(pView);
  if (!pView->Create(this, pContext)) {
    m_views.pop_back();
    return nullptr;
  }
  GetMainWindow()->setCentralWidget(pView->GetSafeWidget());
  return pView;
}

void CFrameWnd::LoadMenu(UINT nIDResource) {
  const MenuDef* pMenu = FindMenuResource(nIDResource);
  if (pMenu == nullptr) return;
  QMenuBar* bar = GetMainWindow()->menuBar();
  for (const MenuPopupDef& popup : *pMenu) {
    QMenu* menu = bar->addMenu(Translated(popup.title));
    for (const MenuItemDef& item : popup.items) {
      if (item.text == nullptr || *item.text == '\0') {
        menu->addSeparator();
        continue;
      }
      QAction* action = CommandAction(item.nID);
      QString text = Translated(item.text);
      action->setText(text.left(text.indexOf('\t')));  // the keys show from the accelerators
      menu->addAction(action);
    }
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [this, menu] { UpdateActions(menu->actions()); });
  }
}

void CFrameWnd::LoadAccelerators(UINT nIDResource) {
  const AcceleratorTableDef* pTable = FindAcceleratorResource(nIDResource);
  if (pTable == nullptr) return;
  for (const AcceleratorDef& accel : *pTable) {
    QAction* action = CommandAction(accel.nID);
    QList<QKeySequence> keys = action->shortcuts();
    keys.append(QKeySequence::fromString(QString::fromLatin1(accel.keys)));
    action->setShortcuts(keys);
  }
}

QAction* CFrameWnd::FindCommandAction(UINT nID) const {
  auto it = m_actions.find(nID);
  return it == m_actions.end() ? nullptr : it->second.data();
}

QAction* CFrameWnd::CommandAction(UINT nID) {
  if (QAction* existing = FindCommandAction(nID)) return existing;
  QMainWindow* pMain = GetMainWindow();
  auto* action = new QAction(pMain);
  pMain->addAction(action);  // its keys work wherever the focus is in the window
  // The prompt before "\n" shows in the status bar, the part after it as the tool tip.
  QString prompt = ToQString(LoadUiString(nID));
  int newline = prompt.indexOf('\n');
  action->setStatusTip(prompt.left(newline));
  if (newline >= 0) action->setToolTip(prompt.mid(newline + 1));
  QObject::connect(action, &QAction::triggered, pMain, [this, nID] { RunCommand(nID); });
  m_actions[nID] = action;
  return action;
}

void CFrameWnd::RunCommand(UINT nID) {
  // The state shown may be older than the last change; a command disabled now is not run.
  if (QAction* action = FindCommandAction(nID)) {
    UpdateAction(nID, action);
    if (!action->isEnabled()) return;
  }
  try {
    OnCmdMsg(nID, CMD_COMMAND, nullptr, nullptr);
  } catch (CException* e) {
    ReportException(e);
  }
}

void CFrameWnd::UpdateAction(UINT nID, QAction* action) {
  CActionCmdUI ui(action);
  ui.m_nID = nID;
  // Enabling runs from Qt's event loop, which an exception must not cross.
  try {
    ui.DoUpdate(this, TRUE);
  } catch (CException* e) {
    Trace("Error: exception while enabling command %u ignored.\n", nID);
    e->Delete();
  }
}

void CFrameWnd::UpdateActions(const QList<QAction*>& actions) {
  for (const auto& [nID, action] : m_actions)
    if (!action.isNull() && actions.contains(action.data())) UpdateAction(nID, action.data());
}

void CFrameWnd::ShowWaitNotice(LPCTSTR lpszWhat, BOOL (*pfnCancel)()) {
  if (lpszWhat == nullptr) {
    m_pfnCancelWait = nullptr;
    m_strWaitingFor.Empty();
    m_bCancelAsked = FALSE;
    if (m_pWaitFilter) qApp->removeEventFilter(m_pWaitFilter.get());
    m_pWaitFilter.reset();
    if (m_bQuitAfterWait) {
      // Every event loop ends, also that of a message box about the stopped call, and
      // the window goes without the close that would store the typed work.
      Trace("Warning: quitting after the stopped call, storing nothing.\n");
      QCoreApplication::exit(EXIT_SUCCESS);
    }
  } else {
    m_pfnCancelWait = pfnCancel;
    m_strWaitingFor = lpszWhat;
    if (!m_pWaitFilter) {
      m_pWaitFilter = std::make_unique<WaitFilter>(this);
      qApp->installEventFilter(m_pWaitFilter.get());
    }
  }
  ShowWaitLine();
}

void CFrameWnd::ShowWaitLine() {
  CString strPrompt, strKeys;
  if (!m_strWaitingFor.IsEmpty()) {
    strPrompt = FormatUiString(m_bCancelAsked ? IDS_CANCELLING : IDS_WAITING_FOR,
                               {m_strWaitingFor.GetString()});
    if (!m_bCancelAsked) strKeys = LoadUiString(IDS_WAIT_KEYS);
  }
  for (CControlBar* pBar : m_bars)
    if (auto* pStatus = dynamic_cast<CStatusBar*>(pBar))
      pStatus->ShowWaitLine(strPrompt, strKeys, m_pfnCancelWait != nullptr && !m_bCancelAsked,
                            [this] { CancelWait(); });
}

void CFrameWnd::CancelWait() {
  if (m_pfnCancelWait == nullptr || m_bCancelAsked) return;
  m_bCancelAsked = m_pfnCancelWait();
  ShowWaitLine();
}

void CancelMainWindowWait() {
  CWinApp* pApp = GetApp();
  if (auto* pFrame = pApp != nullptr ? dynamic_cast<CFrameWnd*>(pApp->m_pMainWnd) : nullptr)
    pFrame->CancelWait();
}

BOOL CFrameWnd::AllowCloseDuringWait() {
  if (m_pfnCancelWait == nullptr) return TRUE;
  if (m_bQuitAfterWait) {
    // Asked and cancelled before, and the data source still does not stop.
    if (AppMessageBox(IDP_QUIT_WITHOUT_WAITING, MSG_YESNO | MSG_ICONEXCLAMATION) == ID_YES) {
      Trace("Warning: quitting while the data source has not stopped.\n");
      std::_Exit(EXIT_SUCCESS);
    }
    return FALSE;
  }
  const CString strPrompt = FormatUiString(IDP_QUIT_WHILE_WAITING, {m_strWaitingFor.GetString()});
  if (AppMessageBox(strPrompt, MSG_YESNO | MSG_ICONQUESTION) != ID_YES) return FALSE;
  m_bQuitAfterWait = TRUE;
  CancelWait();
  return FALSE;
}

void CFrameWnd::UpdateCommandUI() {
  for (const auto& [nID, action] : m_actions)
    if (!action.isNull()) UpdateAction(nID, action.data());
  for (CControlBar* pBar : m_bars)
    if (auto* pStatus = dynamic_cast<CStatusBar*>(pBar)) pStatus->UpdatePanes(this);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, CmdHandlerInfo* pHandlerInfo) {
  if (m_pActiveView != nullptr && m_pActiveView->OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo))
    return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo)) return TRUE;
  CWinApp* pApp = GetApp();
  return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo);
}

void CFrameWnd::SetActiveView(CView* pView) { m_pActiveView = pView; }

CDocument* CFrameWnd::GetActiveDocument() const {
  return m_pActiveView ? m_pActiveView->GetDocument() : nullptr;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, const QRect*) {
  auto* toolBar = qobject_cast<QToolBar*>(pBar->GetSafeWidget());
  if (toolBar == nullptr) return;
  // It moves to the sides both the frame and the bar allow.
  const DWORD dwSides = pBar->GetDockStyle() & m_dwDockStyle;
  toolBar->setAllowedAreas(AreasOf(dwSides));
  toolBar->setMovable(dwSides != 0);
  toolBar->setFloatable(dwSides != 0);
  const DWORD dwSide = nDockBarID != 0 ? nDockBarID : pBar->GetBarStyle();
  GetMainWindow()->addToolBar(AreaOf(dwSide), toolBar);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
  for (CControlBar* pBar : m_bars)
    if (pBar->GetBarID() == nID) return pBar;
  return nullptr;
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
  CControlBar* pBar = GetControlBar(nID);
  if (pBar == nullptr || pBar->GetSafeWidget() == nullptr) return FALSE;
  pBar->ShowWindow(pBar->GetSafeWidget()->isHidden());
  return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
  CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
  if (pBar == nullptr || pBar->GetSafeWidget() == nullptr) {
    pCmdUI->Enable(FALSE);
    return;
  }
  pCmdUI->SetCheck(!pBar->GetSafeWidget()->isHidden());
  pCmdUI->Enable(TRUE);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) { pCmdUI->Enable(IsLockKeyOn(pCmdUI->m_nID)); }

BOOL CFrameWnd::CanCloseNow() {
  CDocument* pDoc = GetActiveDocument();
  return pDoc == nullptr || pDoc->CanCloseFrame(this);
}

BOOL CFrameWnd::OnEditCommand(UINT nID) {
  QLineEdit* edit = FocusedTextField(GetMainWindow());
  if (edit == nullptr || !CanEdit(edit, nID)) return FALSE;
  switch (nID) {
    case ID_EDIT_UNDO:
      edit->undo();
      break;
    case ID_EDIT_CUT:
      edit->cut();
      break;
    case ID_EDIT_COPY:
      edit->copy();
      break;
    case ID_EDIT_PASTE:
      edit->paste();
      break;
  }
  return TRUE;
}

void CFrameWnd::OnUpdateEditCommand(CCmdUI* pCmdUI) {
  QLineEdit* edit = FocusedTextField(GetMainWindow());
  pCmdUI->Enable(edit != nullptr && CanEdit(edit, pCmdUI->m_nID));
}

namespace {

// Waits, with the events going on, until the window is on the screen or the
// limit has passed; the window's first Expose ends the wait.
class ExposeWait : public QObject {
 public:
  explicit ExposeWait(QWindow* window) : m_window(window) {}
  void Run() {
    if (m_window == nullptr || m_window->isExposed()) return;
    constexpr int kLimitMs = 2000;  // a window manager that never maps it does not stop the start
    QTimer::singleShot(kLimitMs, &m_loop, &QEventLoop::quit);
    m_window->installEventFilter(this);
    m_loop.exec();
    m_window->removeEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && m_window->isExposed()) m_loop.quit();
    return QObject::eventFilter(watched, event);
  }

 private:
  QWindow* m_window;
  QEventLoop m_loop;
};

}  // namespace

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  if (m_pActiveView == nullptr && !m_views.empty()) SetActiveView(m_views.front().get());
  OnUpdateFrameTitle(TRUE);
  if (bMakeVisible) {
    SizeToScreen(GetMainWindow());
    GetMainWindow()->show();
    // The views' first update may ask or tell (the chooser, a login, a file that
    // is no collection). A dialog mapped while the window manager is still
    // mapping the window was at times stacked under it, unseen: the window is
    // on the screen first.
    ExposeWait(GetMainWindow()->windowHandle()).Run();
  }
  for (const auto& pView : m_views) {
    if (pDoc != nullptr && pView->GetDocument() != pDoc) continue;
    try {
      pView->OnInitialUpdate();
    } catch (CException* e) {
      ReportException(e, IDP_INTERNAL_FAILURE);
    }
  }
  UpdateCommandUI();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  QMainWindow* pMain = GetMainWindow();
  if (pMain == nullptr) return;
  CString strTitle = m_strTitle;
  CDocument* pDoc = GetActiveDocument();
  if (bAddToTitle && pDoc != nullptr && !pDoc->GetTitle().IsEmpty())
    strTitle += " - " + pDoc->GetTitle();
  if (pDoc != nullptr && pDoc->IsModified()) strTitle = "*" + strTitle;  // changes not stored
  pMain->setWindowTitle(ToQString(strTitle));
}
