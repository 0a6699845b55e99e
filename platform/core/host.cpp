#include "platform/core/host.h"

#include <chrono>
#include <thread>

HostServices::~HostServices() = default;

HostWindow HostServices::DialogParent() { return nullptr; }
BOOL HostServices::IsWindowEnabled(HostWindow) { return FALSE; }
void HostServices::EnableWindow(HostWindow, BOOL) {}
BOOL HostServices::CanPrompt() const { return FALSE; }
BOOL HostServices::PromptConnect(CString&, ConnectPrompt, const CString&) { return FALSE; }
void HostServices::DoWaitCursor(int) {}
void HostServices::ShowWaitNotice(LPCTSTR, BOOL (*)()) {}
BOOL HostServices::IsMessageWaiting() { return FALSE; }
BOOL HostServices::PumpMessage() { return TRUE; }

BOOL HostServices::OnIdle(LONG) {
  // Without a GUI there is nothing to do while waiting; sleeping keeps a wait from spinning.
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return FALSE;
}

DWORD HostServices::GetTickCount() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<DWORD>(ms.count());  // keeps the low 32 bits: wraps like a tick counter
}

namespace {

HostServices* g_pHost = nullptr;  // nullptr = the default host

HostServices& DefaultHost() {
  static HostServices host;
  return host;
}

}  // namespace

HostServices& Host() { return g_pHost ? *g_pHost : DefaultHost(); }

HostServices* SetHost(HostServices* host) {
  HostServices* previous = g_pHost;
  g_pHost = host;
  return previous;
}
