// A 5 MiB album cover's round trip through the engine on SQLite3, PostgreSQL
// and MariaDB: the cover written by StoreAlbumCover (replacing the one there)
// and read back by the cover set, checked byte for byte; the median and the
// quartiles of the rounds, and the growth of the peak memory over the rounds
// in multiples of the picture.
//
// The servers are those of QUILLON_PG_* and QUILLON_MARIADB_* (as ./test
// exports them); a server whose variables are not set is left out. Each gets
// a place of its own (a schema, a database), dropped at the end.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "albums/coverset.h"
#include "bench/scratch.h"

namespace {

constexpr size_t kCoverBytes = 5u << 20;
constexpr int kRounds = 9;

std::string Env(const char* pszName) {
  const char* psz = getenv(pszName);
  return psz != nullptr ? psz : "";
}

struct Source {
  std::string name;
  std::string connect;
  std::string schemaFile, coversFile;
  std::string enter, drop;  // into the bench's place, and its removal; empty on SQLite
};

long PeakKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

std::string Bytes(unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(kCoverBytes, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

void Prepare(CDatabase& db, const Source& source) {
  if (!db.Open(nullptr, FALSE, FALSE, ("ODBC;" + source.connect).c_str(), TRUE))
    throw std::runtime_error("cannot connect to " + source.name);
  if (!source.enter.empty()) {
    db.ExecuteDirect(source.enter.substr(0, source.enter.find('|')).c_str());
    db.ExecuteDirect(source.enter.substr(source.enter.find('|') + 1).c_str());
  }
  const std::string data = std::string(QUILLON_SOURCE_DIR) + "/data/";
  for (const std::string& file : {source.schemaFile, source.coversFile})
    for (const std::string& statement : bench::Statements(data + file))
      db.ExecuteDirect(statement.c_str());
  db.ExecuteDirect("INSERT INTO Album (AlbumID, ArtistID, AlbumTitle) VALUES ('B1', 1, 'Bench')");
}

void Bench(const Source& source) {
  CDatabase db;
  Prepare(db, source);
  std::vector<double> ms;
  const long before = PeakKib();
  for (int round = 0; round < kRounds; ++round) {
    CCoverPicture picture;
    picture.bytes = Bytes(static_cast<unsigned>(round));
    picture.strMediaType = "image/png";
    picture.nWidth = picture.nHeight = 1000;
    picture.strHash = std::to_string(round).c_str();
    const auto start = std::chrono::steady_clock::now();
    StoreAlbumCover(db, "B1", &picture);
    CAlbumCoverSet set(&db);
    set.ReadCoverOf("B1");
    const bool bSame = !set.AtEOF() && set.Picture().bytes == picture.bytes;
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
    if (!bSame) throw std::runtime_error(source.name + ": the cover read back differs");
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-10s 5 MiB cover written and read back: %6.1f ms (quartiles %.1f, %.1f); peak "
              "memory grew by %.1f x the picture\n",
              source.name.c_str(), ms[kRounds / 2], ms[kRounds / 4], ms[3 * kRounds / 4],
              static_cast<double>(PeakKib() - before) * 1024 / kCoverBytes);
  if (!source.drop.empty()) db.ExecuteDirect(source.drop.c_str());
}

int BenchAlone(const Source& source) {
  try {
    Bench(source);
  } catch (CException* e) {
    auto* db = dynamic_cast<CDBException*>(e);
    std::fprintf(stderr, "cover bench: %s\n", db != nullptr ? db->m_strMessage.GetString() : "?");
    e->Delete();
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cover bench: %s\n", e.what());
    return 1;
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main() {
  bench::ScratchFolder folder("quillon-cover-bench");
  {
    std::ofstream(folder.path() / "odbcinst.ini")
        << "[SQLite3]\nDriver = " << bench::SqliteDriverPath()
        << "\n\n[PostgreSQL Unicode]\nDriver = " << bench::DriverPath("psqlodbcw.so")
        << "\n\n[MariaDB Unicode]\nDriver = " << bench::DriverPath("libmaodbc.so") << "\n";
    std::ofstream(folder.path() / "odbc.ini") << "";
  }
  setenv("ODBCSYSINI", folder.path().c_str(), 1);
  setenv("ODBCINI", (folder.path() / "odbc.ini").c_str(), 1);
  const std::string place = "quillon_cover_bench_" + std::to_string(getpid());
  std::vector<Source> sources = {{"SQLite3",
                                  "DRIVER={SQLite3};Database=" +
                                      (folder.path() / "covers.db").string() + ";SyncPragma=OFF",
                                  "schema.sql", "covers.sql", "", ""}};
  if (!Env("QUILLON_PG_HOST").empty())
    sources.push_back({"PostgreSQL",
                       "DRIVER={PostgreSQL Unicode};Server=" + Env("QUILLON_PG_HOST") +
                           ";Port=" + Env("QUILLON_PG_PORT") + ";Database=" +
                           Env("QUILLON_PG_DATABASE") + ";Uid=" + Env("QUILLON_PG_USER") +
                           ";Pwd=" + Env("QUILLON_PG_PASSWORD"),
                       "schema.sql", "covers-postgresql.sql",
                       "CREATE SCHEMA " + place + "|SET search_path TO " + place,
                       "DROP SCHEMA " + place + " CASCADE"});
  if (!Env("QUILLON_MARIADB_HOST").empty()) {
    const std::string database = Env("QUILLON_MARIADB_DATABASE") + "_" + place;
    sources.push_back({"MariaDB",
                       "DRIVER={MariaDB Unicode};Server=" + Env("QUILLON_MARIADB_HOST") +
                           ";Port=" + Env("QUILLON_MARIADB_PORT") + ";Uid=" +
                           Env("QUILLON_MARIADB_USER") + ";Pwd=" + Env("QUILLON_MARIADB_PASSWORD") +
                           ";CHARSET=utf8mb4",
                       "schema-mariadb.sql", "covers-mariadb.sql",
                       "CREATE DATABASE " + database + "|USE " + database,
                       "DROP DATABASE " + database});
  }
  // Each source in a process of its own: the peak memory is the process's.
  int status = 0;
  for (const Source& source : sources) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) _exit(BenchAlone(source));
    int childStatus = 1;
    if (child < 0 || waitpid(child, &childStatus, 0) != child || childStatus != 0) status = 1;
  }
  return status;
}
