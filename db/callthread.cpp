// The waiting call: a slow driver call runs on its connection's call thread
// while the window thread waits in slices, and is stopped through SQLCancel
// when the user asks or the connection's time limit passes.
#include "db/callthread.h"

#include <chrono>
#include <system_error>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "db/coreroom.h"
#include "db/dbinternal.h"
#include "db/numericlocale.h"

CDatabase* CDatabase::pWaitingConnection = nullptr;

namespace {

// How long the window thread waits for an answer before it waits in slices:
// a call answered within it dispatches no message and shows nothing.
constexpr DWORD kAnswerGrace = 50;

// How long a thread polls before it sleeps, since waking a sleeping thread
// costs more than a short call: the window thread for the answer (longer
// than most executions and round trips to a server), the call thread for the
// next call (longer than the window thread's reading of a block of rows).
constexpr std::chrono::microseconds kAnswerSpin(2000);
constexpr std::chrono::microseconds kNextCallSpin(200);

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#endif
}

BOOL IsFailure(RETCODE nRetCode) {
  return nRetCode != SQL_SUCCESS && nRetCode != SQL_SUCCESS_WITH_INFO &&
         nRetCode != SQL_NO_DATA_FOUND && nRetCode != SQL_NEED_DATA;
}

}  // namespace

CallThread::CallThread() : m_thread([this] { Run(); }) {}

CallThread::~CallThread() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bQuit = TRUE;
  }
  m_cvStart.notify_one();
  m_thread.join();
}

void CallThread::Start(DriverCall call) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    ASSERT(!m_bRunning);
    m_call = call;
    m_bRunning.store(true, std::memory_order_release);
  }
  m_cvStart.notify_one();
}

template <class Done>
BOOL CallThread::SpinUntil(std::chrono::microseconds spin, Done&& done) {
  // Without a core for each, the other thread cannot answer while this one polls.
  if (!coreroom::MayPoll()) return done();
  const auto until = std::chrono::steady_clock::now() + spin;
  for (unsigned n = 1;; ++n) {
    if (done()) return TRUE;
    if (n % 64 == 0) {
      if (std::chrono::steady_clock::now() >= until) return FALSE;
      // The other thread may wait for this core: a busy machine can put both on one.
      std::this_thread::yield();
    }
    CpuRelax();
  }
}

BOOL CallThread::WaitEnded(DWORD dwMilliseconds) {
  if (SpinUntil(kAnswerSpin, [this] { return HasEnded(); })) return TRUE;
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_cvEnd.wait_for(lock, std::chrono::milliseconds(dwMilliseconds),
                          [this] { return !m_bRunning; });
}

void CallThread::Run() {
  const ClassicNumbersOnThisThread numbers;
  std::unique_lock<std::mutex> lock(m_mutex);
  auto asked = [this] { return m_bRunning.load(std::memory_order_acquire) || m_bQuit.load(); };
  for (;;) {
    if (!asked()) {
      lock.unlock();
      SpinUntil(kNextCallSpin, asked);
      lock.lock();
    }
    m_cvStart.wait(lock, asked);
    if (!m_bRunning) return;
    const DriverCall call = m_call;
    lock.unlock();
    const RETCODE nRetCode = call();
    lock.lock();
    m_nResult = nRetCode;
    m_bRunning.store(false, std::memory_order_release);
    m_cvEnd.notify_all();
  }
}

CallThread& CDatabase::TheCallThread() {
  if (!m_pCallThread) {
    try {
      m_pCallThread = std::make_unique<CallThread>();
    } catch (const std::system_error&) {
      ThrowMemoryException();
    }
  }
  return *m_pCallThread;
}

RETCODE CDatabase::RunWaitingCall(CRecordset* pSet, HSTMT hstmt, LPCTSTR lpszWhat, DriverCall call,
                                  DWORD dwLimitSeconds) {
  RefuseWhileWaiting();
  CallThread& thread = TheCallThread();
  WaitingCall wait{pSet,  hstmt, lpszWhat, Host().GetTickCount(), dwLimitSeconds * 1000, FALSE,
                   FALSE, FALSE, FALSE, FALSE};
  // The set's own wait until the set is closed; the connection's after that.
  auto onWait = [this, &wait](BOOL bStill) {
    if (wait.pSet != nullptr)
      wait.pSet->AwaitDataSource(bStill);
    else
      OnWaitForDataSource(bStill);
  };
  m_pWaitingCall = &wait;
  pWaitingConnection = this;
  RETCODE nRetCode = SQL_STILL_EXECUTING;
  try {
    for (;;) {
      if (!wait.bRunning) {
        thread.Start(call);
        wait.bRunning = TRUE;
        thread.WaitEnded(kAnswerGrace);
      }
      if (thread.HasEnded()) {
        wait.bRunning = FALSE;
        nRetCode = thread.Result();
        if (IsLockTurnOver(wait, nRetCode)) {
          onWait(TRUE);  // between turns; the slice ends at once for a stop
          if (wait.bOwnerGone || EndsLockTurns(wait)) break;
          continue;
        }
        if (nRetCode != SQL_STILL_EXECUTING) break;
      }
      onWait(TRUE);
      if (wait.bOwnerGone) break;  // ended by the close, which waited for it
      StopIfDue(wait);
    }
  } catch (...) {
    // The call refers to its caller's frame: it must end before that does.
    while (wait.bRunning && !thread.WaitEnded(1000)) {
    }
    EndWait(wait, FALSE);
    throw;
  }
  EndWait(wait, TRUE);
  if (wait.bOwnerGone || (wait.bStopSent && IsFailure(nRetCode))) RaiseStopped(wait, nRetCode);
  return nRetCode;
}

// The call has ended: another may start from here on, also from what the
// host does when the wait is over.
void CDatabase::EndWait(const WaitingCall& wait, BOOL bThroughSet) {
  m_pWaitingCall = nullptr;
  pWaitingConnection = nullptr;
  if (bThroughSet && wait.pSet != nullptr)
    wait.pSet->AwaitDataSource(FALSE);
  else
    OnWaitForDataSource(FALSE);
}

void CDatabase::RefuseWhileWaiting() {
  if (pWaitingConnection == nullptr && nWaiting == 0) return;
  if (DatabaseTracing()) Trace("Error: another call waits for the data source; call refused.\n");
  throw NewDbError(DBERR_CALL_IN_PROGRESS, nullptr, SQL_NULL_HSTMT);
}

void CDatabase::EndCallOf(const CRecordset* pSet) {
  WaitingCall* pWait = m_pWaitingCall;
  if (pWait == nullptr || pWait->bOwnerGone || (pSet != nullptr && pWait->pSet != pSet)) return;
  if (DatabaseTracing()) Trace("Warning: closed while its call waits; the call is cancelled.\n");
  pWait->bCancelAsked = TRUE;
  StopIfDue(*pWait);
  // The driver may still write into the set's buffers and statement until the call returns.
  while (pWait->bRunning && !m_pCallThread->WaitEnded(1000)) {
  }
  pWait->bRunning = FALSE;
  pWait->bOwnerGone = TRUE;
  pWait->pSet = nullptr;
}

BOOL CDatabase::CancelWaitingCall() {
  if (pWaitingConnection == nullptr || pWaitingConnection->m_pWaitingCall == nullptr) return FALSE;
  pWaitingConnection->m_pWaitingCall->bCancelAsked = TRUE;
  return TRUE;
}

LPCTSTR CDatabase::WaitingFor() {
  if (pWaitingConnection == nullptr || pWaitingConnection->m_pWaitingCall == nullptr)
    return nullptr;
  return pWaitingConnection->m_pWaitingCall->lpszWhat;
}

// A slice of the wait ends early once the call has ended, or once there is a
// stop to send.
BOOL CDatabase::SliceShouldEnd() const {
  const WaitingCall* pWait = m_pWaitingCall;
  if (pWait == nullptr) return FALSE;
  if (pWait->bRunning && m_pCallThread->HasEnded()) return TRUE;
  if (pWait->bStopSent) return FALSE;
  return pWait->bCancelAsked ||
         (pWait->dwLimit != 0 && Host().GetTickCount() - pWait->dwStart >= pWait->dwLimit);
}

// Cancels the call once the user asked or its time is up. The call then ends
// with whatever the driver answers; the window goes on waiting for that.
void CDatabase::StopIfDue(WaitingCall& wait) {
  if (wait.bStopSent) return;
  const BOOL bLate = wait.dwLimit != 0 && Host().GetTickCount() - wait.dwStart >= wait.dwLimit;
  if (!wait.bCancelAsked && !bLate) return;
  wait.bTimedOut = !wait.bCancelAsked;
  wait.bStopSent = TRUE;
  if (DatabaseTracing())
    Trace(wait.bTimedOut ? "Warning: time limit reached, cancelling the call.\n"
                         : "Warning: cancelling the call, as asked.\n");
  // Only the statement the call runs on: a cancel of an idle statement closes
  // its cursor, and a driver has been seen to misuse its own lock on one.
  auto stop = [&wait] {
    if (wait.hstmt != SQL_NULL_HSTMT) ::SQLCancel(wait.hstmt);
  };
  // Between two polls of a driver running the statement asynchronously no
  // attempt runs, and the statement is busy all the same.
  const BOOL bSent = wait.bRunning ? m_pCallThread->StopWhileRunning(stop) : (stop(), TRUE);
  if (bSent && wait.pSet != nullptr && wait.hstmt == wait.pSet->m_hstmt &&
      wait.pSet->m_lOpen == CRecordset::openStatusOpen)
    wait.pSet->m_bCursorClosedByCancel = TRUE;
}

// A call that gave up its turn of waiting for another program's lock: it is
// made again while the wait goes on.
BOOL CDatabase::IsLockTurnOver(const WaitingCall& wait, RETCODE nRetCode) {
  constexpr SDWORD kBusyNative = 5;  // SQLITE_BUSY
  if (nRetCode != SQL_ERROR || wait.hstmt == SQL_NULL_HSTMT || !m_profile.WaitsForLocksInTurns())
    return FALSE;
  // Peeked, not read: another failure keeps its message for the caller.
  SQLINTEGER nNative = 0;
  UCHAR szState[6] = {};
  const RETCODE nPeek =
      ::SQLGetDiagRec(SQL_HANDLE_STMT, wait.hstmt, 1, szState, &nNative, nullptr, 0, nullptr);
  return SQL_SUCCEEDED(nPeek) && nNative == kBusyNative;
}

// Between turns no call runs, so a stop needs no cancel: the wait ends as a
// stopped call, with the last turn's message.
BOOL CDatabase::EndsLockTurns(WaitingCall& wait) {
  const BOOL bLate = wait.dwLimit != 0 && Host().GetTickCount() - wait.dwStart >= wait.dwLimit;
  if (!wait.bCancelAsked && !bLate) return FALSE;
  wait.bTimedOut = !wait.bCancelAsked;
  wait.bStopSent = TRUE;
  return TRUE;
}

// The stopped call failed, or its set was closed: the engine's own error,
// with every message the driver gave after its own state line.
void CDatabase::RaiseStopped(const WaitingCall& wait, RETCODE nRetCode) {
  DBExceptionOwner error(
      NewDbError(wait.bTimedOut ? DBERR_TIMEOUT : DBERR_CANCELLED, nullptr, SQL_NULL_HSTMT));
  error->m_strDiagnostics =
      wait.bTimedOut ? "State:S1T00,Native:0,Origin:\n" : "State:S1008,Native:0,Origin:\n";
  // A closed set's statement is gone, and its messages with it.
  if (nRetCode == SQL_ERROR && !wait.bOwnerGone) {
    CDBException driver(nRetCode);
    driver.BuildErrorText(this, wait.hstmt, TRUE);
    error->m_strDiagnostics += driver.m_strDiagnostics;
  }
  throw error.release();
}
