// The collection written out as CSV and read into an empty collection on each
// real driver: the database's own client finds the same rows in both, and a
// second import of the same file adds nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "albums/coverset.h"
#include "albums/csvcollection.h"
#include "albums/importwrite.h"
#include "db/database.h"
#include "tests/odbc/client.h"
#include "tests/odbc/collection.h"
#include "tests/odbc/odbc_fixture.h"

namespace {

using namespace odbctest;

// The sample collection, and beside it an empty one (the tables only) in a place
// of its own.
class CsvRoundTrip : public Collection {
 protected:
  static void SetUpTestSuite() {
    Collection::SetUpTestSuite();
    Target() = OnMariadb() ? Source().database + "_" + UniqueName("target") : UniqueName("target");
    Guarded([] {
      CDatabase db;
      if (const ServerPlace* server = PlaceOnServer()) {
        OpenSource(db);
        db.ExecuteDirect((server->create + Target()).c_str());
      }
      ConnectTo(db, Target());
      for (const std::string& statement : SqlStatements(Source().schemaFile()))
        db.ExecuteDirect(statement.c_str());
    });
  }

  static void TearDownTestSuite() {
    if (const ServerPlace* server = PlaceOnServer()) {
      Guarded([server] {
        CDatabase db;
        OpenSource(db);
        db.ExecuteDirect((server->drop + Target() + server->dropSuffix).c_str());
      });
    } else {
      std::filesystem::remove(FileOf(Target()));
    }
    Collection::TearDownTestSuite();
  }

  static std::string& Target() {
    static std::string place;
    return place;
  }

  static std::string FileOf(const std::string& place) {
    const std::string& driver = Source().driverString;
    const std::string database = driver.substr(driver.find("Database=") + 9);
    return std::filesystem::path(database).parent_path() / (place + ".db");
  }

  // Where the client finds a place: the SQLite file, or the server's schema or database.
  static std::string ClientPlace(const std::string& place) {
    return PlaceOnServer() != nullptr ? place : FileOf(place);
  }

  static void ConnectTo(CDatabase& db, const std::string& place) {
    if (const ServerPlace* server = PlaceOnServer()) {
      if (!db.IsOpen()) OpenSource(db);
      db.ExecuteDirect((server->enter + place).c_str());
    } else {
      const std::string connect = "ODBC;DRIVER={SQLite3};Database=" + FileOf(place);
      ASSERT_TRUE(db.Open(nullptr, FALSE, FALSE, connect.c_str(), TRUE));
    }
  }

  // Every row of both tables as the client prints them. The SQLite3 driver
  // writes a date as text with ".000" after the seconds, which the sample's
  // statements do not: there dates are compared as the dates they are.
  static std::vector<std::string> Rows(const std::string& place) {
    const std::string path = ClientPlace(place);
    const std::string date = PlaceOnServer() != nullptr ? "YearReleased" : "datetime(YearReleased)";
    std::vector<std::string> rows = RunClient(
        path, "SELECT ArtistID, FirstName, LastName, Note FROM Artist ORDER BY ArtistID;");
    for (const std::string& row :
         RunClient(path, "SELECT AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, " +
                             date + ", Notes, MusicType FROM Album ORDER BY AlbumID;"))
      rows.push_back(row);
    return rows;
  }
};

const auto kGoOn = [](int, int) { return true; };

TEST_F(CsvRoundTrip, ExportThenImportIntoAnEmptyCollectionGivesTheSameCollection) {
  Guarded([this] {
    const std::string csv = CollectionAsCsv(m_db);
    ASSERT_EQ(csv.compare(0, 18, "ArtistID,FirstName"), 0) << csv.substr(0, 80);
    std::string error;
    const ImportPlan plan = PlanFromCsv(csv, error);
    ASSERT_EQ(error, "");
    EXPECT_TRUE(plan.notes.empty()) << plan.notes.front();

    CDatabase target;
    ConnectTo(target, Target());
    CCollectionImport first(target);
    const ImportPreview preview = first.Preview(plan);
    EXPECT_EQ(preview.nAlbumsThere, 0);
    EXPECT_EQ(preview.nArtistsThere, 0);
    const ImportResult result = first.Write(plan, preview, kGoOn);
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(result.nAlbumsStored, preview.nAlbumsNew);
    EXPECT_EQ(result.nArtistsStored, preview.nArtistsNew);

    const std::vector<std::string> source = Rows(Place());
    EXPECT_GT(source.size(), 40u);
    EXPECT_EQ(Rows(Target()), source);
    EXPECT_EQ(CollectionAsCsv(target), csv);

    // The same file again finds everything there and adds nothing.
    CCollectionImport second(target);
    const ImportPreview again = second.Preview(plan);
    EXPECT_EQ(again.nAlbumsNew, 0);
    EXPECT_EQ(again.nArtistsNew, 0);
    EXPECT_EQ(again.nAlbumsThere, preview.nAlbumsNew);
    const ImportResult none = second.Write(plan, again, kGoOn);
    EXPECT_EQ(none.nAlbumsStored + none.nArtistsStored, 0);
    EXPECT_EQ(Rows(Target()), source);
  });
}

// A write the import's transaction holds is undone with it, on every driver:
// what a failure in the middle leaves is whole albums only.
TEST_F(CsvRoundTrip, ARolledBackTransactionLeavesNoAlbum) {
  Guarded([this] {
    const std::string csv =
        "AlbumID,AlbumTitle,LastName\r\nTX01,Undone,Nobody Yet\r\nTX02,Undone Too,Nobody Yet\r\n";
    std::string error;
    const ImportPlan plan = PlanFromCsv(csv, error);
    ASSERT_EQ(error, "");
    CCollectionImport import(m_db);
    const ImportPreview preview = import.Preview(plan);
    // The second album's addition is refused: its ID is taken meanwhile.
    m_db.ExecuteDirect("INSERT INTO Album (AlbumID, ArtistID, AlbumTitle) VALUES ('TX02', 1, 'Taken')");
    const ImportResult result = import.Write(plan, preview, kGoOn);
    EXPECT_NE(result.failure, "");
    EXPECT_EQ(result.nAlbumsStored, 0);
    const std::string place = ClientPlace(Place());
    EXPECT_EQ(RunClient(place, "SELECT AlbumID, AlbumTitle FROM Album WHERE AlbumID LIKE 'TX%' ORDER BY AlbumID;"),
              std::vector<std::string>{"TX02|Taken"});
    EXPECT_EQ(RunClient(place, "SELECT COUNT(*) FROM Artist WHERE LastName = 'Nobody Yet';"),
              std::vector<std::string>{"0"});
    m_db.ExecuteDirect("DELETE FROM Album WHERE AlbumID = 'TX02'");
  });
}

// A plan as a music folder gives it (no Album IDs; an artist's whole name in
// LastName; a cover from a file): albums matched by artist and title without
// case and accents, the new ones stored with their cover, and nothing added the
// second time.
TEST_F(CsvRoundTrip, AFolderPlanIsMatchedByArtistAndTitleAndStoredWithItsCover) {
  Guarded([this] {
    ImportPlan plan;
    plan.artists.push_back({std::nullopt, std::nullopt, std::string("MIRIAM OAKES"), std::nullopt});
    plan.artists.push_back({std::nullopt, std::nullopt, std::string("Chœur Ünïcode 合唱"), std::nullopt});
    ImportAlbum there;
    there.nArtist = 0;
    there.title = "borderland songs";
    ImportAlbum added = there;
    added.title = "Hill Country";
    added.counter = 12;
    added.coverSource = "cover.png";
    ImportAlbum other;
    other.nArtist = 1;
    other.title = "Première lumière";
    other.released = TIMESTAMP_STRUCT{2020, 1, 1, 0, 0, 0, 0};
    plan.albums = {there, added, other};

    const CCoverPicture picture{std::string("\x89PNG\r\n\x1a\n") + std::string(3000, '\x07'),
                                "image/png", 480, 480, std::string(64, 'a').c_str()};
    const auto reader = [&](const ImportAlbum& album, CCoverPicture& cover, std::string&) {
      EXPECT_EQ(album.coverSource, "cover.png");
      cover = picture;
      return true;
    };
    CCollectionImport first(m_db);
    first.SetCoverReader(reader);
    const ImportPreview preview = first.Preview(plan);
    EXPECT_EQ(preview.albumThere, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(preview.artistIds[0], 1);
    EXPECT_EQ(preview.nArtistsNew, 1);
    const ImportResult result = first.Write(plan, preview, kGoOn);
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(result.nAlbumsStored, 2);
    EXPECT_EQ(result.nArtistsStored, 1);
    EXPECT_EQ(result.nCoversStored, 1);

    const std::string place = ClientPlace(Place());
    EXPECT_EQ(RunClient(place, "SELECT AlbumID, AlbumCounter, ArtistID, AlbumTitle FROM Album "
                               "WHERE AlbumID LIKE 'IMP%' ORDER BY AlbumID;"),
              (std::vector<std::string>{"IMP000001|12|1|Hill Country",
                                        "IMP000002|NULL|18|Première lumière"}));
    EXPECT_EQ(RunClient(place, "SELECT FirstName, LastName FROM Artist WHERE ArtistID = 18;"),
              std::vector<std::string>{"NULL|Chœur Ünïcode 合唱"});
    EXPECT_EQ(RunClient(place, "SELECT AlbumID, MediaType, PixelWidth FROM AlbumCover WHERE "
                               "AlbumID LIKE 'IMP%';"),
              std::vector<std::string>{"IMP000001|image/png|480"});

    CCollectionImport second(m_db);
    const ImportPreview again = second.Preview(plan);
    EXPECT_EQ(again.albumThere, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(again.nArtistsNew, 0);
    m_db.ExecuteDirect("DELETE FROM AlbumCover WHERE AlbumID LIKE 'IMP%'");
    m_db.ExecuteDirect("DELETE FROM Album WHERE AlbumID LIKE 'IMP%'");
    m_db.ExecuteDirect("DELETE FROM Artist WHERE ArtistID = 18");
  });
}

}  // namespace
