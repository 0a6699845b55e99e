// The SQLite side of the record-view tests: a private ODBC configuration with one
// data source on a database file in a temporary folder, and a plain ODBC connection
// of its own that lays out the table and reads it back, apart from the engine.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dbviewtest {

// Writes odbcinst.ini and odbc.ini into a private folder (once) and points ODBCSYSINI
// and ODBCINI at them; the user's data sources are never read. Returns the DSN.
const std::string& PrivateDataSource();

using Cell = std::optional<std::string>;  // nullopt = NULL
using Row = std::vector<Cell>;

class SqlConnection {
 public:
  SqlConnection();  // to PrivateDataSource()
  ~SqlConnection();
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  void Execute(const std::string& sql);
  std::vector<Row> Query(const std::string& sql);

 private:
  void* m_henv = nullptr;
  void* m_hdbc = nullptr;
};

}  // namespace dbviewtest
