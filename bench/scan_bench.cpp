// How much the record-set engine costs over the bare ODBC calls, on a
// temporary SQLite database of 100,000 albums: a scan of the whole album
// result with MoveToNext on a snapshot beside the same fetch loop written
// against the driver directly, and one Requery with a new artist beside the
// bare re-execution. Also counts the engine's heap allocations while it
// scans. Not a test: it prints figures and exits 0 unless something fails.
#include <sql.h>
#include <sqlext.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "albums/albumset.h"
#include "bench/scratch.h"
#include "db/database.h"

// Heap allocations made through operator new (the engine's; the C driver
// and the driver manager use malloc and are not counted).
static unsigned long g_nAllocations = 0;

void* operator new(std::size_t size) {
  ++g_nAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const int kAlbums = 100000;
const int kAlbumsPerArtist = 100;
const int kRepeats = 5;
const int kRequeries = 500;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A folder of its own for the ODBC files and the database, removed at exit.
using bench::ScratchFolder;
using bench::SqliteDriverPath;

// Private driver and data source files, so that the user's are never read.
void UsePrivateOdbcFiles(const fs::path& folder) {
  std::ofstream(folder / "odbcinst.ini") << "[SQLite3]\nDriver = " << SqliteDriverPath() << "\n";
  std::ofstream(folder / "odbc.ini") << "";
  setenv("ODBCSYSINI", folder.c_str(), 1);
  setenv("ODBCINI", (folder / "odbc.ini").c_str(), 1);
}

// A statement handle of the bare loops; dropped when it goes.
class Statement {
 public:
  explicit Statement(HDBC hdbc) {
    if (!SQL_SUCCEEDED(SQLAllocStmt(hdbc, &m_hstmt))) throw std::runtime_error("SQLAllocStmt");
  }
  ~Statement() { SQLFreeStmt(m_hstmt, SQL_DROP); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  operator HSTMT() const { return m_hstmt; }

 private:
  HSTMT m_hstmt = SQL_NULL_HSTMT;
};

void Check(RETCODE rc, HSTMT hstmt, const char* what) {
  if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA_FOUND) return;
  SQLCHAR state[6] = {0}, text[512] = {0};
  SDWORD native = 0;
  SWORD length = 0;
  SQLError(SQL_NULL_HENV, SQL_NULL_HDBC, hstmt, state, &native, text, sizeof text, &length);
  throw std::runtime_error(std::string(what) + " failed: " + reinterpret_cast<char*>(state) + " " +
                           reinterpret_cast<char*>(text));
}

void ExecuteFile(CDatabase& db, const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::string statement;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("--", 0) == 0) continue;
    statement += line + "\n";
    if (!line.empty() && line.back() == ';') {
      statement.erase(statement.rfind(';'));
      db.ExecuteDirect(statement.c_str());
      statement.clear();
    }
  }
}

// The albums, with NULLs and dates on both sides of the range the engine
// reads, so that the fix-up has its ordinary work to do.
void FillAlbums(CDatabase& db) {
  Statement insert(db.m_hdbc);
  const char* sql =
      "INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo,"
      " YearReleased, Notes, MusicType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
  Check(SQLPrepare(insert, (SQLCHAR*)sql, SQL_NTS), insert, "SQLPrepare INSERT");
  char id[16], title[64], label[32], notes[64], type[16];
  SQLINTEGER counter = 0, artist = 0, group = 0;
  TIMESTAMP_STRUCT year{};
  SQLLEN nts = SQL_NTS, groupLength = 0, notesLength = 0, fixed = 0;
  struct Param {
    SWORD cType, sqlType;
    void* value;
    SQLLEN* length;
  };
  const Param params[] = {
      {SQL_C_CHAR, SQL_VARCHAR, id, &nts},
      {SQL_C_LONG, SQL_SMALLINT, &counter, &fixed},
      {SQL_C_LONG, SQL_SMALLINT, &artist, &fixed},
      {SQL_C_LONG, SQL_SMALLINT, &group, &groupLength},
      {SQL_C_CHAR, SQL_VARCHAR, title, &nts},
      {SQL_C_CHAR, SQL_VARCHAR, label, &nts},
      {SQL_C_TIMESTAMP, SQL_TIMESTAMP, &year, &fixed},
      {SQL_C_CHAR, SQL_VARCHAR, notes, &notesLength},
      {SQL_C_CHAR, SQL_VARCHAR, type, &nts},
  };
  for (UWORD n = 0; n < 9; ++n)
    Check(SQLBindParameter(insert, n + 1, SQL_PARAM_INPUT, params[n].cType, params[n].sqlType, 255,
                           0, params[n].value, 0, params[n].length),
          insert, "SQLBindParameter");
  const char* types[] = {"Folk", "Jazz", "Rock", "Blues", "Soul", "Classical", "Electronic"};
  db.BeginTransaction();
  for (int i = 0; i < kAlbums; ++i) {
    std::snprintf(id, sizeof id, "A%06d", i);
    counter = i % kAlbumsPerArtist + 1;
    artist = i / kAlbumsPerArtist + 1;
    group = i % 13;
    groupLength = i % 7 == 0 ? SQL_NULL_DATA : 0;
    std::snprintf(title, sizeof title, "Album number %d of artist %d", counter, artist);
    std::snprintf(label, sizeof label, "Label %d", i % 50);
    std::snprintf(notes, sizeof notes, "Notes on album %d", i);
    notesLength = i % 2 == 0 ? SQL_NULL_DATA : SQL_NTS;
    std::snprintf(type, sizeof type, "%s", types[i % 7]);
    year =
        TIMESTAMP_STRUCT{SWORD(1950 + i % 70), UWORD(1 + i % 12), UWORD(1 + i % 28), 12, 0, 0, 0};
    Check(SQLExecute(insert), insert, "SQLExecute INSERT");
  }
  db.CommitTransaction();
}

// The columns of the album set, bound the way the engine binds them.
struct RawAlbumRow {
  char id[256], title[256], label[256], notes[256], type[256];
  SQLINTEGER counter, artist, group;
  TIMESTAMP_STRUCT year;
  SQLLEN lengths[9];
};

void BindAlbumColumns(HSTMT hstmt, RawAlbumRow& row) {
  struct Column {
    SWORD cType;
    void* value;
    SQLLEN size;
  };
  const Column columns[] = {
      {SQL_C_CHAR, row.id, 256},        {SQL_C_LONG, &row.counter, 4}, {SQL_C_LONG, &row.artist, 4},
      {SQL_C_LONG, &row.group, 4},      {SQL_C_CHAR, row.title, 256},  {SQL_C_CHAR, row.label, 256},
      {SQL_C_TIMESTAMP, &row.year, 16}, {SQL_C_CHAR, row.notes, 256},  {SQL_C_CHAR, row.type, 256},
  };
  for (UWORD n = 0; n < 9; ++n)
    Check(SQLBindCol(hstmt, n + 1, columns[n].cType, columns[n].value, columns[n].size,
                     &row.lengths[n]),
          hstmt, "SQLBindCol");
}

// A statement prepared with the engine's text and options and its columns
// bound, as the engine leaves its own before the first fetch.
class RawAlbumQuery {
 public:
  RawAlbumQuery(CDatabase& db, const CTaviAlbSet& like, int artist)
      : m_stmt(db.m_hdbc), m_artist(artist) {
    Check(SQLSetStmtOption(m_stmt, SQL_CURSOR_TYPE, SQL_CURSOR_STATIC), m_stmt, "cursor type");
    Check(SQLSetStmtOption(m_stmt, SQL_CONCURRENCY, like.m_nConcurrency), m_stmt, "concurrency");
    Check(SQLPrepare(m_stmt, (SQLCHAR*)like.SqlText().GetString(), SQL_NTS), m_stmt, "SQLPrepare");
    Check(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 10, 0, &m_artist, 0,
                           &m_paramLength),
          m_stmt, "SQLBindParameter");
    BindAlbumColumns(m_stmt, m_row);
  }

  void Execute(int artist) {
    SQLFreeStmt(m_stmt, SQL_CLOSE);
    m_artist = artist;
    Check(SQLExecute(m_stmt), m_stmt, "SQLExecute");
  }
  // FALSE at the end of the result.
  bool FetchNext() {
    SQLULEN rows = 0;
    SQLUSMALLINT status = 0;
    RETCODE rc = SQLExtendedFetch(m_stmt, SQL_FETCH_NEXT, 0, &rows, &status);
    Check(rc, m_stmt, "SQLExtendedFetch");
    return rc != SQL_NO_DATA_FOUND;
  }
  // What the engine's fix-up does with the same row: the length of each
  // text and the date as a local time, both skipped for NULL values.
  void Convert() {
    const char* texts[] = {m_row.id, m_row.title, m_row.label, m_row.notes, m_row.type};
    const int textColumns[] = {0, 4, 5, 7, 8};
    for (int i = 0; i < 5; ++i)
      if (m_row.lengths[textColumns[i]] != SQL_NULL_DATA) m_sink += std::strlen(texts[i]);
    const TIMESTAMP_STRUCT& y = m_row.year;
    if (m_row.lengths[6] != SQL_NULL_DATA && y.year >= 1970 && y.year <= 2038)
      m_sink += CTime(y.year, y.month, y.day, y.hour, y.minute, y.second).GetTime();
  }
  long long Sink() const { return m_sink; }

 private:
  long long m_sink = 0;
  Statement m_stmt;
  SQLINTEGER m_artist;
  SQLLEN m_paramLength = 0;
  RawAlbumRow m_row{};
};

struct ScanTimes {
  double open = 0, scan = 0;
  long rows = 0;
  unsigned long allocations = 0;
};

void OpenEveryAlbum(CTaviAlbSet& set) {
  set.m_strWhere = "ArtistID >= ?";
  set.m_strOrderBy = "AlbumID";
  set.m_ArtistIDParam = 0;
  if (!set.Open(CRecordset::snapshot, nullptr, CRecordset::optNone))
    throw std::runtime_error("the album set did not open");
}

ScanTimes EngineScan(CDatabase& db) {
  ScanTimes t;
  CTaviAlbSet set(&db);
  Clock::time_point start = Clock::now();
  OpenEveryAlbum(set);
  Clock::time_point opened = Clock::now();
  unsigned long allocations = g_nAllocations;
  for (; !set.AtEOF(); set.MoveToNext()) ++t.rows;
  t.allocations = g_nAllocations - allocations;
  t.scan = Seconds(Clock::now() - opened);
  t.open = Seconds(opened - start);
  return t;
}

// The bare loop, with or without the engine's conversions of each row.
ScanTimes RawScan(CDatabase& db, const CTaviAlbSet& like, bool bConvert) {
  ScanTimes t;
  Clock::time_point start = Clock::now();
  RawAlbumQuery query(db, like, 0);
  query.Execute(0);
  bool more = query.FetchNext();
  Clock::time_point opened = Clock::now();
  for (; more; more = query.FetchNext()) {
    if (bConvert) query.Convert();
    ++t.rows;
  }
  t.scan = Seconds(Clock::now() - opened);
  if (bConvert && query.Sink() == 0) throw std::runtime_error("nothing converted");
  t.open = Seconds(opened - start);
  return t;
}

ScanTimes Best(const std::vector<ScanTimes>& runs) {
  ScanTimes best = runs.front();
  for (const ScanTimes& t : runs) {
    best.open = std::min(best.open, t.open);
    best.scan = std::min(best.scan, t.scan);
  }
  return best;
}

void PrintPair(const char* what, double engine, double raw, double unit, const char* unitName) {
  std::printf("%-40s engine %10.3f %s   raw %10.3f %s   ratio %.3f\n", what, engine * unit,
              unitName, raw * unit, unitName, engine / raw);
}

void BenchScan(CDatabase& db) {
  CTaviAlbSet like(&db);
  OpenEveryAlbum(like);  // the statement text and concurrency the bare loop copies
  std::vector<ScanTimes> engine, raw, converting;
  for (int i = 0; i < kRepeats; ++i) {
    engine.push_back(EngineScan(db));
    raw.push_back(RawScan(db, like, false));
    converting.push_back(RawScan(db, like, true));
  }
  for (const std::vector<ScanTimes>* runs : {&engine, &raw, &converting})
    for (const ScanTimes& t : *runs)
      if (t.rows != kAlbums)
        throw std::runtime_error("a scan read " + std::to_string(t.rows) + " rows");
  ScanTimes e = Best(engine), r = Best(raw), c = Best(converting);
  std::printf("Scan of %d albums, static cursor, best of %d runs\n", kAlbums, kRepeats);
  PrintPair("  MoveToNext to the end", e.scan, r.scan, 1e3, "ms");
  PrintPair("  the same, the raw loop also converting", e.scan, c.scan, 1e3, "ms");
  PrintPair("  Open and first row", e.open, r.open, 1e3, "ms");
  PrintPair("  Open and scan", e.open + e.scan, r.open + r.scan, 1e3, "ms");
  std::printf("  heap allocations while the engine scanned: %lu (%.4f per row)\n",
              engine.back().allocations, double(engine.back().allocations) / kAlbums);
}

// Artists in a fixed scattered order, so that no run reads the next
// artist's rows from a warm page.
int ArtistAt(int i) { return 1 + (i * 397) % (kAlbums / kAlbumsPerArtist); }

void BenchRequery(CDatabase& db) {
  CTaviAlbSet set(&db);
  set.m_strWhere = "ArtistID = ?";
  set.m_strOrderBy = "AlbumID";
  set.m_ArtistIDParam = 1;
  if (!set.Open(CRecordset::snapshot, nullptr, CRecordset::optNone))
    throw std::runtime_error("the album set did not open");
  RawAlbumQuery raw(db, set, 1);
  double engineTime = 0, rawTime = 0;
  for (int i = 0; i < kRequeries; ++i) {
    Clock::time_point start = Clock::now();
    set.m_ArtistIDParam = ArtistAt(i);
    set.Requery();
    Clock::time_point middle = Clock::now();
    raw.Execute(ArtistAt(i));
    raw.FetchNext();
    Clock::time_point end = Clock::now();
    if (set.m_ArtistID != ArtistAt(i)) throw std::runtime_error("Requery read another artist");
    engineTime += Seconds(middle - start);
    rawTime += Seconds(end - middle);
  }
  std::printf("Requery with a new ArtistID (indexed, %d albums each), mean of %d\n",
              kAlbumsPerArtist, kRequeries);
  PrintPair("  Requery to the first row", engineTime / kRequeries, rawTime / kRequeries, 1e6, "us");
}

// A scan of every album with the rows the set wrote shown as written: the
// memory of own writes answers each fetched row by its key, so the scan
// costs the same after many writes as before them.
void BenchScanAfterWrites(CDatabase& db) {
  const int kWrites = 10000;
  CTaviAlbSet set(&db);
  OpenEveryAlbum(set);
  auto scan = [&] {
    Clock::time_point start = Clock::now();
    long rows = 0;
    for (set.MoveToFirst(); !set.AtEOF(); set.MoveToNext()) ++rows;
    if (rows != kAlbums) throw std::runtime_error("a scan read " + std::to_string(rows) + " rows");
    return Seconds(Clock::now() - start);
  };
  double before = scan(), after = 0;
  for (int i = 1; i < kRepeats; ++i) before = std::min(before, scan());
  set.MoveToFirst();
  for (int i = 0; i < kWrites; ++i, set.MoveToNext()) {
    set.Edit();
    set.m_Notes = "written " + CString(std::to_string(i).c_str());
    set.Update();
  }
  after = scan();
  for (int i = 1; i < kRepeats; ++i) after = std::min(after, scan());
  std::printf("Scan of %d albums after %d updates through the set, best of %d runs\n", kAlbums,
              kWrites, kRepeats);
  std::printf("  before %10.3f ms   after %10.3f ms   ratio %.3f\n", before * 1e3, after * 1e3,
              after / before);
}

void Run() {
  ScratchFolder folder("quillon-bench");
  UsePrivateOdbcFiles(folder.path());
  const std::string connect =
      "ODBC;DRIVER={SQLite3};Database=" + (folder.path() / "albums.db").string();
  CDatabase db;
  if (!db.Open(nullptr, FALSE, FALSE, connect.c_str(), TRUE))
    throw std::runtime_error("cannot connect to " + connect);
  ExecuteFile(db, fs::path(QUILLON_SOURCE_DIR) / "data" / "schema.sql");
  FillAlbums(db);
  BenchScan(db);
  BenchRequery(db);
  BenchScanAfterWrites(db);
}

}  // namespace

int main() {
  try {
    Run();
  } catch (CException* e) {
    auto* error = dynamic_cast<CDBException*>(e);
    std::fprintf(stderr, "quillon_bench: %s\n",
                 error ? error->m_strMessage.GetString() : "an engine exception");
    e->Delete();
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillon_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
