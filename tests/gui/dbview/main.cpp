// The record-view tests run offscreen with the Qt host installed, as the program does.
#include <gtest/gtest.h>

#include <QApplication>
#include <iterator>

#include "platform/core/stringtable.h"
#include "platform/ui/qthost.h"
#include "platform/ui/uistrings.h"
#include "tests/gui/dbview/form.h"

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
  QApplication application(argc, argv);
  g_previousHandler = qInstallMessageHandler(QuietMessages);
  static const StringResource appStrings[] = {{IDS_APP_TITLE, dbviewtest::kAppName}};
  AddStringResources(appStrings, std::size(appStrings));
  QtHostServices host;
  ScopedHost installed(host);
  return RUN_ALL_TESTS();
}
