// Connecting to real drivers through the driver manager, once per data source.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "db/database.h"
#include "platform/core/host.h"
#include "tests/odbc/odbc_fixture.h"

namespace {

using odbctest::Source;

// A host whose prompt the test scripts.
class PromptingHost : public HostServices {
 public:
  // Has to be set before a connect may ask: PromptConnect calls it unchecked, and an empty
  // std::function throws std::bad_function_call.
  std::function<BOOL(CString&, ConnectPrompt, const CString&)> prompt;
  // Raised before the script runs, so a prompt that gives up is counted as well.
  int asked = 0;

  BOOL CanPrompt() const override { return TRUE; }
  BOOL PromptConnect(CString& strConnect, ConnectPrompt kind, const CString& why) override {
    ++asked;
    return prompt(strConnect, kind, why);
  }
};

// Puts a host in place for one scope. Declare it after the host it takes: locals go in reverse
// order, so the previous host is back before the scripted one is destroyed.
class HostInstalled {
 public:
  // SetHost hands back the host it replaces, so this one call both installs the new host and saves
  // the old.
  explicit HostInstalled(HostServices& host) : m_previous(SetHost(&host)) {}
  ~HostInstalled() { SetHost(m_previous); }
  // A copy would put the previous host back a second time, when its own scope ends.
  HostInstalled(const HostInstalled&) = delete;
  HostInstalled& operator=(const HostInstalled&) = delete;

 private:
  HostServices* m_previous;
};

std::string Upper(std::string text) {
  // std::toupper is defined only for EOF and unsigned char values; a plain char above 127 may be
  // negative, hence the inner cast.
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

// Opens the test data source by its DSN.
void OpenSource(CDatabase& db, BOOL bReadOnly = FALSE) {
  // ASSERT_TRUE returns from this helper alone, so the calling test runs on after a failed open.
  ASSERT_TRUE(db.Open(Source().dsn.c_str(), FALSE, bReadOnly, "ODBC;", TRUE));
}

// Runs a query on its own statement and returns the first column of its first
// row, read raw so that only the connection is under test.
long CountRows(CDatabase& db, const std::string& table) {
  HSTMT hstmt = SQL_NULL_HSTMT;
  EXPECT_EQ(SQLAllocStmt(db.m_hdbc, &hstmt), SQL_SUCCESS);
  std::string sql = "SELECT COUNT(*) FROM " + table;
  // Stays -1 when the query, the fetch or the read fails, so a failure is never taken for an empty
  // table, which gives 0.
  long count = -1;
  SQLINTEGER value = 0;
  SQLLEN indicator = 0;
  if (SQL_SUCCEEDED(SQLExecDirect(hstmt, (SQLCHAR*)sql.c_str(), SQL_NTS)) &&
      SQL_SUCCEEDED(SQLFetch(hstmt)) &&
      SQL_SUCCEEDED(SQLGetData(hstmt, 1, SQL_C_SLONG, &value, sizeof value, &indicator)))
    count = value;
  // Reached on success and failure alike. Dropping the statement also closes its cursor, which
  // could otherwise hold a lock against later writes to the table.
  SQLFreeStmt(hstmt, SQL_DROP);
  return count;
}

// Each test gets a table name of its own, but only those that call CreateTable make the table.
class RealConnection : public ::testing::Test {
 protected:
  void SetUp() override { m_table = odbctest::UniqueName("conn"); }
  // The test's own connections are locals and already closed here, so the drop uses a new one. IF
  // EXISTS covers the tests that made no table.
  void TearDown() override {
    CDatabase db;
    OpenSource(db);
    db.ExecuteDirect(("DROP TABLE IF EXISTS " + m_table).c_str());
  }
  void CreateTable(CDatabase& db) {
    db.ExecuteDirect(
        ("CREATE TABLE " + m_table + " (n INTEGER PRIMARY KEY, t VARCHAR(20))").c_str());
  }

  std::string m_table;
};

}  // namespace

TEST_F(RealConnection, OpensByDataSourceName) {
  CDatabase db;
  OpenSource(db);
  EXPECT_TRUE(db.IsOpen());
  std::string connect = db.ConnectString().GetString();
  EXPECT_EQ(connect.rfind("ODBC;", 0), 0u) << connect;
  // Both sides are put in upper case, so the letter case of the keyword and the name in the
  // completed string doesn't matter.
  EXPECT_NE(Upper(connect).find("DSN=" + Upper(Source().dsn)), std::string::npos) << connect;
  EXPECT_TRUE(db.AllowsUpdate());
  EXPECT_TRUE(db.AllowsTransactions());
  // MariaDB quotes names with backquotes unless its ANSI mode is on.
  EXPECT_EQ(db.m_chIdentifierQuote, Source().kind == "mariadb" ? '`' : '"');
  EXPECT_FALSE(db.QueryDatabaseName().IsEmpty());
}

TEST_F(RealConnection, OpensByDriverString) {
  CDatabase db;
  ASSERT_TRUE(db.Open(nullptr, FALSE, FALSE, ("ODBC;" + Source().driverString).c_str(), TRUE));
  std::string connect = db.ConnectString().GetString();
  EXPECT_EQ(connect.rfind("ODBC;", 0), 0u);
  // "ODBC;" is 5 characters long, so something must follow the prefix.
  EXPECT_GT(connect.size(), 5u);
  EXPECT_TRUE(db.AllowsUpdate());
}

TEST_F(RealConnection, ReadOnlyOpen) {
  CDatabase db;
  OpenSource(db, TRUE);
  EXPECT_FALSE(db.AllowsUpdate());
}

TEST_F(RealConnection, ExecutesDefinitionsAndChanges) {
  CDatabase db;
  OpenSource(db);
  CreateTable(db);
  db.ExecuteDirect(("INSERT INTO " + m_table + " VALUES (1, 'one')").c_str());
  db.ExecuteDirect(("INSERT INTO " + m_table + " VALUES (2, 'two')").c_str());
  db.ExecuteDirect(("UPDATE " + m_table + " SET t = 'uno' WHERE n = 1").c_str());
  db.ExecuteDirect(("SELECT * FROM " + m_table).c_str());  // rows read and discarded
  EXPECT_EQ(CountRows(db, m_table), 2);
  db.ExecuteDirect(("DELETE FROM " + m_table + " WHERE n = 2").c_str());
  EXPECT_EQ(CountRows(db, m_table), 1);
  // No statement handle stays behind on the connection once the direct statements are done.
  EXPECT_EQ(db.m_hstmtDirect, nullptr);
}

TEST_F(RealConnection, FailingStatementCarriesTheDriversMessage) {
  CDatabase db;
  OpenSource(db);
  try {
    db.ExecuteDirect("SELECT * FROM quillon_no_such_table");
    ADD_FAILURE() << "no exception";
  } catch (CDBException* e) {
    // The exception arrives by pointer; the owner comes first in the block so that it spans every
    // use of e below.
    DBExceptionOwner owner(e);
    EXPECT_EQ(e->m_nCode, SQL_ERROR);
    std::string message = e->m_strMessage.GetString();
    EXPECT_NE(message.find("quillon_no_such_table"), std::string::npos) << message;
    EXPECT_NE(message.front(), '[') << message;  // component names moved out
    std::string diagnostics = e->m_strDiagnostics.GetString();
    EXPECT_EQ(diagnostics.rfind("State:", 0), 0u) << diagnostics;
    EXPECT_NE(diagnostics.find(",Native:"), std::string::npos);
    EXPECT_NE(diagnostics.find(",Origin:"), std::string::npos) << diagnostics;
  }
  // The connection is still usable after the failure.
  CreateTable(db);
  // 0 and not -1 shows that the table was created and could be queried.
  EXPECT_EQ(CountRows(db, m_table), 0);
}

TEST_F(RealConnection, CommitAndRollbackAreSeenFromASecondConnection) {
  CDatabase writer;
  OpenSource(writer);
  CreateTable(writer);
  CDatabase reader;
  OpenSource(reader);

  ASSERT_TRUE(writer.BeginTransaction());
  writer.ExecuteDirect(("INSERT INTO " + m_table + " VALUES (1, 'kept')").c_str());
  // The insert is not yet committed, so the second connection must still count 0, and must not
  // fail with -1 on the writer's lock.
  EXPECT_EQ(CountRows(reader, m_table), 0);
  ASSERT_TRUE(writer.CommitTransaction());
  EXPECT_EQ(CountRows(reader, m_table), 1);

  ASSERT_TRUE(writer.BeginTransaction());
  writer.ExecuteDirect(("INSERT INTO " + m_table + " VALUES (2, 'undone')").c_str());
  ASSERT_TRUE(writer.RollbackTransaction());
  EXPECT_EQ(CountRows(reader, m_table), 1);
  // The writer would see its own uncommitted row, so 1 here shows that the rollback removed it
  // rather than the reader merely not seeing it.
  EXPECT_EQ(CountRows(writer, m_table), 1);
}

TEST_F(RealConnection, PromptChoosesTheDataSource) {
  PromptingHost host;
  host.prompt = [](CString& strConnect, ConnectPrompt kind, const CString&) {
    EXPECT_EQ(kind, ConnectPrompt::ChooseSource);
    // Replaces the whole string, and without the "ODBC;" prefix that Open was given.
    strConnect = CString("DSN=") + Source().dsn.c_str();
    return TRUE;
  };
  HostInstalled installed(host);
  CDatabase db;
  ASSERT_TRUE(db.Open(nullptr, FALSE, FALSE, "ODBC;", TRUE));
  EXPECT_EQ(host.asked, 1);
  EXPECT_TRUE(db.IsOpen());
}

TEST_F(RealConnection, CancelledPromptLeavesTheConnectionClosed) {
  PromptingHost host;
  host.prompt = [](CString&, ConnectPrompt, const CString&) { return FALSE; };
  HostInstalled installed(host);
  CDatabase db;
  // A cancelled prompt is reported by the return value; an exception would fail the test.
  EXPECT_FALSE(db.Open(nullptr, FALSE, FALSE, "ODBC;", TRUE));
  EXPECT_FALSE(db.IsOpen());
}

// No scripted host is installed here, so nothing answers for the missing data source. IM002 is
// ODBC's state for a data source name not found with no default driver.
TEST_F(RealConnection, WithoutPromptAnIncompleteStringIsTheDriverManagersError) {
  CDatabase db;
  try {
    db.Open(nullptr, FALSE, FALSE, "ODBC;", TRUE);
    ADD_FAILURE() << "no exception";
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    EXPECT_NE(std::string(e->m_strDiagnostics).find("State:IM002"), std::string::npos)
        << e->m_strDiagnostics;
  }
  EXPECT_FALSE(db.IsOpen());
}

TEST_F(RealConnection, RefusedLoginIsAskedForAgain) {
  // Without a login the two DSNs are the same, so there would be no refusal to answer.
  if (Source().user.empty()) GTEST_SKIP() << "this data source has no login";
  PromptingHost host;
  CString why;
  host.prompt = [&](CString& strConnect, ConnectPrompt kind, const CString& message) {
    EXPECT_EQ(kind, ConnectPrompt::Login);
    why = message;
    // Appends to the string instead of replacing it, so the data source already in it is kept and
    // only the login is added.
    strConnect += (";UID=" + Source().user + ";PWD=" + Source().password).c_str();
    return TRUE;
  };
  HostInstalled installed(host);
  CDatabase db;
  ASSERT_TRUE(db.Open(Source().dsnWithoutLogin.c_str(), FALSE, FALSE, "ODBC;", TRUE))
      << "asked " << host.asked;
  // Exactly one prompt: the first attempt is refused, and the login given then is accepted.
  EXPECT_EQ(host.asked, 1);
  // The prompt was told the reason for the refusal.
  EXPECT_FALSE(why.IsEmpty());
}
