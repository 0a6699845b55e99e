/*
 * A 10 ms timer stands in for the user: each tick looks for the active modal widget, passes one it
 * has not just answered to the catcher's callback and then closes it if it is still showing. The
 * message box catcher builds on this by recording what the box says and clicking a button. The
 * remaining helpers show windows, run the event loop for a while and filter what Qt prints on the
 * offscreen platform.
 */
#include "tests/gui/ui/support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>

namespace uitest {

ModalCatcher::ModalCatcher(std::function<void(QWidget*)> answer)
    : m_answer(std::move(answer)), m_pTimer(std::make_unique<QTimer>()) {
  QObject::connect(m_pTimer.get(), &QTimer::timeout, [this] { Poll(); });
  m_pTimer->start(10);
}

ModalCatcher::~ModalCatcher() { m_pTimer->stop(); }

void ModalCatcher::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  // The QPointer turns null when its dialog is destroyed, so a later dialog at the same address
  // still counts as new.
  if (modal == nullptr || modal == m_pLast.data()) return;
  if (qobject_cast<QProgressDialog*>(modal) != nullptr) return;  // it closes by itself
  m_pLast = modal;
  ++m_nAnswered;
  m_answer(modal);
  // Still open after the answer (or after a failed check): close it.
  if (!m_pLast.isNull() && m_pLast->isVisible()) {
    if (auto* dialog = qobject_cast<QDialog*>(m_pLast.data()))
      dialog->reject();
    else
      m_pLast->close();
  }
}

MessageBoxCatcher::MessageBoxCatcher(int button)
    : m_catcher([this, button](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(nullptr, box) << "a modal window that is not a message box";
        // Recorded before the button is looked up, so a box that lacks the button is still listed.
        m_seen.push_back({box->windowTitle().toStdString(), box->text().toStdString(),
                          static_cast<int>(box->icon())});
        QAbstractButton* pressed = box->button(static_cast<QMessageBox::StandardButton>(button));
        ASSERT_NE(nullptr, pressed) << "no such button on " << box->text().toStdString();
        pressed->click();
      }) {}

void ShowActive(QWidget* pWidget) {
  pWidget->show();
  pWidget->activateWindow();
  // A failure here leaves only this function; the caller runs on.
  ASSERT_TRUE(QTest::qWaitForWindowActive(pWidget));
}

void RunEventLoop(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

namespace {

QtMessageHandler g_previousHandler = nullptr;

void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  if (g_previousHandler != nullptr) g_previousHandler(type, context, message);
}

}  // namespace

void UseOffscreenPlatform() {
  // A platform already chosen in the environment wins.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

void QuietOffscreenNoise() { g_previousHandler = qInstallMessageHandler(QuietMessages); }

}  // namespace uitest
