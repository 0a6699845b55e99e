// Slow calls on the real clock: a host whose wait the tests watch, and three
// albums on the stand-in.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/unit/db/tableset.h"

// The scripted host on the real clock (idle processing rests 1 ms), keeping
// what the wait showed and when.
class ClockHost : public ScriptedHost {
 public:
  DWORD start = HostServices::GetTickCount();
  std::vector<std::pair<int, DWORD>> cursorAt;  // code, milliseconds since start
  std::vector<std::string> notices;             // "<none>" for the hidden line
  std::function<void()> onIdle;

  DWORD GetTickCount() override { return HostServices::GetTickCount(); }
  BOOL OnIdle(LONG lCount) override {
    if (onIdle) onIdle();
    return HostServices::OnIdle(lCount);
  }
  void DoWaitCursor(int nCode) override { cursorAt.emplace_back(nCode, Since()); }
  void ShowWaitNotice(LPCTSTR lpszWhat, BOOL (*)()) override {
    notices.push_back(lpszWhat != nullptr ? lpszWhat : "<none>");
  }
  DWORD Since() { return GetTickCount() - start; }
};

// Three rows of three text columns, open on the first.
class Albums {
 public:
  explicit Albums(CDatabase& db) : set(&db, "Album", {"AlbumID", "AlbumTitle", "Notes"}) {
    QueueRows();
    ok = set.Open() != FALSE;
  }
  // The rows the next execution returns.
  void QueueRows() {
    QueueResultFor(set,
                   {{"A1", "First", "n1"}, {"A2", "Second", std::nullopt}, {"A3", "Third", "n3"}});
  }
  TableSet set;
  bool ok = false;
};

// Runs f and returns the engine error it raised (code 0 when none).
inline CDBException ErrorOf(const std::function<void()>& f) {
  CDBException copy(0);
  try {
    f();
  } catch (CDBException* e) {
    copy.m_nCode = e->m_nCode;
    copy.m_strMessage = e->m_strMessage;
    copy.m_strDiagnostics = e->m_strDiagnostics;
    e->Delete();
  }
  return copy;
}

// The engine's tests of slow calls, on the clock host.
class Waiting : public DbTest {
 protected:
  Waiting() : m_previous(SetHost(&clock)) {}
  ~Waiting() override { SetHost(m_previous); }

  // Asks the waiting call to stop once the wait shows (with the wait cursor).
  void CancelWhenShown() {
    clock.onIdle = [this] {
      if (!clock.cursorAt.empty() && !cancelled) cancelled = CDatabase::CancelWaitingCall();
    };
  }

  ClockHost clock;
  bool cancelled = false;

 private:
  HostServices* m_previous;
};
