// Database errors: return-code verdicts, error texts from driver messages,
// the engine's own messages and the wrapped trace.
#include "tests/unit/db/dbfixture.h"

namespace {

// Returns only lines that end in a newline and drops whatever follows the last one, so a trace
// whose final newline is missing shows up as a missing line. "a\n\nb" gives "a" and "".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

}  // namespace

using Errors = DbTest;

// Both the database and the statement are null here, so the text can come from the code alone and
// the diagnostics stay empty.
TEST_F(Errors, OwnCodesCarryTheirMessage) {
  CDBException e = Raised([] { RaiseDbError(DBERR_READ_ONLY, nullptr, nullptr); });
  // The plain number is compared, not the constant, so renumbering the DBERR_ codes fails here.
  EXPECT_EQ(e.m_nCode, 1009);
  EXPECT_STREQ(e.m_strMessage, "Recordset is read-only");
  EXPECT_STREQ(e.m_strDiagnostics, "");
  // With no diagnostics, the trace is the message and one newline, without the second line and the
  // blank line that driver errors add.
  EXPECT_EQ(trace.text, "Recordset is read-only\n");

  EXPECT_STREQ(
      Raised([] { RaiseDbError(DBERR_ENTRY_POINT_MISSING, nullptr, nullptr); }).m_strMessage,
      "A required ODBC entry point was not found.  Make sure ODBC is installed "
      "correctly.");
  EXPECT_STREQ(Raised([] { RaiseDbError(DBERR_CONNECT_FAILED, nullptr, nullptr); }).m_strMessage,
               "Attempt to connect to datasource failed");
  EXPECT_STREQ(
      Raised([] { RaiseDbError(DBERR_UPDATE_DELETE_FAILED, nullptr, nullptr); }).m_strMessage,
      "Update or Delete failed.");
  EXPECT_STREQ(Raised([] { RaiseDbError(DBERR_WRITE_CONFLICT, nullptr, nullptr); }).m_strMessage,
               "Another user changed or deleted this album since it was read. Nothing was "
               "written: your changes are still in the form.");
  EXPECT_STREQ(
      Raised([] { RaiseDbError(DBERR_CALL_IN_PROGRESS, nullptr, nullptr); }).m_strMessage,
      "Another operation on this data source has not finished yet. Try again when it has.");
}

TEST_F(Errors, CodesWithoutText) {
  CDatabase db;
  OpenFake(db);
  // The pending message is bait: the last three cases hand over this connection, and their texts
  // must still be empty because only SQL_ERROR makes RaiseDbError ask the driver.
  fakeodbc::AddDiag(db.m_hdbc, {"S1000", 1, "[Fake]pending"});
  struct Case {
    RETCODE code;
    // Null in the SQL_ERROR case, which leaves that code no handle to read messages from.
    CDatabase* pdb;
  } cases[] = {
      {1000, nullptr},           {DBERR_CALL_IN_PROGRESS + 1, nullptr}, {SQL_ERROR, nullptr},
      {SQL_INVALID_HANDLE, &db}, {SQL_NEED_DATA, &db},         {SQL_STILL_EXECUTING, &db},
  };
  for (const auto& c : cases) {
    CDBException e = Raised([&] { RaiseDbError(c.code, c.pdb, nullptr); });
    EXPECT_EQ(e.m_nCode, c.code);
    EXPECT_STREQ(e.m_strMessage, "") << c.code;
    EXPECT_STREQ(e.m_strDiagnostics, "") << c.code;
  }
}

// Bracketed names are peeled off the front one by one, each with at most one blank after it, and
// the rest is the message. "[a] [b]  two blanks" loses "[a] ", then "[b] ", which leaves " two
// blanks" and the origin "[a][b]". A bracket that never closes, or one that comes after other
// text, belongs to the message.
TEST_F(Errors, TextsBuiltFromDriverMessages) {
  struct Case {
    const char* driverMessage;
    const char* message;
    // The names joined without the blanks between them. A line break inside a name becomes a
    // blank, so each record keeps to one diagnostics line, while breaks in the message itself are
    // kept.
    const char* origin;
  } cases[] = {
      {"[unixODBC][Driver Manager]Data source name not found", "Data source name not found",
       "[unixODBC][Driver Manager]"},
      {"[SQLite] near \"FOR\": syntax error", "near \"FOR\": syntax error", "[SQLite]"},
      {"[a] [b]  two blanks", " two blanks", "[a][b]"},
      {"no component names", "no component names", ""},
      {"[unclosed component name", "[unclosed component name", ""},
      {"[x]", "", "[x]"},
      {"text with [brackets] inside", "text with [brackets] inside", ""},
      {"[Dri\nver][x\r] breaks in names", "breaks in names", "[Dri ver][x ]"},
      {"[x] a message\nof two lines", "a message\nof two lines", "[x]"},
  };
  CDatabase db;
  OpenFake(db);
  for (const auto& c : cases) {
    // The state and native number are the same in each round, so only the text varies. The exact
    // comparisons below also show that the previous round's record was used up, since a leftover
    // would appear in the result.
    fakeodbc::AddDiag(db.m_hdbc, {"42000", -17, c.driverMessage});
    CDBException e = Raised([&] { RaiseDbError(SQL_ERROR, &db, nullptr); });
    EXPECT_EQ(std::string(e.m_strMessage), std::string(c.message) + "\n") << c.driverMessage;
    EXPECT_EQ(std::string(e.m_strDiagnostics),
              std::string("State:42000,Native:-17,Origin:") + c.origin + "\n")
        << c.driverMessage;
  }
}

TEST_F(Errors, EveryMessageInTheDriversOrderUpToAnEmptyState) {
  CDatabase db;
  OpenFake(db);
  HSTMT hstmt = nullptr;
  ASSERT_EQ(SQLAllocStmt(db.m_hdbc, &hstmt), SQL_SUCCESS);
  fakeodbc::AddDiag(hstmt, {"23000", 19, "[SQLite]UNIQUE constraint failed: Album.AlbumID"});
  fakeodbc::AddDiag(hstmt, {"01004", 0, "[SQLite]String data, right truncated"});
  // State 00000 ends the reading. Neither this record nor the HY000 one after it may reach the
  // exception or the trace.
  fakeodbc::AddDiag(hstmt, {"00000", 0, "[SQLite]not an error"});
  fakeodbc::AddDiag(hstmt, {"HY000", 0, "[SQLite]never read"});

  CDBException e = Raised([&] { RaiseDbError(SQL_ERROR, &db, hstmt); });
  EXPECT_STREQ(e.m_strMessage,
               "UNIQUE constraint failed: Album.AlbumID\nString data, right truncated\n");
  EXPECT_STREQ(e.m_strDiagnostics,
               "State:23000,Native:19,Origin:[SQLite]\nState:01004,Native:0,Origin:[SQLite]\n");
  // The trace pairs each message with its own diagnostics line and closes the pair with an empty
  // line, whereas the exception collects all messages in one string and all diagnostics in
  // another.
  EXPECT_EQ(Lines(trace.text),
            (std::vector<std::string>{
                "UNIQUE constraint failed: Album.AlbumID", "State:23000,Native:19,Origin:[SQLite]",
                "", "String data, right truncated", "State:01004,Native:0,Origin:[SQLite]", ""}));
  // The test allocated this statement itself and no record set owns it, so it has to be dropped
  // here.
  SQLFreeStmt(hstmt, SQL_DROP);
}

TEST_F(Errors, FailingFirstSqlErrorLeavesTextsEmpty) {
  CDatabase db;
  OpenFake(db);
  // The failure answers the request for the message, not a database call. The exception must keep
  // the code it was raised with and must not turn into an error about the error.
  fakeodbc::Queue("SQLError", SQL_ERROR);
  CDBException e = Raised([&] { RaiseDbError(SQL_ERROR, &db, nullptr); });
  EXPECT_EQ(e.m_nCode, SQL_ERROR);
  EXPECT_STREQ(e.m_strMessage, "");
  EXPECT_STREQ(e.m_strDiagnostics, "");
}

TEST_F(Errors, PasswordInADriverMessageIsHidden) {
  CDatabase db;
  OpenFake(db);
  fakeodbc::AddDiag(db.m_hdbc, {"08001", 0, "[Fake]cannot use DSN=x;UID=ann;PWD=s3cret"});
  CDBException e = Raised([&] { RaiseDbError(SQL_ERROR, &db, nullptr); });
  // Only the value after PWD= is replaced. The mask has eight characters although the password has
  // six, so it does not give away the length.
  EXPECT_STREQ(e.m_strMessage, "cannot use DSN=x;UID=ann;PWD=********\n");
  // The trace is a second way out for the same text, so it needs the mask as much as the exception
  // does.
  EXPECT_EQ(trace.text.find("s3cret"), std::string::npos);
}

// A length that is an exact multiple of 80 must not leave an empty line behind: 160 gives 80 and
// 80, 161 gives 80, 80 and 1. An empty text still gives one empty line.
TEST_F(Errors, TraceIsWrappedAtEightyCharacters) {
  struct Case {
    size_t length;
    std::vector<size_t> lines;
  } cases[] = {
      {0, {0}}, {80, {80}}, {81, {80, 1}}, {160, {80, 80}}, {161, {80, 80, 1}},
  };
  for (const auto& c : cases) {
    trace.text.clear();
    std::string text;
    // 80 is not a multiple of 26, so the second line starts with 'c' and not with 'a'. A piece
    // that is lost, repeated or swapped therefore changes the joined text.
    for (size_t i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
    TraceWrapped(text.c_str());
    std::vector<size_t> lengths;
    std::string joined;
    for (const auto& line : Lines(trace.text)) {
      lengths.push_back(line.size());
      joined += line;
    }
    // Lines drops an unterminated rest, so matching lengths also prove that the last piece ends in
    // a newline.
    EXPECT_EQ(lengths, c.lines) << c.length;
    EXPECT_EQ(joined, text);
  }
}

// CheckReturn only answers and does not raise. The two verdicts differ in SQL_NEED_DATA alone,
// which a record set accepts and a connection does not. A code outside the known ones, such as 42,
// counts as a failure.
TEST_F(Errors, VerdictsOfConnectionAndRecordSet) {
  CDatabase db;
  OpenFake(db);
  BareSet set(&db);
  struct Case {
    RETCODE code;
    BOOL connection;
    BOOL recordset;
  } cases[] = {
      {SQL_SUCCESS, TRUE, TRUE},           {SQL_SUCCESS_WITH_INFO, TRUE, TRUE},
      {SQL_NO_DATA_FOUND, TRUE, TRUE},     {SQL_NEED_DATA, FALSE, TRUE},
      {SQL_STILL_EXECUTING, FALSE, FALSE}, {SQL_ERROR, FALSE, FALSE},
      {SQL_INVALID_HANDLE, FALSE, FALSE},  {42, FALSE, FALSE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(db.CheckReturn(c.code), c.connection) << c.code;
    EXPECT_EQ(set.CheckReturn(c.code), c.recordset) << c.code;
  }
}

TEST_F(Errors, SuccessWithInfoIsTracedOnlyUnderDatabaseTracing) {
  CDatabase db;
  OpenFake(db);
  BareSet set(&db);
  // One message serves both checks: the first, without database tracing, must leave it unread for
  // the second to find.
  fakeodbc::AddDiag(db.m_hdbc, {"01S02", 0, "[Fake]option value changed"});
  EXPECT_TRUE(db.CheckReturn(SQL_SUCCESS_WITH_INFO));
  EXPECT_EQ(trace.text, "");

  SetTraceOptions(TRACE_OPT_DATABASE);  // the message is still pending
  EXPECT_TRUE(db.CheckReturn(SQL_SUCCESS_WITH_INFO));
  EXPECT_EQ(trace.text,
            "Warning: ODBC Success With Info, option value changed\n"
            "State:01S02,Native:0,Origin:[Fake]\n\n");

  // Cleared so that the next comparison sees the record set's output alone.
  trace.text.clear();
  // The message hangs on the record set's own statement, so the trace below shows that its
  // CheckReturn reads that handle and not just the connection.
  fakeodbc::AddDiag(set.m_hstmt, {"01004", 0, "[Fake]data truncated"});
  EXPECT_TRUE(set.CheckReturn(SQL_SUCCESS_WITH_INFO));
  EXPECT_EQ(trace.text,
            "Warning: ODBC Success With Info, data truncated\n"
            "State:01004,Native:0,Origin:[Fake]\n\n");
}

TEST_F(Errors, RecordSetRaisesOnItsOwnOrTheGivenStatement) {
  CDatabase db;
  OpenFake(db);
  BareSet set(&db);
  HSTMT other = nullptr;
  ASSERT_EQ(SQLAllocStmt(db.m_hdbc, &other), SQL_SUCCESS);
  // Each statement gets a different message, so the text of the exception tells which handle was
  // read. Without a second argument ThrowError uses the set's own statement.
  fakeodbc::AddDiag(set.m_hstmt, {"42S02", 1, "[Fake]no such table: Album"});
  fakeodbc::AddDiag(other, {"23000", 2, "[Fake]constraint failed"});

  EXPECT_STREQ(Raised([&] { set.ThrowError(SQL_ERROR); }).m_strMessage, "no such table: Album\n");
  EXPECT_STREQ(Raised([&] { set.ThrowError(SQL_ERROR, other); }).m_strMessage,
               "constraint failed\n");
  // One of the engine's own codes passes through ThrowError unchanged, here as the number 1007.
  EXPECT_EQ(Raised([&] { set.ThrowError(DBERR_NO_CURRENT_RECORD); }).m_nCode, 1007);
  SQLFreeStmt(other, SQL_DROP);
}

// A sentence a driver gives twice, in one record or in two, is said once; other
// lines keep their order.
TEST_F(Errors, EachSentenceIsSaidOnce) {
  // A semicolon that ends a line is left off, which makes "lost;" and "lost" the same sentence.
  // One inside a line does not split it: "a; b" stays whole and is dropped only when it comes
  // again. Leading tabs are kept, and a newline at the end of a message adds no empty line.
  struct Case {
    std::vector<fakeodbc::Diag> diags;
    const char* message;
  } cases[] = {
      {{{"08S01", 35, "[Fake]The connection has been lost;\nThe connection has been lost"}},
       "The connection has been lost\n"},
      {{{"08S01", 35, "[Fake]could not send query;\nThe connection has been lost"},
        {"08S01", 35, "[Fake]The connection has been lost"}},
       "could not send query\nThe connection has been lost\n"},
      {{{"08001", 101, "[Fake]refused\n\tIs the server running?\n"}},
       "refused\n\tIs the server running?\n"},
      {{{"23000", 1, "[Fake]a; b"}, {"01000", 2, "[Fake]a; b"}}, "a; b\n"},
  };
  CDatabase db;
  OpenFake(db);
  for (const Case& c : cases) {
    // The records come with a failing SQLExecDirect, so the whole way from the call through
    // ExecuteDirect to the exception is run, not RaiseDbError alone.
    fakeodbc::Queue("SQLExecDirect", SQL_ERROR, c.diags);
    EXPECT_STREQ(Raised([&] { db.ExecuteDirect("SELECT 1"); }).m_strMessage, c.message);
  }
}

TEST_F(Errors, ConnectionExceptionMarksTheConnectionLost) {
  // Queued before the first open, so the attempt to connect itself fails, with a state of class 08
  // that must not count as a loss.
  fakeodbc::Queue("SQLDriverConnect", SQL_ERROR, {{"08001", 0, "[Fake]no server"}});
  CDatabase db;
  Raised([&] { OpenFake(db); });
  EXPECT_FALSE(db.IsConnectionLost());  // never made: not lost

  OpenFake(db);
  // An ordinary statement error leaves the connection usable, so raising an exception is not
  // enough to set the mark; state 08S01 is what sets it further down.
  fakeodbc::Queue("SQLExecDirect", SQL_ERROR, {{"42000", 0, "[Fake]syntax"}});
  Raised([&] { db.ExecuteDirect("SELEC 1"); });
  EXPECT_FALSE(db.IsConnectionLost());
  fakeodbc::Queue("SQLExecDirect", SQL_ERROR,
                  {{"08S01", 35, "[Fake]The connection has been lost"}});
  Raised([&] { db.ExecuteDirect("SELECT 1"); });
  EXPECT_TRUE(db.IsConnectionLost());

  // The mark belongs to one connection and not to the object: after closing and opening again, the
  // same CDatabase starts unmarked.
  db.Close();
  OpenFake(db);
  EXPECT_FALSE(db.IsConnectionLost());
}

// A write refused for want of the right is the engine's read-only error, with the
// driver's messages, by each driver's own codes; the same codes from another
// driver, and every other failure, stay the driver's error.
TEST_F(Errors, RefusalsForWantOfRightsAreReadOnlyErrors) {
  struct Case {
    const char* driver;  // SQL_DRIVER_NAME
    // State, native number and text can each decide. S1C00 is a refusal only with the SetPos text,
    // 42000 only with native number 1142 and not 1064, and a bare state such as 42501 only for the
    // driver that uses it so.
    fakeodbc::Diag diag;
    // The code the exception must carry, which replaces the SQL_ERROR passed to RaiseDbError when
    // the refusal is recognised.
    RETCODE code;
  } cases[] = {
      {"psqlodbcw.so", {"42501", 7, "ERROR: permission denied for table album"}, DBERR_READ_ONLY},
      {"psqlodbcw.so", {"25006", 7, "cannot execute UPDATE in a read-only transaction"},
       DBERR_READ_ONLY},
      {"psqlodbcw.so",
       {"S1C00", 0, "Only SQL_POSITION/REFRESH is supported for PGAPI_SetPos"},
       DBERR_READ_ONLY},
      {"psqlodbcw.so", {"S1C00", 0, "Driver not capable"}, SQL_ERROR},
      {"psqlodbcw.so", {"23505", 7, "duplicate key value violates unique constraint"},
       SQL_ERROR},
      {"libmaodbc.so", {"42000", 1142, "UPDATE command denied to user 'r'@'h'"},
       DBERR_READ_ONLY},
      {"libmaodbc.so", {"HY000", 1290, "The MariaDB server is running with --read-only"},
       DBERR_READ_ONLY},
      {"libmaodbc.so", {"42000", 1064, "You have an error in your SQL syntax"}, SQL_ERROR},
      {"libmaodbc.so", {"42501", 0, "not a code of this driver"}, SQL_ERROR},
      {"libsqlite3odbc.so", {"S1000", 8, "attempt to write a readonly database (8)"},
       DBERR_READ_ONLY},
      {"libsqlite3odbc.so", {"S1000", 1544, "attempt to write a readonly database (1544)"},
       DBERR_READ_ONLY},
      {"libsqlite3odbc.so", {"S1000", 5, "database is locked (5)"}, SQL_ERROR},
      {"libother.so", {"42501", 0, "permission denied"}, SQL_ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.driver) + " " + c.diag.message);
    // Set before the connection opens, so the name is in place whenever the engine asks for it.
    fakeodbc::SetInfoText(SQL_DRIVER_NAME, c.driver);
    CDatabase db;
    OpenFake(db);
    fakeodbc::AddDiag(db.m_hdbc, c.diag);
    CDBException e = Raised([&] { RaiseDbError(SQL_ERROR, &db, nullptr); });
    EXPECT_EQ(e.m_nCode, c.code);
    // Searched for and not compared whole, because the check is that the driver's words and state
    // survive the change of code, whatever else stands beside them.
    EXPECT_NE(std::string(e.m_strMessage).find(c.diag.message), std::string::npos);
    EXPECT_NE(std::string(e.m_strDiagnostics).find(std::string("State:") + c.diag.state),
              std::string::npos);
  }
}
