// The timer of idle work, the status note and the field mark, over Qt.
#include "platform/ui/idlework.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include "platform/ui/qtconv.h"
#include "platform/ui/winapp.h"
#include "platform/ui/wnd.h"

namespace {

// Null until both the application object and its main window exist, so callers must be ready for
// null.
QWidget* MainWidget() {
  CWinApp* pApp = GetApp();
  return pApp != nullptr && pApp->m_pMainWnd != nullptr ? pApp->m_pMainWnd->GetSafeWidget()
                                                        : nullptr;
}

// The cast passes null through, so a missing window needs no check of its own. findChild only
// looks; QMainWindow::statusBar() would create a bar where there is none.
QStatusBar* MainStatusBar() {
  auto* pMain = qobject_cast<QMainWindow*>(MainWidget());
  return pMain != nullptr ? pMain->findChild<QStatusBar*>() : nullptr;
}

// A small amber disc: seen at a glance, and not the red of an error.
QIcon MarkIcon() {
  QPixmap pixmap(12, 12);
  // A new pixmap starts with undefined contents, so it is cleared before the disc is drawn.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xE0, 0x90, 0x10));
  painter.drawEllipse(2, 2, 8, 8);
  return QIcon(pixmap);
}

// Serves twice: as the object name by which MarkField finds its action again, and as the name of
// the property on the field.
constexpr const char* kMarkProperty = "changedMark";

}  // namespace

CIdleTimer::CIdleTimer() = default;
CIdleTimer::~CIdleTimer() = default;

// A second Start replaces the first, interval and function alike. Missed ticks are not made up
// for: the next chance comes one interval later.
void CIdleTimer::Start(UINT nMilliseconds, std::function<void()> onTick) {
  Stop();
  if (nMilliseconds == 0) return;
  m_onTick = std::move(onTick);
  m_pTimer = std::make_unique<QTimer>();
  // The lambda holds this, which is sound because the timer belongs to the object and takes the
  // connection with it when it goes.
  QObject::connect(m_pTimer.get(), &QTimer::timeout, [this] {
    if (AppWindowIsIdle() && m_onTick) m_onTick();
  });
  m_pTimer->start(static_cast<int>(nMilliseconds));
}

void CIdleTimer::Stop() {
  m_pTimer.reset();
  m_onTick = nullptr;
}

BOOL CIdleTimer::IsRunning() const { return m_pTimer != nullptr && m_pTimer->isActive(); }

BOOL AppWindowIsIdle() {
  QWidget* pMain = MainWidget();
  if (pMain == nullptr || !pMain->isVisible() || pMain->isMinimized()) return FALSE;
  return QApplication::activeModalWidget() == nullptr &&
         QApplication::activePopupWidget() == nullptr;
}

int AppNumberSetting(LPCTSTR lpszKey, int nDefault, int nMinimum) {
  QSettings settings;
  const QString key = QString::fromUtf8(lpszKey);
  // Only a missing key is written. A bad value stays as the user left it: with default 30 and
  // minimum 5, "abc" and "3" read as 30, "5" as 5.
  if (!settings.contains(key)) settings.setValue(key, nDefault);
  bool bNumber = false;
  const int nValue = settings.value(key).toInt(&bNumber);
  return bNumber && nValue >= nMinimum ? nValue : nDefault;
}

void AppStatusNote(const CString& strText) {
  if (QStatusBar* pBar = MainStatusBar()) {
    if (strText.IsEmpty())
      pBar->clearMessage();
    else
      pBar->showMessage(ToQString(strText));
  }
}

// Returns whatever temporary message the bar holds, which may be a status tip instead of a note.
CString AppStatusNoteShown() {
  QStatusBar* pBar = MainStatusBar();
  return pBar != nullptr ? FromQString(pBar->currentMessage()) : CString();
}

void MarkField(CWnd* pField, LPCTSTR lpszTip) {
  auto* pEdit = qobject_cast<QLineEdit*>(pField != nullptr ? pField->GetSafeWidget() : nullptr);
  if (pEdit == nullptr) return;
  const bool bMark = lpszTip != nullptr && *lpszTip != '\0';
  auto* pAction = pEdit->findChild<QAction*>(kMarkProperty);
  if (!bMark) {
    // Deleting the action also takes its icon out of the field; with no mark there, deleting null
    // does nothing.
    delete pAction;
    pEdit->setProperty(kMarkProperty, false);
    return;
  }
  // A field already marked keeps its one icon and only gets the new tip.
  if (pAction == nullptr) {
    pAction = pEdit->addAction(MarkIcon(), QLineEdit::TrailingPosition);
    pAction->setObjectName(kMarkProperty);
    pAction->setParent(pEdit);
  }
  pAction->setToolTip(QString::fromUtf8(lpszTip));
  pEdit->setProperty(kMarkProperty, true);
}
