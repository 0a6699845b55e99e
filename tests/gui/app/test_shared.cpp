// A collection shared on the PostgreSQL server by tools/share-postgresql.sh, as
// two users of it meet it: an editor's change is stored; a reader's form takes
// none and the status bar says why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStatusBar>
#include <random>
#include <sstream>

#include "app/albumapp.h"
#include "app/mainfrm.h"
#include "albums/albview.h"
#include "app/resource.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace apptest {
namespace {

const char* const kBC0001 =
    "BC0001|1|1|1|Borderland Songs|Larkspur Records|Debut, recorded live to two-track|Folk";

std::string Unique() {
  std::ostringstream text;
  text << std::hex << getpid() << "_" << (std::random_device{}() & 0xffffff);
  return text.str();
}

// Roles are the whole server's: each run makes its own and drops them after.
struct SharedSetup {
  explicit SharedSetup(const Source& server) : server(server) {}
  ~SharedSetup() {
    Execute(server, {"DROP SCHEMA IF EXISTS " + schema + " CASCADE",
                     "DROP ROLE IF EXISTS " + reader, "DROP ROLE IF EXISTS " + editor,
                     "DROP ROLE IF EXISTS " + readers, "DROP ROLE IF EXISTS " + editors});
  }
  // The server's source on the shared schema, for reading back.
  Source OnSchema() const {
    Source source = server;
    source.connect = source.connect.substr(0, source.connect.find(";ConnSettings=")) +
                     ";ConnSettings=SET search_path TO " + schema;
    return source;
  }

  const Source& server;
  const std::string suffix = Unique();
  const std::string schema = "quillon_share_" + suffix;
  const std::string editors = "quillon_editors_" + suffix;
  const std::string readers = "quillon_readers_" + suffix;
  const std::string editor = "quillon_ed_" + suffix;
  const std::string reader = "quillon_rd_" + suffix;
  const std::string password = "pw-" + Unique();
};

QLabel* ReadOnlyNote(Program& program) {
  return program.Frame()->GetMainWindow()->statusBar()->findChild<QLabel*>("readOnlyNote");
}

// What psql, the server's own client, reads on the shared schema: one value.
std::string ReadByPsql(const SharedSetup& setup, const std::string& query) {
  QProcess psql;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("PGPASSWORD", qEnvironmentVariable("QUILLON_PG_PASSWORD"));
  environment.insert("PGOPTIONS", QString::fromStdString("-c search_path=" + setup.schema));
  psql.setProcessEnvironment(environment);
  psql.start("psql", {"-X", "-At", "-h", qEnvironmentVariable("QUILLON_PG_HOST"), "-p",
                      qEnvironmentVariable("QUILLON_PG_PORT"), "-d",
                      qEnvironmentVariable("QUILLON_PG_DATABASE"), "-U",
                      qEnvironmentVariable("QUILLON_PG_USER"), "-c",
                      QString::fromStdString(query)});
  if (!psql.waitForFinished(30000)) return "psql did not end";
  return psql.readAllStandardOutput().trimmed().toStdString();
}

// The program started on the shared schema as the login, which the login dialog is given.
void StartAs(const SharedSetup& setup, const std::string& login) {
  auto* pApp = dynamic_cast<CAlbumApp*>(GetApp());
  pApp->SetStartConnect(
      ("ODBC;DSN=Quillon PG;UID=" + login + ";ConnSettings=SET search_path TO " + setup.schema)
          .c_str());
}

// The share script run on the server, with the two roles and a user in each.
void Share(const SharedSetup& setup) {
  const Source& server = setup.server;
  Execute(server, {"CREATE ROLE " + setup.reader + " LOGIN PASSWORD '" + setup.password + "'",
                    "CREATE ROLE " + setup.editor + " LOGIN PASSWORD '" + setup.password + "'"});

  QProcess share;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("PGPASSWORD", qEnvironmentVariable("QUILLON_PG_PASSWORD"));
  share.setProcessEnvironment(environment);
  share.start("bash", {QUILLON_SOURCE_DIR "/tools/share-postgresql.sh",
                       "--sample",
                       "--schema",
                       QString::fromStdString(setup.schema),
                       "--editors",
                       QString::fromStdString(setup.editors),
                       "--readers",
                       QString::fromStdString(setup.readers),
                       "--editor",
                       QString::fromStdString(setup.editor),
                       "--reader",
                       QString::fromStdString(setup.reader),
                       "--",
                       "-h",
                       qEnvironmentVariable("QUILLON_PG_HOST"),
                       "-p",
                       qEnvironmentVariable("QUILLON_PG_PORT"),
                       "-d",
                       qEnvironmentVariable("QUILLON_PG_DATABASE"),
                       "-U",
                       qEnvironmentVariable("QUILLON_PG_USER")});
  ASSERT_TRUE(share.waitForFinished(60000));
  ASSERT_EQ(0, share.exitCode()) << share.readAllStandardError().toStdString();
}

const char* const kAlbumsByPsql = "SELECT count(*) || ' ' || max(AlbumTitle) FROM Album";

TEST(SharedCollection, AReaderSeesTheFormReadOnlyAndAnEditorWrites) {
  std::string whyNot;
  const Source* server = Postgresql(whyNot);
  if (server == nullptr) GTEST_SKIP() << whyNot;
  SharedSetup setup(*server);
  ASSERT_NO_FATAL_FAILURE(Share(setup));
  const Source shared = setup.OnSchema();
  ASSERT_EQ(kBC0001, AlbumRow(shared, "BC0001"));
  const std::string albums = ReadByPsql(setup, kAlbumsByPsql);

  {
    StartAs(setup, setup.reader);
    Program program(Answers("", setup.reader, setup.password));
    ASSERT_NE(nullptr, ReadOnlyNote(program));
    EXPECT_TRUE(ReadOnlyNote(program)->isVisible());
    EXPECT_NE(std::string::npos, ReadOnlyNote(program)->text().toStdString().find("not change"));
    EXPECT_EQ("Borderland Songs", program.Text(IDC_ALBUM_TITLE));
    for (int nID : kStoredFieldControls) EXPECT_TRUE(program.Edit(nID)->isReadOnly()) << nID;
    // A reader may take the collection out, and bring nothing in.
    EXPECT_TRUE(program.IsEnabled(ID_FILE_EXPORT_CSV));
    EXPECT_FALSE(program.IsEnabled(ID_FILE_IMPORT_CSV));
    EXPECT_FALSE(program.IsEnabled(ID_FILE_IMPORT_FOLDER));
    program.Type(IDC_ALBUM_TITLE, "Typed by a reader");
    EXPECT_EQ("Borderland Songs", program.Text(IDC_ALBUM_TITLE));
    // Offered only what it may do: reading, finding and stepping, also past the end and back.
    EXPECT_FALSE(program.IsEnabled(ID_RECORD_ADD));
    EXPECT_FALSE(program.IsEnabled(ID_RECORD_DELETE));
    EXPECT_FALSE(program.IsEnabled(ID_RECORD_REVERT));
    EXPECT_TRUE(program.IsEnabled(ID_EDIT_FIND));
    program.Click(ID_RECORD_NEXT);
    EXPECT_EQ("BC0002", program.Text(IDC_ALBUM_ID));
    program.Click(ID_RECORD_LAST);
    program.Click(ID_RECORD_NEXT);
    program.Click(ID_RECORD_FIRST);
    EXPECT_TRUE(program.Edit(IDC_ALBUM_TITLE)->isReadOnly());
    program.ChooseArtist("Teodor Vasko");
    EXPECT_TRUE(program.Edit(IDC_ALBUM_NOTES)->isReadOnly());
    EXPECT_TRUE(program.TakeMessages().empty());
    EXPECT_EQ(kBC0001, AlbumRow(shared, "BC0001"));
    EXPECT_EQ(albums, ReadByPsql(setup, kAlbumsByPsql));
    // Nor may a reader add, rename or delete an artist, or store.
    for (UINT nID : {ID_ARTIST_NEW, ID_ARTIST_RENAME, ID_ARTIST_DELETE, ID_RECORD_STORE})
      EXPECT_FALSE(program.IsEnabled(nID)) << nID;
    EXPECT_EQ(0, program.Exit());
  }
  {
    StartAs(setup, setup.editor);
    Program program(Answers("", setup.editor, setup.password));
    EXPECT_TRUE(ReadOnlyNote(program) == nullptr || !ReadOnlyNote(program)->isVisible());
    EXPECT_FALSE(program.Edit(IDC_ALBUM_TITLE)->isReadOnly());
    EXPECT_TRUE(program.IsEnabled(ID_FILE_IMPORT_CSV));
    program.Type(IDC_ALBUM_TITLE, "Typed by an editor");
    program.Click(ID_RECORD_NEXT);
    EXPECT_EQ(
        "BC0001|1|1|1|Typed by an editor|Larkspur Records|Debut, recorded live to "
        "two-track|Folk",
        AlbumRow(shared, "BC0001"));
    // An editor adds an artist to the shared collection.
    program.QueueAskAnswer({"Shared", "Newcomer"});
    program.Choose(ID_ARTIST_NEW);
    EXPECT_EQ("Shared Newcomer", program.ArtistList()->currentText().toStdString());
    EXPECT_TRUE(program.TakeMessages().empty());
    EXPECT_EQ(0, program.Exit());
  }
}

// An editor whose right is taken away while the program runs: the first write
// is refused, says why, and from then on the form is read-only.
TEST(SharedCollection, TheFirstRefusalTurnsTheFormReadOnly) {
  std::string whyNot;
  const Source* server = Postgresql(whyNot);
  if (server == nullptr) GTEST_SKIP() << whyNot;
  SharedSetup setup(*server);
  ASSERT_NO_FATAL_FAILURE(Share(setup));
  const Source shared = setup.OnSchema();
  StartAs(setup, setup.editor);
  Program program(Answers("", setup.editor, setup.password));
  EXPECT_TRUE(ReadOnlyNote(program) == nullptr || !ReadOnlyNote(program)->isVisible());
  program.TakeSeen();
  Execute(shared, {"REVOKE UPDATE, INSERT, DELETE ON album FROM " + setup.editors});
  program.Type(IDC_ALBUM_TITLE, "Typed before the right went");
  program.Click(ID_RECORD_NEXT);
  const std::vector<std::string> messages = program.TakeMessages();
  ASSERT_EQ(1u, messages.size());
  EXPECT_NE(std::string::npos, messages[0].find("Nothing was stored")) << messages[0];
  // Still on the album, with what was typed, and nothing more to be typed.
  EXPECT_EQ("BC0001", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ("Typed before the right went", program.Text(IDC_ALBUM_TITLE));
  EXPECT_TRUE(program.Edit(IDC_ALBUM_TITLE)->isReadOnly());
  ASSERT_NE(nullptr, ReadOnlyNote(program));
  EXPECT_TRUE(ReadOnlyNote(program)->isVisible());
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_ADD));
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_DELETE));
  // Moves go on, and try no write.
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("BC0002", program.Text(IDC_ALBUM_ID));
  program.Click(ID_RECORD_PREV);
  EXPECT_EQ("Borderland Songs", program.Text(IDC_ALBUM_TITLE));
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ("Borderland Songs",
            ReadByPsql(setup, "SELECT AlbumTitle FROM Album WHERE AlbumID = 'BC0001'"));
  EXPECT_EQ(0, program.Exit());
}


// The same for the artists: a new artist refused for want of the right is told
// once, the dialog is not asked again, and the form is read-only from then on.
TEST(SharedCollection, AnArtistRefusedForWantOfTheRightTurnsTheFormReadOnly) {
  std::string whyNot;
  const Source* server = Postgresql(whyNot);
  if (server == nullptr) GTEST_SKIP() << whyNot;
  SharedSetup setup(*server);
  ASSERT_NO_FATAL_FAILURE(Share(setup));
  const Source shared = setup.OnSchema();
  StartAs(setup, setup.editor);
  Program program(Answers("", setup.editor, setup.password));
  program.TakeSeen();
  Execute(shared, {"REVOKE UPDATE, INSERT, DELETE ON artist FROM " + setup.editors});
  program.QueueAskAnswer({"Not", "Allowed"});
  program.QueueAskAnswer({"Not", "Allowed"});
  program.Choose(ID_ARTIST_NEW);
  std::vector<std::string> kinds;
  for (const Seen& one : program.TakeSeen()) kinds.push_back(one.kind);
  EXPECT_EQ((std::vector<std::string>{"ask", "message"}), kinds);
  ASSERT_NE(nullptr, ReadOnlyNote(program));
  EXPECT_TRUE(ReadOnlyNote(program)->isVisible());
  EXPECT_TRUE(program.Edit(IDC_ALBUM_TITLE)->isReadOnly());
  for (UINT nID : {ID_ARTIST_NEW, ID_ARTIST_RENAME, ID_ARTIST_DELETE, ID_RECORD_ADD})
    EXPECT_FALSE(program.IsEnabled(nID)) << nID;
  EXPECT_EQ("0", ReadByPsql(setup, "SELECT count(*) FROM Artist WHERE LastName = 'Allowed'"));
  EXPECT_EQ(0, program.Exit());
}

}  // namespace
}  // namespace apptest
