// An artist deleted with its albums on the scripted driver, every call of the
// deletion failing in turn: the albums and the artist go together in one
// committed transaction, or nothing is committed and the transaction is rolled
// back; either way the connection commits each statement again.
#include <set>

#include "albums/artistwrite.h"
#include "tests/unit/db/dbfixture.h"

using fakeodbc::CallsTo;

namespace {

void NoResults(int nExecutions) {
  for (int i = 0; i < nExecutions; ++i) fakeodbc::QueueResult({}, {});
}

void ScriptArtistWithTwoAlbums() {
  fakeodbc::SetPrimaryKey("Album", {"AlbumID"});
  fakeodbc::SetPrimaryKey("Artist", {"ArtistID"});
  fakeodbc::QueueResult({{"AlbumID", SQL_VARCHAR, 255},
                         {"AlbumCounter", SQL_SMALLINT, 5},
                         {"ArtistID", SQL_SMALLINT, 5},
                         {"GroupID", SQL_SMALLINT, 5},
                         {"AlbumTitle", SQL_VARCHAR, 255},
                         {"LabelCo", SQL_VARCHAR, 255},
                         {"YearReleased", SQL_TIMESTAMP, 23},
                         {"Notes", SQL_VARCHAR, 255},
                         {"MusicType", SQL_VARCHAR, 255}},
                        {{"BC0020", "1", "6", "1", "First", "L", "1990-01-01 00:00:00", "", ""},
                         {"BC0021", "2", "6", "1", "Second", "L", "1991-01-01 00:00:00", "", ""}});
  // Each execution takes the next result: the albums' deletions by key give none.
  NoResults(2);
  fakeodbc::QueueResult({{"ArtistID", SQL_INTEGER, 10},
                         {"FirstName", SQL_VARCHAR, 255},
                         {"LastName", SQL_VARCHAR, 255},
                         {"Note", SQL_VARCHAR, 255}},
                        {{"6", "Oskar", "Lindqvist", fakeodbc::Value()}});
  NoResults(1);
  fakeodbc::QueueResult({{"COUNT", SQL_INTEGER, 10}}, {{"0"}});
}

// The deletions made: by position, or by a statement of the engine's own,
// prepared once and executed for each row.
size_t Deletions() {
  size_t n = 0;
  std::set<void*> deleting;
  for (const fakeodbc::Call& call : fakeodbc::Calls()) {
    const bool isDelete = call.text.rfind("DELETE", 0) == 0;
    if (call.function == "SQLPrepare") {
      if (isDelete)
        deleting.insert(call.handle);
      else
        deleting.erase(call.handle);
    }
    if (call.function == "SQLSetPos" && call.args.size() >= 2 && call.args[1] == SQL_DELETE) ++n;
    if (call.function == "SQLExecDirect" && isDelete) ++n;
    if (call.function == "SQLExecute" && deleting.count(call.handle) != 0) ++n;
  }
  return n;
}

bool IsAutoCommitAgain(const fakeodbc::Call& call) {
  return call.function == "SQLSetConnectOption" && call.args.size() >= 2 &&
         call.args[0] == SQL_AUTOCOMMIT && call.args[1] == SQL_AUTOCOMMIT_ON;
}

struct DeletionRun {
  bool raised = false;
  CString strMessage;
  ArtistDeleteOutcome outcome = ArtistDeleteOutcome::deleted;
  std::vector<fakeodbc::Call> calls;
  bool autoCommit = false;
  bool pending = true;
};

DeletionRun DeleteWithFault(bool inject, size_t n) {
  fakeodbc::Reset();
  DeletionRun run;
  CDatabase db;
  if (!db.Open("Fake", FALSE, FALSE, "ODBC;", TRUE)) {
    ADD_FAILURE() << "no connection";
    return run;
  }
  ScriptArtistWithTwoAlbums();
  const size_t nBefore = fakeodbc::Calls().size();
  if (inject) fakeodbc::FailCall(n, SQL_ERROR, {{"HY000", 99, "[Fake]injected failure"}});
  try {
    run.outcome = DeleteArtistWithAlbums(db, 6, 2);
  } catch (CDBException* e) {
    run.raised = true;
    run.strMessage = e->m_strMessage;
    e->Delete();
  }
  const std::vector<fakeodbc::Call>& all = fakeodbc::Calls();
  run.calls.assign(all.begin() + static_cast<std::ptrdiff_t>(nBefore), all.end());
  run.autoCommit = fakeodbc::AutoCommit(db.m_hdbc);
  run.pending = db.m_bTransactionPending;
  return run;
}

}  // namespace

using ArtistDeletion = DbTest;

TEST_F(ArtistDeletion, AllOrNothingWhicheverCallFails) {
  const DeletionRun clean = DeleteWithFault(false, 0);
  ASSERT_FALSE(clean.raised) << clean.strMessage;
  ASSERT_EQ(clean.outcome, ArtistDeleteOutcome::deleted);
  EXPECT_EQ(Deletions(), 3u);
  ASSERT_EQ(CallsTo("SQLTransact").size(), 1u);
  EXPECT_EQ(CallsTo("SQLTransact")[0].args.back(), SQL_COMMIT);

  std::vector<fakeodbc::Call> counted;
  for (const fakeodbc::Call& call : clean.calls)
    if (call.function != "SQLError") counted.push_back(call);
  for (size_t n = 0; n < counted.size(); ++n) {
    SCOPED_TRACE(std::to_string(n) + ": " + counted[n].function + " " + counted[n].text);
    const DeletionRun run = DeleteWithFault(true, n);
    const std::vector<fakeodbc::Call> ends = CallsTo("SQLTransact");
    const bool committed = !ends.empty() && ends.back().args.back() == SQL_COMMIT;
    EXPECT_FALSE(run.pending);
    // Only a refusal to commit each statement again is past mending here.
    if (!IsAutoCommitAgain(counted[n])) EXPECT_TRUE(run.autoCommit);
    if (!run.raised && run.outcome == ArtistDeleteOutcome::deleted) {
      EXPECT_TRUE(committed);
      EXPECT_EQ(Deletions(), 3u);
      continue;
    }
    EXPECT_FALSE(committed);
    if (run.raised) EXPECT_FALSE(run.strMessage.IsEmpty());
    // Whatever was deleted before the failure is rolled back.
    if (Deletions() > 0) {
      ASSERT_FALSE(ends.empty());
      EXPECT_EQ(ends.back().args.back(), SQL_ROLLBACK);
    }
  }
}
