// A collection built from nothing, as a new user builds it: New Collection
// without the sample, then New Artist, Add, Store, Go To, Find an artist,
// Rename and Delete with and without albums, each read back with sqlite3.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QProcess>
#include <QSettings>
#include <QWidget>
#include <filesystem>

#include "app/albumapp.h"
#include "app/resource.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace fs = std::filesystem;

namespace apptest {
namespace {

CAlbumApp& App() { return *dynamic_cast<CAlbumApp*>(GetApp()); }

// The rows sqlite3 prints, one a line, "|" between columns, NULL as "NULL".
std::string Sqlite3(const std::string& path, const std::string& sql) {
  QProcess client;
  client.start(QStringLiteral("sqlite3"),
               {QStringLiteral("-batch"), QStringLiteral("-nullvalue"), QStringLiteral("NULL"),
                QString::fromStdString(path), QString::fromStdString(sql)});
  EXPECT_TRUE(client.waitForFinished(10000));
  EXPECT_EQ(0, client.exitCode()) << client.readAllStandardError().toStdString();
  return client.readAllStandardOutput().toStdString();
}

bool Shown(Program& program, int nID) {
  QWidget* control = program.View()->GetDlgItemWidget(nID);
  return control != nullptr && control->isVisible();
}

std::string Position(Program& program) { return program.PaneText(ID_INDICATOR_POSITION); }

class FromNothing : public ::testing::Test {
 protected:
  void SetUp() override {
    QSettings(QStringLiteral("quillon"), QStringLiteral("quillon")).clear();
    m_folder = PrivateFolder() + "/from-nothing";
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    m_path = m_folder + "/my music.db";
  }
  void TearDown() override { App().SetStartConnect(CString()); }

  std::string Artists() { return Sqlite3(m_path, "SELECT * FROM Artist ORDER BY ArtistID;"); }
  std::string Albums() {
    return Sqlite3(m_path, "SELECT AlbumID, ArtistID, AlbumTitle FROM Album ORDER BY AlbumID;");
  }

  std::string m_folder;
  std::string m_path;
};

// Every command that cannot act without an artist is disabled; New Artist is not.
void ExpectOnlyNewArtist(Program& program) {
  EXPECT_TRUE(program.IsEnabled(ID_ARTIST_NEW));
  for (UINT nID : {ID_ARTIST_RENAME, ID_ARTIST_DELETE, ID_RECORD_ADD, ID_RECORD_STORE,
                   ID_RECORD_GOTO, ID_RECORD_DELETE, ID_RECORD_REVERT, ID_EDIT_FIND,
                   ID_RECORD_FIRST, ID_RECORD_PREV, ID_RECORD_NEXT, ID_RECORD_LAST})
    EXPECT_FALSE(program.IsEnabled(nID)) << nID;
}

}  // namespace

TEST_F(FromNothing, ACollectionIsBuiltFromAnEmptyNewOne) {
  Answers answers("");
  answers.newFile = m_path;
  answers.sayYes = false;  // no sample albums
  Program program(answers);
  program.TakeSeen();
  ASSERT_TRUE(fs::exists(m_path));

  // The empty collection says how to begin.
  EXPECT_TRUE(Shown(program, IDC_NO_ARTISTS_NOTE));
  EXPECT_EQ("No artists yet: Artist > New Artist... begins one", program.Text(IDC_NO_ARTISTS_NOTE));
  EXPECT_FALSE(Shown(program, IDC_ALBUM_TITLE));
  EXPECT_FALSE(Shown(program, IDC_GROUP_NAME));
  ExpectOnlyNewArtist(program);

  // New Artist: both names empty are refused; then the artist is stored, chosen
  // and shown with no albums, ready for Add.
  program.QueueAskAnswer({"", ""});
  program.Choose(ID_ARTIST_NEW);
  std::vector<Seen> seen = program.TakeSeen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("ask", seen[0].kind);
  EXPECT_EQ("New Artist", seen[0].title);
  EXPECT_EQ("Type a first name, a last name or both.", seen[0].texts.back());
  EXPECT_EQ("", Artists());
  program.QueueAskAnswer({"Nora", "Quill"});
  program.Choose(ID_ARTIST_NEW);
  EXPECT_EQ("1|Nora|Quill|NULL\n", Artists());
  EXPECT_EQ(std::vector<std::string>{"Nora Quill"}, program.ArtistEntries());
  EXPECT_EQ("Nora Quill", program.ArtistList()->currentText().toStdString());
  EXPECT_FALSE(Shown(program, IDC_NO_ARTISTS_NOTE));
  EXPECT_TRUE(Shown(program, IDC_ALBUM_TITLE));
  EXPECT_EQ("No albums", Position(program));
  EXPECT_TRUE(program.IsEnabled(ID_RECORD_ADD));

  // Add and Store (Ctrl+S): the new album is stored and stays in the form.
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_STORE));
  program.Choose(ID_RECORD_ADD);
  program.Type(IDC_ALBUM_ID, "NQ001");
  program.Type(IDC_ALBUM_TITLE, "First Light");
  EXPECT_TRUE(program.IsEnabled(ID_RECORD_STORE));
  program.Key(IDC_ALBUM_TITLE, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ("NQ001|1|First Light\n", Albums());
  EXPECT_EQ("NQ001", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ("First Light", program.Text(IDC_ALBUM_TITLE));
  EXPECT_NE("New album", Position(program));
  program.Choose(ID_RECORD_ADD);
  program.Type(IDC_ALBUM_ID, "NQ002");
  program.Type(IDC_ALBUM_TITLE, "Second Wind");
  program.Choose(ID_RECORD_STORE);
  EXPECT_EQ("NQ002", program.Text(IDC_ALBUM_ID));
  // A change typed into an album shown is stored where it is.
  program.Type(IDC_ALBUM_TITLE, "Second Wind (live)");
  program.Choose(ID_RECORD_STORE);
  EXPECT_EQ("NQ001|1|First Light\nNQ002|1|Second Wind (live)\n", Albums());
  EXPECT_EQ("NQ002", program.Text(IDC_ALBUM_ID));
  EXPECT_NE('*', program.Title().front());
  EXPECT_TRUE(program.TakeMessages().empty());

  // Go To Album (Ctrl+G) by its number.
  program.QueueAskAnswer({"1"});
  program.Key(IDC_ALBUM_TITLE, Qt::Key_G, Qt::ControlModifier);
  seen = program.TakeSeen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Go To Album", seen[0].title);
  EXPECT_EQ("NQ001", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ("Album 1 of at least 2", Position(program));
  // Past the end while the count is not known: the last is shown, and the count said.
  program.QueueAskAnswer({"5"});
  program.Choose(ID_RECORD_GOTO);
  seen = program.TakeSeen();
  ASSERT_EQ(2u, seen.size());
  EXPECT_EQ("Which album? The artist has at least 2.", seen[0].texts.front());
  EXPECT_EQ("The artist has 2 albums: the last is shown.", seen[1].texts.front());
  EXPECT_EQ("NQ002", program.Text(IDC_ALBUM_ID));
  // Once counted, a number past the count is refused in the dialog.
  program.QueueAskAnswer({"3"});
  program.Choose(ID_RECORD_GOTO);
  seen = program.TakeSeen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Which album, from 1 to 2?", seen[0].texts.front());
  EXPECT_EQ("The artist has 2 albums.", seen[0].texts.back());
  EXPECT_EQ("NQ002", program.Text(IDC_ALBUM_ID));

  // A second artist, a band with only its name; then Find finds the first by name.
  program.QueueAskAnswer({"", "The Lanterns"});
  program.Choose(ID_ARTIST_NEW);
  EXPECT_EQ("1|Nora|Quill|NULL\n2|NULL|The Lanterns|NULL\n", Artists());
  EXPECT_EQ("No albums", Position(program));
  program.TakeSeen();
  program.SetFindAnswer("QUILL", "|Nora Quill|");
  program.Choose(ID_EDIT_FIND);
  seen = program.TakeSeen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ(std::vector<std::string>{"|Nora Quill||artist's name"}, seen[0].texts);
  EXPECT_EQ("Nora Quill", program.ArtistList()->currentText().toStdString());
  EXPECT_EQ("NQ001", program.Text(IDC_ALBUM_ID));
  // A text in both an artist's name and a title finds both, each said.
  program.SetFindAnswer("light", "");
  program.Choose(ID_EDIT_FIND);
  seen = program.TakeSeen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ(std::vector<std::string>{"First Light|Nora Quill|NQ001|album title"}, seen[0].texts);

  // Rename: the list sorts anew and keeps the artist chosen.
  program.QueueAskAnswer({"Nora", "Zweig"});
  program.Choose(ID_ARTIST_RENAME);
  seen = program.TakeSeen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Rename Artist", seen[0].title);
  ASSERT_GE(seen[0].texts.size(), 3u);
  EXPECT_EQ("Nora", seen[0].texts[1]);
  EXPECT_EQ("Quill", seen[0].texts[2]);
  EXPECT_EQ("1|Nora|Zweig|NULL\n2|NULL|The Lanterns|NULL\n", Artists());
  EXPECT_EQ((std::vector<std::string>{"Nora Zweig", "The Lanterns"}), program.ArtistEntries());
  EXPECT_EQ("Nora Zweig", program.ArtistList()->currentText().toStdString());
  EXPECT_EQ("NQ001", program.Text(IDC_ALBUM_ID));

  // Delete with albums: after the first question, the second names the
  // albums; kept there, nothing is deleted.
  program.SetQuestionAnswer(true);
  program.SetChoice("Keep Them");
  program.Choose(ID_ARTIST_DELETE);
  seen = program.TakeSeen();
  ASSERT_EQ(2u, seen.size());
  EXPECT_EQ(
      "Delete the artist \"\u2068Nora Zweig\u2069\" and the 2 albums of the artist? They cannot be "
      "brought back.",
      seen[0].texts.front());
  EXPECT_EQ("choice", seen[1].kind);
  EXPECT_EQ((std::vector<std::string>{
                "All 2 albums of \"\u2068Nora Zweig\u2069\" are deleted with the artist, for good.",
                "Delete the Artist and 2 albums", "Keep Them"}),
            seen[1].texts);
  EXPECT_EQ("NQ001|1|First Light\nNQ002|1|Second Wind (live)\n", Albums());
  program.SetChoice("Delete the Artist and 2 albums");
  program.Choose(ID_ARTIST_DELETE);
  EXPECT_EQ("", Albums());
  EXPECT_EQ("2|NULL|The Lanterns|NULL\n", Artists());
  EXPECT_EQ(1u, program.ArtistEntries().size());
  EXPECT_EQ("No albums", Position(program));
  program.TakeSeen();

  // Delete without albums: one question; the collection is empty again.
  program.Choose(ID_ARTIST_DELETE);
  seen = program.TakeSeen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ(
      "Delete the artist \"\u2068The Lanterns\u2069\"? The artist has no albums. It cannot be "
      "brought back.",
      seen[0].texts.front());
  EXPECT_EQ("", Artists());
  EXPECT_TRUE(program.ArtistEntries().empty());
  EXPECT_TRUE(Shown(program, IDC_NO_ARTISTS_NOTE));
  ExpectOnlyNewArtist(program);
  EXPECT_EQ(0, program.Exit());
}

// Typed work is stored before an artist command, as a step stores it.
TEST_F(FromNothing, TypedWorkIsStoredBeforeAnArtistCommand) {
  Answers answers("");
  answers.newFile = m_path;
  answers.sayYes = false;
  Program program(answers);
  program.TakeSeen();
  program.QueueAskAnswer({"Ada", "Lune"});
  program.Choose(ID_ARTIST_NEW);
  program.Choose(ID_RECORD_ADD);
  program.Type(IDC_ALBUM_ID, "AL001");
  program.Type(IDC_ALBUM_TITLE, "Typed, not stored");
  program.QueueAskAnswer({"Bo", "Strand"});
  program.Choose(ID_ARTIST_NEW);
  EXPECT_EQ("AL001|1|Typed, not stored\n", Albums());
  EXPECT_EQ("1|Ada|Lune|NULL\n2|Bo|Strand|NULL\n", Artists());
  EXPECT_EQ("Bo Strand", program.ArtistList()->currentText().toStdString());
  EXPECT_EQ(0, program.Exit());
}

// Another user renames the artist while the rename is typed: their names and
// these are put side by side; Take Stored keeps theirs, Keep Mine stores these.
TEST_F(FromNothing, ARenameMeetsAnotherUsersRename) {
  Answers answers("");
  answers.newFile = m_path;
  answers.sayYes = false;
  Program program(answers);
  program.QueueAskAnswer({"Ada", "Lune"});
  program.Choose(ID_ARTIST_NEW);
  program.TakeSeen();
  auto theyRename = [this](const char* last) {
    return [this, last] {
      Sqlite3(m_path, std::string("UPDATE Artist SET LastName = '") + last + "';");
    };
  };
  program.SetChoice("Take Stored");
  program.QueueAskAnswer({"Ada", "Mine"}, theyRename("Theirs"));
  program.Choose(ID_ARTIST_RENAME);
  std::vector<Seen> seen = program.TakeSeen();
  ASSERT_EQ(2u, seen.size());
  EXPECT_EQ("choice", seen[1].kind);
  EXPECT_EQ(
      "Someone else has renamed this artist to \"\u2068Ada Theirs\u2069\" since it was read "
      "here.\n\n"
      "Keep Mine stores \"\u2068Ada Mine\u2069\" over their names. Take Stored keeps theirs.",
      seen[1].texts.front());
  EXPECT_EQ("1|Ada|Theirs|NULL\n", Artists());
  EXPECT_EQ("Ada Theirs", program.ArtistList()->currentText().toStdString());

  program.SetChoice("Keep Mine");
  program.QueueAskAnswer({"Ada", "Mine"}, theyRename("Theirs again"));
  program.Choose(ID_ARTIST_RENAME);
  EXPECT_EQ("1|Ada|Mine|NULL\n", Artists());
  EXPECT_EQ("Ada Mine", program.ArtistList()->currentText().toStdString());
  EXPECT_EQ(0, program.Exit());
}

}  // namespace apptest
