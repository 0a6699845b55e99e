// A record set with one member of every type the typed transfers know, for
// tests that drive the field exchange without Open: the test executes the
// set's own statement, binds, fetches and fixes up as the engine would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/unit/db/dbfixture.h"

class KindsSet : public CRecordset {
 public:
  // Column numbers, 1-based, in TransferFields order.
  enum Column : UINT { kName = 1, kCount, kId, kSmall, kFlag, kBytes, kDay, kStamp, kBlob };
  // Parameter numbers.
  enum Param : UINT { kParamCount = 1, kParamText, kParamDay };

  explicit KindsSet(CDatabase* pDatabase, BOOL bWithParams = TRUE) : CRecordset(pDatabase) {
    m_nFields = 9;
    m_nParams = bWithParams ? 3 : 0;
  }

  CString DefaultSql() override { return "Kinds"; }

  void TransferFields(CFieldTransfer* pFX) override {
    ++exchanges;
    pFX->SetFieldKind(CFieldTransfer::fieldColumn);
    TransferText(pFX, "Name", m_name);
    TransferInt(pFX, "Count", m_count);
    TransferLong(pFX, "Id", m_id);
    TransferByte(pFX, "Small", m_small);
    TransferBool(pFX, "Flag", m_flag);
    TransferBinary(pFX, "Bytes", m_bytes, 16);
    TransferTime(pFX, "Day", m_day);
    TransferTimestamp(pFX, "Stamp", m_stamp);
    TransferLongBinary(pFX, "Blob", m_blob);
    if (m_nParams == 0) return;
    pFX->SetFieldKind(CFieldTransfer::fieldParam);
    TransferInt(pFX, "ParamCount", m_paramCount);
    TransferText(pFX, "ParamText", m_paramText, 20, SQL_CHAR);
    TransferTime(pFX, "ParamDay", m_paramDay);
  }

  // Lets a test stand in for a driver between a call and its verdict.
  void AwaitDataSource(BOOL bStillExecuting) override {
    CRecordset::AwaitDataSource(bStillExecuting);
    if (onAwait) onAwait(bStillExecuting);
  }

  SQLLEN& Length(UINT nColumn) { return m_plColumnLength[nColumn - 1]; }
  SQLLEN& ParamLength(UINT nParam) { return m_plParameterLength[nParam - 1]; }
  BYTE Status(UINT nColumn) { return FieldStatusOf(nColumn, CFieldTransfer::fieldColumn); }

  CString m_name;
  int m_count = 0;
  LONG m_id = 0;
  BYTE m_small = 0;
  BOOL m_flag = FALSE;
  CByteArray m_bytes;
  CTime m_day;
  TIMESTAMP_STRUCT m_stamp{};
  CLongBinary m_blob;

  int m_paramCount = 0;
  CString m_paramText;
  CTime m_paramDay;

  int exchanges = 0;  // TransferFields runs
  std::function<void(BOOL)> onAwait;
};

// A record set whose field list a test writes in place, for one or two
// members shaped as a case needs; the members live in the test.
class ProbeSet : public CRecordset {
 public:
  using Fields = std::function<void(CFieldTransfer*)>;
  ProbeSet(CDatabase* pDatabase, UINT nFields, Fields fields, UINT nParams = 0)
      : CRecordset(pDatabase), m_fields(std::move(fields)) {
    m_nFields = nFields;
    m_nParams = nParams;
  }
  CString DefaultSql() override { return "Probe"; }
  void TransferFields(CFieldTransfer* pFX) override { m_fields(pFX); }
  void AwaitDataSource(BOOL bStillExecuting) override {
    CRecordset::AwaitDataSource(bStillExecuting);
    if (onAwait) onAwait(bStillExecuting);
  }

  std::function<void(BOOL)> onAwait;

 private:
  Fields m_fields;
};

// The columns KindsSet reads, as the fake describes them.
inline std::vector<fakeodbc::Column> KindsColumns() {
  return {{"Name", SQL_VARCHAR, 255},
          {"Count", SQL_SMALLINT, 5},
          {"Id", SQL_INTEGER, 10},
          {"Small", SQL_TINYINT, 3},
          {"Flag", SQL_BIT, 1},
          {"Bytes", SQL_VARBINARY, 16},
          {"Day", SQL_TIMESTAMP, 19},
          {"Stamp", SQL_TIMESTAMP, 23},
          {"Blob", SQL_LONGVARBINARY, 1 << 20}};
}

// A row of KindsSet values; every column holds a value.
inline std::vector<fakeodbc::Value> KindsRow() {
  return {
      "Abbey Road", "17", "42", "7", "1", "xyz", "1980-06-15 10:30:00", "1999-12-31 23:59:58.25",
      "blob"};
}

// A row in which every column is NULL.
inline std::vector<fakeodbc::Value> NullRow(size_t nColumns = 9) {
  return std::vector<fakeodbc::Value>(nColumns, std::nullopt);
}

// Executes a statement on the set's own handle, as Open does once it has
// prepared it; the set counts as open and has no columns bound yet.
inline void ExecuteOn(CRecordset& set, const char* pszSql = "SELECT * FROM Kinds") {
  ASSERT_EQ(
      ::SQLExecDirect(set.m_hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(pszSql)), SQL_NTS),
      SQL_SUCCESS);
  set.m_lOpen = CRecordset::openStatusOpen;
}

// Queues a result, executes it and binds the columns.
inline void ExecuteAndBind(CRecordset& set, std::vector<fakeodbc::Column> columns,
                           std::vector<std::vector<fakeodbc::Value>> rows) {
  fakeodbc::QueueResult(std::move(columns), std::move(rows));
  ExecuteOn(set);
  set.m_nFieldsBound = set.BindColumnList();
}

// The next row, fetched and fixed up as a move does: status bytes cleared
// first. Returns the fetch's code.
inline RETCODE FetchRow(CRecordset& set) {
  for (UINT n = 1; n <= set.m_nFields; ++n)
    set.RemoveFieldStatus(n, 0xFF, CFieldTransfer::fieldColumn);
  SQLULEN nRows = 0;
  SQLUSMALLINT wStatus = 0;
  RETCODE nRetCode = ::SQLExtendedFetch(set.m_hstmt, SQL_FETCH_NEXT, 0, &nRows, &wStatus);
  if (nRetCode == SQL_SUCCESS || nRetCode == SQL_SUCCESS_WITH_INFO) set.FixupColumnList();
  return nRetCode;
}
