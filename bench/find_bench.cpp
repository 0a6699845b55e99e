// How long Edit, Find takes on 1,000,000 albums on SQLite3 (a temporary file):
// every album read with its artist on the call thread and its title folded and
// looked into, for a text in ASCII and for one with an accent, over titles
// where one in ten has letters beyond ASCII. Its budget is 5 s. Not a test: it
// prints figures and exits 0 unless something fails.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "albums/albfindset.h"
#include "bench/scratch.h"
#include "db/database.h"
#include "platform/ui/qthost.h"

namespace {

using Clock = std::chrono::steady_clock;
const int kAlbums = 1000000;
const int kRepeats = 5;
const double kBudgetMs = 5000;

void MakeDatabase(CDatabase& db) {
  const std::filesystem::path data = std::filesystem::path(QUILLON_SOURCE_DIR) / "data";
  for (const std::string& s : bench::Statements(data / "schema.sql")) db.ExecuteDirect(s.c_str());
  db.ExecuteDirect(
      "INSERT INTO Artist (ArtistID, FirstName, LastName) VALUES (1, 'Ada', 'Quintero')");
  db.ExecuteDirect(("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                    std::to_string(kAlbums) +
                    ") INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, AlbumTitle) "
                    "SELECT 'A' || i, 1, 1, CASE WHEN i % 10 = 0 THEN 'Café Straße Nr. ' || i "
                    "ELSE 'Songs of the Road Vol. ' || i END FROM n")
                       .c_str());
}

double TimeFind(CDatabase& db, const char* pszText, size_t& nFound) {
  const Clock::time_point start = Clock::now();
  nFound = FindAlbumsWhere(db, FindTextTest(pszText)).size();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  try {
    QApplication application(argc, argv);
    QtHostServices host;
    ScopedHost installed(host);
    bench::ScratchFolder folder("quillon-find-bench");
    CDatabase db;
    const std::string connect = "ODBC;DRIVER=" + bench::SqliteDriverPath() +
                                ";Database=" + (folder.path() / "find.db").string();
    if (!db.Open(nullptr, FALSE, FALSE, connect.c_str(), TRUE))
      throw std::runtime_error("cannot open the bench's database");
    MakeDatabase(db);
    std::printf("Edit, Find on %d albums, SQLite (median of %d runs; budget %.0f ms)\n", kAlbums,
                kRepeats, kBudgetMs);
    for (const char* pszText : {"road vol. 77", "cafe strasse nr. 5"}) {
      std::vector<double> times;
      size_t nFound = 0;
      for (int i = 0; i < kRepeats; ++i) times.push_back(TimeFind(db, pszText, nFound));
      std::sort(times.begin(), times.end());
      std::printf("  \"%s\": %zu found, %8.1f ms%s\n", pszText, nFound, times[times.size() / 2],
                  times[times.size() / 2] <= kBudgetMs ? "" : "  (over the budget)");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillon_find_bench: %s\n", e.what());
    return 1;
  } catch (CException* e) {
    ExceptionOwner owner(e);
    auto* dbe = dynamic_cast<CDBException*>(e);
    std::fprintf(stderr, "quillon_find_bench: %s\n",
                 dbe ? dbe->m_strMessage.GetString() : "failed");
    return 1;
  }
  return 0;
}
