// The windowing tests run offscreen with the Qt host installed, as the program does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <iterator>

#include "platform/core/stringtable.h"
#include "platform/ui/qthost.h"
#include "platform/ui/uistrings.h"
#include "tests/gui/ui/support.h"

int main(int argc, char** argv) {
  uitest::UseOffscreenPlatform();
  ::testing::InitGoogleTest(&argc, argv);
  // The collections the chooser remembers live in the user's settings: a private folder's.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication application(argc, argv);
  uitest::QuietOffscreenNoise();
  static const StringResource appStrings[] = {
      {IDS_APP_TITLE, uitest::kAppName},
      {IDS_IDLE_MESSAGE, "Waiting for you"},
  };
  AddStringResources(appStrings, std::size(appStrings));
  QtHostServices host;
  ScopedHost installed(host);
  return RUN_ALL_TESTS();
}
