/*
 * Builds the main window's toolbar and status bar and keeps two details of them up to date for the
 * user. Window creation runs through OnCreate into OnCreateFrame, which creates the frame first,
 * then fills and docks the bars, and gives up with -1 at the first step that fails. The read-only
 * note is a label added to the status bar later, when there is first something to say.
 */
#include "app/mainfrm.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>
#include <iterator>

#include "app/resource.h"
#include "platform/core/trace.h"
#include "platform/ui/qtconv.h"
#include "platform/ui/translate.h"

namespace {

const UINT kButtons[] = {
    ID_EDIT_CUT,     ID_EDIT_COPY,   ID_EDIT_PASTE,  ID_SEPARATOR,   ID_FILE_PRINT, ID_SEPARATOR,
    ID_RECORD_FIRST, ID_RECORD_PREV, ID_RECORD_NEXT, ID_RECORD_LAST, ID_SEPARATOR,  ID_APP_ABOUT,
};

const UINT kIndicators[] = {
    ID_PANE_MESSAGE, ID_INDICATOR_POSITION, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
};

constexpr DWORD kToolBarStyle = WND_CHILD | WND_VISIBLE | BAR_ALIGN_TOP | BAR_BORDER_BOTTOM;
constexpr DWORD kStatusBarStyle = WND_CHILD | WND_VISIBLE | BAR_ALIGN_BOTTOM | BAR_BORDER_TOP;

}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

CMainFrame::CMainFrame() = default;

void CMainFrame::AssertValid() const { CFrameWnd::AssertValid(); }

void CMainFrame::Dump(CDumpContext& dc) const { CFrameWnd::Dump(dc); }

int CMainFrame::OnCreate(CREATESTRUCT* lpCreateStruct) { return OnCreateFrame(lpCreateStruct); }

int CMainFrame::OnCreateFrame(CREATESTRUCT* lpCreateStruct) {
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The steps are chained so that each runs only if the one before succeeded: the bar must exist
  // before it can take its pictures and buttons.
  if (!m_toolBar.Create(this, kToolBarStyle, ID_VIEW_TOOLBAR) ||
      !m_toolBar.LoadBitmap(IDR_MAINFRAME) ||
      !m_toolBar.SetButtons(kButtons, static_cast<int>(std::size(kButtons)))) {
    Trace("Failed to create toolbar\n");
    return -1;
  }
  if (!m_statusBar.Create(this, kStatusBarStyle, ID_VIEW_STATUS_BAR) ||
      !m_statusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)))) {
    Trace("Failed to create status bar\n");
    return -1;
  }
  // Both the bar and the frame must allow docking before the bar is docked.
  m_toolBar.EnableDocking(BAR_ALIGN_ANY);
  EnableDocking(BAR_ALIGN_ANY);
  DockControlBar(&m_toolBar, 0, nullptr);
  m_toolBar.SetBarStyle(m_toolBar.GetBarStyle() | BAR_TOOLTIPS | BAR_FLYBY);
  // Comes after SetButtons, since the button must exist to be given a name.
  NamePrintButton();
  return 0;
}

// Print has no prompt, so no tool tip and no menu text: a screen reader would
// announce a button without a name.
void CMainFrame::NamePrintButton() {
  QAction* print = FindCommandAction(ID_FILE_PRINT);
  QWidget* button = print ? m_toolBar.GetToolBar()->widgetForAction(print) : nullptr;
  if (button != nullptr)
    button->setAccessibleName(Translated(QT_TRANSLATE_NOOP("Quillon", "Print")));
}

// The label is made at the first non-empty note and later found again by its object name, so
// repeated calls reuse one label, which the status bar owns.
void CMainFrame::ShowReadOnlyNote(const CString& strNote) {
  QStatusBar* bar = GetMainWindow()->statusBar();
  auto* note = bar->findChild<QLabel*>(QStringLiteral("readOnlyNote"));
  if (note == nullptr && strNote.IsEmpty()) return;
  if (note == nullptr) {
    note = new QLabel(bar);
    note->setObjectName(QStringLiteral("readOnlyNote"));
    bar->addPermanentWidget(note);
  }
  note->setText(ToQString(strNote));
  note->setVisible(!strNote.IsEmpty());
}
