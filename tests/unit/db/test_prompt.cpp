// The host's part in connecting: choosing a data source, asking for a login
// the driver refused, and the dialog's parent window.
#include "tests/unit/db/dbfixture.h"

using fakeodbc::CallsTo;
using fakeodbc::CountCalls;

namespace {

// 28000 is the ODBC state for a refused authorization, which is answered by asking for a login.
const fakeodbc::Diag kLoginRefused{"28000", 1045,
                                   "[Fake]password authentication failed for user \"ann\""};

}  // namespace

using Prompt = DbTest;

TEST_F(Prompt, ChoosesADataSourceWhenTheStringNamesNone) {
  // Tells a host that was never asked from one that was given an empty string, which is what is
  // expected here: the "ODBC;" prefix is taken off before the host sees the string and put back in
  // ConnectString.
  CString seen = "<not asked>";
  host.prompt = [&](CString& strConnect, ConnectPrompt, const CString&) {
    seen = strConnect;
    strConnect = "DSN=Book CDs";
    return TRUE;
  };
  CDatabase db;
  ASSERT_TRUE(db.Open(nullptr, FALSE, FALSE, "ODBC;", TRUE));
  EXPECT_STREQ(seen, "");
  EXPECT_EQ(host.promptKinds, std::vector<ConnectPrompt>{ConnectPrompt::ChooseSource});
  EXPECT_EQ(CallsTo("SQLDriverConnect").at(0).text, "DSN=Book CDs");
  EXPECT_STREQ(db.ConnectString(), "ODBC;DSN=Book CDs");
}

TEST_F(Prompt, NotAskedWhenTheStringNamesASourceOrDriver) {
  // Answers as a cancel would, so a prompt shown by mistake would make Open fail too. The keywords
  // are recognised in any letter case, with spaces around them and after other entries.
  host.prompt = [](CString&, ConnectPrompt, const CString&) { return FALSE; };
  for (const char* connect : {"ODBC;DSN=Book CDs", "ODBC;driver={SQLite3};Database=/tmp/x.db",
                              "ODBC;UID=ann; DSN = Book CDs ;", "ODBC;FILEDSN=/tmp/x.dsn"}) {
    fakeodbc::Reset();
    host.promptKinds.clear();
    CDatabase db;
    EXPECT_TRUE(db.Open(nullptr, FALSE, FALSE, connect, TRUE)) << connect;
    EXPECT_TRUE(host.promptKinds.empty()) << connect;
  }
}

// DSN= with nothing after it names no source, so the choice is still offered.
TEST_F(Prompt, EmptyDataSourceNameCountsAsNone) {
  host.prompt = [](CString& strConnect, ConnectPrompt, const CString&) {
    strConnect = "DSN=Chosen";
    return TRUE;
  };
  CDatabase db;
  ASSERT_TRUE(db.Open(nullptr, FALSE, FALSE, "ODBC;DSN=;UID=ann", TRUE));
  EXPECT_EQ(host.promptKinds.size(), 1u);
}

// The cancel comes before any connect attempt, and the environment already allocated must be
// released again.
TEST_F(Prompt, CancelledChoiceReturnsFalseWithNothingLeft) {
  host.prompt = [](CString&, ConnectPrompt, const CString&) { return FALSE; };
  CDatabase db;
  EXPECT_FALSE(db.Open(nullptr, FALSE, FALSE, "ODBC;", TRUE));
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(CountCalls("SQLDriverConnect"), 0u);
  EXPECT_EQ(fakeodbc::LiveEnvironments(), 0);
  EXPECT_EQ(CDatabase::nAllocated, 0);
}

// The source is named by the first argument, so the host is asked only for the login. What it
// appends goes into the second attempt: the empty string, then ;DSN=Shared, then the user and
// password. The password must not reach the trace.
TEST_F(Prompt, RefusedLoginIsAskedForAndTriedAgain) {
  fakeodbc::Queue("SQLDriverConnect", SQL_ERROR, {kLoginRefused});
  CString message;
  host.prompt = [&](CString& strConnect, ConnectPrompt kind, const CString& why) {
    // Only a login prompt gets credentials; a prompt of the other kind would go on with the string
    // unchanged and fail the check of promptKinds.
    if (kind == ConnectPrompt::Login) {
      message = why;
      strConnect += ";UID=ann;PWD=s3cret";
    }
    return TRUE;
  };
  CDatabase db;
  ASSERT_TRUE(db.Open("Shared", FALSE, FALSE, "ODBC;", TRUE));
  EXPECT_EQ(host.promptKinds, std::vector<ConnectPrompt>{ConnectPrompt::Login});
  EXPECT_STREQ(message, "password authentication failed for user \"ann\"\n");
  auto connects = CallsTo("SQLDriverConnect");
  ASSERT_EQ(connects.size(), 2u);
  EXPECT_EQ(connects[1].text, ";DSN=Shared;UID=ann;PWD=s3cret");
  EXPECT_EQ(trace.text.find("s3cret"), std::string::npos);
}

// The state is 08001, the same as for the unreachable server that is raised without asking, so the
// state alone does not decide whether a login is asked for.
TEST_F(Prompt, MissingPasswordIsARefusedLoginToo) {
  fakeodbc::Queue(
      "SQLDriverConnect", SQL_ERROR,
      {{"08001", 101, "[Fake]connection to server failed: fe_sendauth: no password supplied"}});
  host.prompt = [](CString& strConnect, ConnectPrompt, const CString&) {
    strConnect += ";PWD=x";
    return TRUE;
  };
  CDatabase db;
  EXPECT_TRUE(db.Open("Shared", FALSE, FALSE, "ODBC;UID=ann", TRUE));
  EXPECT_EQ(host.promptKinds, std::vector<ConnectPrompt>{ConnectPrompt::Login});
}

// Giving up at the login is no error: Open returns FALSE, although the driver did report a
// failure.
TEST_F(Prompt, CancelledLoginReturnsFalse) {
  fakeodbc::Queue("SQLDriverConnect", SQL_ERROR, {kLoginRefused});
  host.prompt = [](CString&, ConnectPrompt, const CString&) { return FALSE; };
  CDatabase db;
  EXPECT_FALSE(db.Open("Shared", FALSE, FALSE, "ODBC;", TRUE));
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(fakeodbc::LiveEnvironments(), 0);
}

TEST_F(Prompt, OtherErrorsAreRaisedWithoutAsking) {
  fakeodbc::Queue("SQLDriverConnect", SQL_ERROR, {{"08001", 0, "[Fake]server unreachable"}});
  // Willing to go on, so the empty promptKinds below shows that the host was not asked at all.
  host.prompt = [](CString&, ConnectPrompt, const CString&) { return TRUE; };
  CDatabase db;
  CDBException e = Raised([&] { db.Open("Shared", FALSE, FALSE, "ODBC;", TRUE); });
  EXPECT_STREQ(e.m_strMessage, "server unreachable\n");
  EXPECT_TRUE(host.promptKinds.empty());
}

// With no prompt set, nobody can choose a source or log in. The empty string still goes to the
// driver, and its refusal is raised rather than turned into a FALSE that would look like a cancel.
TEST_F(Prompt, HostWithoutPromptPassesTheStringOnAndRaisesTheDriversError) {
  fakeodbc::Queue("SQLDriverConnect", SQL_ERROR, {kLoginRefused});
  CDatabase db;
  CDBException e = Raised([&] { db.Open(nullptr, FALSE, FALSE, "ODBC;", TRUE); });
  EXPECT_EQ(CallsTo("SQLDriverConnect").at(0).text, "");
  EXPECT_STREQ(e.m_strMessage, "password authentication failed for user \"ann\"\n");
}

// The window is disabled before connecting and enabled afterwards, in that order. One that was
// already disabled gets neither call, so connecting does not enable a window that something else
// had disabled.
TEST_F(Prompt, ParentWindowIsDisabledWhileConnecting) {
  host.hasWindow = true;
  host.prompt = [&](CString& strConnect, ConnectPrompt, const CString&) {
    strConnect = "DSN=x";
    return TRUE;
  };
  {
    CDatabase db;
    ASSERT_TRUE(db.Open(nullptr, FALSE, FALSE, "ODBC;", TRUE));
    EXPECT_EQ(host.enableCalls, (std::vector<BOOL>{FALSE, TRUE}));
    EXPECT_TRUE(host.windowEnabled);
  }
  host.enableCalls.clear();
  host.windowEnabled = false;  // a window disabled already is left alone
  CDatabase again;
  ASSERT_TRUE(again.Open("x", FALSE, FALSE, "ODBC;", TRUE));
  EXPECT_TRUE(host.enableCalls.empty());
}

TEST_F(Prompt, WindowIsEnabledAgainAfterAFailedConnect) {
  host.hasWindow = true;
  fakeodbc::Queue("SQLDriverConnect", SQL_ERROR, {{"08001", 0, "[Fake]unreachable"}});
  CDatabase db;
  // Raised takes the exception, so the checks below still run; the window must be enabled again on
  // this path too.
  Raised([&] { db.Open("x", FALSE, FALSE, "ODBC;", TRUE); });
  EXPECT_EQ(host.enableCalls, (std::vector<BOOL>{FALSE, TRUE}));
  EXPECT_EQ(trace.text.find("No default window"), std::string::npos);
}
