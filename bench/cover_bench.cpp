// Album covers through the engine on SQLite3, PostgreSQL and MariaDB: the
// round-trip time of a 5 MiB cover (written by StoreAlbumCover, replacing the
// one there, and read back by the cover set, checked byte for byte; the
// median and the quartiles of the rounds), and the heap memory one read and
// one write of 5 MiB and 20 MiB take at their peak, in multiples of the
// picture, beside the bare ODBC calls on the same driver (one SQLGetData
// into a buffer of the reported length; the bytes bound, or SQLPutData in
// pieces of 1 MiB from the caller's bytes, as the engine sends them there),
// which is what the driver itself costs.
//
// The servers are those of QUILLON_PG_* and QUILLON_MARIADB_* (as ./test
// exports them); a server whose variables are not set is left out. Each gets
// a place of its own (a schema, a database), dropped at the end.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "albums/coverset.h"
#include "bench/heapcount.h"
#include "bench/scratch.h"

namespace {

constexpr size_t kMiB = 1u << 20;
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

std::string Bytes(size_t cb, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(cb, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

CCoverPicture CoverOf(size_t cb, unsigned seed) {
  CCoverPicture picture;
  picture.bytes = Bytes(cb, seed);
  picture.strMediaType = "image/png";
  picture.nWidth = picture.nHeight = 1000;
  picture.strHash = std::to_string(seed).c_str();
  return picture;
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
  db.ExecuteDirect("INSERT INTO Artist (ArtistID, LastName) VALUES (1, 'Bench')");
  db.ExecuteDirect("INSERT INTO Album (AlbumID, ArtistID, AlbumTitle) VALUES ('B1', 1, 'Bench')");
  db.ExecuteDirect("INSERT INTO Album (AlbumID, ArtistID, AlbumTitle) VALUES ('B2', 1, 'None')");
}

// The most heap memory the work held at once beyond what was held before it,
// in multiples of cb.
double PeakMultiple(size_t cb, const std::function<void()>& work) {
  const long long before = bench::HeapBytes();
  bench::MarkHeapPeak();
  work();
  return static_cast<double>(bench::HeapPeak() - before) / static_cast<double>(cb);
}

// --- the bare calls ---

void Check(RETCODE nRetCode, const char* pszWhat) {
  if (nRetCode != SQL_SUCCESS && nRetCode != SQL_SUCCESS_WITH_INFO && nRetCode != SQL_NEED_DATA &&
      nRetCode != SQL_NO_DATA_FOUND)
    throw std::runtime_error(std::string("bare ") + pszWhat + " failed");
}

class BareStatement {
 public:
  explicit BareStatement(CDatabase& db) { Check(::SQLAllocStmt(db.m_hdbc, &m_hstmt), "alloc"); }
  ~BareStatement() { ::SQLFreeStmt(m_hstmt, SQL_DROP); }
  BareStatement(const BareStatement&) = delete;
  BareStatement& operator=(const BareStatement&) = delete;
  HSTMT h() const { return m_hstmt; }

 private:
  HSTMT m_hstmt = SQL_NULL_HSTMT;
};

// On the engine's road for the driver: bound where it sends long values so,
// else at execution.
void BareWrite(CDatabase& db, const std::string& bytes) {
  BareStatement stmt(db);
  const BOOL bBound = db.m_profile.SendsLongValuesBound();
  SQLLEN cbLength = bBound ? static_cast<SQLLEN>(bytes.size())
                           : SQL_LEN_DATA_AT_EXEC(static_cast<SQLLEN>(bytes.size()));
  static char token;
  void* pv = bBound ? const_cast<char*>(bytes.data()) : &token;
  Check(::SQLBindParameter(stmt.h(), 1, SQL_PARAM_INPUT, SQL_C_BINARY,
                           db.m_profile.ParameterType(SQL_LONGVARBINARY), bytes.size(), 0, pv, 0,
                           &cbLength),
        "bind");
  auto* pszSql = reinterpret_cast<SQLCHAR*>(
      const_cast<char*>("UPDATE AlbumCover SET Picture = ? WHERE AlbumID = 'B1'"));
  RETCODE nRetCode = ::SQLExecDirect(stmt.h(), pszSql, SQL_NTS);
  Check(nRetCode, "execute");
  if (bBound) return;
  SQLPOINTER pToken = nullptr;
  nRetCode = ::SQLParamData(stmt.h(), &pToken);
  Check(nRetCode, "param data");
  for (size_t sent = 0; nRetCode == SQL_NEED_DATA && sent < bytes.size();) {
    const size_t cb = std::min(kMiB, bytes.size() - sent);
    Check(::SQLPutData(stmt.h(), const_cast<char*>(bytes.data()) + sent, static_cast<SQLLEN>(cb)),
          "put data");
    sent += cb;
  }
  Check(::SQLParamData(stmt.h(), &pToken), "param data");
}

std::string BareRead(CDatabase& db) {
  BareStatement stmt(db);
  auto* pszSql = reinterpret_cast<SQLCHAR*>(
      const_cast<char*>("SELECT Picture FROM AlbumCover WHERE AlbumID = 'B1'"));
  Check(::SQLExecDirect(stmt.h(), pszSql, SQL_NTS), "select");
  Check(::SQLFetch(stmt.h()), "fetch");
  char scratch[1];
  SQLLEN cbTotal = 0;
  Check(::SQLGetData(stmt.h(), 1, SQL_C_BINARY, scratch, 0, &cbTotal), "length");
  std::string bytes(static_cast<size_t>(std::max<SQLLEN>(cbTotal, 0)), '\0');
  SQLLEN cbRead = 0;
  Check(::SQLGetData(stmt.h(), 1, SQL_C_BINARY, bytes.data(), static_cast<SQLLEN>(bytes.size()),
                     &cbRead),
        "read");
  return bytes;
}

// --- the engine ---

struct Figures {
  double bareRead, bareWrite, read, held, write, store;
};

Figures Measure(CDatabase& db, size_t cb) {
  Figures f{};
  const CCoverPicture first = CoverOf(cb, 1);
  StoreAlbumCover(db, "B1", &first);
  const CCoverPicture second = CoverOf(cb, 2);
  {
    std::string back;
    f.bareWrite = PeakMultiple(cb, [&] { BareWrite(db, second.bytes); });
    f.bareRead = PeakMultiple(cb, [&] { back = BareRead(db); });
    if (back != second.bytes) throw std::runtime_error("the bare read differs");
  }
  {
    CAlbumCoverSet set(&db);
    set.ReadCoverOf("B2");  // opened on an album without a cover
    const long long before = bench::HeapBytes();
    f.read = PeakMultiple(cb, [&] { set.ReadCoverOf("B1"); });
    f.held = static_cast<double>(bench::HeapBytes() - before) / static_cast<double>(cb);
    if (set.AtEOF() || set.Picture().bytes != second.bytes)
      throw std::runtime_error("the cover read differs");
    const CCoverPicture third = CoverOf(cb, 3);
    f.write = PeakMultiple(cb, [&] {
      set.Edit();
      set.PutPicture(third);
      set.Update();
    });
    set.Requery();
    if (set.AtEOF() || set.Picture().bytes != third.bytes)
      throw std::runtime_error("the cover written differs");
  }
  const CCoverPicture fourth = CoverOf(cb, 4);
  f.store = PeakMultiple(cb, [&] { StoreAlbumCover(db, "B1", &fourth); });
  return f;
}

void Bench(const Source& source) {
  CDatabase db;
  Prepare(db, source);
  std::vector<double> ms;
  for (int round = 0; round < kRounds; ++round) {
    const CCoverPicture picture = CoverOf(5 * kMiB, static_cast<unsigned>(round) + 10);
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
  std::printf("%-10s 5 MiB cover written and read back: %6.1f ms (quartiles %.1f, %.1f)\n",
              source.name.c_str(), ms[kRounds / 2], ms[kRounds / 4], ms[3 * kRounds / 4]);
  for (size_t cb : {5 * kMiB, 20 * kMiB}) {
    const Figures f = Measure(db, cb);
    std::printf("%-10s %2zu MiB, peak heap in pictures: read %.2f (bare %.2f; held after it %.2f), "
                "write %.2f (bare %.2f), StoreAlbumCover %.2f\n",
                source.name.c_str(), cb / kMiB, f.read, f.bareRead, f.held, f.write, f.bareWrite,
                f.store);
  }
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
  // Each source in a process of its own, on a heap of its own.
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
