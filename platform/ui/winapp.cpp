/*
 * Carries the application object from start to exit and provides the message boxes. A CWinApp must
 * exist before RunApplication, which creates the QApplication, names it, installs the host
 * services and then goes through InitInstance, Run and ExitInstance. The object announces itself
 * in a global pointer that the free functions read through GetApp; those for the wait cursor, the
 * captions and exception reports have a fallback for when it is null. The boxes translate the
 * platform's type flags into Qt's icons and buttons, and Qt's answer back into an ID_ code.
 */
#include "platform/ui/winapp.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include "platform/core/diag.h"
#include "platform/core/trace.h"
#include "platform/ui/doctemplate.h"
#include "platform/ui/frame.h"
#include "platform/ui/qtconv.h"
#include "platform/ui/qthost.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/wnd.h"

namespace {

// Not an owner: the CWinApp constructor sets it and the destructor clears it.
CWinApp* g_pApp = nullptr;

// Qt's override cursors stack, so shows and restores pair up by themselves.
void QtWaitCursor(int nCode) {
  // Override cursors need a QApplication; with none, or with a plain QCoreApplication, the call
  // does nothing.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  if (nCode > 0) {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  } else if (nCode < 0) {
    QApplication::restoreOverrideCursor();
  } else if (QApplication::overrideCursor() != nullptr) {
    // Zero puts the wait cursor back on top while an override is active. It replaces the top entry
    // instead of pushing one, so the number of restores still due stays the same.
    QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
  }
}

}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

IMPLEMENT_COMMAND_MAP(CWinApp, CCmdTarget, OnCommandEntry<&CWinApp::OnAppExit>(ID_APP_EXIT),
                      OnCommandEntry<&CWinApp::OnFileNew>(ID_FILE_NEW))

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_strAppName(lpszAppName) {
  ASSERT(g_pApp == nullptr);
  g_pApp = this;
}

CWinApp::~CWinApp() {
  // The templates go while GetApp still returns this object, so code that runs as they are
  // destroyed can still reach it.
  m_templates.clear();
  if (g_pApp == this) g_pApp = nullptr;
}

CWinApp* GetApp() { return g_pApp; }

CString CWinApp::GetAppName() const {
  return m_strAppName.IsEmpty() ? LoadUiString(IDS_APP_TITLE) : m_strAppName;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
  if (m_pMainWnd == nullptr) return 0;  // creation failed: nothing to run
  return QApplication::exec();
}

int CWinApp::ExitInstance() {
  // RunApplication calls this while its QApplication still exists, so the templates are released
  // before Qt shuts down. The main window is only forgotten here, not deleted.
  m_templates.clear();
  m_pMainWnd = nullptr;
  return 0;
}

BOOL CWinApp::OnIdle(LONG) {
  // The cast gives null when there is no main window or it is not a frame, and the idle call then
  // does nothing.
  if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) pFrame->UpdateCommandUI();
  return FALSE;
}

void CWinApp::DoWaitCursor(int nCode) { QtWaitCursor(nCode); }

void CWinApp::ReportException(CException*, UINT nIDDefaultPrompt) {
  // The exception's own text is not shown; the user sees the prompt the caller chose.
  AppMessageBox(nIDDefaultPrompt, MSG_OK | MSG_ICONSTOP);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  m_recentFiles.clear();
  QSettings settings;
  // Entries count from 1, and empty or absent ones are skipped, so the list closes up: with only
  // File1 and File3 stored it holds two names.
  for (UINT i = 1; i <= nMaxMRU; ++i) {
    QString file = settings.value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
    if (!file.isEmpty()) m_recentFiles.push_back(FromQString(file));
  }
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  ASSERT(pTemplate != nullptr);
  // The list owns the template from here and deletes it when cleared, so the caller must not. The
  // first one added is the one OnFileNew uses.
  m_templates.emplace_back(pTemplate);
}

CDocTemplate* CWinApp::GetFirstDocTemplate() const {
  return m_templates.empty() ? nullptr : m_templates.front().get();
}

void CWinApp::OnFileNew() {
  if (CDocTemplate* pTemplate = GetFirstDocTemplate()) pTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnAppExit() {
  // Leaving goes through the window's close event, which the window may refuse, just as when the
  // user closes it.
  if (m_pMainWnd != nullptr && m_pMainWnd->GetSafeWidget() != nullptr)
    m_pMainWnd->GetSafeWidget()->close();
}

void AppDoWaitCursor(int nCode) {
  if (CWinApp* pApp = GetApp())
    pApp->DoWaitCursor(nCode);
  else
    QtWaitCursor(nCode);
}

// Sets the names from which QSettings derives its file, then carries over the entries of a file
// under "Unknown Organization", the folder Qt uses when no organization is set. Once that file is
// removed, later starts return early.
void NameApplication() {
  QCoreApplication::setOrganizationName(QStringLiteral("quillon"));
  QCoreApplication::setApplicationName(QStringLiteral("quillon"));
  const CWinApp* pApp = GetApp();
  const CString strTitle = pApp != nullptr ? pApp->GetAppName() : LoadUiString(IDS_APP_TITLE);
  const QString old = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      QStringLiteral("/Unknown Organization/") + ToQString(strTitle) +
                      QStringLiteral(".conf");
  if (!QFile::exists(old)) return;
  // A default QSettings takes its file from the organization and application names, so it has to
  // come after both are set.
  QSettings settings;
  {
    const QSettings previous(old, QSettings::IniFormat);
    // A key that settings already knows keeps its value, so repeating the copy after a failed
    // removal overwrites nothing.
    for (const QString& key : previous.allKeys())
      if (!settings.contains(key)) settings.setValue(key, previous.value(key));
  }
  // Writes the values now, so that status() below reports whether the write succeeded.
  settings.sync();
  // Read once: only when the settings are safely in the new file.
  if (settings.status() == QSettings::NoError) QFile::remove(old);
}

int RunApplication(int& argc, char** argv) {
  CWinApp* pApp = GetApp();
  ASSERT(pApp != nullptr);
  QApplication application(argc, argv);
  NameApplication();
  QtHostServices host;
  // Locals end in reverse order: this one first, then host, and the QApplication last.
  ScopedHost installed(host);
  // ExitInstance runs even when InitInstance refuses, and its value is the one returned.
  if (pApp->InitInstance()) pApp->Run();
  return pApp->ExitInstance();
}

QWidget* DialogParentWidget() {
  // A box opened from a modal dialog belongs to that dialog, not to the main window behind it.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  CWinApp* pApp = GetApp();
  if (pApp != nullptr && pApp->m_pMainWnd != nullptr && pApp->m_pMainWnd->GetSafeWidget())
    return pApp->m_pMainWnd->GetSafeWidget();
  // No main window yet: the window in front, so that it gets the focus back afterwards.
  return QApplication::activeWindow();
}

namespace {

QMessageBox::Icon IconOf(UINT nType) {
  // The icon is a number within the mask, not separate bits: exclamation (0x30) contains the bits
  // of both stop (0x10) and question (0x20), so the masked value is compared whole.
  switch (nType & MSG_ICONMASK) {
    case MSG_ICONSTOP:
      return QMessageBox::Critical;
    case MSG_ICONQUESTION:
      return QMessageBox::Question;
    case MSG_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MSG_ICONINFORMATION:
      return QMessageBox::Information;
  }
  // Without a known icon the buttons decide: MSG_YESNO alone gets the question mark, MSG_OK alone
  // the warning sign.
  const UINT buttons = nType & MSG_TYPEMASK;
  return buttons == MSG_YESNO || buttons == MSG_YESNOCANCEL ? QMessageBox::Question
                                                            : QMessageBox::Warning;
}

QMessageBox::StandardButtons ButtonsOf(UINT nType) {
  switch (nType & MSG_TYPEMASK) {
    case MSG_OKCANCEL:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MSG_YESNOCANCEL:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MSG_YESNO:
      return QMessageBox::Yes | QMessageBox::No;
  }
  // MSG_OK, and any button set not listed above.
  return QMessageBox::Ok;
}

int AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Cancel:
      return ID_CANCEL;
    case QMessageBox::Yes:
      return ID_YES;
    case QMessageBox::No:
      return ID_NO;
  }
  return ID_OK;
}

}  // namespace

int AppMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
  // The help context is kept for the callers' sake; there is no help to show.
  CWinApp* pApp = GetApp();
  CString strCaption = pApp ? pApp->GetAppName() : LoadUiString(IDS_APP_TITLE);
  QMessageBox box(IconOf(nType), ToQString(strCaption), ToQString(lpszText), ButtonsOf(nType),
                  DialogParentWidget());
  // The second button of the set: No, or Cancel beside OK.
  if (nType & MSG_DEFBUTTON2)
    box.setDefaultButton((nType & MSG_TYPEMASK) == MSG_OKCANCEL ? QMessageBox::Cancel
                                                                : QMessageBox::No);
  return AnswerOf(box.exec());
}

// Shows one button for each answer and returns the index of the one pressed. The list must not be
// empty, and its last answer should be the one that suits a user who backs out.
int AppChoiceBox(LPCTSTR lpszText, const std::vector<CString>& answers, size_t nDefault) {
  ASSERT(nDefault < answers.size());
  CWinApp* pApp = GetApp();
  CString strCaption = pApp ? pApp->GetAppName() : LoadUiString(IDS_APP_TITLE);
  QMessageBox box(QMessageBox::Question, ToQString(strCaption), ToQString(lpszText),
                  QMessageBox::NoButton, DialogParentWidget());
  std::vector<QPushButton*> buttons;
  for (const CString& answer : answers)
    buttons.push_back(box.addButton(ToQString(answer), QMessageBox::AcceptRole));
  box.setDefaultButton(buttons[nDefault]);
  // The buttons share one role, so among several Qt could not tell which one Escape means; the
  // last answer is named for it.
  box.setEscapeButton(buttons.back());
  box.exec();
  for (size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
  // No match counts as backing out and gives the last index, 2 for three answers.
  return static_cast<int>(buttons.size()) - 1;
}

int AppMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString strPrompt = LoadUiString(nIDPrompt);
  ASSERT(!strPrompt.IsEmpty());
  return AppMessageBox(strPrompt, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

void ReportException(CException* e, UINT nIDDefaultPrompt) {
  // Constructed before the test below, so that it covers the early return too.
  ExceptionOwner owner(e);
  // A CUserException ends here without a box. The null test comes first because IsKindOf is called
  // through the pointer.
  if (e == nullptr || e->IsKindOf(RUNTIME_CLASS(CUserException))) return;
  Trace("Warning: Uncaught exception in WindowProc (returning %ld).\n", 0L);
  if (CWinApp* pApp = GetApp())
    pApp->ReportException(e, nIDDefaultPrompt);
  else
    AppMessageBox(nIDDefaultPrompt, MSG_OK | MSG_ICONSTOP);
}
