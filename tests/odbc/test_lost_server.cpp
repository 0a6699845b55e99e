// A database server that goes away under open record sets and comes back:
// run by tests/odbc/lost-server.sh on a PostgreSQL server of its own, which
// the test stops and starts with the commands it is given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "albums/albumset.h"
#include "tests/odbc/collection.h"

namespace {

using namespace odbctest;

class LostAlbums : public CTaviAlbSet {
 public:
  using CTaviAlbSet::CTaviAlbSet;
  CString DefaultSql() override { return "lost_album"; }
};

void RunCommand(const char* variable) {
  const char* command = std::getenv(variable);
  ASSERT_NE(command, nullptr) << variable;
  ASSERT_EQ(std::system(command), 0) << command;
}

std::string StoredTitle(CDatabase& db, const char* id) {
  HSTMT hstmt = SQL_NULL_HSTMT;
  EXPECT_EQ(SQLAllocStmt(db.m_hdbc, &hstmt), SQL_SUCCESS);
  std::string sql = std::string("SELECT AlbumTitle FROM lost_album WHERE AlbumID = '") + id + "'";
  char title[256] = {};
  SQLLEN indicator = 0;
  if (SQL_SUCCEEDED(SQLExecDirect(hstmt, (SQLCHAR*)sql.c_str(), SQL_NTS)) &&
      SQL_SUCCEEDED(SQLFetch(hstmt)))
    SQLGetData(hstmt, 1, SQL_C_CHAR, title, sizeof title, &indicator);
  SQLFreeStmt(hstmt, SQL_DROP);
  return title;
}

}  // namespace

TEST(LostServer, WritesFailWholeAndANewConnectionWorksAgain) {
  if (std::getenv("QUILLON_PG_STOP") == nullptr)
    GTEST_SKIP() << "run by lost-server.sh, which owns a server it may stop";
  Guarded([] {
    CDatabase db;
    ASSERT_TRUE(db.Open(Source().dsn.c_str(), FALSE, FALSE, "ODBC;", TRUE));
    db.ExecuteDirect("DROP TABLE IF EXISTS lost_album");
    // The album's artist, which the schema's album table refers to.
    db.ExecuteDirect("CREATE TABLE IF NOT EXISTS Artist (ArtistID INTEGER PRIMARY KEY)");
    db.ExecuteDirect("INSERT INTO Artist (ArtistID) VALUES (1) ON CONFLICT DO NOTHING");
    for (const std::string& statement : SqlStatements(Source().schemaFile()))
      if (statement.find("TABLE Album") != std::string::npos)
        db.ExecuteDirect((statement.substr(0, statement.find("Album")) + "lost_album" +
                          statement.substr(statement.find("Album") + 5))
                             .c_str());
    for (const char* id : {"L1", "L2", "L3"})
      db.ExecuteDirect((std::string("INSERT INTO lost_album (AlbumID, ArtistID, AlbumTitle) "
                                    "VALUES ('") +
                        id + "', 1, 'Kept')")
                           .c_str());

    LostAlbums set(&db);
    OpenAlbumsOf(set, 1);
    set.Edit();
    set.m_AlbumTitle = "Typed while the server went away";
    RunCommand("QUILLON_PG_STOP");

    RETCODE code = 0;
    CString message, diagnostics;
    try {
      set.Update();
    } catch (CDBException* e) {
      code = e->m_nCode;
      message = e->m_strMessage;
      diagnostics = e->m_strDiagnostics;
      e->Delete();
    }
    EXPECT_EQ(code, SQL_ERROR);
    EXPECT_FALSE(message.IsEmpty());
    // psqlODBC says S1000 "The connection has been lost" when it prepares the
    // write; the connection itself says it is dead.
    EXPECT_NE(std::string(message).find("connection"), std::string::npos) << diagnostics;
    EXPECT_TRUE(db.IsConnectionLost());
    EXPECT_EQ(set.m_nEditMode, CRecordset::modeEdit);  // nothing typed is lost
    EXPECT_STREQ(set.m_AlbumTitle, "Typed while the server went away");
    EXPECT_EQ(ErrorOf([&] { set.Requery(); }), SQL_ERROR);
    EXPECT_FALSE(set.IsOpen());
    EXPECT_TRUE(db.IsConnectionLost());

    RunCommand("QUILLON_PG_START");
    // The lost connection stays lost; opened again it works.
    db.Close();
    ASSERT_TRUE(db.Open(nullptr, FALSE, FALSE, db.ConnectString(), TRUE));
    EXPECT_FALSE(db.IsConnectionLost());
    OpenAlbumsOf(set, 1);
    EXPECT_STREQ(set.m_AlbumID, "L1");
    EXPECT_EQ(StoredTitle(db, "L1"), "Kept");  // no row written half
    set.Edit();
    set.m_AlbumTitle = "Written after the return";
    EXPECT_TRUE(set.Update());
    EXPECT_EQ(StoredTitle(db, "L1"), "Written after the return");
    set.Close();
    db.ExecuteDirect("DROP TABLE lost_album");
  });
}
