// What the program does by itself while the user leaves it alone: a timer that
// ticks only into an idle window, a note on the status bar, a mark beside a
// field, and the whole-number settings that steer such work.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class QTimer;
class CWnd;

// Calls its function every interval while it runs, but only into an idle
// window (AppWindowIsIdle): a tick that finds the window minimised, hidden or
// under a dialog is let pass.
class CIdleTimer {
 public:
  CIdleTimer();
  ~CIdleTimer();
  CIdleTimer(const CIdleTimer&) = delete;
  CIdleTimer& operator=(const CIdleTimer&) = delete;

  // nMilliseconds 0 stops it.
  void Start(UINT nMilliseconds, std::function<void()> onTick);
  void Stop();
  BOOL IsRunning() const;

 private:
  std::unique_ptr<QTimer> m_pTimer;
  std::function<void()> m_onTick;
};

// The main window is shown and not minimised, and no dialog, menu or pop-up is
// open over it.
BOOL AppWindowIsIdle();

// A whole-number setting of the user's (key "Group/Name"); the first start
// writes nDefault there, where the user can change it. A value that is no
// number, or below nMinimum, reads as nDefault.
int AppNumberSetting(LPCTSTR lpszKey, int nDefault, int nMinimum = 0);

// A note on the main window's status bar until the next one, a status tip or
// an empty note takes its place.
void AppStatusNote(const CString& strText);
CString AppStatusNoteShown();

// A mark at the end of a field with lpszTip as its tool tip; nullptr or an
// empty tip takes it away. The field's "changedMark" property says whether it
// holds one.
void MarkField(CWnd* pField, LPCTSTR lpszTip);
