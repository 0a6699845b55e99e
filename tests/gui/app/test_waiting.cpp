// The program while the data source keeps it waiting: another connection or
// program holds the collection's lock, so the write of a step waits, until Cancel,
// the query time limit of the settings, or the lock goes.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

#include "albums/albview.h"
#include "app/albumapp.h"
#include "app/cmdline.h"
#include "app/mainfrm.h"
#include "app/resource.h"
#include "db/database.h"
#include "platform/ui/idlework.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace apptest {
namespace {

// A write of the test's own, not ended: SQLite lets no other connection write meanwhile.
class WriteLock {
 public:
  explicit WriteLock(const Source& source) {
    EXPECT_TRUE(m_db.Open(nullptr, FALSE, FALSE, source.connect.c_str(), FALSE));
    EXPECT_TRUE(m_db.BeginTransaction());
    m_db.ExecuteDirect("UPDATE Album SET Notes = Notes");
  }
  ~WriteLock() { m_db.RollbackTransaction(); }

 private:
  CDatabase m_db;
};

QPushButton* CancelButton(const Program& program) {
  return program.MainWindow()->findChild<QPushButton*>("waitCancel");
}

class Waiting : public ::testing::Test {
 protected:
  void SetUp() override { LoadSample(Sqlite()); }
  const Source& source = Sqlite();
};

// Another program's exclusive lock on the file, taken by the sqlite3 client: while
// it holds, no other connection reads or writes the file.
// The album's cover is read a moment after its fields: let it be read before
// the lock is taken, so that the wait the test stops is the write's.
void LetTheCoverBeRead() { QTest::qWait(300); }

class ExclusiveLock {
 public:
  explicit ExclusiveLock(const std::string& path) {
    m_client.start(QStringLiteral("sqlite3"), {QString::fromStdString(path)});
    EXPECT_TRUE(m_client.waitForStarted());
    m_client.write("BEGIN EXCLUSIVE;\nSELECT 'held';\n");
    while (!m_client.readAllStandardOutput().contains("held") && m_client.waitForReadyRead(5000)) {
    }
  }
  ~ExclusiveLock() { Release(); }
  void Release() {
    if (m_client.state() == QProcess::NotRunning) return;
    m_client.write("COMMIT;\n");
    m_client.closeWriteChannel();
    EXPECT_TRUE(m_client.waitForFinished(5000));
  }

 private:
  QProcess m_client;
};

// An album's title as the sqlite3 client reads it from the file.
std::string StoredTitle(const std::string& path, const std::string& strId) {
  QProcess client;
  client.start(
      QStringLiteral("sqlite3"),
      {QString::fromStdString(path),
       QString::fromStdString("SELECT AlbumTitle FROM Album WHERE AlbumID = '" + strId + "'")});
  EXPECT_TRUE(client.waitForFinished(5000));
  return client.readAllStandardOutput().trimmed().toStdString();
}

// The sample collection opened by its path, as `quillon FILE` does: no data
// source, so no Timeout of one, and the driver's own wait would last 100 s.
class WaitingOnAFile : public Waiting {
 protected:
  void SetUp() override {
    Waiting::SetUp();
    const StartOptions options =
        ParseCommandLine(QStringList{"quillon", QString::fromStdString(source.databaseName)});
    ASSERT_FALSE(options.bExit);
    dynamic_cast<CAlbumApp*>(GetApp())->SetStartConnect(options.strConnect);
  }
  void TearDown() override { dynamic_cast<CAlbumApp*>(GetApp())->SetStartConnect(CString()); }
  const std::string& path = source.databaseName;
};

// Clicks the Cancel button, or chooses Exit, once the wait shows; when it did.
class OnceWaiting {
 public:
  OnceWaiting(const Program& program, std::function<void()> act) : m_act(std::move(act)) {
    QObject::connect(&m_poll, &QTimer::timeout, [this, &program] {
      QPushButton* button = CancelButton(program);
      if (m_bActed || button == nullptr || !button->isVisible() || !button->isEnabled()) return;
      m_bActed = true;
      m_poll.stop();
      m_since.start();
      m_act();
    });
    m_poll.start(20);
  }
  bool Acted() const { return m_bActed; }
  qint64 Since() const { return m_since.elapsed(); }

 private:
  std::function<void()> m_act;
  QTimer m_poll;
  QElapsedTimer m_since;
  bool m_bActed = false;
};

// Cancel during a write that another program's lock holds up: the write stops
// within a second with the message that says so, the typed title stays, and the
// next step, once the lock is gone, stores it.
TEST_F(WaitingOnAFile, CancelEndsALockedWriteWithinASecondAndTheTypingStays) {
  Program program(Answers(""));
  program.TakeSeen();
  const std::string strId = program.Text(IDC_ALBUM_ID);
  const std::string strTitle = program.Text(IDC_ALBUM_TITLE);
  program.Type(IDC_ALBUM_TITLE, "Typed while locked");
  qint64 stoppedAfter = 0;
  {
    LetTheCoverBeRead();
    ExclusiveLock lock(path);
    OnceWaiting cancel(program, [&] { CancelButton(program)->click(); });
    program.Click(ID_RECORD_NEXT);
    stoppedAfter = cancel.Since();
    EXPECT_TRUE(cancel.Acted());
  }
  EXPECT_EQ(strTitle, StoredTitle(path, strId));
  EXPECT_LT(stoppedAfter, 1000);
  EXPECT_EQ(std::vector<std::string>{"The operation was cancelled before the data source "
                                     "finished it."},
            program.TakeMessages());
  EXPECT_FALSE(CancelButton(program)->isVisible());
  EXPECT_EQ(strId, program.Text(IDC_ALBUM_ID));
  EXPECT_EQ("Typed while locked", program.Text(IDC_ALBUM_TITLE));

  program.Click(ID_RECORD_NEXT);
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ("Typed while locked", StoredTitle(path, strId));
  EXPECT_EQ(0, program.Exit());
}

// The artist list opened while another program holds the file: its read
// waits as every read does, the window alive and its Cancel there; Cancel
// ends it at once and the list opens as it was, the reason on the status bar,
// no message in the way.
TEST_F(WaitingOnAFile, TheArtistListOpenedOnALockedFileWaitsUntilCancel) {
  Program program(Answers(""));
  program.TakeSeen();
  const std::vector<std::string> entries = program.ArtistEntries();
  QComboBox* combo = program.ArtistList();
  {
    LetTheCoverBeRead();
    ExclusiveLock lock(path);
    OnceWaiting cancel(program, [&] { CancelButton(program)->click(); });
    combo->showPopup();
    EXPECT_TRUE(cancel.Acted());
    EXPECT_LT(cancel.Since(), 1000);
  }
  EXPECT_TRUE(combo->view()->isVisible());
  combo->hidePopup();
  EXPECT_EQ(entries, program.ArtistEntries());
  EXPECT_EQ("Miriam Oakes", combo->currentText().toStdString());
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(std::string("The artist list was not read again: The operation was cancelled "
                        "before the data source finished it."),
            AppStatusNoteShown().GetString());
  EXPECT_EQ(0, program.Exit());
}

// The list opened while a write waits reads nothing (the connection is busy
// with the write): it opens as it was, and only the write's own end is said.
TEST_F(WaitingOnAFile, TheArtistListOpenedWhileAWriteWaitsReadsNothing) {
  Program program(Answers(""));
  program.TakeSeen();
  const std::vector<std::string> entries = program.ArtistEntries();
  QComboBox* combo = program.ArtistList();
  program.Type(IDC_ALBUM_TITLE, "Typed while locked");
  bool bOpened = false;
  {
    LetTheCoverBeRead();
    ExclusiveLock lock(path);
    OnceWaiting open(program, [&] {
      combo->showPopup();
      bOpened = combo->view()->isVisible();
      combo->hidePopup();
      CancelButton(program)->click();
    });
    program.Click(ID_RECORD_NEXT);
    EXPECT_TRUE(open.Acted());
  }
  EXPECT_TRUE(bOpened);
  EXPECT_EQ(entries, program.ArtistEntries());
  EXPECT_EQ(std::vector<std::string>{"The operation was cancelled before the data source "
                                     "finished it."},
            program.TakeMessages());
  EXPECT_EQ("Typed while locked", program.Text(IDC_ALBUM_TITLE));
  program.Choose(ID_RECORD_REVERT);
  EXPECT_EQ(0, program.Exit());
}

// Exit while a locked write waits: the program asks, and "Stop it and quit"
// quits within a second, without another message and without the store a close
// would make: once the lock is gone the album holds what it held.
TEST_F(WaitingOnAFile, StopItAndQuitQuitsAtOnceAndWritesNothingAfter) {
  Program program(Answers(""));
  program.TakeSeen();
  const std::string strId = program.Text(IDC_ALBUM_ID);
  const std::string strTitle = program.Text(IDC_ALBUM_TITLE);
  program.Type(IDC_ALBUM_TITLE, "Typed while locked");
  LetTheCoverBeRead();
  ExclusiveLock lock(path);
  OnceWaiting quit(program, [&] { program.Frame()->FindCommandAction(ID_APP_EXIT)->trigger(); });
  const int status = program.RunUntilClosed([&] { program.Click(ID_RECORD_NEXT); });
  const qint64 quitAfter = quit.Since();
  EXPECT_TRUE(quit.Acted());
  EXPECT_EQ(0, status);
  EXPECT_LT(quitAfter, 1000);
  std::vector<std::string> questions;
  for (const Seen& one : program.TakeSeen()) questions.push_back(one.kind + ": " + one.texts.at(0));
  EXPECT_EQ((std::vector<std::string>{"message: The data source has not finished writing the "
                                      "changes yet.\nStop it and quit?"}),
            questions);
  lock.Release();
  QTest::qWait(500);
  EXPECT_EQ(strTitle, StoredTitle(path, strId));
}

// A file another program holds at start: the check for its tables waits for the
// lock as every call does, and at the time limit says so, not that the file is
// no collection; it is left as it was.
TEST_F(WaitingOnAFile, AFileLockedAtStartIsSaidToBeLockedAtTheTimeLimit) {
  const QString key = QStringLiteral("Data source/QueryTimeoutSeconds");
  QSettings().setValue(key, 1);
  std::vector<std::string> messages;
  {
    LetTheCoverBeRead();
    ExclusiveLock lock(path);
    Program program(Answers(""));
    messages = program.TakeMessages();
    EXPECT_TRUE(program.ArtistEntries().empty());
    EXPECT_EQ(0, program.Exit());
  }
  QSettings().remove(key);
  EXPECT_EQ(std::vector<std::string>{"The data source did not answer within the time limit; the "
                                     "operation was cancelled."},
            messages);
  EXPECT_EQ("Borderland Songs", StoredTitle(path, "BC0001"));
}

// The message comes at the query time limit of the settings, not at the
// data source's Timeout (3 s) nor at twice it, as the driver alone would.
TEST_F(Waiting, ALockedWriteEndsAtTheTimeLimitOfTheSettings) {
  const QString key = QStringLiteral("Data source/QueryTimeoutSeconds");
  QSettings().setValue(key, 1);
  Program program(Answers(source.dsn));
  program.TakeSeen();
  program.Type(IDC_ALBUM_TITLE, "Typed while locked");
  QElapsedTimer waited;
  {
    WriteLock lock(source);
    waited.start();
    program.Click(ID_RECORD_NEXT);
  }
  const qint64 elapsed = waited.elapsed();
  QSettings().remove(key);
  EXPECT_GE(elapsed, 1000);
  EXPECT_LT(elapsed, 2000);
  EXPECT_EQ(std::vector<std::string>{"The data source did not answer within the time limit; the "
                                     "operation was cancelled."},
            program.TakeMessages());
  EXPECT_EQ("Typed while locked", program.Text(IDC_ALBUM_TITLE));
  program.Choose(ID_RECORD_REVERT);
  EXPECT_EQ(0, program.Exit());
}

// The artist dialogs' names while another program's lock holds the write up:
// Cancel stops it, the message says so, and the dialog comes again with the
// names as typed; OK there, once the lock is gone, stores them.
TEST_F(WaitingOnAFile, AnArtistWriteStoppedInItsWaitAsksAgainWithTheNamesTyped) {
  Program program(Answers(""));
  program.TakeSeen();
  LetTheCoverBeRead();
  auto lock = std::make_unique<ExclusiveLock>(path);
  OnceWaiting cancel(program, [&] { CancelButton(program)->click(); });
  program.QueueAskAnswer({"Locked", "Out"});
  program.QueueAskAnswer({"Locked", "Out"}, [&] { lock->Release(); });
  program.Choose(ID_ARTIST_NEW);
  EXPECT_TRUE(cancel.Acted());
  std::vector<std::string> seen;
  for (const Seen& one : program.TakeSeen())
    seen.push_back(one.kind + ": " + one.texts.at(0) +
                   (one.kind == "ask" ? "|" + one.texts.at(1) + "|" + one.texts.at(2) : ""));
  ASSERT_EQ(3u, seen.size());
  EXPECT_EQ("message: The operation was cancelled before the data source finished it.", seen[1]);
  EXPECT_EQ("ask: The new artist's names (one of them may stay empty):|Locked|Out", seen[2]);
  EXPECT_EQ("Locked Out", program.ArtistList()->currentText().toStdString());

  // A rename the same way, held up by another writer that lets the artist be read.
  OnceWaiting cancelRename(program, [&] { CancelButton(program)->click(); });
  auto writer = std::make_unique<WriteLock>(source);
  program.QueueAskAnswer({"Still", "Locked"});
  program.QueueAskAnswer({"Still", "Locked"}, [&] { writer.reset(); });
  program.Choose(ID_ARTIST_RENAME);
  EXPECT_TRUE(cancelRename.Acted());
  seen.clear();
  for (const Seen& one : program.TakeSeen())
    seen.push_back(one.kind + ": " +
                   (one.kind == "ask" ? one.texts.at(1) + "|" + one.texts.at(2) : one.texts.at(0)));
  EXPECT_EQ((std::vector<std::string>{"ask: Locked|Out",
                                      "message: The operation was cancelled before the data "
                                      "source finished it.",
                                      "ask: Still|Locked"}),
            seen);
  EXPECT_EQ("Still Locked", program.ArtistList()->currentText().toStdString());
  EXPECT_EQ(0, program.Exit());
}

// An import held up by another writer: the progress dialog is in front of the
// status bar's Cancel, and its own Cancel stops the wait within a second; the
// summary says so, nothing is stored, and the program goes on.
TEST_F(WaitingOnAFile, AnImportHeldUpByALockStopsByTheProgressDialogsCancel) {
  const std::string csv = PrivateFolder() + "/held.csv";
  {
    QFile file(QString::fromStdString(csv));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ArtistID,FirstName,LastName,AlbumID,AlbumTitle\r\n99,Held,Up,HU001,Held Up\r\n");
  }
  Program program(Answers(""));
  Answers toFile("");
  toFile.openFile = csv;
  program.SetAnswers(toFile);
  program.TakeSeen();
  LetTheCoverBeRead();
  auto writer = std::make_unique<WriteLock>(source);
  OnceWaiting cancel(program, [&] {
    auto* progress = program.MainWindow()->findChild<QProgressDialog*>("importProgress");
    ASSERT_NE(nullptr, progress);
    auto* button = progress->findChild<QPushButton*>();
    ASSERT_NE(nullptr, button);
    button->click();
  });
  program.Choose(ID_FILE_IMPORT_CSV);
  const qint64 stoppedAfter = cancel.Since();
  writer.reset();
  EXPECT_TRUE(cancel.Acted());
  EXPECT_LT(stoppedAfter, 1000);
  EXPECT_EQ("", StoredTitle(path, "HU001"));
  std::vector<std::string> summaries;
  for (const Seen& one : program.TakeSeen())
    if (one.kind == "other" && !one.texts.empty()) summaries.push_back(one.texts.front());
  ASSERT_FALSE(summaries.empty());
  EXPECT_EQ("Stopped: 0 albums and 0 artists were stored; nothing after them was written.",
            summaries.back());
  program.Type(IDC_ALBUM_TITLE, "Stored after the import");
  program.Choose(ID_RECORD_STORE);
  EXPECT_EQ("Stored after the import", StoredTitle(path, program.Text(IDC_ALBUM_ID)));
  EXPECT_EQ(0, program.Exit());
}

// Find while another program holds the file: the dialog is in front of the
// status bar's Cancel, and Escape there stops the search's wait within a
// second, the dialog staying open with the text typed; the form goes on.
TEST_F(WaitingOnAFile, EscapeInTheFindDialogStopsTheSearchsWait) {
  Program program(Answers(""));
  program.TakeSeen();
  LetTheCoverBeRead();
  bool bStayedOpen = false;
  std::vector<std::string> boxes;
  qint64 stoppedAfter = -1;
  ExclusiveLock lock(path);
  std::unique_ptr<OnceWaiting> escape;
  // The program's own answers wait in the find dialog's search: the message
  // of the stopped search is answered here.
  QTimer answerBox;
  QObject::connect(&answerBox, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    if (boxes.empty()) stoppedAfter = escape->Since();
    boxes.push_back(box->text().toStdString());
    lock.Release();
    box->button(QMessageBox::Ok)->click();
  });
  answerBox.start(20);
  escape = std::make_unique<OnceWaiting>(program, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(nullptr, dialog);
    QTest::keyClick(dialog->findChild<QLineEdit*>("findText"), Qt::Key_Escape);
    bStayedOpen = dialog->isVisible();
  });
  program.SetFindAnswer("Borderland", "");
  program.Choose(ID_EDIT_FIND);
  EXPECT_TRUE(escape->Acted());
  EXPECT_GE(stoppedAfter, 0);
  EXPECT_LT(stoppedAfter, 1000);
  EXPECT_TRUE(bStayedOpen);
  EXPECT_EQ(std::vector<std::string>{"The operation was cancelled before the data source finished "
                                     "it."},
            boxes);
  answerBox.stop();
  program.TakeSeen();
  program.SetFindAnswer("Borderland", "Borderland Songs");
  program.Choose(ID_EDIT_FIND);
  EXPECT_EQ("BC0001", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ(0, program.Exit());
}

// Another user of the server holds the artist's row: the rename waits, Cancel
// stops it, and the dialog comes again with the names typed; once their
// transaction ends, OK there stores them.
TEST(WaitingOnTheServer, ARenameHeldUpByAnotherUsersRowLockAsksAgainWithTheNamesTyped) {
  std::string whyNot;
  const Source* server = Postgresql(whyNot);
  if (server == nullptr) GTEST_SKIP() << whyNot;
  LoadSample(*server);
  Program program(Answers(server->dsn, server->user, server->password));
  program.TakeSeen();
  LetTheCoverBeRead();
  auto other = std::make_unique<CDatabase>();
  ASSERT_TRUE(other->Open(nullptr, FALSE, FALSE, server->connect.c_str(), FALSE));
  ASSERT_TRUE(other->BeginTransaction());
  other->ExecuteDirect("UPDATE Artist SET Note = Note WHERE ArtistID = 1");
  OnceWaiting cancel(program, [&] { CancelButton(program)->click(); });
  program.QueueAskAnswer({"Held", "Row"});
  program.QueueAskAnswer({"Held", "Row"}, [&] {
    other->RollbackTransaction();
    other.reset();
  });
  program.Choose(ID_ARTIST_RENAME);
  EXPECT_TRUE(cancel.Acted());
  EXPECT_LT(cancel.Since(), 5000);
  std::vector<std::string> seen;
  for (const Seen& one : program.TakeSeen())
    seen.push_back(one.kind + ": " +
                   (one.kind == "ask" ? one.texts.at(1) + "|" + one.texts.at(2) : one.texts.at(0)));
  EXPECT_EQ((std::vector<std::string>{"ask: Miriam|Oakes",
                                      "message: The operation was cancelled before the data "
                                      "source finished it.",
                                      "ask: Held|Row"}),
            seen);
  EXPECT_EQ("Held Row", program.ArtistList()->currentText().toStdString());
  EXPECT_EQ(0, program.Exit());
}

// A cover set and stored while another writer holds the file: Cancel stops
// the write, the cover stays pending, and the next store, once the lock is
// gone, stores it.
TEST_F(Waiting, ACoverWriteStoppedByCancelStaysToBeStored) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  LetTheCoverBeRead();
  Execute(source, {"DELETE FROM AlbumCover WHERE AlbumID = 'BC0001'"});
  program.Click(ID_RECORD_NEXT);
  program.Click(ID_RECORD_PREV);
  LetTheCoverBeRead();
  QImage image(30, 20, QImage::Format_RGB32);
  image.fill(Qt::darkRed);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  ASSERT_TRUE(program.View()->OfferCover(png.toStdString()));
  {
    WriteLock lock(source);
    OnceWaiting cancel(program, [&] { CancelButton(program)->click(); });
    program.Choose(ID_RECORD_STORE);
    EXPECT_TRUE(cancel.Acted());
    EXPECT_LT(cancel.Since(), 1000);
  }
  program.TakeMessages();
  EXPECT_EQ("none", CoverRow(source, "BC0001"));
  EXPECT_EQ('*', program.Title().at(0)) << "the cover is given up";
  EXPECT_TRUE(program.IsEnabled(ID_RECORD_STORE));
  program.Choose(ID_RECORD_STORE);
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(std::to_string(png.size()) + "|image/png|30|20", CoverRow(source, "BC0001"));
  EXPECT_EQ(0, program.Exit());
}

}  // namespace
}  // namespace apptest
