// Catalog entry points: a table's primary key and its unique indexes, as the
// test scripted them. Each answers with a result set of the ODBC layout.
#include "driver.h"

using namespace fakeodbc;
using namespace fakeodbc::detail;

namespace {

// Turns the rows into the statement's open cursor, from which they can then be fetched. A cursor
// that is still open is refused with 24000 and left as it was, so the caller has to close it
// before the next catalog call. The values in a row must stand in the same order as the columns,
// since nothing here checks that they match.
SQLRETURN Answer(Stmt& s, std::vector<Column> columns, std::vector<std::vector<Value>> rows) {
  if (s.cursor) return Fail(s, "24000", "Invalid cursor state");
  Cursor c;
  for (auto& values : rows) c.rows.push_back(Row{std::move(values), false});
  c.columns = std::move(columns);
  s.cursor = std::move(c);
  // -1 stands for "not known", as ODBC drivers report the row count of a result set.
  s.rowCount = -1;
  return SQL_SUCCESS;
}

// Column descriptions for the result sets below. This overload takes only a name; the Text with a
// length, used on the entry points' arguments, is a different function that reads a caller's
// string.
Column Text(const char* name) { return {name, SQL_VARCHAR, 128}; }
Column Number(const char* name) { return {name, SQL_SMALLINT, 5}; }

}  // namespace

// Replaces an earlier key of the table. The order of the columns matters, as it becomes KEY_SEQ in
// SQLPrimaryKeys.
void fakeodbc::SetPrimaryKey(const std::string& table, std::vector<std::string> columns) {
  TheDriver().primaryKeys[table] = std::move(columns);
}

void fakeodbc::SetUniqueIndex(const std::string& table, const std::string& index,
                              std::vector<std::string> columns) {
  // Appends, unlike the setters for keys and nullable columns: a second call with the same index
  // name adds another entry instead of replacing the first.
  TheDriver().uniqueIndexes[table].push_back({index, std::move(columns)});
}

void fakeodbc::SetNullableColumns(const std::string& table, std::vector<std::string> columns) {
  TheDriver().nullableColumns[table] = std::move(columns);
}

void fakeodbc::SetPartialIndex(const std::string& table, const std::string& index) {
  // Table and index are joined into one key, so index "ix" of table "t" is stored as "t.ix".
  // Repeating a call has no effect.
  TheDriver().partialIndexes.insert(table + "." + index);
}

// Reports just the columns scripted as nullable, each as a VARCHAR of 255, and not the table's
// full column list. A table with none gets an empty result set rather than an error. The name must
// match the scripted one exactly; no search patterns are applied.
SQLRETURN SQL_API SQLColumns(SQLHSTMT hstmt, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT,
                             SQLCHAR* szTableName, SQLSMALLINT cbTableName, SQLCHAR*, SQLSMALLINT) {
  std::string table = Text(szTableName, cbTableName);
  auto e = Enter("SQLColumns", hstmt, Kind::Stmt, {cbTableName}, table);
  if (!e.proceed) return e.rc;
  std::vector<std::vector<Value>> rows;
  auto found = TheDriver().nullableColumns.find(table);
  if (found != TheDriver().nullableColumns.end())
    for (const auto& column : found->second)
      rows.push_back({std::nullopt, std::nullopt, table, column, std::to_string(SQL_VARCHAR),
                      "VARCHAR", "255", "255", std::nullopt, std::nullopt,
                      std::to_string(SQL_NULLABLE)});
  return Finish(e, Answer(static_cast<Stmt&>(*e.handle),
                          {Text("TABLE_CAT"), Text("TABLE_SCHEM"), Text("TABLE_NAME"),
                           Text("COLUMN_NAME"), Number("DATA_TYPE"), Text("TYPE_NAME"),
                           Number("COLUMN_SIZE"), Number("BUFFER_LENGTH"), Number("DECIMAL_DIGITS"),
                           Number("NUM_PREC_RADIX"), Number("NULLABLE")},
                          std::move(rows)));
}

SQLRETURN SQL_API SQLPrimaryKeys(SQLHSTMT hstmt, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT,
                                 SQLCHAR* szTableName, SQLSMALLINT cbTableName) {
  std::string table = Text(szTableName, cbTableName);
  auto e = Enter("SQLPrimaryKeys", hstmt, Kind::Stmt, {cbTableName}, table);
  if (!e.proceed) return e.rc;
  std::vector<std::vector<Value>> rows;
  auto found = TheDriver().primaryKeys.find(table);
  if (found != TheDriver().primaryKeys.end()) {
    int seq = 0;
    // The sequence starts at 1 and follows the scripted order: columns {"a", "b"} give "a" with
    // KEY_SEQ 1 and "b" with 2. A table without a key leaves the result set empty.
    for (const auto& column : found->second)
      rows.push_back({std::nullopt, std::nullopt, table, column, std::to_string(++seq), "pk"});
  }
  return Finish(e, Answer(static_cast<Stmt&>(*e.handle),
                          {Text("TABLE_CAT"), Text("TABLE_SCHEM"), Text("TABLE_NAME"),
                           Text("COLUMN_NAME"), Number("KEY_SEQ"), Text("PK_NAME")},
                          std::move(rows)));
}

SQLRETURN SQL_API SQLStatistics(SQLHSTMT hstmt, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT,
                                SQLCHAR* szTableName, SQLSMALLINT cbTableName, SQLUSMALLINT fUnique,
                                SQLUSMALLINT fAccuracy) {
  std::string table = Text(szTableName, cbTableName);
  // fUnique and fAccuracy are handed to Enter with the call but do not filter the rows.
  auto e = Enter("SQLStatistics", hstmt, Kind::Stmt, {cbTableName, fUnique, fAccuracy}, table);
  if (!e.proceed) return e.rc;
  // The table's own row first, as drivers answer, then each index's columns.
  std::vector<std::vector<Value>> rows;
  // This row names no index or column, so a reader of the result has to tell it apart by its TYPE,
  // SQL_TABLE_STAT. It is present even for a table with no scripted indexes.
  rows.push_back({std::nullopt, std::nullopt, table, std::nullopt, std::nullopt, std::nullopt,
                  std::to_string(SQL_TABLE_STAT), std::nullopt, std::nullopt, std::nullopt,
                  std::nullopt, std::nullopt, std::nullopt});
  auto found = TheDriver().uniqueIndexes.find(table);
  if (found != TheDriver().uniqueIndexes.end()) {
    for (const auto& [index, columns] : found->second) {
      // Positions restart for each index: one on {"a", "b"} followed by one on {"c"} gives
      // positions 1, 2, 1. NON_UNIQUE is "0" throughout, because only unique indexes are scripted.
      int position = 0;
      for (const auto& column : columns)
        rows.push_back({std::nullopt, std::nullopt, table, "0", std::nullopt, index,
                        std::to_string(SQL_INDEX_OTHER), std::to_string(++position), column, "A",
                        std::nullopt, std::nullopt, std::nullopt});
    }
  }
  return Finish(
      e, Answer(static_cast<Stmt&>(*e.handle),
                {Text("TABLE_CAT"), Text("TABLE_SCHEM"), Text("TABLE_NAME"), Number("NON_UNIQUE"),
                 Text("INDEX_QUALIFIER"), Text("INDEX_NAME"), Number("TYPE"),
                 Number("ORDINAL_POSITION"), Text("COLUMN_NAME"), Text("ASC_OR_DESC"),
                 Number("CARDINALITY"), Number("PAGES"), Text("FILTER_CONDITION")},
                std::move(rows)));
}
