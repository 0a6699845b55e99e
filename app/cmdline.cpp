/*
 * Turns the argument list into one StartOptions value: either a text and status to end with, or
 * the connect string, file and import folder to start on. ParseCommandLine drives it: it declares
 * the options, parses, answers help and version, then checks and converts what was named. Each
 * early end goes through Ending, and refusals reach it by way of Refusal. Nothing is printed,
 * opened or connected here, and no state is kept between calls.
 */
#include "app/cmdline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include "platform/ui/collections.h"
#include "platform/ui/qtconv.h"
#include "platform/ui/qthost.h"
#include "platform/ui/translate.h"

namespace {

StartOptions Ending(int nStatus, const QString& text) {
  StartOptions options;
  options.bExit = TRUE;
  options.nStatus = nStatus;
  // The version text comes without a line end and other texts may bring their own, so one is added
  // just where it is missing.
  options.text = text.endsWith('\n') ? text : text + '\n';
  return options;
}

// Gives status 2, which sends the text to standard error and lets a calling script tell a refusal
// from help or version, which end with 0.
StartOptions Refusal(const QString& why) {
  return Ending(2, QStringLiteral("quillon: %1\n").arg(why) +
                       Translated(QT_TRANSLATE_NOOP("Quillon", "Try 'quillon --help' for more.")));
}

// A password typed on the command line is seen by every user of the machine in
// the process list, and stays in the shell's history.
BOOL HoldsPassword(const CString& strConnect) {
  // An empty value passes: "DSN=Music;PWD=" gives nothing away.
  for (const char* key : {"PWD", "PASSWORD"})
    if (!GetConnectValue(strConnect, key).IsEmpty()) return TRUE;
  return FALSE;
}

// The caller passes pszWhere untranslated, marked for the translators; it is translated here, then
// put into the translated sentence.
StartOptions PasswordRefusal(const char* pszWhere) {
  return Refusal(Translated(QT_TRANSLATE_NOOP(
                                "Quillon",
                                "a password on the command line is refused: every user of this "
                                "computer can read it in the process list, and it stays in the "
                                "shell's history. Leave PWD out of %1; Quillon asks for the login "
                                "when it connects."))
                     .arg(Translated(pszWhere)));
}

// The usage line names the program as it is called, not by the path it was
// started from (a build folder's, say); its first word is Qt's, in the
// user's language where Qt's translations are installed.
QString HelpText(const QCommandLineParser& parser) {
  QString text = parser.helpText();
  const QStringList started = QCoreApplication::arguments();
  if (started.isEmpty()) return text;
  // Searched in the first line only, with a space on both sides, so the name is matched as a whole
  // word. In "Usage: /build/quillon [options]" nAt is 6, and the replacement starts at 7, past the
  // space.
  const qsizetype nAt = text.left(text.indexOf('\n')).indexOf(' ' + started.constFirst() + ' ');
  if (nAt >= 0) text.replace(nAt + 1, started.constFirst().size(), QStringLiteral("quillon"));
  return text;
}

}  // namespace

StartOptions ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(Translated(
      QT_TRANSLATE_NOOP("Quillon",
                        "Browse and edit a music collection kept in an ODBC data source.\n"
                        "With no data source or file named, Quillon asks which to open.")));
  // Not Qt's help option: it offers Qt's own options too, which the program does not take.
  const QCommandLineOption help(
      {QStringLiteral("h"), QStringLiteral("help")},
      Translated(QT_TRANSLATE_NOOP("Quillon", "Show this help and end.")));
  parser.addOption(help);
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption dsn(
      QStringLiteral("dsn"),
      Translated(QT_TRANSLATE_NOOP("Quillon", "Open the ODBC data source <name>.")),
      QStringLiteral("name"));
  const QCommandLineOption connect(
      QStringLiteral("connect"),
      Translated(
          QT_TRANSLATE_NOOP("Quillon",
                            "Connect with the ODBC connect string <string> (no password in it: "
                            "Quillon asks for the login).")),
      QStringLiteral("string"));
  const QCommandLineOption importFolder(
      QStringLiteral("import-folder"),
      Translated(QT_TRANSLATE_NOOP("Quillon",
                                   "Once connected, read the music files under <folder> and add "
                                   "their albums (what will be added is shown first).")),
      QStringLiteral("folder"));
  parser.addOption(dsn);
  parser.addOption(connect);
  parser.addOption(importFolder);
  parser.addPositionalArgument(
      QStringLiteral("file"),
      Translated(QT_TRANSLATE_NOOP("Quillon", "An SQLite collection file to open.")),
      QStringLiteral("[file]"));

  // parse() only reports, where process() would print and exit by itself. A parse error wins over
  // --help, and --help wins over the source checks below, so "--help a.db b.db" still shows the
  // help.
  if (!parser.parse(arguments)) return Refusal(parser.errorText());
  if (parser.isSet(help)) return Ending(0, HelpText(parser));
  if (parser.isSet(version)) return Ending(0, QStringLiteral("quillon " QUILLON_VERSION));

  const QStringList files = parser.positionalArguments();
  // "--dsn Music a.db" counts 1 + 0 + 1 = 2 and is refused. An option given twice counts once, and
  // value() then takes the last.
  const int nNamed = (parser.isSet(dsn) ? 1 : 0) + (parser.isSet(connect) ? 1 : 0) +
                     static_cast<int>(files.size());
  if (nNamed > 1)
    return Refusal(Translated(
        QT_TRANSLATE_NOOP("Quillon", "name one data source, connect string or file, not several")));

  StartOptions options;
  if (parser.isSet(importFolder)) {
    const QString folder = parser.value(importFolder);
    if (folder.isEmpty())
      return Refusal(Translated(QT_TRANSLATE_NOOP("Quillon", "--import-folder needs a folder")));
    // Made absolute against the current folder now, as the import runs later; whether the folder
    // exists is not checked here.
    options.strImportFolder = FromQString(QFileInfo(folder).absoluteFilePath());
  }
  if (parser.isSet(dsn)) {
    const CString strName = FromQString(parser.value(dsn));
    if (strName.IsEmpty())
      return Refusal(Translated(QT_TRANSLATE_NOOP("Quillon", "--dsn needs a data source name")));
    // A PWD pair typed after --dsn is just as visible, so the name is searched like a connect
    // string, before quoting.
    if (HoldsPassword(strName))
      return PasswordRefusal(QT_TRANSLATE_NOOP("Quillon", "the data source's name"));
    options.strConnect = "ODBC;DSN=" + QuoteConnectValue(strName);
  } else if (parser.isSet(connect)) {
    CString strConnect = FromQString(parser.value(connect));
    // The prefix is taken off in any letter case so that it is not doubled: "odbc;DSN=Music"
    // becomes "ODBC;DSN=Music". An empty string is let through as "ODBC;", which is what the
    // document uses when nothing was named.
    if (strConnect.Left(5).CompareNoCase("ODBC;") == 0) strConnect = strConnect.Mid(5);
    if (HoldsPassword(strConnect))
      return PasswordRefusal(QT_TRANSLATE_NOOP("Quillon", "the connect string"));
    options.strConnect = "ODBC;" + strConnect;
  } else if (!files.isEmpty()) {
    // A missing file is not refused here; the document looks for it when it opens the collection.
    options.strFile = FromQString(files.front());
    CString strConnect;
    if (!MakeCollectionFileConnect(options.strFile, strConnect))
      return Refusal(Translated(QT_TRANSLATE_NOOP("Quillon",
                                                  "cannot open %1: the SQLite driver takes no file "
                                                  "whose path holds a semicolon (;)"))
                         .arg(files.front()));
    options.strConnect = "ODBC;" + strConnect;
  }
  return options;
}
