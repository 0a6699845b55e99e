// The sample collection on a real data source, for the tests that read and
// write the artist and album sets, with helpers to show their rows as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "albums/albumset.h"
#include "albums/artistset.h"
#include "db/database.h"
#include "tests/odbc/odbc_fixture.h"

namespace odbctest {

inline bool OnPostgresql() { return Source().kind == "postgresql"; }
inline bool OnMariadb() { return Source().kind == "mariadb"; }
// psqlODBC and MariaDB answer SQLRowCount after a SELECT on a static cursor
// with the rows of the result; SQLite3 ODBC does not count them, nor psqlODBC
// when it reads in blocks (UseDeclareFetch=1).
inline bool DriverCountsStaticRows() { return OnPostgresql() || OnMariadb(); }

inline std::string Describe(CException* e) {
  auto* db = dynamic_cast<CDBException*>(e);
  if (db == nullptr) return "a non-database exception";
  return "database error " + std::to_string(db->m_nCode) + ": " + db->m_strMessage.GetString() +
         " " + db->m_strDiagnostics.GetString();
}

// Runs a test body and reports a database error as a failure with its text.
inline void Guarded(const std::function<void()>& body) {
  try {
    body();
  } catch (CException* e) {
    ExceptionOwner owner(e);
    ADD_FAILURE() << Describe(e);
  }
}

// The code of the database error that call raises; 0 when it raises none.
inline RETCODE ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    return e->m_nCode;
  }
  return 0;
}

// How a server gives each test suite a place of its own, the statements with
// the place's name appended.
struct ServerPlace {
  const char* create;  // makes the place
  const char* enter;   // a session setting: it holds for this connection only
  const char* drop;    // with everything in it, before dropSuffix
  const char* dropSuffix;
};

// PostgreSQL: a schema put first on the search path. MariaDB: a database of
// its own, named after the test database so that the test user's rights
// cover it.
inline const ServerPlace* PlaceOnServer() {
  static const ServerPlace kPostgresql = {"CREATE SCHEMA ", "SET search_path TO ", "DROP SCHEMA ",
                                          " CASCADE"};
  static const ServerPlace kMariadb = {"CREATE DATABASE ", "USE ", "DROP DATABASE ", ""};
  if (OnPostgresql()) return &kPostgresql;
  if (OnMariadb()) return &kMariadb;
  return nullptr;
}

// The sample collection in a place of its own for each test suite, since its
// table names are fixed: on a server, whose database other runs share, the
// place above; on SQLite a database file beside the fixture's.
class Collection : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Place() = OnMariadb() ? Source().database + "_" + odbctest::UniqueName("albums")
                          : odbctest::UniqueName("albums");
    Guarded([] {
      CDatabase db;
      if (const ServerPlace* server = PlaceOnServer()) {
        OpenSource(db);
        db.ExecuteDirect((server->create + Place()).c_str());
      }
      Connect(db);
      for (const std::string& file :
           {Source().schemaFile(), Source().coversFile(), Source().sampleFile()})
        for (const std::string& statement : odbctest::SqlStatements(file))
          db.ExecuteDirect(statement.c_str());
    });
  }

  static void TearDownTestSuite() {
    const ServerPlace* server = PlaceOnServer();
    if (server == nullptr) {
      std::filesystem::remove(SqliteFile());
      return;
    }
    Guarded([server] {
      CDatabase db;
      OpenSource(db);
      db.ExecuteDirect((server->drop + Place() + server->dropSuffix).c_str());
    });
  }

  void SetUp() override {
    Guarded([this] { Connect(m_db); });
  }

  // Opens db, when it is not open yet, on the collection.
  static void Connect(CDatabase& db) {
    if (const ServerPlace* server = PlaceOnServer()) {
      if (!db.IsOpen()) OpenSource(db);
      db.ExecuteDirect((server->enter + Place()).c_str());
    } else {
      std::string connect = "ODBC;DRIVER={SQLite3};Database=" + SqliteFile();
      ASSERT_TRUE(db.Open(nullptr, FALSE, FALSE, connect.c_str(), TRUE));
    }
  }

  static void OpenSource(CDatabase& db) {
    ASSERT_TRUE(db.Open(Source().dsn.c_str(), FALSE, FALSE, "ODBC;", TRUE));
  }

  static std::string& Place() {
    static std::string place;
    return place;
  }

  static std::string SqliteFile() {
    const std::string& driver = Source().driverString;
    std::string database = driver.substr(driver.find("Database=") + 9);
    return std::filesystem::path(database).parent_path() / (Place() + ".db");
  }

  CDatabase m_db;
};

// A row as text, "|" between fields; a NULL field reads "NULL" when its
// member holds the sentinel of its type and "NULL?" followed by the value
// when it does not.
class RowText {
 public:
  explicit RowText(CRecordset& set) : m_set(set) {}

  template <class T>
  RowText& Add(T& member, const T& sentinel, const std::string& value) {
    if (!m_text.empty()) m_text += "|";
    if (!m_set.TestFieldNull(&member))
      m_text += value;
    else
      m_text += member == sentinel ? "NULL" : "NULL?" + value;
    return *this;
  }
  RowText& Add(CString& member) { return Add(member, CString(), member.GetString()); }
  RowText& Add(int& member) { return Add(member, kNullInt, std::to_string(member)); }
  // LONG and int are one type here, with sentinels of their own.
  RowText& AddLong(LONG& member) { return Add(member, kNullLong, std::to_string(member)); }
  RowText& Add(CTime& member) {
    return Add(member, CTime(), member.Format("%Y-%m-%d %H:%M:%S").GetString());
  }

  const std::string& str() const { return m_text; }

 private:
  CRecordset& m_set;
  std::string m_text;
};

inline std::string Row(CArtistSet& set) {
  return RowText(set)
      .AddLong(set.m_ArtistID)
      .Add(set.m_FirstName)
      .Add(set.m_LastName)
      .Add(set.m_Note)
      .str();
}

inline std::string Row(CTaviAlbSet& set) {
  return RowText(set)
      .Add(set.m_AlbumID)
      .Add(set.m_AlbumCounter)
      .Add(set.m_ArtistID)
      .Add(set.m_GroupID)
      .Add(set.m_AlbumTitle)
      .Add(set.m_LabelCo)
      .Add(set.m_YearReleased)
      .Add(set.m_Notes)
      .Add(set.m_MusicType)
      .str();
}

// Every row from the current one to the end.
template <class Set>
std::vector<std::string> RowsToEnd(Set& set) {
  std::vector<std::string> rows;
  for (; !set.AtEOF(); set.MoveToNext()) rows.push_back(Row(set));
  return rows;
}

// Counts the statements the set prepares: Open sets the options of each new
// statement, a requery that only executes again does not.
template <class Set>
class Counting : public Set {
 public:
  using Set::Set;
  void SetStatementOptions(HSTMT hstmt) override {
    ++m_nStatements;
    Set::SetStatementOptions(hstmt);
  }
  int m_nStatements = 0;
};

inline const char* const kColumns =
    "AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, "
    "MusicType";

// One album as a second connection reads it, bypassing the engine: text for
// every column, the date to the nanosecond, "NULL" for NULL; empty when the
// album is not there.
inline std::vector<std::string> StoredAlbum(CDatabase& db, const std::string& id) {
  HSTMT hstmt = SQL_NULL_HSTMT;
  EXPECT_EQ(SQLAllocStmt(db.m_hdbc, &hstmt), SQL_SUCCESS);
  std::string sql = std::string("SELECT ") + kColumns + " FROM Album WHERE AlbumID = '" + id + "'";
  std::vector<std::string> row;
  if (SQL_SUCCEEDED(SQLExecDirect(hstmt, (SQLCHAR*)sql.c_str(), SQL_NTS)) &&
      SQL_SUCCEEDED(SQLFetch(hstmt))) {
    for (SQLUSMALLINT column = 1; column <= 9; ++column) {
      SQLLEN indicator = 0;
      if (column == 7) {
        TIMESTAMP_STRUCT ts{};
        SQLGetData(hstmt, column, SQL_C_TIMESTAMP, &ts, sizeof ts, &indicator);
        char text[64];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u %02u:%02u:%02u.%09u", ts.year, ts.month,
                      ts.day, ts.hour, ts.minute, ts.second, ts.fraction);
        row.push_back(indicator == SQL_NULL_DATA ? "NULL" : text);
      } else {
        char text[512] = {};
        SQLGetData(hstmt, column, SQL_C_CHAR, text, sizeof text, &indicator);
        row.push_back(indicator == SQL_NULL_DATA ? "NULL" : text);
      }
    }
  }
  SQLFreeStmt(hstmt, SQL_DROP);
  return row;
}

inline void OpenAlbumsOf(CTaviAlbSet& set, int artist) {
  set.m_strWhere = "ArtistID = ?";
  set.m_strOrderBy = "AlbumID";
  set.m_ArtistIDParam = artist;
  ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::optNone));
}

}  // namespace odbctest
