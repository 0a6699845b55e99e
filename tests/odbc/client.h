// The data source's own command-line client (sqlite3, psql or mariadb), a
// road to the data that shares nothing with ODBC: what the engine wrote is read
// back through it, and it writes what the engine then reads.
#pragma once

#include <string>
#include <vector>

namespace odbctest {

// Runs the statements on the database at place (the SQLite file, or the
// PostgreSQL schema or MariaDB database of a test suite), as UTF-8 whatever
// the locale, and returns the rows printed, one a line, columns split by '|',
// NULL as "NULL".
// A client that fails fails the test and returns nothing.
std::vector<std::string> RunClient(const std::string& place, const std::string& sql);

// A column as the hexadecimal digits of its stored bytes (upper case), for a
// query whose output no terminal setting can change.
std::string HexOf(const std::string& column);
std::string Hex(const std::string& bytes);

// A text as an SQL literal.
std::string Quoted(const std::string& text);

}  // namespace odbctest
