// A record set over any table whose columns are all text: the names are given
// at construction, so a test can shape the SELECT list as it needs.
#pragma once

#include <string>
#include <vector>

#include "tests/unit/db/dbfixture.h"

class TableSet : public CRecordset {
 public:
  TableSet(CDatabase* pDatabase, std::string table, std::vector<std::string> columns,
           std::vector<std::string> params = {})
      : CRecordset(pDatabase),
        m_table(std::move(table)),
        m_columns(std::move(columns)),
        m_params(std::move(params)),
        m_values(m_columns.size()),
        m_paramValues(m_params.size(), 0) {
    m_nFields = static_cast<UINT>(m_columns.size());
    m_nParams = static_cast<UINT>(m_params.size());
  }

  CString DefaultSql() override { return m_table.c_str(); }
  void TransferFields(CFieldTransfer* pFX) override {
    pFX->SetFieldKind(CFieldTransfer::fieldColumn);
    for (size_t i = 0; i < m_columns.size(); ++i)
      TransferText(pFX, m_columns[i].c_str(), m_values[i]);
    if (m_params.empty()) return;
    pFX->SetFieldKind(CFieldTransfer::fieldParam);
    for (size_t i = 0; i < m_params.size(); ++i)
      TransferInt(pFX, m_params[i].c_str(), m_paramValues[i]);
  }

  // The first column's text, or "<null>".
  std::string Current() { return TestFieldNull(&m_values[0]) ? "<null>" : m_values[0].GetString(); }

  std::string m_table;
  std::vector<std::string> m_columns;
  std::vector<std::string> m_params;
  std::vector<CString> m_values;  // sized once: the members never move
  std::vector<int> m_paramValues;
};

// The result the set's next execution produces: its own columns, all text.
inline void QueueResultFor(const TableSet& set,
                           std::vector<std::vector<fakeodbc::Value>> rows = {}) {
  std::vector<fakeodbc::Column> columns;
  for (const auto& name : set.m_columns) columns.push_back({name, SQL_VARCHAR, 255});
  fakeodbc::QueueResult(columns, std::move(rows));
}

// Result rows of one text column with the given values.
inline void QueueRows(const std::vector<std::string>& values, const char* column = "Name") {
  std::vector<std::vector<fakeodbc::Value>> rows;
  for (const auto& v : values) rows.push_back({v});
  fakeodbc::QueueResult({{column, SQL_VARCHAR, 255}}, rows);
}
