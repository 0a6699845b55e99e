// The call thread of a connection and the state of one waiting call; internal
// to the engine.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "db/database.h"

// Makes a connection's slow driver calls, one at a time and in the order they
// come, while the window thread waits. Only the call itself runs here: the
// engine's objects, the verdicts and the errors stay on the window thread.
class CallThread {
 public:
  CallThread();
  ~CallThread();  // the last call must have ended
  CallThread(const CallThread&) = delete;
  CallThread& operator=(const CallThread&) = delete;

  // Hands the thread a call; the one before must have ended.
  void Start(DriverCall call);
  // Waits at most dwMilliseconds for the call to end; TRUE once it has.
  BOOL WaitEnded(DWORD dwMilliseconds);
  BOOL HasEnded() { return !m_bRunning.load(std::memory_order_acquire); }
  // Of the call that ended: written before the call is marked ended.
  RETCODE Result() const { return m_nResult; }
  // Runs stop while the call still runs, so that a cancel never reaches a
  // statement whose call is over (on an idle statement SQLCancel closes its
  // cursor). FALSE when the call had ended.
  template <class Stop>
  BOOL StopWhileRunning(Stop&& stop) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bRunning) return FALSE;
    stop();
    return TRUE;
  }

 private:
  void Run();
  // Polls done() for at most spin without sleeping; TRUE once it holds.
  template <class Done>
  static BOOL SpinUntil(std::chrono::microseconds spin, Done&& done);

  std::mutex m_mutex;
  std::condition_variable m_cvStart;
  std::condition_variable m_cvEnd;
  DriverCall m_call;
  // Written under m_mutex; read without it while spinning.
  std::atomic<bool> m_bRunning{false};
  std::atomic<bool> m_bQuit{false};
  RETCODE m_nResult = SQL_SUCCESS;
  std::thread m_thread;  // last: it starts once the members above exist
};

// One waiting call, from its first attempt to its end.
struct WaitingCall {
  CRecordset* pSet;   // whose statement the call runs on; nullptr: the connection's
  HSTMT hstmt;        // the statement; none for a connect
  LPCTSTR lpszWhat;   // for the status line
  DWORD dwStart;      // host ticks at the first attempt
  DWORD dwLimit;      // milliseconds; 0: no limit
  BOOL bRunning;      // an attempt is on the call thread
  BOOL bCancelAsked;  // the user asked to stop it
  BOOL bStopSent;     // SQLCancel went out
  BOOL bTimedOut;     // ... because of the time limit
  BOOL bOwnerGone;    // the set (or connection) was closed while the call waited
};
