// A login of the MariaDB server that may only read (./test makes one): the
// form is read-only from the start and nothing is attempted; read back with
// the server's own client.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStatusBar>
#include <random>
#include <sstream>

#include "albums/albview.h"
#include "app/albumapp.h"
#include "app/mainfrm.h"
#include "app/resource.h"
#include "tests/gui/app/program.h"

namespace apptest {
namespace {

// Starts the program on a throwaway MariaDB database under the reader login and checks that the
// form refuses changes but still moves between albums. SampleDatabase creates and fills that
// database through RunMariadb, which runs the command-line client as the more privileged test
// user. The same helper takes a summary of the Album table before the program starts and again
// after it exits, so the comparison does not depend on the program's own connection.
std::string Env(const char* name) { return qEnvironmentVariable(name).toStdString(); }

// The mariadb client as the test user, on the database given; what it prints.
std::string RunMariadb(const std::string& database, const QString& input) {
  QProcess client;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The client takes the password from its environment, so it neither prompts nor shows it among
  // its arguments.
  environment.insert("MYSQL_PWD", qEnvironmentVariable("QUILLON_MARIADB_PASSWORD"));
  client.setProcessEnvironment(environment);
  // The client accepts --no-defaults only as the first argument; -N and -B leave bare values
  // without column names or table borders.
  QStringList arguments = {"--no-defaults", "--default-character-set=utf8mb4", "-N", "-B",
                           "-h", qEnvironmentVariable("QUILLON_MARIADB_HOST"), "-P",
                           qEnvironmentVariable("QUILLON_MARIADB_PORT"), "-u",
                           qEnvironmentVariable("QUILLON_MARIADB_USER")};
  if (!database.empty()) arguments << QString::fromStdString(database);
  client.start("mariadb", arguments);
  client.write(input.toUtf8());
  // End of input is what makes the client finish; without it the wait below would run to its 60
  // seconds.
  client.closeWriteChannel();
  // Failures come back as text, so a caller expecting no output can compare with an empty string
  // to detect them.
  if (!client.waitForFinished(60000)) return "mariadb did not end";
  if (client.exitCode() != 0) return "mariadb failed: " + client.readAllStandardError().toStdString();
  return client.readAllStandardOutput().trimmed().toStdString();
}

QString DataFile(const char* name) {
  QFile file(QString(QUILLON_SOURCE_DIR) + "/data/" + name);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A database of the test's own with the sample in it, dropped after.
struct SampleDatabase {
  SampleDatabase() {
    std::ostringstream text;
    // std::hex stays in effect for both numbers: process 4660 with random value 255 gives a name
    // ending in _app_1234_ff.
    text << Env("QUILLON_MARIADB_DATABASE") << "_app_" << std::hex << getpid() << "_"
         << (std::random_device{}() & 0xffffff);
    name = text.str();
    // The schema goes ahead of the rows in one client run, and neither is tried if the database
    // could not be created.
    made = RunMariadb("", QString::fromStdString("CREATE DATABASE " + name + ";")) == "" &&
           RunMariadb(name, DataFile("schema-mariadb.sql") + DataFile("sample.sql")) == "";
  }
  // IF EXISTS keeps this harmless when the creation failed.
  ~SampleDatabase() { RunMariadb("", QString::fromStdString("DROP DATABASE IF EXISTS " + name + ";")); }
  std::string name;
  bool made = false;
};

QLabel* ReadOnlyNote(Program& program) {
  return program.Frame()->GetMainWindow()->statusBar()->findChild<QLabel*>("readOnlyNote");
}

TEST(MariadbReader, ALoginThatMayOnlyReadGetsAReadOnlyForm) {
  if (Env("QUILLON_MARIADB_HOST").empty() || Env("QUILLON_MARIADB_READER").empty()) {
    // Only the value 1 makes a missing server a plain skip; otherwise a failure is recorded before
    // the test returns.
    if (Env("QUILLON_SKIP_MARIADB") != "1")
      ADD_FAILURE() << "QUILLON_MARIADB_* do not name the server ./test starts";
    GTEST_SKIP() << "no MariaDB server";
  }
  // Declared before the program, so it is destroyed after it and the drop comes last.
  SampleDatabase sample;
  ASSERT_TRUE(sample.made);
  const QString kAlbums = "SELECT CONCAT(COUNT(*), ' ', MAX(AlbumTitle)) FROM Album;";
  const std::string albums = RunMariadb(sample.name, kAlbums);
  auto* pApp = dynamic_cast<CAlbumApp*>(GetApp());
  pApp->SetStartConnect(("ODBC;DRIVER={MariaDB Unicode};Server=" + Env("QUILLON_MARIADB_HOST") +
                         ";Port=" + Env("QUILLON_MARIADB_PORT") + ";Database=" + sample.name +
                         ";UID=" + Env("QUILLON_MARIADB_READER"))
                            .c_str());
  Program program(Answers("", Env("QUILLON_MARIADB_READER"),
                          Env("QUILLON_MARIADB_READER_PASSWORD")));
  program.TakeSeen();
  ASSERT_NE(nullptr, ReadOnlyNote(program));
  EXPECT_TRUE(ReadOnlyNote(program)->isVisible());
  EXPECT_NE(std::string::npos, ReadOnlyNote(program)->text().toStdString().find("not change"));
  EXPECT_EQ("Borderland Songs", program.Text(IDC_ALBUM_TITLE));
  for (int nID : kStoredFieldControls) EXPECT_TRUE(program.Edit(nID)->isReadOnly()) << nID;
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_ADD));
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_DELETE));
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_REVERT));
  EXPECT_TRUE(program.IsEnabled(ID_EDIT_FIND));
  // The move would be the moment to store an edit; stepping away and back must show the old title,
  // with no message.
  program.Type(IDC_ALBUM_TITLE, "Typed by a reader");
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("BC0002", program.Text(IDC_ALBUM_ID));
  program.Click(ID_RECORD_PREV);
  EXPECT_EQ("Borderland Songs", program.Text(IDC_ALBUM_TITLE));
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(0, program.Exit());
  EXPECT_EQ(albums, RunMariadb(sample.name, kAlbums));
}

}  // namespace
}  // namespace apptest
