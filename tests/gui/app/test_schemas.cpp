// The program on collections whose Album table is declared otherwise than the
// program's own: keys of other kinds, none at all, other column types. Each is
// worked as a user works the sample (a change stored, taken back and made
// again, an album added and stored, one deleted and brought back), on SQLite
// and on the server when ./test runs one, and read back by a second connection.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <string>
#include <vector>

#include "albums/albundo.h"
#include "albums/albview.h"
#include "app/resource.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace apptest {
namespace {

struct Schema {
  const char* name;
  const char* album;  // the CREATE TABLE Album that replaces the program's own
};

const Schema kSchemas[] = {
    {"a key of two columns",
     "CREATE TABLE Album (AlbumID VARCHAR(255) NOT NULL, AlbumCounter SMALLINT, ArtistID "
     "SMALLINT NOT NULL, GroupID SMALLINT, AlbumTitle VARCHAR(255), LabelCo VARCHAR(255), "
     "YearReleased TIMESTAMP, Notes VARCHAR(255), MusicType VARCHAR(255), PRIMARY KEY (ArtistID, "
     "AlbumID))"},
    {"a unique index for a key",
     "CREATE TABLE Album (AlbumID VARCHAR(255) NOT NULL UNIQUE, AlbumCounter SMALLINT, ArtistID "
     "SMALLINT NOT NULL, GroupID SMALLINT, AlbumTitle VARCHAR(255), LabelCo VARCHAR(255), "
     "YearReleased TIMESTAMP, Notes VARCHAR(255), MusicType VARCHAR(255))"},
    {"other column types",
     "CREATE TABLE Album (AlbumID VARCHAR(40) NOT NULL PRIMARY KEY, AlbumCounter INTEGER, "
     "ArtistID INTEGER NOT NULL, GroupID DECIMAL(6,0), AlbumTitle VARCHAR(255), LabelCo "
     "VARCHAR(255), YearReleased DATE, Notes TEXT, MusicType VARCHAR(255))"},
    {"a fixed-width key",
     "CREATE TABLE Album (AlbumID CHAR(10) NOT NULL PRIMARY KEY, AlbumCounter SMALLINT, ArtistID "
     "SMALLINT NOT NULL, GroupID SMALLINT, AlbumTitle VARCHAR(255), LabelCo VARCHAR(255), "
     "YearReleased TIMESTAMP, Notes VARCHAR(255), MusicType VARCHAR(255))"},
};

const Schema kNoKey = {
    "no key",
    "CREATE TABLE Album (AlbumID VARCHAR(255) NOT NULL, AlbumCounter SMALLINT, ArtistID "
    "SMALLINT NOT NULL, GroupID SMALLINT, AlbumTitle VARCHAR(255), LabelCo VARCHAR(255), "
    "YearReleased TIMESTAMP, Notes VARCHAR(255), MusicType VARCHAR(255))"};

// A fixed-width key reads back with the blanks that fill it (psqlODBC): the
// rows are compared without them.
std::string Unpadded(std::string text) {
  for (size_t at; (at = text.find(" |")) != std::string::npos;) text.erase(at, 1);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void LoadSampleAs(const Source& source, const Schema& schema) {
  LoadSample(source);
  Execute(source, {"DROP TABLE IF EXISTS AlbumCover", "CREATE TABLE Album2 AS SELECT * FROM Album",
                   "DROP TABLE Album", schema.album, "INSERT INTO Album SELECT * FROM Album2",
                   "DROP TABLE Album2"});
}

// Each as the sample is worked: a change stored, taken back and made again, an
// album added and stored twice, deleted and brought back.
void WorkTheForm(Program& program, const Source& source) {
  ASSERT_EQ("BC0001", Unpadded(program.Text(IDC_ALBUM_ID)));
  program.Type(IDC_ALBUM_TITLE, "Mine");
  program.Choose(ID_RECORD_STORE);
  EXPECT_TRUE(program.TakeMessages().empty());
  const std::string mine =
      "BC0001|1|1|1|Mine|Larkspur Records|Debut, recorded live to two-track|Folk";
  EXPECT_EQ(mine, Unpadded(AlbumRow(source, "BC0001")));
  program.Choose(ID_EDIT_UNDO_STORE);
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ("Borderland Songs", program.Text(IDC_ALBUM_TITLE));
  program.Choose(ID_EDIT_REDO_STORE);
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(mine, Unpadded(AlbumRow(source, "BC0001")));

  program.Choose(ID_RECORD_ADD);
  program.Type(IDC_ALBUM_ID, "NQ001");
  program.Type(IDC_ALBUM_TITLE, "First Light");
  program.Choose(ID_RECORD_STORE);
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ("NQ001", Unpadded(program.Text(IDC_ALBUM_ID)));
  program.Type(IDC_ALBUM_NOTES, "Stored twice");
  program.Choose(ID_RECORD_STORE);
  EXPECT_TRUE(program.TakeMessages().empty());
  const std::string added = "NQ001|NULL|1|NULL|First Light|NULL|Stored twice|NULL";
  EXPECT_EQ(added, Unpadded(AlbumRow(source, "NQ001")));

  program.SetQuestionAnswer(true);
  program.Choose(ID_RECORD_DELETE);
  EXPECT_EQ(1u, program.TakeMessages().size());  // the question
  EXPECT_EQ("none", AlbumRow(source, "NQ001"));
  program.Choose(ID_EDIT_UNDO_STORE);
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(added, Unpadded(AlbumRow(source, "NQ001")));
}

TEST(OtherSchemas, TheFormWorksAsOnTheProgramsOwn) {
  for (const Source* source : SqliteAndServer()) {
    for (const Schema& schema : kSchemas) {
      SCOPED_TRACE(source->dsn + ", " + schema.name);
      LoadSampleAs(*source, schema);
      Program program(Answers(source->dsn, source->user, source->password));
      program.TakeSeen();
      WorkTheForm(program, *source);
      EXPECT_EQ(0, program.Exit());
    }
  }
}

// Without a key the SQLite3 driver writes no row of the table (it writes by
// position only with a primary key): the form is read-only before anything
// is typed. A server writes by the driver's position; a store is not taken
// back there, since no key finds the album again.
TEST(OtherSchemas, AnAlbumTableWithoutAKey) {
  for (const Source* source : SqliteAndServer()) {
    SCOPED_TRACE(source->dsn);
    LoadSampleAs(*source, kNoKey);
    Program program(Answers(source->dsn, source->user, source->password));
    program.TakeSeen();
    if (source->kind == "sqlite") {
      for (int nID : kStoredFieldControls) EXPECT_TRUE(program.Edit(nID)->isReadOnly()) << nID;
      EXPECT_FALSE(program.IsEnabled(ID_RECORD_ADD));
      EXPECT_FALSE(program.IsEnabled(ID_RECORD_DELETE));
      program.Type(IDC_ALBUM_TITLE, "Mine");
      EXPECT_EQ("Borderland Songs", program.Text(IDC_ALBUM_TITLE));
      program.Click(ID_RECORD_NEXT);
      EXPECT_EQ("BC0002", program.Text(IDC_ALBUM_ID));
    } else {
      program.Type(IDC_ALBUM_TITLE, "Mine");
      program.Choose(ID_RECORD_STORE);
      EXPECT_EQ("BC0001|1|1|1|Mine|Larkspur Records|Debut, recorded live to two-track|Folk",
                AlbumRow(*source, "BC0001"));
      EXPECT_FALSE(program.IsEnabled(ID_EDIT_UNDO_STORE));
    }
    EXPECT_TRUE(program.TakeMessages().empty());
    EXPECT_EQ(0, program.Exit());
  }
}

}  // namespace
}  // namespace apptest
