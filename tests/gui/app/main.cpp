// The program's tests: the one application object, offscreen, with the Qt host
// installed as the platform's entry installs it, on private ODBC files.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/albumapp.h"
#include "platform/ui/qthost.h"
#include "platform/ui/qtconv.h"
#include "tests/gui/app/sources.h"

CAlbumApp theApp;

namespace {

// The offscreen platform says so for every window it cannot raise or resize: noise.
QtMessageHandler g_previousHandler = nullptr;

void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  if (g_previousHandler != nullptr) g_previousHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  // Listing the tests happens without ctest's environment; Qt needs a platform even then.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  apptest::SetUpPrivateOdbc();
  int status = 0;
  {
    QApplication application(argc, argv);
    QApplication::setApplicationName(ToQString(theApp.GetAppName()));
    g_previousHandler = qInstallMessageHandler(QuietMessages);
    QtHostServices host;
    ScopedHost installed(host);
    status = RUN_ALL_TESTS();
  }
  apptest::TearDownPrivateOdbc();
  return status;
}
