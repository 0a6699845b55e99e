// What the record-set engine costs beside the bare ODBC calls and beside Qt's
// QODBC, on SQLite3, PostgreSQL and MariaDB, with 100,000 albums of nine columns:
// a scan to the end, a Requery with a new ArtistID, an edit and Update of one
// text column on 10,000 rows, a scan after 10,000 of the set's own updates,
// and the peak memory of a scan of 1,000,000 rows. Every figure is the median
// and the quartiles of the per-round ratios over interleaved rounds, so one
// noisy round cannot decide it. Every scan sums every column of every row; the
// tools of one round must agree, or the bench fails. The bare loops bind what
// the engine binds, text buffers that hold 255 characters of any script; one
// more figure shows the bare loop with buffers of 256 bytes beside it.
//
// PostgreSQL is the server named by QUILLON_PG_HOST, _PORT, _DATABASE, _USER
// and _PASSWORD (bench/run.sh starts a private one when they are not set); its
// tables go into a schema of the bench's own, dropped at the end. MariaDB is
// the server of QUILLON_MARIADB_* (bench/run.sh starts one too), its tables in
// a database of the bench's own; without QUILLON_MARIADB_HOST it is left out
// (no memory figure: its scan is that of the others).
// QUILLON_BENCH_ROUNDS (at least 9) sets the rounds; QUILLON_SKIP_POSTGRESQL=1
// leaves PostgreSQL out.
#include <sql.h>
#include <sqlext.h>
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "albums/albumset.h"
#include "bench/scratch.h"
#include "db/database.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const int kAlbums = 100000;
const int kAlbumsPerArtist = 100;
const int kMemoryRows = 1000000;
const int kBlockRows = 100;
const int kRequeries = 200;
const int kEdits = 10000;
const int kMinRounds = 9;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

template <class Work>
double Timed(Work&& work) {
  Clock::time_point start = Clock::now();
  work();
  return Seconds(Clock::now() - start);
}

// --- where the data lives ---

// One data source: how the engine, the bare loops and QODBC reach it, and
// the SQL that fills its Album table.
struct Source {
  std::string name;
  std::string odbcConnect;  // for SQLDriverConnect, without the engine's "ODBC;"
  std::string schema;       // PostgreSQL: the bench's schema; MariaDB: its database
  bool postgresql = false;
  bool mariadb = false;
};

std::string Env(const char* pszName) {
  const char* psz = std::getenv(pszName);
  return psz != nullptr ? psz : "";
}

Source SqliteSource(const fs::path& file) {
  // No sync to disk: the writes measure the engine, not the disk.
  return {"SQLite3", "DRIVER={SQLite3};Database=" + file.string() + ";SyncPragma=OFF", "", false};
}

Source PostgresqlSource(const std::string& schema) {
  std::string connect = "DRIVER={PostgreSQL Unicode};Server=" + Env("QUILLON_PG_HOST") +
                        ";Port=" + Env("QUILLON_PG_PORT") +
                        ";Database=" + Env("QUILLON_PG_DATABASE") +
                        ";Uid=" + Env("QUILLON_PG_USER") + ";Pwd=" + Env("QUILLON_PG_PASSWORD");
  return {"PostgreSQL", connect, schema, true};
}

Source MariaDbSource(const std::string& database) {
  std::string connect = "DRIVER={MariaDB Unicode};Server=" + Env("QUILLON_MARIADB_HOST") +
                        ";Port=" + Env("QUILLON_MARIADB_PORT") +
                        ";Database=" + Env("QUILLON_MARIADB_DATABASE") +
                        ";Uid=" + Env("QUILLON_MARIADB_USER") +
                        ";Pwd=" + Env("QUILLON_MARIADB_PASSWORD");
  return {"MariaDB", connect, database, false, true};
}

// Private driver and data source files, so that the user's are never read.
void UsePrivateOdbcFiles(const fs::path& folder) {
  std::ofstream(folder / "odbcinst.ini")
      << "[SQLite3]\nDriver = " << bench::SqliteDriverPath()
      << "\n\n[PostgreSQL Unicode]\nDriver = " << bench::DriverPath("psqlodbcw.so")
      << "\n\n[MariaDB Unicode]\nDriver = " << bench::DriverPath("libmaodbc.so") << "\n";
  std::ofstream(folder / "odbc.ini") << "";
  setenv("ODBCSYSINI", folder.c_str(), 1);
  setenv("ODBCINI", (folder / "odbc.ini").c_str(), 1);
}

void Connect(CDatabase& db, const Source& source) {
  const std::string connect = "ODBC;" + source.odbcConnect;
  if (!db.Open(nullptr, FALSE, FALSE, connect.c_str(), TRUE))
    throw std::runtime_error("cannot connect to " + source.name);
  if (source.postgresql) db.ExecuteDirect(("SET search_path TO " + source.schema).c_str());
  if (source.mariadb) db.ExecuteDirect(("USE " + source.schema).c_str());
}

void ExecuteFile(CDatabase& db, const fs::path& file) {
  for (const std::string& statement : bench::Statements(file)) db.ExecuteDirect(statement.c_str());
}

// The albums, made by the data source itself from a run of numbers: NULLs in
// GroupID and Notes, dates from 1970 on (the range a time member holds, so
// that every tool reads the same values).
std::string FillSql(const Source& source, int nRows) {
  const std::string columns =
      " i % 100 + 1, i / 100 + 1, CASE WHEN i % 7 = 0 THEN NULL ELSE i % 13 END,"
      " 'Album number ' || (i % 100 + 1) || ' of artist ' || (i / 100 + 1),"
      " 'Label ' || (i % 50), ";
  const std::string tail =
      ", CASE WHEN i % 2 = 0 THEN NULL ELSE 'Notes on album ' || i END,"
      " CASE i % 7 WHEN 0 THEN 'Folk' WHEN 1 THEN 'Jazz' WHEN 2 THEN 'Rock' WHEN 3 THEN 'Blues'"
      " WHEN 4 THEN 'Soul' WHEN 5 THEN 'Classical' ELSE 'Electronic' END";
  const std::string insert =
      "INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo,"
      " YearReleased, Notes, MusicType) ";
  const std::string n = std::to_string(nRows);
  if (source.mariadb)
    return insert + "SELECT CONCAT('A', LPAD(i, 7, '0')), i % 100 + 1, i DIV 100 + 1,"
           " CASE WHEN i % 7 = 0 THEN NULL ELSE i % 13 END,"
           " CONCAT('Album number ', i % 100 + 1, ' of artist ', i DIV 100 + 1),"
           " CONCAT('Label ', i % 50), TIMESTAMP(CONCAT(1970 + i % 50, '-', 1 + i % 12, '-',"
           " 1 + i % 28, ' 12:00:00')), CASE WHEN i % 2 = 0 THEN NULL ELSE CONCAT('Notes on"
           " album ', i) END, CASE i % 7 WHEN 0 THEN 'Folk' WHEN 1 THEN 'Jazz' WHEN 2 THEN"
           " 'Rock' WHEN 3 THEN 'Blues' WHEN 4 THEN 'Soul' WHEN 5 THEN 'Classical' ELSE"
           " 'Electronic' END FROM (SELECT seq AS i FROM seq_0_to_" + std::to_string(nRows - 1) +
           ") AS g";
  if (source.postgresql)
    return insert + "SELECT 'A' || lpad(i::text, 7, '0')," + columns +
           "make_timestamp(1970 + i % 50, 1 + i % 12, 1 + i % 28, 12, 0, 0)" + tail +
           " FROM generate_series(0, " + n + " - 1) AS g(i)";
  return insert + "WITH RECURSIVE g(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM g WHERE i + 1 < " +
         n + ") SELECT printf('A%07d', i)," + columns +
         "printf('%04d-%02d-%02d 12:00:00', 1970 + i % 50, 1 + i % 12, 1 + i % 28)" + tail +
         " FROM g";
}

void MakeAlbums(const Source& source, int nRows) {
  CDatabase db;
  const std::string connect = "ODBC;" + source.odbcConnect;
  if (!db.Open(nullptr, FALSE, FALSE, connect.c_str(), TRUE))
    throw std::runtime_error("cannot connect to " + source.name);
  if (source.postgresql) {
    db.ExecuteDirect(("DROP SCHEMA IF EXISTS " + source.schema + " CASCADE").c_str());
    db.ExecuteDirect(("CREATE SCHEMA " + source.schema).c_str());
    db.ExecuteDirect(("SET search_path TO " + source.schema).c_str());
  }
  if (source.mariadb) {
    db.ExecuteDirect(("DROP DATABASE IF EXISTS " + source.schema).c_str());
    db.ExecuteDirect(("CREATE DATABASE " + source.schema).c_str());
    db.ExecuteDirect(("USE " + source.schema).c_str());
  }
  ExecuteFile(db, fs::path(QUILLON_SOURCE_DIR) / "data" /
                      (source.mariadb ? "schema-mariadb.sql" : "schema.sql"));
  // Every album names an artist (the schema's reference): artist i / 100 + 1.
  const std::string artists = std::to_string(nRows / 100 + 1);
  db.ExecuteDirect(
      (source.mariadb
           ? "INSERT INTO Artist (ArtistID, LastName) SELECT seq, CONCAT('Artist ', seq) FROM "
             "seq_1_to_" + artists
       : source.postgresql
           ? "INSERT INTO Artist (ArtistID, LastName) SELECT i, 'Artist ' || i FROM "
             "generate_series(1, " + artists + ") AS g(i)"
           : "WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < " +
                 artists + ") INSERT INTO Artist (ArtistID, LastName) SELECT i, 'Artist ' || i "
                           "FROM g")
          .c_str());
  db.ExecuteDirect(FillSql(source, nRows).c_str());
  if (source.postgresql) db.ExecuteDirect("ANALYZE Album");
  if (source.mariadb) db.ExecuteDirect("ANALYZE TABLE Album");
}

void DropSchema(const Source& source) {
  if (!source.postgresql && !source.mariadb) return;
  CDatabase db;
  const std::string connect = "ODBC;" + source.odbcConnect;
  if (!db.Open(nullptr, FALSE, FALSE, connect.c_str(), TRUE)) return;
  db.ExecuteDirect((source.mariadb ? "DROP DATABASE IF EXISTS " + source.schema
                                   : "DROP SCHEMA IF EXISTS " + source.schema + " CASCADE")
                       .c_str());
}

// --- the checksum every tool computes over what it read ---

// Every column of every row; a NULL adds nothing, and a column's place
// weighs its value, so that swapped columns do not add up the same.
class Checksum {
 public:
  void Text(int nColumn, const char* pch, size_t cb) {
    std::uint64_t h = 0;
    for (size_t i = 0; i < cb; ++i) h = h * 31 + static_cast<unsigned char>(pch[i]) + 1;
    Number(nColumn, h);
  }
  void Number(int nColumn, std::uint64_t v) { m_sum += v * (2 * nColumn + 1); }
  void Date(int nColumn, int y, int mo, int d, int h, int mi, int s) {
    Number(nColumn,
           static_cast<std::uint64_t>(((((y * 13LL + mo) * 32 + d) * 24 + h) * 60 + mi) * 60 + s));
  }
  std::uint64_t Value() const { return m_sum; }

 private:
  std::uint64_t m_sum = 0;
};

struct Scan {
  double open = 0;  // execution and the first row
  double rest = 0;  // every further row
  long rows = 0;
  std::uint64_t checksum = 0;
  double Total() const { return open + rest; }
};

// --- the engine ---

void SumMembers(CTaviAlbSet& set, Checksum& sum) {
  const CString* texts[] = {&set.m_AlbumID, &set.m_AlbumTitle, &set.m_LabelCo, &set.m_Notes,
                            &set.m_MusicType};
  const int textColumns[] = {0, 4, 5, 7, 8};
  for (int i = 0; i < 5; ++i)
    sum.Text(textColumns[i], texts[i]->GetString(), static_cast<size_t>(texts[i]->GetLength()));
  const int* numbers[] = {&set.m_AlbumCounter, &set.m_ArtistID, &set.m_GroupID};
  for (int i = 0; i < 3; ++i)
    if (*numbers[i] != kNullInt) sum.Number(1 + i, static_cast<std::uint64_t>(*numbers[i]));
  const CTime& t = set.m_YearReleased;
  if (t.GetTime() != 0)
    sum.Date(6, t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond());
}

void OpenAlbums(CTaviAlbSet& set, const char* pszWhere, int nArtist) {
  set.m_strWhere = pszWhere;
  set.m_strOrderBy = "AlbumID";
  set.m_ArtistIDParam = nArtist;
  if (!set.Open(CRecordset::snapshot, nullptr, CRecordset::optNone))
    throw std::runtime_error("the album set did not open");
}

// A scan that sums what it reads (bSum) is the check; the timed ones only
// step, as a program that reads its members when it needs them would.
Scan EngineScan(CDatabase& db, bool bSum) {
  Scan scan;
  Checksum sum;
  CTaviAlbSet set(&db);
  scan.open = Timed([&] { OpenAlbums(set, "ArtistID >= ?", 0); });
  scan.rest = Timed([&] {
    for (; !set.AtEOF(); set.MoveToNext()) {
      if (bSum) SumMembers(set, sum);
      ++scan.rows;
    }
  });
  scan.checksum = sum.Value();
  return scan;
}

// --- the bare loops ---

void Check(RETCODE rc, HSTMT hstmt, const char* what) {
  if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA_FOUND) return;
  SQLCHAR state[6] = {0}, text[512] = {0};
  SDWORD native = 0;
  SWORD length = 0;
  SQLError(SQL_NULL_HENV, SQL_NULL_HDBC, hstmt, state, &native, text, sizeof text, &length);
  throw std::runtime_error(std::string(what) + " failed: " + reinterpret_cast<char*>(state) + " " +
                           reinterpret_cast<char*>(text));
}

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

// The album columns of nRows rows, column-wise, bound the way the engine binds one.
// What a text buffer takes to hold every value of a VARCHAR(255) column: 255
// characters of up to 4 bytes in UTF-8 and the terminator, as the engine
// binds it. kNarrowText holds 255 bytes only, enough for this bench's ASCII
// values but not for names in every script.
const int kTextBytes = 4 * 255 + 1;
const int kNarrowText = 256;

struct AlbumBuffers {
  AlbumBuffers(int nRows, int nTextBytes)
      : rows(nRows),
        textBytes(nTextBytes),
        texts(5 * static_cast<size_t>(nTextBytes) * static_cast<size_t>(nRows)),
        numbers(3 * static_cast<size_t>(nRows)),
        years(static_cast<size_t>(nRows)),
        lengths(9 * static_cast<size_t>(nRows)),
        status(static_cast<size_t>(nRows)) {}

  char* Text(int nText, int nRow) {
    return &texts[static_cast<size_t>(nText * rows + nRow) * static_cast<size_t>(textBytes)];
  }
  SQLINTEGER& Number(int nNumber, int nRow) { return numbers[nNumber * rows + nRow]; }
  SQLLEN& Length(int nColumn, int nRow) { return lengths[nColumn * rows + nRow]; }

  void Bind(HSTMT hstmt) {
    const int textColumns[] = {0, 4, 5, 7, 8};
    for (int i = 0; i < 5; ++i)
      Check(SQLBindCol(hstmt, textColumns[i] + 1, SQL_C_CHAR, Text(i, 0), textBytes,
                       &Length(textColumns[i], 0)),
            hstmt, "SQLBindCol");
    for (int i = 0; i < 3; ++i)
      Check(SQLBindCol(hstmt, i + 2, SQL_C_LONG, &Number(i, 0), 4, &Length(i + 1, 0)), hstmt,
            "SQLBindCol");
    Check(SQLBindCol(hstmt, 7, SQL_C_TIMESTAMP, years.data(), sizeof(TIMESTAMP_STRUCT),
                     &Length(6, 0)),
          hstmt, "SQLBindCol");
  }

  void Sum(int nRow, Checksum& sum) {
    const int textColumns[] = {0, 4, 5, 7, 8};
    for (int i = 0; i < 5; ++i) {
      SQLLEN cb = Length(textColumns[i], nRow);
      if (cb != SQL_NULL_DATA) sum.Text(textColumns[i], Text(i, nRow), static_cast<size_t>(cb));
    }
    for (int i = 0; i < 3; ++i)
      if (Length(i + 1, nRow) != SQL_NULL_DATA)
        sum.Number(1 + i, static_cast<std::uint64_t>(Number(i, nRow)));
    const TIMESTAMP_STRUCT& y = years[nRow];
    if (Length(6, nRow) != SQL_NULL_DATA) sum.Date(6, y.year, y.month, y.day, y.hour, y.minute, y.second);
  }

  int rows;
  int textBytes;
  std::vector<char> texts;
  std::vector<SQLINTEGER> numbers;
  std::vector<TIMESTAMP_STRUCT> years;
  std::vector<SQLLEN> lengths;
  std::vector<SQLUSMALLINT> status;
};

// A statement prepared with the engine's text and options, its parameter and
// columns bound as the engine binds its own.
class BareQuery {
 public:
  BareQuery(CDatabase& db, const CRecordset& like, int nRowsPerFetch, int nTextBytes = kTextBytes)
      : m_stmt(db.m_hdbc), m_rows(nRowsPerFetch, nTextBytes) {
    Check(SQLSetStmtOption(m_stmt, SQL_CURSOR_TYPE, SQL_CURSOR_STATIC), m_stmt, "cursor type");
    Check(SQLSetStmtOption(m_stmt, SQL_CONCURRENCY, like.m_nConcurrency), m_stmt, "concurrency");
    if (nRowsPerFetch != 1)
      Check(SQLSetStmtOption(m_stmt, SQL_ROWSET_SIZE, static_cast<SQLULEN>(nRowsPerFetch)), m_stmt,
            "row-set size");
    Check(SQLPrepare(m_stmt, (SQLCHAR*)like.SqlText().GetString(), SQL_NTS), m_stmt, "SQLPrepare");
    Check(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 10, 0, &m_artist, 0,
                           &m_paramLength),
          m_stmt, "SQLBindParameter");
    m_rows.Bind(m_stmt);
  }

  void Execute(int nArtist) {
    SQLFreeStmt(m_stmt, SQL_CLOSE);
    m_artist = nArtist;
    Check(SQLExecute(m_stmt), m_stmt, "SQLExecute");
  }
  // The rows of the next block; 0 at the end of the result.
  SQLULEN FetchNext() {
    SQLULEN nRows = 0;
    RETCODE rc = SQLExtendedFetch(m_stmt, SQL_FETCH_NEXT, 0, &nRows, m_rows.status.data());
    Check(rc, m_stmt, "SQLExtendedFetch");
    return rc == SQL_NO_DATA_FOUND ? 0 : nRows;
  }
  AlbumBuffers& Rows() { return m_rows; }
  HSTMT Handle() const { return m_stmt; }

 private:
  Statement m_stmt;
  AlbumBuffers m_rows;
  SQLINTEGER m_artist = 0;
  SQLLEN m_paramLength = 0;
};

Scan BareScan(CDatabase& db, const CRecordset& like, int nRowsPerFetch, bool bSum,
              int nTextBytes = kTextBytes) {
  Scan scan;
  Checksum sum;
  std::unique_ptr<BareQuery> query;
  SQLULEN nRows = 0;
  scan.open = Timed([&] {
    query = std::make_unique<BareQuery>(db, like, nRowsPerFetch, nTextBytes);
    query->Execute(0);
    nRows = query->FetchNext();
  });
  scan.rest = Timed([&] {
    for (; nRows != 0; nRows = query->FetchNext()) {
      if (bSum)
        for (SQLULEN i = 0; i < nRows; ++i) query->Rows().Sum(static_cast<int>(i), sum);
      scan.rows += static_cast<long>(nRows);
    }
  });
  scan.checksum = sum.Value();
  return scan;
}

// --- QODBC ---

class QtConnection {
 public:
  explicit QtConnection(const Source& source) : m_name(QString::fromStdString("bench " + source.name)) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", m_name);
    if (!db.isValid())
      throw std::runtime_error("Qt's QODBC driver is missing (package libqt6sql6-odbc)");
    db.setDatabaseName(QString::fromStdString(source.odbcConnect));
    if (!db.open())
      throw std::runtime_error("QODBC cannot connect: " + db.lastError().text().toStdString());
    if (source.postgresql)
      QSqlQuery(QString::fromStdString("SET search_path TO " + source.schema), db);
    if (source.mariadb) QSqlQuery(QString::fromStdString("USE " + source.schema), db);
  }
  ~QtConnection() {
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
  }
  QtConnection(const QtConnection&) = delete;
  QtConnection& operator=(const QtConnection&) = delete;
  QSqlDatabase Database() const { return QSqlDatabase::database(m_name, false); }

 private:
  QString m_name;
};

// QODBC reads a value when it is asked for it, so even a scan that only
// steps asks for every column.
void SumQtRow(const QSqlQuery& query, Checksum& sum, bool bSum) {
  for (int i = 0; i < 9; ++i) {
    QVariant v = query.value(i);
    if (v.isNull()) continue;
    if (!bSum) {
      sum.Number(i, 1);
      continue;
    }
    if (i == 6) {
      QDateTime t = v.toDateTime();
      sum.Date(6, t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
               t.time().minute(), t.time().second());
    } else if (i >= 1 && i <= 3) {
      sum.Number(i, static_cast<std::uint64_t>(v.toInt()));
    } else {
      QByteArray text = v.toString().toUtf8();
      sum.Text(i, text.constData(), static_cast<size_t>(text.size()));
    }
  }
}

Scan QtScan(const QtConnection& connection, const CRecordset& like, bool bSum) {
  Scan scan;
  Checksum sum;
  QSqlQuery query(connection.Database());
  bool bMore = false;
  scan.open = Timed([&] {
    query.setForwardOnly(true);
    if (!query.prepare(QString::fromUtf8(like.SqlText().GetString())))
      throw std::runtime_error("QODBC prepare: " + query.lastError().text().toStdString());
    query.addBindValue(0);
    if (!query.exec()) throw std::runtime_error("QODBC exec: " + query.lastError().text().toStdString());
    bMore = query.next();
  });
  scan.rest = Timed([&] {
    for (; bMore; bMore = query.next()) {
      SumQtRow(query, sum, bSum);
      ++scan.rows;
    }
  });
  scan.checksum = sum.Value();
  return scan;
}

// --- requery, edit, and the scan after the set's own writes ---

// Artists in a fixed scattered order, so that no run reads the next
// artist's rows from a warm page.
int ArtistAt(int i) { return 1 + (i * 397) % (kAlbums / kAlbumsPerArtist); }

double EngineRequeries(CTaviAlbSet& set, int nFirst) {
  return Timed([&] {
    for (int i = nFirst; i < nFirst + kRequeries; ++i) {
      set.m_ArtistIDParam = ArtistAt(i);
      set.Requery();
      if (set.m_ArtistID != ArtistAt(i)) throw std::runtime_error("Requery read another artist");
    }
  });
}

double BareRequeries(BareQuery& query, int nFirst) {
  return Timed([&] {
    for (int i = nFirst; i < nFirst + kRequeries; ++i) {
      query.Execute(ArtistAt(i));
      if (query.FetchNext() != 1 || query.Rows().Number(1, 0) != ArtistAt(i))
        throw std::runtime_error("the bare re-execution read another artist");
    }
  });
}

// The artists whose albums the edits change: the last kEdits albums.
const int kFirstEditedArtist = (kAlbums - kEdits) / kAlbumsPerArtist + 1;

// Each round writes a text of its own, so every update changes the row.
std::string EditedNotes(const char* pszTool, int nRound) {
  return std::string("Edited by ") + pszTool + " in round " + std::to_string(nRound);
}

// Edit and Update of Notes on nRows rows from the set's current row on.
void EngineEdits(CTaviAlbSet& set, int nRows, const std::string& notes) {
  for (int i = 0; i < nRows && !set.AtEOF(); ++i, set.MoveToNext()) {
    set.Edit();
    set.m_Notes = notes.c_str();
    if (!set.Update()) throw std::runtime_error("an Update wrote nothing");
  }
}

double EngineEditRun(CDatabase& db, int nRound) {
  CTaviAlbSet set(&db);
  OpenAlbums(set, "ArtistID >= ?", kFirstEditedArtist);
  const std::string notes = EditedNotes("the engine", nRound);
  return Timed([&] { EngineEdits(set, kEdits, notes); });
}

// The bare loop writes Notes through SQLSetPos: only that column where the
// driver honours SQL_IGNORE, every fetched column where it does not.
double BareEditRun(CDatabase& db, const CRecordset& like, bool bIgnoreOthers, int nRound) {
  BareQuery query(db, like, 1);
  const std::string notes = EditedNotes("the bare loop", nRound);
  AlbumBuffers& row = query.Rows();
  return Timed([&] {
    query.Execute(kFirstEditedArtist);
    int nDone = 0;
    for (; nDone < kEdits && query.FetchNext() != 0; ++nDone) {
      std::snprintf(row.Text(3, 0), kTextBytes, "%s", notes.c_str());
      std::array<SQLLEN, 9> fetched;
      for (int c = 0; c < 9; ++c) fetched[c] = row.Length(c, 0);
      if (bIgnoreOthers)
        for (int c = 0; c < 9; ++c) row.Length(c, 0) = SQL_IGNORE;
      row.Length(7, 0) = SQL_NTS;
      Check(SQLSetPos(query.Handle(), 1, SQL_UPDATE, SQL_LOCK_NO_CHANGE), query.Handle(),
            "SQLSetPos");
      for (int c = 0; c < 9; ++c) row.Length(c, 0) = fetched[c];
    }
    if (nDone != kEdits) throw std::runtime_error("the bare edit loop ran out of rows");
  });
}

// A scan of every album, kEdits updates through the same set, and the scan again.
std::pair<double, double> ScansAroundWrites(CDatabase& db, int nRound) {
  CTaviAlbSet set(&db);
  OpenAlbums(set, "ArtistID >= ?", 0);
  auto scan = [&] {
    set.MoveToFirst();
    long nRows = 0;
    for (; !set.AtEOF(); set.MoveToNext()) ++nRows;
    if (nRows != kAlbums) throw std::runtime_error("a scan around the writes lost rows");
  };
  double before = Timed(scan);
  set.MoveToFirst();
  EngineEdits(set, kEdits, EditedNotes("the rewriting set", nRound));
  double after = Timed(scan);
  return {after, before};
}

// --- figures ---

struct Figure {
  std::string what;
  std::vector<double> engine, other;
};

double Quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  double pos = q * (values.size() - 1);
  size_t below = static_cast<size_t>(pos);
  size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (pos - below);
}

void Print(const Figure& f, const char* pszUnit, double unit) {
  std::vector<double> ratios;
  for (size_t i = 0; i < f.engine.size(); ++i) ratios.push_back(f.engine[i] / f.other[i]);
  std::printf("  %-58s %9.2f %-2s %9.2f %-2s  ratio %.3f  [%.3f .. %.3f]\n", f.what.c_str(),
              Quantile(f.engine, 0.5) * unit, pszUnit, Quantile(f.other, 0.5) * unit, pszUnit,
              Quantile(ratios, 0.5), Quantile(ratios, 0.25), Quantile(ratios, 0.75));
}

void CheckScans(const std::vector<std::pair<const char*, Scan>>& scans, int nRows, bool bSum) {
  for (const auto& [tool, scan] : scans) {
    if (scan.rows != nRows)
      throw std::runtime_error(std::string(tool) + " read " + std::to_string(scan.rows) + " rows");
    if (bSum && scan.checksum != scans.front().second.checksum)
      throw std::runtime_error(std::string(tool) + " read other values than " +
                               scans.front().first);
  }
}

int Rounds() {
  int nRounds = std::atoi(Env("QUILLON_BENCH_ROUNDS").c_str());
  return std::max(nRounds, kMinRounds);
}

void BenchSource(const Source& source) {
  MakeAlbums(source, kAlbums);
  CDatabase db;
  Connect(db, source);
  QtConnection qt(source);
  CTaviAlbSet like(&db);  // the statement text and concurrency the bare loops copy
  OpenAlbums(like, "ArtistID >= ?", 0);
  CTaviAlbSet requerying(&db);
  OpenAlbums(requerying, "ArtistID = ?", 1);
  BareQuery requery(db, requerying, 1);

  Figure scan{"scan, MoveNext to the end / bare one-row loop", {}, {}};
  Figure whole{"open and scan / bare execute and one-row loop", {}, {}};
  Figure block{"bare loop, 100 rows a fetch / bare one-row loop", {}, {}};
  Figure narrow{"bare loop, 256-byte text buffers / bare one-row loop", {}, {}};
  Figure viaQt{"QODBC forward-only, exec and scan / bare one-row loop", {}, {}};
  Figure requeries{"Requery with a new ArtistID / bare re-execute (each)", {}, {}};
  Figure edits{"Edit + Update of Notes / bare SQLSetPos loop (10,000 rows)", {}, {}};
  Figure rewritten{"scan after 10,000 own updates / scan before", {}, {}};

  // Round 0 warms the caches and checks that every tool reads the same values.
  const int nRounds = Rounds();
  for (int r = 0; r <= nRounds; ++r) {
    const bool bSum = r == 0;
    // The order turns from round to round, so no tool always runs on a cache warmed by another.
    std::vector<std::pair<const char*, Scan>> scans(5);
    std::vector<std::function<void()>> tools = {
        [&] { scans[0] = {"the engine", EngineScan(db, bSum)}; },
        [&] { scans[1] = {"the bare loop", BareScan(db, like, 1, bSum)}; },
        [&] { scans[2] = {"the block loop", BareScan(db, like, kBlockRows, bSum)}; },
        [&] { scans[3] = {"QODBC", QtScan(qt, like, bSum)}; },
        [&] { scans[4] = {"the narrow loop", BareScan(db, like, 1, bSum, kNarrowText)}; },
    };
    for (size_t i = 0; i < tools.size(); ++i) tools[(i + r) % tools.size()]();
    CheckScans(scans, kAlbums, bSum);
    if (r == 0) continue;
    const Scan &e = scans[0].second, &b = scans[1].second;
    scan.engine.push_back(e.rest), scan.other.push_back(b.rest);
    whole.engine.push_back(e.Total()), whole.other.push_back(b.Total());
    block.engine.push_back(scans[2].second.rest), block.other.push_back(b.rest);
    narrow.engine.push_back(scans[4].second.rest), narrow.other.push_back(b.rest);
    viaQt.engine.push_back(scans[3].second.Total()), viaQt.other.push_back(b.Total());

    double engineRequery = 0, bareRequery = 0;
    if (r % 2 == 0) engineRequery = EngineRequeries(requerying, r * kRequeries);
    bareRequery = BareRequeries(requery, r * kRequeries);
    if (r % 2 != 0) engineRequery = EngineRequeries(requerying, r * kRequeries);
    requeries.engine.push_back(engineRequery / kRequeries);
    requeries.other.push_back(bareRequery / kRequeries);

    const bool bIgnoreOthers = !db.m_profile.SetPosWritesIgnoredColumns();
    double engineEdit = 0, bareEdit = 0;
    if (r % 2 == 0) engineEdit = EngineEditRun(db, r);
    bareEdit = BareEditRun(db, like, bIgnoreOthers, r);
    if (r % 2 != 0) engineEdit = EngineEditRun(db, r);
    edits.engine.push_back(engineEdit), edits.other.push_back(bareEdit);

    auto [after, before] = ScansAroundWrites(db, r);
    rewritten.engine.push_back(after), rewritten.other.push_back(before);
  }

  std::printf("%s, %d albums, median of %d rounds (ratio: median [quartiles]);"
              " every tool read the same values\n",
              source.name.c_str(), kAlbums, nRounds);
  std::printf("  %-58s %12s %12s\n", "", "engine", "bare");
  Print(scan, "ms", 1e3);
  Print(whole, "ms", 1e3);
  Print(block, "ms", 1e3);
  Print(narrow, "ms", 1e3);
  Print(viaQt, "ms", 1e3);
  Print(requeries, "us", 1e6);
  Print(edits, "ms", 1e3);
  Print(rewritten, "ms", 1e3);
  std::fflush(stdout);
}

// --- peak memory, each scan in a process of its own ---

long PeakKib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

Source ChildSource(const std::string& kind, const std::string& place) {
  return kind == "postgresql" ? PostgresqlSource(place) : SqliteSource(place);
}

// Run as "quillon_bench --memory TOOL KIND PLACE": scans the place's albums
// with one tool and prints the rows and the process's peak resident KiB.
int MemoryChild(const std::string& tool, const std::string& kind, const std::string& place) {
  Source source = ChildSource(kind, place);
  CDatabase db;
  Connect(db, source);
  Scan scan;
  if (tool == "engine") {
    scan = EngineScan(db, false);
  } else {
    // A set with no rows gives the bare loop the engine's text and options.
    CTaviAlbSet shape(&db);
    OpenAlbums(shape, "ArtistID >= ?", kMemoryRows);
    scan = BareScan(db, shape, 1, false);
  }
  std::printf("%ld %ld\n", scan.rows, PeakKib());
  return 0;
}

std::string SelfPath() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) throw std::runtime_error("cannot find the bench's own program");
  return self.string();
}

std::pair<long, long> MeasureChild(const char* pszTool, const std::string& kind,
                                   const std::string& place) {
  const std::string command = SelfPath() + " --memory " + pszTool + " " + kind + " '" + place + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) throw std::runtime_error("cannot run " + command);
  long nRows = 0, nPeak = 0;
  if (std::fscanf(pipe.get(), "%ld %ld", &nRows, &nPeak) != 2)
    throw std::runtime_error(std::string("the memory run of ") + pszTool + " failed");
  return {nRows, nPeak};
}

void BenchMemory(const Source& source, const std::string& kind, const std::string& place) {
  MakeAlbums(source, kMemoryRows);
  auto [engineRows, enginePeak] = MeasureChild("engine", kind, place);
  auto [bareRows, barePeak] = MeasureChild("bare", kind, place);
  if (engineRows != kMemoryRows || bareRows != kMemoryRows)
    throw std::runtime_error("a memory run read the wrong number of rows");
  std::printf("  peak resident memory, scan of %d rows: engine %.1f MiB, bare loop %.1f MiB,"
              " the engine's own %+.1f MiB\n",
              kMemoryRows, enginePeak / 1024.0, barePeak / 1024.0,
              (enginePeak - barePeak) / 1024.0);
  std::fflush(stdout);
}

void BenchPostgresql() {
  if (Env("QUILLON_PG_HOST").empty())
    throw std::runtime_error(
        "no PostgreSQL server: set QUILLON_PG_* (bench/run.sh starts one) or "
        "QUILLON_SKIP_POSTGRESQL=1");
  const std::string schema = "quillon_bench_" + std::to_string(getpid());
  const std::string million = schema + "_million";
  try {
    BenchSource(PostgresqlSource(schema));
    BenchMemory(PostgresqlSource(million), "postgresql", million);
  } catch (...) {
    DropSchema(PostgresqlSource(schema));
    DropSchema(PostgresqlSource(million));
    throw;
  }
  DropSchema(PostgresqlSource(schema));
  DropSchema(PostgresqlSource(million));
}

void BenchMariaDb() {
  const Source mariadb =
      MariaDbSource(Env("QUILLON_MARIADB_DATABASE") + "_bench_" + std::to_string(getpid()));
  try {
    BenchSource(mariadb);
  } catch (...) {
    DropSchema(mariadb);
    throw;
  }
  DropSchema(mariadb);
}

void Run() {
  bench::ScratchFolder folder("quillon-bench");
  UsePrivateOdbcFiles(folder.path());
  const fs::path sqlite = folder.path() / "albums.db";
  const fs::path sqliteMillion = folder.path() / "million.db";
  BenchSource(SqliteSource(sqlite));
  BenchMemory(SqliteSource(sqliteMillion), "sqlite", sqliteMillion.string());
  if (Env("QUILLON_SKIP_POSTGRESQL") != "1") BenchPostgresql();
  if (Env("QUILLON_SKIP_MARIADB") != "1" && !Env("QUILLON_MARIADB_HOST").empty()) BenchMariaDb();
}

int Report(const std::function<int()>& body) {
  try {
    return body();
  } catch (CException* e) {
    auto* error = dynamic_cast<CDBException*>(e);
    std::fprintf(stderr, "quillon_bench: %s\n",
                 error ? error->m_strMessage.GetString() : "an engine exception");
    e->Delete();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillon_bench: %s\n", e.what());
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--memory") == 0)
    return Report([&] { return MemoryChild(argv[2], argv[3], argv[4]); });
  QCoreApplication app(argc, argv);
  return Report([] {
    Run();
    return 0;
  });
}
