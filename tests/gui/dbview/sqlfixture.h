// The form over a Disc table laid out afresh in the private SQLite database for each
// test, with what a user does to its controls and what the table holds afterwards.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "tests/gui/dbview/form.h"
#include "tests/gui/dbview/sqlite.h"

namespace dbviewtest {

// Four discs: full rows, except the third, whose every nullable column is NULL. The
// first title has exactly the 12 characters the column holds.
inline const std::vector<std::string> kDiscs = {
    "1, 'Quiet Harbor', 12, 200, 10, 46, 'Alder', 'France', 'Jazz', 'A1', 1, 0, 0",
    "2, 'Night Train', 9, 180, 3, 42, 'Birch Records', 'Japan', 'Blues', 'A2', 0, 1, 1",
    "3, 'Open Fields', NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
    "4, 'Last Light', 7, 5, 1, 38, 'Cedar', 'UK', 'Folk', 'B1', 1, 1, 2",
};

// A row as the read-backs and FormApp::Shown write it, cut into its cells and put back.
inline std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells(1);
  for (char ch : row) {
    if (ch == '|')
      cells.emplace_back();
    else
      cells.back().push_back(ch);
  }
  return cells;
}
inline std::string Joined(const std::vector<std::string>& cells, size_t nFirst = 0,
                          size_t nCount = std::string::npos) {
  std::string joined;
  for (size_t i = nFirst; i < cells.size() && i - nFirst < nCount; ++i)
    joined += (i == nFirst ? "" : "|") + cells[i];
  return joined;
}

// The row with one column put in place of the one it had, columns counted from 0.
inline std::string WithColumn(const std::string& row, size_t nColumn, const std::string& value) {
  std::vector<std::string> cells = Cells(row);
  cells.at(nColumn) = value;
  return Joined(cells);
}

class SqliteForm : public ::testing::Test {
 protected:
  // Lays out the table with these rows (SQL value lists, DiscID first).
  static void LayTable(const std::vector<std::string>& rows) {
    SqlConnection sql;
    sql.Execute("DROP TABLE IF EXISTS Disc");
    sql.Execute(kCreateDisc);
    for (const std::string& row : rows)
      sql.Execute(std::string("INSERT INTO Disc (DiscID, ") + kDiscColumns + ") VALUES (" + row +
                  ")");
  }

  // The table, as "Title|Tracks|...|Format" per row in DiscID order, NULL as "~".
  static std::vector<std::string> Table() {
    std::vector<std::string> shown;
    for (const Row& row : SqlConnection().Query(std::string("SELECT ") + kDiscColumns +
                                                " FROM Disc ORDER BY DiscID")) {
      std::string line;
      for (const Cell& cell : row) line += (line.empty() ? "" : "|") + cell.value_or("~");
      shown.push_back(line);
    }
    return shown;
  }

  // Who opens the set: the view (its own snapshot), or the document before the view, as
  // a forward-only set or a read-only snapshot.
  enum class Opening { ByView, ForwardOnly, ReadOnly };

  // Opens the form on the table, closing any form opened before.
  void OpenForm(Opening opening = Opening::ByView) {
    m_pForm.reset();  // one application at a time
    m_pForm = std::make_unique<FormApp>();
    FormSetup& setup = NextForm();
    setup = FormSetup();
    setup.connect = "ODBC;DSN=" + PrivateDataSource() + ";";
    if (opening != Opening::ByView) {
      setup.bOpenFirst = true;
      setup.nOpenType =
          opening == Opening::ForwardOnly ? CRecordset::forwardOnly : CRecordset::snapshot;
      setup.dwOptions = CRecordset::optReadOnly;
    }
    ASSERT_TRUE(m_pForm->Open());
  }
  const FormApp& Form() const { return *m_pForm; }

  QLineEdit* Edit(int nID) const { return m_pForm->Edit(nID); }

  // Answers every message box (OK) and keeps what it said; none is expected unless a
  // test says so.
  BoxCatcher m_boxes;
  std::unique_ptr<FormApp> m_pForm;
};

}  // namespace dbviewtest
