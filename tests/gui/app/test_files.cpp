// The ways into a collection besides a data source: the command line, a file
// opened or made from the chooser, and the collections remembered from before.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/albumapp.h"
#include "app/cmdline.h"
#include "app/collection.h"
#include "app/mainfrm.h"
#include "app/resource.h"
#include "platform/ui/collections.h"
#include "platform/ui/winapp.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace fs = std::filesystem;

namespace apptest {
namespace {

// Seven fields joined by '|', the shape Program::Form() returns. AlbumRow gives the same album
// with one more number, "BC0001|1|1|1|...", so the two strings can't stand in for each other.
const char* const kBC0001 =
    "BC0001|1|1|Borderland Songs|Larkspur Records|Debut, recorded live to two-track|Folk";

// Read in binary so that comparisons are byte for byte. A file that can't be opened reads as "",
// the same as an empty one, so tests that care whether the file is there ask fs::exists as well.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what was there. Empty bytes still leave a file of length zero, which the "empty.db"
// case needs.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool HasKind(const std::vector<Seen>& seen, const std::string& kind) {
  return std::any_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.kind == kind; });
}

// Joins the first text of each "message" entry, each ended by a newline, and skips choosers and
// file dialogs. No message gives "", and an exact comparison has to include the final "\n".
std::string MessagesOf(const std::vector<Seen>& seen) {
  std::string texts;
  for (const Seen& s : seen)
    if (s.kind == "message") texts += s.texts.front() + "\n";
  return texts;
}

// A collection file read back over a connection of the test's own.
Source FileSource(const std::string& path) {
  // The values go by position and must keep the order of Source's members. The connection string
  // has no NoCreat=1, unlike the one made from a file on the command line, because the tests use
  // it on paths where no file exists yet.
  return {"sqlite", "",      "SQLite3", "", "", "ODBC;DRIVER={SQLite3};Database=" + path,
          path,     "SQLite"};
}

// The artists data/sample.sql puts in, one INSERT a line.
size_t SampleArtistCount() {
  // Counted from the script itself, so the expected number follows changes to the sample. The
  // space after Artist in the prefix keeps out tables whose names merely begin with that word.
  std::ifstream in(std::string(QUILLON_SOURCE_DIR) + "/data/sample.sql");
  size_t count = 0;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("INSERT INTO Artist ", 0) == 0) ++count;
  return count;
}

CAlbumApp& App() { return *dynamic_cast<CAlbumApp*>(GetApp()); }

// Every test starts with nothing remembered, in a folder of its own.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    QSettings(QStringLiteral("quillon"), QStringLiteral("quillon")).clear();
    // The folder is named after the running test, and whatever an earlier run left there is
    // removed first. Otherwise a leftover file could make "New Collection" refuse a name or upset
    // the count of files made.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = PrivateFolder() + "/files-" + info->name();
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
  }
  // StartWith writes to the application object that all tests share, so the start connection is
  // emptied here rather than left for the next test.
  void TearDown() override { App().SetStartConnect(CString()); }

  std::string Path(const std::string& name) const { return m_folder + "/" + name; }

  // The sample collection in a file of its own.
  std::string SampleFile(const std::string& name) {
    const std::string path = Path(name);
    LoadSample(FileSource(path));
    return path;
  }

  // As `quillon ARGS` would start.
  void StartWith(const QStringList& arguments) {
    // The parser expects the program's name as the first argument, hence "quillon" in front. Call
    // this before constructing the Program that should use it. A failed ASSERT returns from this
    // helper only: the start connection then stays as it was and the test goes on.
    const StartOptions options = ParseCommandLine(QStringList{"quillon"} + arguments);
    ASSERT_FALSE(options.bExit) << options.text.toStdString();
    App().SetStartConnect(options.strConnect);
  }

  // Holds no trailing slash. Path() adds the separator, and the chooser's row for a file, "last.db
  // (folder)", is compared with exactly this spelling.
  std::string m_folder;
};

// Keeps the order of the remembered list. A collection file's name is its full path here, although
// the chooser shows file name and folder apart.
std::vector<std::string> RememberedNames() {
  std::vector<std::string> names;
  for (const RememberedCollection& r : RememberedCollections()) names.push_back(r.name.GetString());
  return names;
}

TEST(CommandLine, EachWayInAndEachRefusal) {
  struct Case {
    QStringList arguments;
    int status;           // -1: the program runs
    const char* connect;  // when it runs
    const char* text;     // a part of what it prints when it ends
  };
  // "ODBC;" is put in front only where it is missing. A data source name with a semicolon is
  // braced, so "a;DRIVER=x" stays one value instead of adding a DRIVER keyword, while a plain
  // "Book CDs" stays bare. An empty PWD= passes since it gives nothing away; a filled one is
  // refused in either spelling, with blanks around it or inside --dsn. A file path can't hold a
  // semicolon at all.
  const Case cases[] = {
      {{}, -1, "", ""},
      {{"--dsn", "Book CDs"}, -1, "ODBC;DSN=Book CDs", ""},
      {{"--dsn", "a;DRIVER=x"}, -1, "ODBC;DSN={a;DRIVER=x}", ""},
      {{"--connect", "DSN=pg;UID=me"}, -1, "ODBC;DSN=pg;UID=me", ""},
      {{"--connect", "ODBC;DSN=pg"}, -1, "ODBC;DSN=pg", ""},
      {{"--connect", "DSN=pg;PWD="}, -1, "ODBC;DSN=pg;PWD=", ""},
      {{"/music/c.db"}, -1, "ODBC;DRIVER={SQLite3};NoCreat=1;Database=/music/c.db", ""},
      {{"--connect", "DSN=pg;UID=me;PWD=secret"}, 2, "", "password on the command line is refused"},
      {{"--connect", "DSN=pg;password={x;y}"}, 2, "", "process list"},
      {{"--dsn", "Book CDs;PWD=secret"}, 2, "", "password on the command line is refused"},
      {{"--dsn", "Book CDs; Password = secret"}, 2, "", "process list"},
      {{"--dsn", "x", "/music/c.db"}, 2, "", "not several"},
      {{"a.db", "b.db"}, 2, "", "not several"},
      {{"/music/a;b.db"}, 2, "", "semicolon"},
      {{"--dsn", ""}, 2, "", "--dsn needs a data source name"},
      {{"--bogus"}, 2, "", "bogus"},
      {{"--help"}, 0, "", "--connect <string>"},
      {{"--version"}, 0, "", "quillon " QUILLON_VERSION},
  };
  for (const Case& c : cases) {
    const std::string label = c.arguments.join(' ').toStdString();
    const StartOptions options = ParseCommandLine(QStringList{"quillon"} + c.arguments);
    // A status of -1 makes the left side false, so bExit must be unset; 0 and 2 both demand that
    // it is set.
    EXPECT_EQ(c.status >= 0, options.bExit != FALSE) << label;
    if (c.status < 0) {
      EXPECT_EQ(c.connect, std::string(options.strConnect)) << label;
      // Status and text are compared only for the rows that end the program.
      continue;
    }
    EXPECT_EQ(c.status, options.nStatus) << label;
    EXPECT_NE(std::string::npos, options.text.toStdString().find(c.text))
        << label << ": " << options.text.toStdString();
    // A refusal may name the rule but must not repeat the password it refuses.
    EXPECT_EQ(std::string::npos, options.text.toStdString().find("secret")) << label;
  }
}

// The program itself, with no display at all: what it says, where, and its status.
TEST(CommandLine, TheProgramAnswersWithoutADisplay) {
  struct Case {
    QStringList arguments;
    int status;
    const char* out;
    const char* err;
  };
  const Case cases[] = {
      {{"--version"}, 0, "quillon " QUILLON_VERSION "\n", ""},
      {{"--help"}, 0, "Usage: quillon [options] [file]\n", ""},
      {{"--dsn", "Book CDs;PWD=hunter2"}, 2, "", "password on the command line is refused"},
      {{"--connect", "DSN=x;PWD=hunter2"}, 2, "", "password on the command line is refused"},
  };
  // The child inherits the test's environment minus the display variables. QT_QPA_PLATFORM goes
  // too, since a platform chosen for the test run could hide that the program needs a display.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  for (const Case& c : cases) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUILLON_PROGRAM), c.arguments);
    // ASSERT, because output and exit code mean nothing for a process that never started or is
    // still running after 20 seconds.
    ASSERT_TRUE(program.waitForFinished(20000)) << c.arguments.join(' ').toStdString();
    const std::string out = program.readAllStandardOutput().toStdString();
    const std::string err = program.readAllStandardError().toStdString();
    // Checked beside the exit code, which is only meaningful when the process ended normally.
    EXPECT_EQ(QProcess::NormalExit, program.exitStatus());
    EXPECT_EQ(c.status, program.exitCode()) << err;
    // Searching for "" succeeds in any text, so a row expecting no standard output needs this
    // separate check. Standard error is not held to be empty where its expected part is "".
    if (*c.out == '\0') EXPECT_EQ("", out);
    EXPECT_NE(std::string::npos, out.find(c.out)) << out;
    EXPECT_NE(std::string::npos, err.find(c.err)) << err;
    EXPECT_EQ(std::string::npos, (out + err).find("hunter2"));
    EXPECT_EQ(std::string::npos, out.find(QUILLON_PROGRAM)) << "the path it was started from";
  }
}

TEST(SqlScript, StatementsEndAtASemicolonOutsideLiteralsAndComments) {
  // Six statements come out, without their closing semicolons, and comments and blank stretches
  // yield none. The doubled quote in 'it''s; --' keeps the literal open, so neither the semicolon
  // nor the dashes count. A trigger runs to its own END: the semicolons in its body stay, and
  // neither the "end" inside Legend nor the one in the literal 'end;' closes it.
  const std::vector<CString> statements = SplitSqlScript(
      "-- a comment; with a semicolon\n"
      "CREATE TABLE T (A VARCHAR(9));\n"
      "INSERT INTO T VALUES ('x;y'); INSERT INTO T VALUES ('it''s; -- not a comment');\n"
      "INSERT INTO T VALUES ('Ünïcode 𝄞') -- trailing; comment\n"
      ";\n  \n"
      "CREATE TRIGGER Gone AFTER DELETE ON T BEGIN DELETE FROM U; DELETE FROM V; END;\n"
      "create trigger Legend after insert on T begin delete from U where a = 'end;'; end;");
  std::vector<std::string> texts;
  for (const CString& s : statements) texts.push_back(s.GetString());
  EXPECT_EQ(
      (std::vector<std::string>{"CREATE TABLE T (A VARCHAR(9))", "INSERT INTO T VALUES ('x;y')",
                                "INSERT INTO T VALUES ('it''s; -- not a comment')",
                                "INSERT INTO T VALUES ('Ünïcode 𝄞')",
                                "CREATE TRIGGER Gone AFTER DELETE ON T BEGIN DELETE FROM U; "
                                "DELETE FROM V; END",
                                "create trigger Legend after insert on T begin delete from U "
                                "where a = 'end;'; end"}),
      texts);
}

TEST_F(Files, AFileOnTheCommandLineOpensWithoutTheChooserAndIsRemembered) {
  const std::string path = SampleFile("my music.db");
  StartWith({QString::fromStdString(path)});
  Program program(Answers(""));
  EXPECT_FALSE(HasKind(program.TakeSeen(), "chooser"));
  EXPECT_EQ(kBC0001, program.Form());

  // Connect reads the list again over a connection of its own, on the same file.
  program.Choose(ID_FILE_CONNECT);
  EXPECT_NE(std::string::npos, program.Text(IDC_CONNECTION_LINE).find("SQLite"))
      << program.Text(IDC_CONNECTION_LINE);
  // Equality also shows that reconnecting refills the list: entries added to the old ones would
  // give twice the count.
  EXPECT_EQ(SampleArtistCount(), program.ArtistEntries().size());
  program.ChooseArtist("Miriam Oakes");
  program.Type(IDC_ALBUM_TITLE, "Borderland Songs (live)");
  // Stepping to the next album is what stores the edit, so the row is read back only after it.
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ(
      "BC0001|1|1|1|Borderland Songs (live)|Larkspur Records|Debut, recorded live to "
      "two-track|Folk",
      AlbumRow(FileSource(path), "BC0001"));
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(0, program.Exit());
  // The file was opened at the start and again by Connect, yet it is remembered once.
  EXPECT_EQ(std::vector<std::string>{path}, RememberedNames());
}

TEST_F(Files, AMissingFileIsNeitherOpenedNorMade) {
  const std::string path = Path("gone.db");
  StartWith({QString::fromStdString(path)});
  // The answers hold a data source name the chooser could use, so the check below shows that a
  // missing file does not fall back to asking.
  Program program(Answers("Quillon Test"));
  const std::vector<Seen> seen = program.TakeSeen();
  EXPECT_FALSE(HasKind(seen, "chooser"));
  EXPECT_NE(std::string::npos, MessagesOf(seen).find("There is no collection file " + path))
      << MessagesOf(seen);
  // SQLite by default creates a database that isn't there; NoCreat=1 in the connection string made
  // from the argument asks it not to.
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(program.ArtistEntries().empty());
  EXPECT_EQ(0, program.Exit());
  EXPECT_TRUE(RememberedNames().empty());
}

// Opening what is not a collection says so and leaves the file byte for byte.
TEST_F(Files, AFileThatIsNotACollectionIsRefusedAndLeftAsItWas) {
  // Three different ways to fail: a real database that has an Artist table but not the rest of a
  // collection, plain text, and a file of no bytes. SQLite takes the last for a valid empty
  // database, so opening it without an error proves nothing.
  const std::string other = Path("other.db");
  Execute(FileSource(other), {"CREATE TABLE Artist (ArtistID INTEGER PRIMARY KEY)",
                              "CREATE TABLE Notes (Line VARCHAR(80))"});
  WriteBytes(Path("letter.txt"), "Dear collector,\nnot a database at all.\n");
  WriteBytes(Path("empty.db"), "");
  for (const std::string& path : {other, Path("letter.txt"), Path("empty.db")}) {
    const std::string before = Contents(path);
    // The time of change catches a rewrite with the same bytes, which comparing contents would
    // miss.
    const auto modified = fs::last_write_time(path);
    StartWith({QString::fromStdString(path)});
    Program program(Answers(""));
    const std::vector<Seen> seen = program.TakeSeen();
    const std::string messages = MessagesOf(seen);
    EXPECT_NE(std::string::npos, messages.find(path + " is not a Quillon collection")) << messages;
    // Over the window, which is on the screen first: a message mapped while the
    // window manager still maps the window could end up under it, unseen.
    for (const Seen& dialog : seen) EXPECT_TRUE(dialog.bMainWindowShown) << dialog.kind;
    EXPECT_TRUE(program.ArtistEntries().empty()) << path;
    EXPECT_EQ(0, program.Exit());
    EXPECT_EQ(before, Contents(path)) << path;
    EXPECT_EQ(modified, fs::last_write_time(path)) << path;
    EXPECT_TRUE(RememberedNames().empty()) << path;
  }
}

TEST_F(Files, TheChooserOpensACollectionFile) {
  const std::string path = SampleFile("chosen.db");
  Answers answers("");
  answers.openFile = path;
  Program program(answers);
  const std::vector<Seen> seen = program.TakeSeen();
  // ASSERT guards the two indexed reads below. The order matters: the chooser comes first, and the
  // file dialog is opened from it.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ("chooser", seen[0].kind);
  EXPECT_EQ("file", seen[1].kind);
  EXPECT_EQ("", MessagesOf(seen));
  EXPECT_EQ(kBC0001, program.Form());
  EXPECT_EQ(0, program.Exit());
  EXPECT_EQ(std::vector<std::string>{path}, RememberedNames());
}

// A name typed without an extension gets ".db".
TEST_F(Files, NewCollectionMakesTheTablesEmptyOrWithTheSample) {
  for (bool withSample : {true, false}) {
    const std::string path = Path(withSample ? "with sample.db" : "empty collection.db");
    Answers answers("");
    // The first pass gives the full name and the second leaves the extension off, so "empty
    // collection" has to become "empty collection.db".
    answers.newFile = withSample ? path : Path("empty collection");
    // Answering no declines only the sample albums; the collection is still made, with its tables
    // empty.
    answers.sayYes = withSample;
    Program program(answers);
    // An exact match, so that an error message beside the question fails the test too.
    EXPECT_EQ("Put the sample albums into the new collection?\n", MessagesOf(program.TakeSeen()));
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(withSample ? SampleArtistCount() : 0u, program.ArtistEntries().size());
    // Six separators are the seven fields of a form with no album, all empty.
    EXPECT_EQ(withSample ? kBC0001 : "||||||", program.Form());
    EXPECT_EQ(withSample ? "BC0001|1|1|1|Borderland Songs|Larkspur Records|Debut, recorded live "
                           "to two-track|Folk"
                         : "none",
              AlbumRow(FileSource(path), "BC0001"));
    EXPECT_EQ(0, program.Exit());
    EXPECT_EQ(std::vector<std::string>{path}, RememberedNames());
    // SetUp runs once for both passes. Without this the second pass would find the first file
    // remembered beside its own.
    QSettings(QStringLiteral("quillon"), QStringLiteral("quillon")).clear();
  }
  // Nothing is left beside the files made.
  EXPECT_EQ(2, std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()));
}

TEST_F(Files, NewCollectionNeverReplacesAFile) {
  const std::string path = Path("taken.db");
  // Contents that are no database, so that any attempt to make tables in the file would show in
  // the comparison.
  WriteBytes(path, "precious");
  Answers answers("");
  answers.newFile = path;
  Program program(answers);
  const std::string messages = MessagesOf(program.TakeSeen());
  EXPECT_NE(std::string::npos, messages.find(path + " already exists")) << messages;
  EXPECT_EQ("precious", Contents(path));
  EXPECT_TRUE(program.ArtistEntries().empty());
  EXPECT_EQ(0, program.Exit());
}

// The next start offers the file and the data source opened before, most recent first.
TEST_F(Files, TheCollectionsOpenedLastAreOfferedFirst) {
  LoadSample(Sqlite());
  const std::string path = SampleFile("last.db");
  {
    // Each run sits in a block of its own, so one Program is gone before the next starts. The data
    // source is opened first and the file second, which is why the file must head the list.
    Program program(Answers("Book CDs"));
    EXPECT_EQ(0, program.Exit());
  }
  StartWith({QString::fromStdString(path)});
  {
    Program program(Answers(""));
    EXPECT_EQ(0, program.Exit());
  }
  // A file by its name and its folder.
  const std::string strRow = "last.db (" + m_folder + ")";
  // StartWith is not called again, and the list of collections is expected all the same: the start
  // connection given for the second run must not carry over to this one.
  Program program{Answers(strRow)};
  const std::vector<Seen> seen = program.TakeSeen();
  ASSERT_FALSE(seen.empty());
  ASSERT_GE(seen[0].texts.size(), 3u);
  EXPECT_EQ(strRow + "|SQLite3|File", seen[0].texts[0]);
  EXPECT_EQ("Book CDs|SQLite3|User", seen[0].texts[1]);
  EXPECT_EQ(kBC0001, program.Form());
  EXPECT_EQ(0, program.Exit());
}

// The settings are the program's own file in its XDG folder, where the first
// start writes the time limits; the file earlier versions wrote under Qt's
// default names is read into it once, a setting made in both keeping the new value.
TEST_F(Files, TheSettingsAreQuillonsOwnAndTheOldFileIsReadOnce) {
  // The test run has to set XDG_CONFIG_HOME, as the paths below are all built from it.
  const std::string config = std::getenv("XDG_CONFIG_HOME");
  const std::string file = config + "/quillon/quillon.conf";
  const std::string old = config + "/Unknown Organization/Brantor.conf";
  LoadSample(Sqlite());
  {
    Program program(Answers(Sqlite().dsn));
    EXPECT_EQ(0, program.Exit());
  }
  EXPECT_NE(std::string::npos, Contents(file).find("QueryTimeoutSeconds=15")) << Contents(file);
  EXPECT_FALSE(fs::exists(config + "/Unknown Organization"));

  // Removes the values the first start wrote. Left in place, the 15 seconds would count as a newer
  // setting and win over the old file's 40.
  QSettings().clear();
  {
    // The block ends the object's life before NameApplication runs, and QSettings writes its
    // pending values to disk when destroyed.
    QSettings previous(QString::fromStdString(old), QSettings::IniFormat);
    previous.setValue("Data source/QueryTimeoutSeconds", 40);
    previous.setValue("Data source/LoginTimeoutSeconds", 30);
    previous.setValue("Recent File List/File1", "/music/a.db");
  }
  QSettings().setValue("Data source/LoginTimeoutSeconds", 20);
  // Naming the application is what brings the old file in. The query limit, only in the old file,
  // arrives as 40; the login limit, 30 there and 20 here, stays 20; the recent file is copied. The
  // old file is then gone, so a later start has nothing to read again.
  NameApplication();
  EXPECT_FALSE(fs::exists(old));
  QSettings settings;
  EXPECT_EQ(40, settings.value("Data source/QueryTimeoutSeconds").toInt());
  EXPECT_EQ(20, settings.value("Data source/LoginTimeoutSeconds").toInt());
  EXPECT_EQ("/music/a.db", settings.value("Recent File List/File1").toString().toStdString());
  EXPECT_EQ(QString::fromStdString(file), settings.fileName());
  // The settings are a file that outlasts the test, so the made-up values are taken out again.
  settings.clear();
}

}  // namespace
}  // namespace apptest
