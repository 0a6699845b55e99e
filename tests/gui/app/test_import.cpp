// File, Export CSV... and Import CSV... as a user works them: the collection
// written to a file, read into an emptied collection after the preview is
// confirmed, and a second import that finds everything there already.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/albumapp.h"
#include "app/cmdline.h"
#include "albums/coverset.h"
#include "app/resource.h"
#include "tests/import/musicfiles.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace fs = std::filesystem;

namespace apptest {
namespace {

const char* const kBC0001 =
    "BC0001|1|1|1|Borderland Songs|Larkspur Records|Debut, recorded live to two-track|Folk";

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The texts of the import's own dialogs (the preview, the summary), in order.
std::vector<std::string> ReportTexts(const std::vector<Seen>& seen) {
  std::vector<std::string> texts;
  for (const Seen& s : seen)
    if (s.kind == "other" && s.title.rfind("Import ", 0) == 0 && !s.texts.empty())
      texts.push_back(s.texts.front());
  return texts;
}

class CsvFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadSample(Sqlite());
    m_path = PrivateFolder() + "/collection.csv";
    fs::remove(m_path);
  }
  void TearDown() override { fs::remove(m_path); }
  std::string m_path;
};

TEST_F(CsvFiles, ExportedThenImportedIntoAnEmptiedCollection) {
  Program program(Answers("Quillon Test"));
  Answers toFile("Quillon Test");
  toFile.openFile = m_path;
  program.SetAnswers(toFile);

  ASSERT_TRUE(program.IsEnabled(ID_FILE_EXPORT_CSV));
  program.Choose(ID_FILE_EXPORT_CSV);
  const std::string csv = Contents(m_path);
  ASSERT_EQ(0u, csv.find("ArtistID,FirstName,LastName,Note,AlbumID,AlbumCounter,GroupID,"
                         "AlbumTitle,LabelCo,YearReleased,Notes,MusicType\r\n"));
  EXPECT_NE(std::string::npos,
            csv.find("1,Miriam,Oakes,Folk singer from the Welsh borders,BC0001,1,1,Borderland "
                     "Songs,Larkspur Records,1966-04-18,\"Debut, recorded live to two-track\","
                     "Folk\r\n"));
  program.TakeSeen();

  Execute(Sqlite(), {"DELETE FROM Album", "DELETE FROM Artist"});
  ASSERT_EQ("none", AlbumRow(Sqlite(), "BC0001"));
  ASSERT_TRUE(program.IsEnabled(ID_FILE_IMPORT_CSV));
  program.Choose(ID_FILE_IMPORT_CSV);
  std::vector<std::string> reports = ReportTexts(program.TakeSeen());
  ASSERT_EQ(2u, reports.size());
  EXPECT_EQ(0u, reports[0].find("To add: 17 artists, 48 albums.")) << reports[0];
  EXPECT_EQ("48 albums and 17 artists were stored.", reports[1]);
  EXPECT_EQ(kBC0001, AlbumRow(Sqlite(), "BC0001"));
  EXPECT_EQ("1966-04-18 00:00:00", AlbumReleased(Sqlite(), "BC0001"));
  EXPECT_EQ(17u, program.ArtistEntries().size());

  program.Choose(ID_FILE_IMPORT_CSV);
  reports = ReportTexts(program.TakeSeen());
  ASSERT_EQ(1u, reports.size());
  EXPECT_NE(std::string::npos, reports[0].find("brings nothing the collection does not hold"))
      << reports[0];
  EXPECT_EQ(0, program.Exit());
}

// The covers stored, "AlbumID|MediaType|PixelWidth|PixelHeight", read by the test's own
// connection.
std::vector<std::string> CoverRows() {
  std::vector<std::string> rows;
  CDatabase db;
  EXPECT_TRUE(db.Open(nullptr, FALSE, TRUE, Sqlite().connect.c_str(), FALSE));
  CAlbumCoverSet covers(&db);
  covers.ReadCoverOf("IMP000001");
  for (; !covers.AtEOF(); covers.MoveToNext())
    rows.push_back(std::string(covers.m_AlbumID) + "|" + covers.m_MediaType.GetString() + "|" +
                   std::to_string(covers.m_PixelWidth) + "|" + std::to_string(covers.m_PixelHeight));
  return rows;
}

// The import's dialogs seen once the program has gone on for a moment, and at
// least nReports of them.
std::vector<std::string> ReportsAfter(Program& program, size_t nReports) {
  for (int n = 0; n < 200 && ReportTexts(program.SeenDialogs()).size() < nReports; ++n)
    program.IsEnabled(ID_FILE_IMPORT_FOLDER);
  return ReportTexts(program.TakeSeen());
}

TEST_F(CsvFiles, AMusicFolderFromTheCommandLineAndAgainFromTheMenu) {
  using musictest::MakeMusicFile;
  const std::string folder = musictest::FreshFolder("program-folder");
  // An album the sample holds already, written otherwise.
  MakeMusicFile(folder + "/a/1.mp3", "mp3", {"julius bramwell", "", "MUD CREEK SESSIONS", "1962"});
  // A new album of an artist the sample holds, with its front cover (a picture
  // of the project's art script) in the tags.
  musictest::Tags withCover{"Emile Durand", "", "Nouvelles chansons", "1975-05-02", "Disques Lune",
                            "Chanson"};
  withCover.cover = Contents(std::string(QUILLON_SOURCE_DIR) + "/app/art/covers/BC0001.png");
  ASSERT_FALSE(withCover.cover.empty());
  MakeMusicFile(folder + "/b/1.flac", "flac", withCover);
  // A new artist with an album of two tracks.
  for (const char* track : {"1", "2"})
    MakeMusicFile(folder + "/c/" + track + ".ogg", "ogg",
                  {"The Lantern Choir", "", "First Light", "2020", "", "Choral"});
  std::ofstream(folder + "/c/notes.txt") << "not music";

  // As `quillon --import-folder FOLDER` starts, once the window has shown.
  const StartOptions options =
      ParseCommandLine({"quillon", "--import-folder", QString::fromStdString(folder)});
  ASSERT_FALSE(options.bExit);
  ASSERT_EQ(folder, std::string(options.strImportFolder));
  Program program(Answers("Quillon Test"));
  auto* pApp = dynamic_cast<CAlbumApp*>(GetApp());
  pApp->SetStartImportFolder(options.strImportFolder);
  pApp->ImportStartFolder();
  std::vector<std::string> reports = ReportsAfter(program, 2);
  ASSERT_EQ(2u, reports.size());
  EXPECT_EQ(
      "Read the tags of 4 music files of 5 files found.\nTo add: 1 artist, 2 albums.\n"
      "In the collection already, and left alone: 2 artists, 1 album.",
      reports[0]);
  EXPECT_EQ("2 albums (1 with its cover) and 1 artist were stored.", reports[1]);
  EXPECT_EQ(std::vector<std::string>{"IMP000001|image/png|480|480"}, CoverRows());
  EXPECT_EQ("IMP000001|1|14|NULL|Nouvelles chansons|Disques Lune|NULL|Chanson",
            AlbumRow(Sqlite(), "IMP000001"));
  EXPECT_EQ("1975-05-02 00:00:00", AlbumReleased(Sqlite(), "IMP000001"));
  EXPECT_EQ("IMP000002|2|18|NULL|First Light|NULL|NULL|Choral", AlbumRow(Sqlite(), "IMP000002"));
  EXPECT_EQ("2020-01-01 00:00:00", AlbumReleased(Sqlite(), "IMP000002"));
  EXPECT_EQ(18u, program.ArtistEntries().size());

  Answers toFolder("Quillon Test");
  toFolder.openFile = folder;
  program.SetAnswers(toFolder);
  program.Choose(ID_FILE_IMPORT_FOLDER);
  reports = ReportsAfter(program, 1);
  ASSERT_EQ(1u, reports.size());
  EXPECT_NE(std::string::npos, reports[0].find("brings nothing the collection does not hold"))
      << reports[0];
  EXPECT_EQ("none", AlbumRow(Sqlite(), "IMP000003"));
  EXPECT_EQ(0, program.Exit());
}

}  // namespace
}  // namespace apptest
