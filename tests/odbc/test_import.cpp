// The collection written out as CSV and read into an empty collection on each
// real driver: the database's own client finds the same rows in both, and a
// second import of the same file adds nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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
    m_db.ExecuteDirect("INSERT INTO Album (AlbumID, AlbumTitle) VALUES ('TX02', 'Taken')");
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

}  // namespace
