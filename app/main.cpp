// The program: the one application object and the platform's entry.
#include <QCoreApplication>
#include <cstdio>

#include "app/albumapp.h"
#include "app/cmdline.h"
#include "platform/ui/translate.h"

CAlbumApp theApp;

namespace {

// The command line is read before any window: --help and --version need no display.
StartOptions ReadCommandLine(int argc, char** argv) {
  QCoreApplication core(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("quillon"));
  InstallTranslations();  // the help speaks the user's language too
  return ParseCommandLine(QCoreApplication::arguments());
}

}  // namespace

int main(int argc, char** argv) {
  const StartOptions options = ReadCommandLine(argc, argv);
  if (options.bExit) {
    std::fputs(options.text.toLocal8Bit().constData(), options.nStatus == 0 ? stdout : stderr);
    return options.nStatus;
  }
  theApp.SetStartConnect(options.strConnect);
  theApp.SetStartImportFolder(options.strImportFolder);
  // The windowing system gets no arguments: the command line is the program's.
  int qtArgc = 1;
  char* qtArgs[] = {argv[0], nullptr};
  return RunApplication(qtArgc, qtArgs);
}
