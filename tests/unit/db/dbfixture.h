// Shared ground for the engine's unit tests: a fresh scripted driver, a host
// whose clock and prompt the test drives, and the trace captured.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db/database.h"
#include "platform/core/host.h"
#include "platform/core/trace.h"
#include "tests/fakeodbc/fakeodbc.h"

// A host with a clock that only idle processing moves (1 ms a call), a window,
// a wait cursor and a prompt, all recorded.
class ScriptedHost : public HostServices {
 public:
  using Prompt = std::function<BOOL(CString&, ConnectPrompt, const CString&)>;

  DWORD now = 0;
  int window = 0;  // its address is the window handle
  bool hasWindow = false;
  bool windowEnabled = true;
  std::vector<BOOL> enableCalls;
  std::vector<std::pair<int, DWORD>> waitCursor;  // code, time
  int messagesWaiting = 0;
  std::function<void()> onMessage;
  Prompt prompt;
  std::vector<ConnectPrompt> promptKinds;

  HostWindow DialogParent() override { return hasWindow ? &window : nullptr; }
  BOOL IsWindowEnabled(HostWindow) override { return windowEnabled; }
  void EnableWindow(HostWindow, BOOL bEnable) override {
    enableCalls.push_back(bEnable);
    windowEnabled = bEnable;
  }
  BOOL CanPrompt() const override { return static_cast<bool>(prompt); }
  BOOL PromptConnect(CString& strConnect, ConnectPrompt kind, const CString& message) override {
    promptKinds.push_back(kind);
    return prompt(strConnect, kind, message);
  }
  void DoWaitCursor(int nCode) override { waitCursor.emplace_back(nCode, now); }
  BOOL IsMessageWaiting() override { return messagesWaiting > 0; }
  BOOL PumpMessage() override {
    --messagesWaiting;
    now += 1;
    if (onMessage) onMessage();
    return TRUE;
  }
  BOOL OnIdle(LONG) override {
    now += 1;
    return FALSE;
  }
  DWORD GetTickCount() override { return now; }
};

// A record set with no fields, for what concerns only its statement.
class BareSet : public CRecordset {
 public:
  explicit BareSet(CDatabase* pDatabase) : CRecordset(pDatabase) {}
  CString DefaultSql() override { return "SELECT 1 FROM t"; }
  void TransferFields(CFieldTransfer*) override {}
};

class DbTest : public ::testing::Test {
 protected:
  DbTest() : m_previousHost(SetHost(&host)), m_previousOptions(TraceOptions()) {
    fakeodbc::Reset();
    SetTraceOptions(0);
  }
  ~DbTest() override {
    SetTraceOptions(m_previousOptions);
    SetHost(m_previousHost);
  }

  // Opens db on a data source named "Fake" and expects it to connect.
  static void OpenFake(CDatabase& db, BOOL bReadOnly = FALSE) {
    ASSERT_TRUE(db.Open("Fake", FALSE, bReadOnly, "ODBC;", TRUE));
  }

  // Runs f, which must throw a CDBException, and returns a copy of its parts.
  template <class F>
  static CDBException Raised(F&& f) {
    CDBException copy;
    try {
      f();
      ADD_FAILURE() << "no CDBException was thrown";
    } catch (CDBException* e) {
      copy.m_nCode = e->m_nCode;
      copy.m_strMessage = e->m_strMessage;
      copy.m_strDiagnostics = e->m_strDiagnostics;
      e->Delete();
    }
    return copy;
  }

  // Runs f and returns the code of the CDBException it throws; 0 when none.
  template <class F>
  static RETCODE CodeOf(F&& f) {
    try {
      f();
    } catch (CDBException* e) {
      const RETCODE nCode = e->m_nCode;
      e->Delete();
      return nCode;
    }
    return 0;
  }

  ScriptedHost host;
  CapturingTraceSink trace;

 private:
  HostServices* m_previousHost;
  DWORD m_previousOptions;
};
