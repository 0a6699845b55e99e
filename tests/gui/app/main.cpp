// The program's tests: the one application object, offscreen, with the Qt host
// installed as the platform's entry installs it, on private ODBC files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <string>

#include "app/albumapp.h"
#include "platform/ui/qtconv.h"
#include "platform/ui/qthost.h"
#include "platform/ui/winapp.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"
#include "tests/gui/ui/support.h"

CAlbumApp theApp;

namespace {

// The idle re-read only where a test asks for it (test_live.cpp): off before
// every test, also after one that cleared the settings.
class NoIdleReread : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    QSettings().setValue("Data source/RereadSeconds", 0);
  }
};

}  // namespace

int main(int argc, char** argv) {
  uitest::UseOffscreenPlatform();
  // The other program of a test with two (its ODBC files and folder are the first's).
  if (argc == 3 && std::string(argv[1]) == "--peer") {
    QApplication application(argc, argv);
    NameApplication();
    uitest::QuietOffscreenNoise();
    QtHostServices host;
    ScopedHost installed(host);
    return apptest::RunPeer(argv[2]);
  }
  ::testing::InitGoogleTest(&argc, argv);
  apptest::SetUpPrivateOdbc();
  int status = 0;
  {
    QApplication application(argc, argv);
    NameApplication();
    uitest::QuietOffscreenNoise();
    ::testing::UnitTest::GetInstance()->listeners().Append(new NoIdleReread);
    QtHostServices host;
    ScopedHost installed(host);
    status = RUN_ALL_TESTS();
  }
  apptest::TearDownPrivateOdbc();
  return status;
}
