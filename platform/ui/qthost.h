// The Qt host of the database layer: its wait loop's message pump and idle work, the
// wait cursor, the main window, and the data-source chooser and login dialog that
// complete a connect string.
#pragma once

#include <QMetaObject>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/host.h"

class QWidget;

class QtHostServices : public HostServices {
 public:
  // Needs the QApplication. From now on every event loop, when about to wait for events,
  // runs the application's idle work (command enabling).
  QtHostServices();
  ~QtHostServices() override;
  QtHostServices(const QtHostServices&) = delete;
  QtHostServices& operator=(const QtHostServices&) = delete;

  HostWindow DialogParent() override;  // the active modal dialog, else the main window
  BOOL IsWindowEnabled(HostWindow w) override;
  void EnableWindow(HostWindow w, BOOL enable) override;

  BOOL CanPrompt() const override;
  // ChooseSource: the chooser; OK adds "DSN=<name>", or the connect string of a
  // collection file opened or made there. Login: user and password; OK
  // replaces any UID and PWD by the new ones. Nothing typed is traced or stored.
  BOOL PromptConnect(CString& strConnect, ConnectPrompt kind,
                     const CString& driverMessage) override;

  void DoWaitCursor(int nCode) override;
  // The main frame's status bar line with its Cancel button, and Escape.
  void ShowWaitNotice(LPCTSTR lpszWhat, BOOL (*pfnCancel)()) override;
  // Qt cannot look at its queue without dispatching it: IsMessageWaiting runs one pass
  // of the event dispatcher and answers whether it delivered anything; the PumpMessage
  // that follows then only takes that pass as its own. A PumpMessage on its own runs a pass.
  BOOL IsMessageWaiting() override;
  BOOL PumpMessage() override;
  BOOL OnIdle(LONG lCount) override;  // the application's idle work, then a 1 ms rest
                                      // GetTickCount: the base's steady clock serves.

 private:
  BOOL m_bPassDelivered = FALSE;  // a pass in IsMessageWaiting delivered events
  QMetaObject::Connection m_idleConnection;
};

// Installs a host for as long as it lives, then puts the previous one back.
class ScopedHost {
 public:
  explicit ScopedHost(HostServices& host) : m_pPrevious(SetHost(&host)) {}
  ~ScopedHost() { SetHost(m_pPrevious); }
  ScopedHost(const ScopedHost&) = delete;
  ScopedHost& operator=(const ScopedHost&) = delete;

 private:
  HostServices* m_pPrevious;
};

// The driver manager's data sources: the user's first, then the system's.
struct DataSourceInfo {
  CString name;
  CString description;  // the driver's description
  BOOL bSystem;
};
std::vector<DataSourceInfo> ListDataSources();

// The dialogs behind PromptConnect. TRUE = OK. The chooser gives the connect-string
// part of the choice: "DSN=<name>", or a collection file's (see collections.h).
BOOL ChooseDataSource(QWidget* pParent, CString& strChoice);
// The login says the sentence; the driver's own words are its tool tip.
BOOL AskLogin(QWidget* pParent, const CString& strSentence, const CString& driverMessage,
              CString& strUser, CString& strPassword);

// Connect-string pairs "KEY=value;". A value with ';', '{' or '}' goes in braces, a '}'
// inside doubled.
CString QuoteConnectValue(const CString& value);
CString GetConnectValue(const CString& strConnect, LPCTSTR lpszKey);  // unquoted; "" if absent
void RemoveConnectKey(CString& strConnect, LPCTSTR lpszKey);          // keys ignore case
void AppendConnectPair(CString& strConnect, LPCTSTR lpszKey, const CString& value);
