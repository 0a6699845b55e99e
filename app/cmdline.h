// The program's command line: quillon [--dsn NAME | --connect STRING | FILE]
// [--import-folder DIR],
// --help and --version, in the platform's conventions.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/core/cstring.h"

struct StartOptions {
  BOOL bExit = FALSE;  // print the text and end with the status, without a window
  int nStatus = 0;
  QString text;  // for standard output when the status is 0, else standard error
  // How the first document connects, with its "ODBC;" prefix; empty: the user
  // chooses in the data-source chooser.
  CString strConnect;
  CString strFile;  // the collection file named, when it was one
  // --import-folder: a folder of music files to import once connected (its full path).
  CString strImportFolder;
};

// The program's arguments, its own name first. Qt's own options are not taken:
// the windowing system is chosen by the environment (QT_QPA_PLATFORM).
StartOptions ParseCommandLine(const QStringList& arguments);
