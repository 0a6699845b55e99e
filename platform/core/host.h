// HostServices: the one way the database layer reaches whatever GUI hosts it. The default
// host has no window, no messages and no prompt, so the engine runs without a GUI.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

typedef void* HostWindow;  // opaque; nullptr = none

enum class ConnectPrompt { ChooseSource, Login };

class HostServices {
 public:
  virtual ~HostServices();

  virtual HostWindow DialogParent();  // window the connect dialog belongs to
  virtual BOOL IsWindowEnabled(HostWindow w);
  virtual void EnableWindow(HostWindow w, BOOL enable);

  // FALSE: no prompt; connect strings pass on unchanged.
  virtual BOOL CanPrompt() const;
  // Completes strConnect (the connect string without the "ODBC;" prefix) by asking the
  // user: ChooseSource = pick a data source (and maybe a login); Login = the driver refused
  // the login, ask for user and password (driverMessage says why).
  // TRUE = strConnect updated, FALSE = cancelled.
  virtual BOOL PromptConnect(CString& strConnect, ConnectPrompt kind, const CString& driverMessage);

  virtual void DoWaitCursor(int nCode);  // 1 show, -1 restore, 0 refresh
  // While a slow call is waited for (shown with the wait cursor): what it does, for a
  // line with a way to stop it, pfnCancel (TRUE when a call was still waiting).
  // lpszWhat nullptr: the wait is over.
  virtual void ShowWaitNotice(LPCTSTR lpszWhat, BOOL (*pfnCancel)());
  virtual BOOL IsMessageWaiting();
  virtual BOOL PumpMessage();        // dispatch one pending message; may throw CException*
  virtual BOOL OnIdle(LONG lCount);  // TRUE = more idle work wanted; default sleeps ~1 ms
  virtual DWORD GetTickCount();      // milliseconds, monotonic, wraps at 2^32
};

HostServices& Host();  // the current host
// Returns the previous host (nullptr while the default was in place); nullptr restores
// the default.
HostServices* SetHost(HostServices* host);
