// What the live form's idle re-read costs per interval: the album shown read
// again by its key and the artist's albums counted, as the form does every
// few seconds, on collections of 10,000 and 1,000,000 albums (the cost must
// not grow with the collection), on SQLite3, PostgreSQL and MariaDB.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "albums/albreread.h"
#include "albums/albumset.h"
#include "bench/scratch.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kIntervals = 500;

// An unset variable reads as an empty string, so callers can compare or test the result without a
// null check.
std::string Env(const char* pszName) {
  const char* psz = std::getenv(pszName);
  return psz != nullptr ? psz : "";
}

enum class Kind { sqlite, postgresql, mariadb };

struct Source {
  std::string name;
  std::string connect;
  Kind kind = Kind::sqlite;
  std::string place;  // PostgreSQL: the bench's schema; MariaDB: its database
};

// Connects, then creates the source's place if it is missing and makes it current. The search path
// and USE hold for this connection alone, so a connection that skips this function would not find
// the bench's tables.
void Open(CDatabase& db, const Source& source) {
  if (!db.Open(nullptr, FALSE, FALSE, ("ODBC;" + source.connect).c_str(), TRUE))
    throw std::runtime_error("cannot connect to " + source.name);
  if (source.kind == Kind::postgresql) {
    db.ExecuteDirect(("CREATE SCHEMA IF NOT EXISTS " + source.place).c_str());
    db.ExecuteDirect(("SET search_path TO " + source.place).c_str());
  } else if (source.kind == Kind::mariadb) {
    db.ExecuteDirect(("CREATE DATABASE IF NOT EXISTS " + source.place).c_str());
    db.ExecuteDirect(("USE " + source.place).c_str());
  }
}

// Goes through Open, which creates the place when it is missing, so the DROP has something to drop
// even if the bench failed before making it. For servers only: SQLite has no place to name.
void DropPlace(const Source& source) {
  CDatabase db;
  Open(db, source);
  db.ExecuteDirect((source.kind == Kind::postgresql ? "DROP SCHEMA " + source.place + " CASCADE"
                                                    : "DROP DATABASE " + source.place)
                       .c_str());
}

// The schema, 100 albums an artist, and nothing else.
void MakeAlbums(const Source& source, int nAlbums) {
  CDatabase db;
  Open(db, source);
  // A server runs both sizes in one place, so the second run meets the first one's tables here.
  db.ExecuteDirect("DROP TABLE IF EXISTS Album");
  db.ExecuteDirect("DROP TABLE IF EXISTS Artist");
  const char* pszSchema = source.kind == Kind::mariadb ? "schema-mariadb.sql" : "schema.sql";
  // Keeps the CREATE statements that mention Album or Artist, matched by case, which takes in
  // indexes on those tables as well.
  for (const std::string& statement :
       bench::Statements(fs::path(QUILLON_SOURCE_DIR) / "data" / pszSchema))
    if (statement.find("Album") != std::string::npos || statement.find("Artist") != std::string::npos)
      if (statement.find("CREATE") != std::string::npos) db.ExecuteDirect(statement.c_str());
  const std::string n = std::to_string(nAlbums);
  // Albums number from 0, so 10,000 of them fill artists 1 to 100; the division gives 101, and the
  // last artist has no albums.
  const std::string artists = std::to_string(nAlbums / 100 + 1);
  const bool bPostgresql = source.kind == Kind::postgresql;
  // A run of numbers i from 0, by the data source itself.
  auto numbers = [&](const std::string& count) -> std::string {
    // Each case yields one column i running from 0 to count - 1, ready to stand as a subquery in
    // FROM.
    switch (source.kind) {
      case Kind::postgresql:
        return "SELECT i FROM generate_series(0, " + count + " - 1) AS g(i)";
      // The sequence table carries its inclusive last number in its name: a count of 10000 becomes
      // seq_0_to_9999.
      case Kind::mariadb:
        return "SELECT seq AS i FROM seq_0_to_" + std::to_string(std::stoi(count) - 1);
      default:
        // The row 0 comes unconditionally and i + 1 is added while it stays below count, so count
        // must be at least 1.
        return "WITH RECURSIVE g(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM g WHERE i + 1 < " +
               count + ") SELECT i FROM g";
    }
  };
  db.ExecuteDirect(("INSERT INTO Artist (ArtistID, LastName) SELECT i + 1, 'Artist' FROM (" +
                    numbers(artists) + ") AS a")
                       .c_str());
  // Album i = 250 gets the key A0000250, counter 51 and artist 3. The zero padding makes the text
  // order of the keys the numeric order, up to 9,999,999.
  std::string id = "printf('A%07d', i)", title = "'Album ' || i", artist = "i / 100 + 1";
  if (bPostgresql) id = "'A' || lpad(i::text, 7, '0')";
  // By default MariaDB reads || as a logical OR and / gives a decimal, hence CONCAT and DIV.
  if (source.kind == Kind::mariadb) {
    id = "CONCAT('A', LPAD(i, 7, '0'))";
    title = "CONCAT('Album ', i)";
    artist = "i DIV 100 + 1";
  }
  db.ExecuteDirect(("INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, AlbumTitle, LabelCo, "
                    "YearReleased, Notes, MusicType) SELECT " + id + ", i % 100 + 1, " + artist +
                    ", " + title + ", 'Label', '1990-01-01 00:00:00', NULL, 'Folk' FROM (" +
                    numbers(n) + ") AS a")
                       .c_str());
  // Gives the planner statistics for the rows just loaded, so that its choice of plan does not
  // rest on the state before the bulk insert.
  if (bPostgresql) db.ExecuteDirect("ANALYZE");
  if (source.kind == Kind::mariadb) db.ExecuteDirect("ANALYZE TABLE Album");
}

// Takes its own copy to sort. With an even count, such as 500, it returns the upper of the two
// middle values; an empty vector is not allowed.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One interval as the form makes it: the keyed read, then the count.
void Bench(const Source& source, int nAlbums) {
  MakeAlbums(source, nAlbums);
  CDatabase db;
  Open(db, source);
  CTaviAlbSet albums(&db);
  albums.m_strWhere = "ArtistID = ?";
  albums.m_strOrderBy = "AlbumID";
  // For 10,000 albums this is artist 51, who holds albums 5000 to 5099, so the current row after
  // Open is A0005000.
  albums.m_ArtistIDParam = nAlbums / 200 + 1;  // an artist in the middle
  if (!albums.Open(CRecordset::snapshot, nullptr, CRecordset::optNone))
    throw std::runtime_error("cannot open the albums");
  CAlbumCountSet counter;
  counter.m_pDatabase = &db;
  counter.m_nArtistIDParam = albums.m_ArtistIDParam;
  // Opened before the loop, so the timed part holds a Requery and not the first opening.
  if (!counter.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly))
    throw std::runtime_error("cannot count the albums");
  std::vector<double> reads, counts;
  for (int i = 0; i < kIntervals; ++i) {
    const Clock::time_point start = Clock::now();
    CStoredRow row;
    // Nothing writes to these tables during the loop, so the row must still exist with no changed
    // columns; otherwise the figure would time a different case.
    if (!albums.RereadCurrentRow(row) || row.bGone || !row.changed.empty())
      throw std::runtime_error("the re-read found the album changed");
    const Clock::time_point read = Clock::now();
    counter.Requery();
    if (counter.AtEOF() || counter.m_lCount != 100) throw std::runtime_error("a wrong count");
    counter.MoveToNext();
    const Clock::time_point counted = Clock::now();
    // Stored after both clock readings, so growth of the vectors stays out of the times.
    reads.push_back(std::chrono::duration<double, std::micro>(read - start).count());
    counts.push_back(std::chrono::duration<double, std::micro>(counted - read).count());
  }
  // The interval figure is the sum of the two medians, not the median of the summed times.
  std::printf("  %-12s %9d albums: keyed re-read %7.0f us, count %7.0f us, interval %7.0f us\n",
              source.name.c_str(), nAlbums, Median(reads), Median(counts),
              Median(reads) + Median(counts));
  std::fflush(stdout);
}

void Run() {
  bench::ScratchFolder folder("quillon-reread-bench");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // first connection needs it. The section names must match the DRIVER names in the connect
  // strings.
  std::ofstream(folder.path() / "odbcinst.ini")
      << "[SQLite3]\nDriver = " << bench::SqliteDriverPath()
      << "\n\n[PostgreSQL Unicode]\nDriver = " << bench::DriverPath("psqlodbcw.so")
      << "\n\n[MariaDB Unicode]\nDriver = " << bench::DriverPath("libmaodbc.so") << "\n";
  std::ofstream(folder.path() / "odbc.ini") << "";
  // Must be set before the first connection, when the driver manager looks for its files.
  setenv("ODBCSYSINI", folder.path().c_str(), 1);
  setenv("ODBCINI", (folder.path() / "odbc.ini").c_str(), 1);
  std::printf("The live form's idle re-read, median of %d intervals (the album shown read by "
              "its key, the artist's 100 albums counted)\n",
              kIntervals);
  for (int nAlbums : {10000, 1000000}) {
    const fs::path file = folder.path() / ("albums" + std::to_string(nAlbums) + ".db");
    Bench({"SQLite3", "DRIVER={SQLite3};Database=" + file.string(), Kind::sqlite, ""}, nAlbums);
  }
  std::vector<Source> servers;
  // The process id keeps runs at the same time on one server out of each other's schema or
  // database.
  const std::string suffix = std::to_string(getpid());
  // A server takes part when its host is set; only the exact value 1 skips it.
  if (Env("QUILLON_SKIP_POSTGRESQL") != "1" && !Env("QUILLON_PG_HOST").empty())
    servers.push_back({"PostgreSQL",
                       "DRIVER={PostgreSQL Unicode};Server=" + Env("QUILLON_PG_HOST") +
                           ";Port=" + Env("QUILLON_PG_PORT") + ";Database=" +
                           Env("QUILLON_PG_DATABASE") + ";Uid=" + Env("QUILLON_PG_USER") +
                           ";Pwd=" + Env("QUILLON_PG_PASSWORD"),
                       Kind::postgresql, "quillon_reread_" + suffix});
  if (Env("QUILLON_SKIP_MARIADB") != "1" && !Env("QUILLON_MARIADB_HOST").empty())
    servers.push_back({"MariaDB",
                       "DRIVER={MariaDB Unicode};Server=" + Env("QUILLON_MARIADB_HOST") +
                           ";Port=" + Env("QUILLON_MARIADB_PORT") + ";Database=" +
                           Env("QUILLON_MARIADB_DATABASE") + ";Uid=" +
                           Env("QUILLON_MARIADB_USER") + ";Pwd=" +
                           Env("QUILLON_MARIADB_PASSWORD"),
                       Kind::mariadb, Env("QUILLON_MARIADB_DATABASE") + "_reread_" + suffix});
  for (const Source& server : servers) {
    try {
      for (int nAlbums : {10000, 1000000}) Bench(server, nAlbums);
    } catch (...) {
      // Unwinding has already destroyed Bench's record sets and connection here. Catching
      // everything also covers the engine's exceptions, which are thrown as pointers; the rethrow
      // passes the same one on to main.
      DropPlace(server);
      throw;
    }
    DropPlace(server);
  }
}

}  // namespace

int main() {
  try {
    Run();
    return 0;
  } catch (CException* e) {
    auto* error = dynamic_cast<CDBException*>(e);
    std::fprintf(stderr, "quillon_reread_bench: %s\n",
                 error ? error->m_strMessage.GetString() : "an engine exception");
    // The message belongs to the exception, so it is printed before the exception is deleted.
    e->Delete();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillon_reread_bench: %s\n", e.what());
  }
  return 1;
}
