// Slow and stuck data sources on the real drivers, once per data source: a
// write waiting for another connection's lock ends within a few seconds with
// the edit kept and can be tried again; on PostgreSQL, a backend stopped with
// SIGSTOP under a write and a requery, Cancel, SIGCONT, and the program going on.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "tests/odbc/collection.h"

namespace {

using namespace odbctest;
using Clock = std::chrono::steady_clock;

// The default host (no window, idle rests 1 ms) with a hook in each idle pass of
// a wait, and the moments the wait cursor came and went.
class WatchingHost : public HostServices {
 public:
  std::function<void()> onIdle;
  std::vector<std::pair<int, Clock::time_point>> cursor;
  BOOL OnIdle(LONG lCount) override {
    if (onIdle) onIdle();
    return HostServices::OnIdle(lCount);
  }
  void DoWaitCursor(int nCode) override { cursor.emplace_back(nCode, Clock::now()); }
};

// One text value a second connection reads, bypassing the engine ("NULL" for NULL).
std::string StoredValue(CDatabase& db, const std::string& sql) {
  HSTMT hstmt = SQL_NULL_HSTMT;
  EXPECT_EQ(SQLAllocStmt(db.m_hdbc, &hstmt), SQL_SUCCESS);
  std::string value = "<no row>";
  if (SQL_SUCCEEDED(SQLExecDirect(hstmt, (SQLCHAR*)sql.c_str(), SQL_NTS)) &&
      SQL_SUCCEEDED(SQLFetch(hstmt))) {
    char text[512] = {};
    SQLLEN indicator = 0;
    SQLGetData(hstmt, 1, SQL_C_CHAR, text, sizeof text, &indicator);
    value = indicator == SQL_NULL_DATA ? "NULL" : text;
  }
  SQLFreeStmt(hstmt, SQL_DROP);
  return value;
}

std::string StoredNotes(CDatabase& db, const char* id) {
  return StoredValue(db, std::string("SELECT Notes FROM Album WHERE AlbumID = '") + id + "'");
}

class SlowSources : public Collection {
 protected:
  SlowSources() : m_previous(SetHost(&host)) {}
  ~SlowSources() override { SetHost(m_previous); }

  // The engine's connection with a short query time limit; SQLite's file opened
  // by its path, where the driver would wait 100 s for a lock by itself.
  void ConnectWithShortLimits() {
    m_db.Close();
    m_db.SetQueryTimeLimit(2);
    if (PlaceOnServer() != nullptr) {
      Connect(m_db);
      return;
    }
    const std::string connect = "ODBC;DRIVER={SQLite3};Database=" + SqliteFile();
    ASSERT_TRUE(m_db.Open(nullptr, FALSE, FALSE, connect.c_str(), TRUE));
  }

  // A second connection in a transaction that has written the album: its lock holds
  // until the transaction ends.
  void LockAlbum(CDatabase& locker, const char* id) {
    Connect(locker);
    ASSERT_TRUE(locker.BeginTransaction());
    locker.ExecuteDirect(
        (std::string("UPDATE Album SET Notes = Notes WHERE AlbumID = '") + id + "'").c_str());
  }

  WatchingHost host;

 private:
  HostServices* m_previous;
};

TEST_F(SlowSources, AWriteWaitingForAnotherConnectionsLockEndsSoonAndCanBeTriedAgain) {
  Guarded([&] {
    ConnectWithShortLimits();
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 1);
    ASSERT_STREQ(set.m_AlbumID, "BC0001");
    CDatabase locker;
    LockAlbum(locker, "BC0001");

    set.Edit();
    set.m_Notes = "Typed while the album was locked";
    const Clock::time_point start = Clock::now();
    CDBException* pError = nullptr;
    try {
      set.Update();
    } catch (CDBException* e) {
      pError = e;
    }
    const auto waited = Clock::now() - start;
    ASSERT_NE(pError, nullptr) << "the write went through a lock";
    DBExceptionOwner owner(pError);
    EXPECT_LT(waited, std::chrono::seconds(10));
    EXPECT_FALSE(pError->m_strMessage.IsEmpty());
    if (!PlaceOnServer()) {
      // At the time limit, not at the driver's own time-out, with its message
      // (the driver counts the limit in its own sleeps, a hair short of ours).
      EXPECT_GE(waited, std::chrono::milliseconds(1900));
      EXPECT_LT(waited, std::chrono::seconds(3));
      EXPECT_EQ(pError->m_nCode, DBERR_TIMEOUT);
      EXPECT_NE(pError->m_strDiagnostics.Find("State:S1000,Native:5,"), -1);
    }
    // The window stayed alive meanwhile: the wait cursor came and went.
    ASSERT_EQ(host.cursor.size(), 2u);
    EXPECT_LT(host.cursor[0].second - start, std::chrono::seconds(1));

    EXPECT_EQ(set.m_nEditMode, CRecordset::modeEdit);
    EXPECT_STREQ(set.m_Notes, "Typed while the album was locked");
    ASSERT_TRUE(locker.RollbackTransaction());
    EXPECT_TRUE(set.Update());
    EXPECT_EQ(StoredNotes(locker, "BC0001"), "Typed while the album was locked");
  });
}

// PostgreSQL only: the test stops its own connection's backend process.
class StoppedServer : public SlowSources {
 protected:
  void SetUp() override {
    if (!OnPostgresql()) GTEST_SKIP() << "stops a PostgreSQL backend";
    SlowSources::SetUp();
    m_pid = std::stoi(StoredValue(m_db, "SELECT pg_backend_pid()"));
    if (kill(m_pid, 0) != 0) GTEST_SKIP() << "cannot signal the server's processes";
  }
  void TearDown() override {
    if (m_pid > 0) kill(m_pid, SIGCONT);
  }

  // Runs call with the backend stopped; once the wait shows, Cancel, and a second
  // later SIGCONT. Returns the code of the error raised (0: none).
  RETCODE RunStopped(const std::function<void()>& call) {
    Clock::time_point shown{};
    bool bCancelled = false, bResumed = false;
    host.cursor.clear();
    host.onIdle = [&] {
      if (host.cursor.empty()) return;
      if (!bCancelled) {
        shown = Clock::now();
        bCancelled = CDatabase::CancelWaitingCall() != FALSE;
      } else if (!bResumed && Clock::now() - shown > std::chrono::seconds(1)) {
        bResumed = kill(m_pid, SIGCONT) == 0;
      }
    };
    EXPECT_EQ(kill(m_pid, SIGSTOP), 0);
    // Should the window thread block after all, the server runs again after a while,
    // so that the test fails instead of hanging.
    std::promise<void> ended;
    std::thread watchdog([this, over = ended.get_future()] {
      if (over.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
        kill(m_pid, SIGCONT);
    });
    const Clock::time_point start = Clock::now();
    const RETCODE nCode = ErrorOf(call);
    const auto took = Clock::now() - start;
    ended.set_value();
    watchdog.join();
    host.onIdle = nullptr;
    kill(m_pid, SIGCONT);
    EXPECT_LT(took, std::chrono::seconds(15));
    EXPECT_TRUE(bCancelled);
    EXPECT_TRUE(bResumed) << "the call ended while the server was stopped";
    EXPECT_LT(shown - start, std::chrono::seconds(1));
    return nCode;
  }

  int m_pid = 0;
};

// The server takes the cancel only while it runs the statement; one that arrives
// before it reads the statement is dropped, and the statement then runs. Either way
// the program goes on and shows what is stored.
TEST_F(StoppedServer, AWriteAndARequeryCancelledWhileTheServerIsStoppedGoOnAfterIt) {
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 1);
    set.Edit();
    set.m_Notes = "Typed while the server was stopped";
    const RETCODE nWrite = RunStopped([&] { set.Update(); });
    CDatabase reader;
    Connect(reader);
    if (nWrite == 0) {
      EXPECT_EQ(StoredNotes(reader, "BC0001"), "Typed while the server was stopped");
    } else {
      EXPECT_EQ(nWrite, DBERR_CANCELLED);
      EXPECT_EQ(set.m_nEditMode, CRecordset::modeEdit);
      EXPECT_TRUE(set.Update());  // tried again, it writes what was typed
      EXPECT_EQ(StoredNotes(reader, "BC0001"), "Typed while the server was stopped");
    }

    const RETCODE nRequery = RunStopped([&] { set.Requery(); });
    if (nRequery != 0) {
      EXPECT_EQ(nRequery, DBERR_CANCELLED);
      OpenAlbumsOf(set, 1);  // a failed requery closes the set
    }
    EXPECT_STREQ(set.m_AlbumID, "BC0001");
    EXPECT_STREQ(set.m_Notes, "Typed while the server was stopped");
  });
}

// psqlODBC with its default UseDeclareFetch=0 holds a snapshot's whole result
// once executed: every move reads its row with the backend stopped, on the
// window thread (no wait shows).
TEST_F(StoppedServer, APostgresqlSnapshotMovesWhileItsBackendIsStopped) {
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 1);
    ASSERT_TRUE(m_db.m_profile.StaticCursorFetchesFromMemory()) << m_db.ConnectString();
    CArtistSet artists(&m_db);
    artists.m_strOrderBy = "ArtistID";
    ASSERT_TRUE(artists.Open(CRecordset::snapshot, nullptr, CRecordset::optReadOnly));
    host.cursor.clear();
    ASSERT_EQ(kill(m_pid, SIGSTOP), 0);
    std::promise<void> ended;
    std::thread watchdog([this, over = ended.get_future()] {
      if (over.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
        kill(m_pid, SIGCONT);
    });
    const Clock::time_point start = Clock::now();
    size_t nRows = 0;
    for (; !artists.AtEOF(); artists.MoveToNext()) ++nRows;
    artists.MoveToLast();
    const LONG nLast = artists.m_ArtistID;
    artists.MoveToPrevious();
    const LONG nBeforeLast = artists.m_ArtistID;
    artists.MoveToFirst();
    const bool bFirst = !artists.AtEOF();
    const auto took = Clock::now() - start;
    ended.set_value();
    watchdog.join();
    kill(m_pid, SIGCONT);
    EXPECT_GT(nRows, 1u);
    EXPECT_LT(nBeforeLast, nLast);
    EXPECT_TRUE(bFirst);
    EXPECT_LT(took, std::chrono::seconds(5)) << "a move blocked on the stopped backend";
    EXPECT_TRUE(host.cursor.empty()) << "a move waited for the stopped backend";
  });
}

}  // namespace
