// The application object: start-up, the message loop, idle processing, the wait
// cursor, message boxes; and RunApplication, the program's entry.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/exception.h"
#include "platform/ui/cmdtarget.h"
#include "platform/ui/uistrings.h"

class CDocTemplate;
class CWnd;
class QWidget;

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)
 public:
  // No name: the name is string IDS_APP_TITLE. There is one application object at a time.
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance();  // the base: TRUE
  virtual int Run();            // the message loop, until the main window closes
  virtual int ExitInstance();   // frees the templates (frames, views, documents); exit code
  // Idle work: brings the main frame's commands up to date. TRUE = more wanted.
  virtual BOOL OnIdle(LONG lCount);
  // 1 shows the wait cursor, -1 restores the previous one, 0 shows it again if on.
  virtual void DoWaitCursor(int nCode);
  // A failure that reached command or message handling; the base shows a generic
  // message. A user exception is never passed here.
  virtual void ReportException(CException* e, UINT nIDDefaultPrompt = IDP_COMMAND_FAILURE);

  CString GetAppName() const;
  BOOL Enable3dControls() { return TRUE; }  // Qt styles every control already
  // Reads the recent-file list (at most nMaxMRU entries) from the application's settings.
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  const std::vector<CString>& GetRecentFiles() const { return m_recentFiles; }

  // Takes ownership of the template.
  void AddDocTemplate(CDocTemplate* pTemplate);
  CDocTemplate* GetFirstDocTemplate() const;
  void OnFileNew();  // a new document from the first template
  void OnAppExit();  // closes the main window

  CWnd* m_pMainWnd = nullptr;  // the main frame, once a template made it

  DECLARE_COMMAND_MAP()

 private:
  CString m_strAppName;
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  std::vector<CString> m_recentFiles;
};

CWinApp* GetApp();  // nullptr when there is none

// The program's entry: makes the QApplication, installs the Qt host, runs InitInstance,
// the message loop and ExitInstance of the one application object.
int RunApplication(int& argc, char** argv);

// Names the program for Qt, so that its settings (QSettings) are
// ${XDG_CONFIG_HOME:-~/.config}/quillon/quillon.conf, and moves the settings of
// the file earlier versions wrote (Qt's default names, "Unknown
// Organization/<title>.conf") into it once: a setting made in both stays the new one's.
void NameApplication();

// The wait cursor through the application (or straight to Qt without one).
void AppDoWaitCursor(int nCode);

// A message box with the application's name as caption, parented to the main window
// (or the modal dialog in front of it). Without an icon, OK and OK/Cancel boxes get the
// exclamation mark and yes/no boxes the question mark. Returns ID_OK, ID_CANCEL, ...
int AppMessageBox(LPCTSTR lpszText, UINT nType = MSG_OK, UINT nIDHelp = 0);
int AppMessageBox(UINT nIDPrompt, UINT nType = MSG_OK, UINT nIDHelp = static_cast<UINT>(-1));

// A message box like AppMessageBox whose buttons carry the answers' own words, in
// order; nDefault is the default, Esc chooses the last. Returns the index chosen.
int AppChoiceBox(LPCTSTR lpszText, const std::vector<CString>& answers, size_t nDefault = 0);

// Reports (through the application) and deletes an exception that reached command or
// message handling; a user exception is only deleted.
void ReportException(CException* e, UINT nIDDefaultPrompt = IDP_COMMAND_FAILURE);

// The widget dialogs belong to: the active modal dialog, else the main frame's window,
// else the active window.
QWidget* DialogParentWidget();
