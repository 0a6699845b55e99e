/*
 * Answers the database layer's host calls with Qt: events, idle work, the wait cursor and notice,
 * and the prompts that complete a connect string. Idle work starts either from the event
 * dispatcher's aboutToBlock signal or from OnIdle, and both go through RunIdleWork.
 * IsMessageWaiting and PumpMessage share m_bPassDelivered, so that one pass of the dispatcher is
 * counted once. PromptConnect changes the caller's connect string only after a dialog was
 * accepted.
 */
#include "platform/ui/qthost.h"

#include <odbcinst.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QWidget>
#include <chrono>
#include <thread>

#include "platform/core/exception.h"
#include "platform/core/trace.h"
#include "platform/ui/frame.h"
#include "platform/ui/qtconv.h"
#include "platform/ui/translate.h"
#include "platform/ui/winapp.h"

namespace {

// Idle work runs from inside Qt's event dispatching, which an exception must not cross.
BOOL RunIdleWork(LONG lCount) {
  CWinApp* app = GetApp();
  if (app == nullptr) return FALSE;
  try {
    return app->OnIdle(lCount);
  } catch (CException* e) {
    Trace("Error: exception in idle processing ignored.\n");
    // The exception arrives as a pointer, so it is released through Delete; the FALSE that follows
    // asks for no further round of the work that just failed.
    e->Delete();
    return FALSE;
  }
}

// The user name the connect string's data source sets, under the keys the
// tested drivers read (UID; psqlODBC's Username; MariaDB's User); empty when none.
CString DataSourceUser(const CString& strConnect) {
  const CString strDsn = GetConnectValue(strConnect, "DSN");
  if (strDsn.IsEmpty()) return CString();
  // The first key with a value that is not empty wins: a source that sets both UID and User gives
  // its UID.
  for (const char* key : {"UID", "Username", "User"}) {
    char szValue[256] = {};
    if (::SQLGetPrivateProfileString(strDsn, key, "", szValue, sizeof szValue, "odbc.ini") > 0 &&
        szValue[0] != '\0')
      return szValue;
  }
  return CString();
}

// What the login dialog says: a sentence of the program's own. The driver's
// words ("fe_sendauth: no password supplied") mean little to a user.
CString LoginSentence(const CString& strConnect) {
  // The key is removed from a copy only to learn whether there was one: a string that already
  // carried a PWD means a login was tried, so the sentence speaks of a refusal.
  CString strWithout = strConnect;
  RemoveConnectKey(strWithout, "PWD");
  if (strWithout != strConnect)
    return FromQString(Translated(
        QT_TRANSLATE_NOOP("Quillon", "The user name or password was not accepted. Try again.")));
  const CString strDsn = GetConnectValue(strConnect, "DSN");
  if (strDsn.IsEmpty())
    return FromQString(Translated(QT_TRANSLATE_NOOP(
        "Quillon", "The data source asks for a login: enter your user name and password.")));
  return FromQString(Translated(QT_TRANSLATE_NOOP(
                                    "Quillon",
                                    "\"%1\" asks for a login: enter your user name and password."))
                         .arg(ToQString(strDsn)));
}

}  // namespace

QtHostServices::QtHostServices() {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (dispatcher != nullptr) {
    // The count is always 0 here and the answer is dropped: work that wants another round gets it
    // when the loop is next about to block.
    m_idleConnection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                        dispatcher, [] { RunIdleWork(0); });
  }
}

QtHostServices::~QtHostServices() { QObject::disconnect(m_idleConnection); }

HostWindow QtHostServices::DialogParent() { return DialogParentWidget(); }

BOOL QtHostServices::IsWindowEnabled(HostWindow w) {
  return w != nullptr && static_cast<QWidget*>(w)->isEnabled();
}

void QtHostServices::EnableWindow(HostWindow w, BOOL enable) {
  if (w != nullptr) static_cast<QWidget*>(w)->setEnabled(enable != FALSE);
}

BOOL QtHostServices::CanPrompt() const { return TRUE; }

BOOL QtHostServices::PromptConnect(CString& strConnect, ConnectPrompt kind,
                                   const CString& driverMessage) {
  QWidget* parent = DialogParentWidget();
  if (kind == ConnectPrompt::ChooseSource) {
    CString strChoice;
    if (!ChooseDataSource(parent, strChoice)) return FALSE;
    // Keeps the pairs apart: "A=1" and "DSN=x" become "A=1;DSN=x", while an empty string or one
    // ending in ';' gets no separator.
    if (!strConnect.IsEmpty() && strConnect[strConnect.GetLength() - 1] != ';') strConnect += ';';
    strConnect += strChoice;
    return TRUE;
  }
  CString strUser = GetConnectValue(strConnect, "UID");
  if (strUser.IsEmpty()) strUser = DataSourceUser(strConnect);
  CString strPassword;
  if (!AskLogin(parent, LoginSentence(strConnect), driverMessage, strUser, strPassword))
    return FALSE;
  // The old pairs go first, or the string would hold each key twice.
  RemoveConnectKey(strConnect, "UID");
  RemoveConnectKey(strConnect, "PWD");
  AppendConnectPair(strConnect, "UID", strUser);
  AppendConnectPair(strConnect, "PWD", strPassword);
  return TRUE;
}

void QtHostServices::DoWaitCursor(int nCode) { AppDoWaitCursor(nCode); }

void QtHostServices::ShowWaitNotice(LPCTSTR lpszWhat, BOOL (*pfnCancel)()) {
  CWinApp* pApp = GetApp();
  // With no application, or a main window that is not a CFrameWnd, the notice is silently dropped.
  if (auto* pFrame = pApp != nullptr ? dynamic_cast<CFrameWnd*>(pApp->m_pMainWnd) : nullptr)
    pFrame->ShowWaitNotice(lpszWhat, pfnCancel);
}

BOOL QtHostServices::IsMessageWaiting() {
  // A pass not yet taken by PumpMessage still counts, so asking twice dispatches once.
  if (m_bPassDelivered) return TRUE;
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  m_bPassDelivered = dispatcher != nullptr && dispatcher->processEvents(QEventLoop::AllEvents);
  return m_bPassDelivered;
}

BOOL QtHostServices::PumpMessage() {
  if (m_bPassDelivered) {
    m_bPassDelivered = FALSE;
    return TRUE;
  }
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (dispatcher != nullptr) dispatcher->processEvents(QEventLoop::AllEvents);
  // TRUE even when the pass delivered nothing.
  return TRUE;
}

BOOL QtHostServices::OnIdle(LONG lCount) {
  BOOL bMore = RunIdleWork(lCount);
  // The wait loop asks again at once; a short rest keeps it from spinning.
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return bMore;
}
