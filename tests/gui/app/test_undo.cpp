// Edit, Undo Store and Redo Store as a user meets them, on SQLite and on the
// server when ./test runs one: an edit, an addition and a deletion taken back
// and made again, across artists, each read back with the database's own
// client; an undo over another user's later change asks and writes nothing
// unasked.
#include <gtest/gtest.h>

#include <QAction>

#include "albums/albview.h"
#include "app/mainfrm.h"
#include "app/resource.h"
#include "db/database.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace apptest {
namespace {

// Every column of the album, read by sqlite3 or psql; "" when there is none.
std::string ByClient(const Source& source, const char* albumId) {
  const QString date = source.kind == "sqlite" ? "strftime('%Y-%m-%d %H:%M:%S', YearReleased)"
                                               : "to_char(YearReleased, 'YYYY-MM-DD HH24:MI:SS')";
  const QString query = QString(
                            "SELECT AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, "
                            "LabelCo, %1, Notes, MusicType FROM Album WHERE AlbumID = '%2'")
                            .arg(date, albumId);
  return ReadByClient(source, query.toStdString());
}

// The command's text once the program has been idle; "" when it is disabled.
std::string CommandText(Program& program, UINT nID) {
  if (!program.IsEnabled(nID)) return "";
  return program.Frame()->FindCommandAction(nID)->text().toStdString();
}

const char* const kBC0001 =
    "BC0001|1|1|1|Borderland Songs|Larkspur Records|1966-04-18 00:00:00|Debut, recorded live to "
    "two-track|Folk";

TEST(UndoStore, AnEditIsTakenBackAndMadeAgainAcrossArtists) {
  for (const Source* source : SqliteAndServer()) {
    SCOPED_TRACE(source->dsn);
    LoadSample(*source);
    Program program(Answers(source->dsn, source->user, source->password));
    program.TakeSeen();
    EXPECT_EQ("", CommandText(program, ID_EDIT_UNDO_STORE));
    program.Type(IDC_ALBUM_TITLE, "Mine");
    program.Type(IDC_LABEL_COMPANY, "My Label");
    program.Click(ID_RECORD_NEXT);
    const std::string mine =
        "BC0001|1|1|1|Mine|My Label|1966-04-18 00:00:00|Debut, recorded live to two-track|Folk";
    ASSERT_EQ(mine, ByClient(*source, "BC0001"));
    EXPECT_EQ("Undo Store of BC0001 Album Title and Label Company",
              CommandText(program, ID_EDIT_UNDO_STORE));
    program.ChooseArtist("Teodor Vasko");
    ASSERT_EQ("BC0005", program.Text(IDC_ALBUM_ID));

    program.Choose(ID_EDIT_UNDO_STORE);
    EXPECT_EQ(kBC0001, ByClient(*source, "BC0001"));
    EXPECT_EQ("BC0001", program.Text(IDC_ALBUM_ID));  // the form went to the album
    EXPECT_EQ("Borderland Songs", program.Text(IDC_ALBUM_TITLE));
    EXPECT_EQ("", CommandText(program, ID_EDIT_UNDO_STORE));
    EXPECT_EQ("Redo Store of BC0001 Album Title and Label Company",
              CommandText(program, ID_EDIT_REDO_STORE));

    program.Choose(ID_EDIT_REDO_STORE);
    EXPECT_EQ(mine, ByClient(*source, "BC0001"));
    EXPECT_EQ("Mine", program.Text(IDC_ALBUM_TITLE));
    EXPECT_EQ("", CommandText(program, ID_EDIT_REDO_STORE));
    EXPECT_TRUE(program.TakeSeen().empty());
    EXPECT_EQ(0, program.Exit());
  }
}

TEST(UndoStore, AnAdditionAndADeletionAreTakenBackOneByOne) {
  for (const Source* source : SqliteAndServer()) {
    SCOPED_TRACE(source->dsn);
    LoadSample(*source);
    const std::string bc0002 = ByClient(*source, "BC0002");
    Program program(Answers(source->dsn, source->user, source->password));
    program.TakeSeen();
    program.Choose(ID_RECORD_ADD);
    program.Type(IDC_ALBUM_ID, "BC0100");
    program.Type(IDC_ALBUM_TITLE, "Added Here");
    program.Click(ID_RECORD_FIRST);
    ASSERT_NE(std::string::npos, ByClient(*source, "BC0100").find("|Added Here|"));
    program.Click(ID_RECORD_NEXT);
    ASSERT_EQ("BC0002", program.Text(IDC_ALBUM_ID));
    program.Choose(ID_RECORD_DELETE);
    ASSERT_EQ("", ByClient(*source, "BC0002"));
    program.TakeSeen();

    EXPECT_EQ("Undo Delete of album BC0002", CommandText(program, ID_EDIT_UNDO_STORE));
    program.Choose(ID_EDIT_UNDO_STORE);
    EXPECT_EQ(bc0002, ByClient(*source, "BC0002"));  // with all its fields
    EXPECT_EQ("BC0002", program.Text(IDC_ALBUM_ID));
    EXPECT_EQ("Undo Store of new album BC0100", CommandText(program, ID_EDIT_UNDO_STORE));
    program.Choose(ID_EDIT_UNDO_STORE);
    EXPECT_EQ("", ByClient(*source, "BC0100"));
    EXPECT_EQ("", CommandText(program, ID_EDIT_UNDO_STORE));

    program.Choose(ID_EDIT_REDO_STORE);
    EXPECT_NE("", ByClient(*source, "BC0100"));
    EXPECT_EQ("BC0100", program.Text(IDC_ALBUM_ID));
    EXPECT_EQ("Redo Delete of album BC0002", CommandText(program, ID_EDIT_REDO_STORE));
    program.Choose(ID_EDIT_REDO_STORE);
    EXPECT_EQ("", ByClient(*source, "BC0002"));
    EXPECT_TRUE(program.TakeMessages().empty());
    EXPECT_EQ(0, program.Exit());
  }
}

TEST(UndoStore, AnotherUsersLaterChangeIsAskedAboutAndKeptUnlessTheUserSaysGoOn) {
  for (const Source* source : SqliteAndServer()) {
    SCOPED_TRACE(source->dsn);
    LoadSample(*source);
    Program program(Answers(source->dsn, source->user, source->password));
    program.TakeSeen();
    program.Type(IDC_ALBUM_TITLE, "Mine");
    program.Click(ID_RECORD_NEXT);
    Execute(*source, {"UPDATE Album SET AlbumTitle = 'Theirs' WHERE AlbumID = 'BC0001'"});

    program.SetChoice("Keep Stored");
    program.Choose(ID_EDIT_UNDO_STORE);
    std::vector<Seen> seen = program.TakeSeen();
    ASSERT_EQ(1u, seen.size());
    EXPECT_NE(
        std::string::npos,
        seen[0].texts.at(0).find(
            "Album Title: yours then \"\u2068Mine\u2069\", stored now \"\u2068Theirs\u2069\""))
        << seen[0].texts[0];
    EXPECT_EQ((std::vector<std::string>{"Go On", "Keep Stored"}),
              std::vector<std::string>(seen[0].texts.begin() + 1, seen[0].texts.end()));
    EXPECT_NE(std::string::npos, ByClient(*source, "BC0001").find("|Theirs|"));
    EXPECT_EQ("Undo Store of BC0001 Album Title", CommandText(program, ID_EDIT_UNDO_STORE));

    program.SetChoice("Go On");
    program.Choose(ID_EDIT_UNDO_STORE);
    EXPECT_EQ(1u, program.TakeSeen().size());
    EXPECT_EQ(kBC0001, ByClient(*source, "BC0001"));
    EXPECT_EQ(0, program.Exit());
  }
}

// The server's process that serves the program's own connection, asked on it.
class CBackendSet : public CRecordset {
 public:
  explicit CBackendSet(CDatabase* pDatabase) : CRecordset(pDatabase) { m_nFields = 1; }
  CString DefaultSql() override { return "SELECT pg_backend_pid()"; }
  void TransferFields(CFieldTransfer* pFX) override {
    pFX->SetFieldKind(CFieldTransfer::fieldColumn);
    TransferLong(pFX, "pid", m_lPid);
  }
  LONG m_lPid = 0;
};

// The program's connection ended by the server, as when it restarts or an
// administrator ends the session: the program learns of it at its next call.
void EndProgramsConnection(Program& program, const Source& server) {
  CBackendSet backend(program.View()->m_pAlbumSet->m_pDatabase);
  ASSERT_TRUE(backend.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly));
  ASSERT_FALSE(backend.AtEOF());
  const LONG lPid = backend.m_lPid;
  backend.Close();
  Execute(server, {"SELECT pg_terminate_backend(" + std::to_string(lPid) + ")"});
}

// Three changes stored, then the connection lost: Undo Store connects again
// (where it is the first to find the connection gone, it says so, writes
// nothing, and the next try connects) and every change is taken back on the
// new connection, each by its album's key and checked against what is stored,
// as the server's own client reads them.
// (SQLite keeps no connection that can be lost: a file opened is open.)
TEST(UndoStore, ChangesStoredBeforeAReconnectAreTakenBackByKeyAfterIt) {
  const Source* server = ServerOrSkip();
  if (server == nullptr) GTEST_SKIP() << "no server";
  LoadSample(*server);
  const std::string bc0003 = ByClient(*server, "BC0003");
  Program program(Answers(server->dsn, server->user, server->password));
  program.TakeSeen();
  program.Choose(ID_RECORD_ADD);
  program.Type(IDC_ALBUM_ID, "BC0100");
  program.Type(IDC_ALBUM_TITLE, "Added Here");
  program.Click(ID_RECORD_FIRST);
  program.Click(ID_RECORD_NEXT);
  ASSERT_EQ("BC0002", program.Text(IDC_ALBUM_ID));
  program.Type(IDC_ALBUM_TITLE, "Mine");
  program.Click(ID_RECORD_NEXT);
  ASSERT_EQ("BC0003", program.Text(IDC_ALBUM_ID));
  program.Choose(ID_RECORD_DELETE);
  ASSERT_EQ("", ByClient(*server, "BC0003"));
  ASSERT_NE(std::string::npos, ByClient(*server, "BC0002").find("|Mine|"));
  program.ChooseArtist("Teodor Vasko");
  program.TakeSeen();

  EndProgramsConnection(program, *server);
  // Meanwhile another user changes a field the edit did not touch: it stays.
  Execute(*server, {"UPDATE Album SET LabelCo = 'Their Label' WHERE AlbumID = 'BC0002'"});
  EXPECT_EQ("Undo Delete of album BC0003", CommandText(program, ID_EDIT_UNDO_STORE));
  program.Choose(ID_EDIT_UNDO_STORE);
  // Where the command itself found the connection gone (not the cover's read
  // a moment before it), it said so and wrote nothing; the next try connects.
  if (ByClient(*server, "BC0003").empty()) {
    const std::vector<std::string> messages = program.TakeMessages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_NE(std::string::npos, messages[0].find("connection")) << messages[0];
    EXPECT_EQ("Undo Delete of album BC0003", CommandText(program, ID_EDIT_UNDO_STORE));
    program.Choose(ID_EDIT_UNDO_STORE);
  }
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(bc0003, ByClient(*server, "BC0003"));
  EXPECT_EQ("BC0003", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ(0u, program.ToolTip(IDC_CONNECTION_LINE).find("Connected to: "));
  EXPECT_EQ("Undo Store of BC0002 Album Title", CommandText(program, ID_EDIT_UNDO_STORE));
  program.Choose(ID_EDIT_UNDO_STORE);
  EXPECT_TRUE(program.TakeSeen().empty());  // nothing of theirs is written over: no question
  EXPECT_EQ("BC0002|2|1|1|The Wool Road|Their Label|1968-10-07 00:00:00||Folk",
            ByClient(*server, "BC0002"));
  EXPECT_EQ("BC0002", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ("Undo Store of new album BC0100", CommandText(program, ID_EDIT_UNDO_STORE));
  program.Choose(ID_EDIT_UNDO_STORE);
  EXPECT_EQ("", ByClient(*server, "BC0100"));
  EXPECT_EQ("", CommandText(program, ID_EDIT_UNDO_STORE));

  // And made again on the new connection, the last taken back first.
  program.Choose(ID_EDIT_REDO_STORE);
  EXPECT_NE(std::string::npos, ByClient(*server, "BC0100").find("|Added Here|"));
  program.Choose(ID_EDIT_REDO_STORE);
  EXPECT_NE(std::string::npos, ByClient(*server, "BC0002").find("|Mine|"));
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(0, program.Exit());
}

}  // namespace
}  // namespace apptest
