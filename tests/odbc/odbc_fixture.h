// The data source the ODBC tests run against. The test program writes its own
// odbcinst.ini and odbc.ini into a private folder before any ODBC call and
// points ODBCSYSINI and ODBCINI there, so the user's data sources are never
// read or changed. QUILLON_TEST_SOURCE chooses "sqlite" (the default),
// "postgresql" or "mariadb"; the servers come from the QUILLON_PG_* and
// QUILLON_MARIADB_* variables that ./test sets.
#pragma once

#include <string>
#include <vector>

namespace odbctest {

struct DataSource {
  std::string kind;                // "sqlite", "postgresql" or "mariadb"
  std::string dsn;                 // "Quillon Test", complete with any login
  std::string driverString;        // a complete connect string without DSN=
  std::string database;            // the server's test database; empty for SQLite
  std::string user, password;      // empty for SQLite
  std::string dsnWithoutLogin;     // "Quillon Test NoLogin"; SQLite: same as dsn
  std::string dsnLatin1;           // MariaDB: a DSN whose CHARSET says latin1; else empty
  std::string schemaFile() const;  // data/schema-mariadb.sql or data/schema.sql
  std::string sampleFile() const;  // data/sample.sql of the source tree
  std::string coversFile() const;  // data/covers.sql, covers-postgresql.sql or covers-mariadb.sql
};

// The current data source; the first call writes the private ODBC files.
const DataSource& Source();

// A table name unique to this run: a server's database may be shared by
// several runs. Lower case, so that it survives PostgreSQL's folding.
std::string UniqueName(const std::string& stem);

// The statements of an SQL file: a statement ends with ';' at the end of a
// line (the ';' is dropped), and lines starting with "--" are skipped.
std::vector<std::string> SqlStatements(const std::string& file);

}  // namespace odbctest
