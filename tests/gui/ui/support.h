// Helpers of the windowing tests: answering modal dialogs from a timer, the test
// program's strings and application object, and windows that have the focus.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/winapp.h"

namespace uitest {

constexpr const char* kAppName = "Quillon Tests";

// Answers every modal dialog that shows while it lives: answer() runs on it, and then
// the dialog is closed if it is still open, so a failed check inside answer() never
// leaves a test waiting. Polls every 10 ms.
class ModalCatcher {
 public:
  explicit ModalCatcher(std::function<void(QWidget*)> answer);
  ~ModalCatcher();
  ModalCatcher(const ModalCatcher&) = delete;
  ModalCatcher& operator=(const ModalCatcher&) = delete;

  int Count() const { return m_nAnswered; }

 private:
  void Poll();

  std::function<void(QWidget*)> m_answer;
  std::unique_ptr<QTimer> m_pTimer;
  QPointer<QWidget> m_pLast;
  int m_nAnswered = 0;
};

// What a message box said, for checks after it closed.
struct SeenBox {
  std::string caption;
  std::string text;
  int icon;  // QMessageBox::Icon
};

// Catches message boxes, records them and presses the button named (OK by default).
class MessageBoxCatcher {
 public:
  explicit MessageBoxCatcher(int button = 0x00000400 /* QMessageBox::Ok */);
  const std::vector<SeenBox>& Seen() const { return m_seen; }

 private:
  std::vector<SeenBox> m_seen;
  ModalCatcher m_catcher;
};

// Shows a top-level widget and waits until it is the active window.
void ShowActive(QWidget* pWidget);

// Runs a real event loop for about ms milliseconds (idle processing happens in it).
void RunEventLoop(int ms);

// Before the QApplication: Qt needs a platform also when the tests are only listed,
// which happens without ctest's environment.
void UseOffscreenPlatform();
// After the QApplication: the offscreen platform says so for every window it cannot
// raise or resize; that is noise, everything else Qt says still shows.
void QuietOffscreenNoise();

}  // namespace uitest
