// Two programs open on one SQLite file, as two users at two desks: this test
// program is one, and a second process of it (started with --peer, its own
// application object, connection and settings) is the other, told by lines on
// its standard input what its user does. What the other stores, adds and
// deletes shows here within the re-read interval, and an undo here over the
// other's later change asks before anything is written.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "albums/albview.h"
#include "app/resource.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace apptest {

// The other program: one command a line ("type<TAB>id<TAB>text", "click<TAB>id",
// "choose<TAB>id", "artist<TAB>name", "text<TAB>id", "seen", "exit"), each
// answered with one line beginning "peer: " once it is done.
int RunPeer(const std::string& dsn) {
  Program program{Answers(dsn)};
  program.TakeSeen();
  auto answer = [](const std::string& text) { std::cout << "peer: " << text << std::endl; };
  answer("ready");
  for (std::string line; std::getline(std::cin, line);) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; std::getline(in, word, '\t');) words.push_back(word);
    if (words.empty()) continue;
    const std::string& command = words[0];
    const auto id = [&] { return static_cast<UINT>(std::stoul(words.at(1))); };
    if (command == "type") {
      program.Type(static_cast<int>(id()), QString::fromStdString(words.at(2)));
    } else if (command == "click") {
      program.Click(id());
    } else if (command == "choose") {
      program.Choose(id());
    } else if (command == "artist") {
      program.ChooseArtist(QString::fromStdString(words.at(1)));
    } else if (command == "text") {
      answer(program.Text(static_cast<int>(id())));
      continue;
    } else if (command == "seen") {
      std::string seen;
      for (const Seen& one : program.TakeSeen())
        seen += one.kind + ": " + (one.texts.empty() ? std::string() : one.texts[0]) + " / ";
      answer(seen);
      continue;
    } else if (command == "exit") {
      answer(std::to_string(program.Exit()));
      return 0;
    }
    answer("ok");
  }
  return program.Exit();
}

namespace {

class OtherProgram {
 public:
  explicit OtherProgram(const std::string& dsn) {
    // A user of their own: their settings (the interval among them) are theirs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString config = QString::fromStdString(PrivateFolder()) + "/other-user-config";
    QDir().mkpath(config);
    environment.insert("XDG_CONFIG_HOME", config);
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QCoreApplication::applicationFilePath(),
                    {"--peer", QString::fromStdString(dsn)});
    EXPECT_TRUE(m_process.waitForStarted(10000));
    EXPECT_EQ("ready", Answer());
  }
  ~OtherProgram() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000)) m_process.kill();
  }

  std::string Do(const std::string& line) {
    m_process.write((line + "\n").c_str());
    return Answer();
  }
  std::string Type(int nID, const std::string& text) {
    return Do("type\t" + std::to_string(nID) + "\t" + text);
  }
  std::string Click(UINT nID) { return Do("click\t" + std::to_string(nID)); }
  std::string Choose(UINT nID) { return Do("choose\t" + std::to_string(nID)); }
  std::string Text(int nID) { return Do("text\t" + std::to_string(nID)); }

 private:
  // The next line that answers a command; "" when none came in time.
  std::string Answer() {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
      while (m_process.canReadLine()) {
        const std::string line = m_process.readLine().chopped(1).toStdString();
        if (line.rfind("peer: ", 0) == 0) return line.substr(6);
      }
      if (!m_process.waitForReadyRead(1000) && m_process.state() == QProcess::NotRunning) break;
    }
    ADD_FAILURE() << "the other program did not answer";
    return "";
  }

  QProcess m_process;
};

struct RereadEvery {
  explicit RereadEvery(int nSeconds) { QSettings().setValue("Data source/RereadSeconds", nSeconds); }
  ~RereadEvery() { QSettings().setValue("Data source/RereadSeconds", 0); }
};

// Within the interval, and a second's slack for a loaded machine.
bool SeenWithinTheInterval(const std::function<bool()>& condition) {
  return QTest::qWaitFor(condition, 2000);
}

TEST(TwoPrograms, OneSeesWhatTheOtherStoresAddsAndDeletesAndAnUndoOverTheirsAsks) {
  const Source& source = Sqlite();
  LoadSample(source);
  RereadEvery interval(1);
  Program mine(Answers(source.dsn));
  mine.TakeSeen();
  OtherProgram theirs(source.dsn);
  ASSERT_EQ("BC0001", theirs.Text(IDC_ALBUM_ID));

  // Their store of the album shown here.
  theirs.Type(IDC_LABEL_COMPANY, "Heron Reissues");
  theirs.Click(ID_RECORD_NEXT);
  EXPECT_TRUE(SeenWithinTheInterval([&] { return mine.Text(IDC_LABEL_COMPANY) == "Heron Reissues"; }));
  EXPECT_TRUE(mine.Edit(IDC_LABEL_COMPANY)->property("changedMark").toBool());

  // Their new album of the artist shown here: the count follows.
  EXPECT_TRUE(SeenWithinTheInterval([&] { return mine.PaneText(ID_INDICATOR_POSITION) == "Album 1 of 5"; }))
      << mine.PaneText(ID_INDICATOR_POSITION);
  theirs.Choose(ID_RECORD_ADD);
  theirs.Type(IDC_ALBUM_ID, "BC0100");
  theirs.Type(IDC_ALBUM_TITLE, "Added Elsewhere");
  theirs.Click(ID_RECORD_FIRST);
  EXPECT_EQ("BC0100|NULL|1|NULL|Added Elsewhere|NULL|NULL|NULL", AlbumRow(source, "BC0100"));
  EXPECT_TRUE(SeenWithinTheInterval([&] { return mine.PaneText(ID_INDICATOR_POSITION) == "Album 1 of 6"; }))
      << mine.PaneText(ID_INDICATOR_POSITION);

  // Their deletion of the album shown here: this user is told, and gives it up.
  EXPECT_EQ("BC0001", theirs.Text(IDC_ALBUM_ID));
  theirs.Choose(ID_RECORD_DELETE);  // their question answered Yes
  EXPECT_NE(std::string::npos, theirs.Do("seen").find("Delete album BC0001"));
  EXPECT_EQ("none", AlbumRow(source, "BC0001"));
  mine.SetChoice("Give Up");
  EXPECT_TRUE(SeenWithinTheInterval([&] { return !mine.SeenDialogs().empty(); }));
  std::vector<Seen> seen = mine.TakeSeen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_NE(std::string::npos, seen[0].texts.at(0).find("deleted album BC0001")) << seen[0].texts[0];
  EXPECT_EQ("BC0002", mine.Text(IDC_ALBUM_ID));

  // This user's store, then theirs over it: Undo Store here asks, and Keep
  // Stored leaves their title.
  mine.Type(IDC_ALBUM_TITLE, "Mine");
  mine.Click(ID_RECORD_NEXT);
  ASSERT_EQ("BC0003", mine.Text(IDC_ALBUM_ID));
  theirs.Do("artist\tMiriam Oakes");  // read anew: their form shows the albums as stored
  EXPECT_EQ("BC0002", theirs.Text(IDC_ALBUM_ID));
  EXPECT_EQ("Mine", theirs.Text(IDC_ALBUM_TITLE));
  theirs.Type(IDC_ALBUM_TITLE, "Theirs");
  theirs.Click(ID_RECORD_NEXT);
  EXPECT_EQ("", theirs.Do("seen"));
  ASSERT_NE(std::string::npos, AlbumRow(source, "BC0002").find("|Theirs|"));
  mine.SetChoice("Keep Stored");
  mine.Choose(ID_EDIT_UNDO_STORE);
  seen = mine.TakeSeen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_NE(std::string::npos,
            seen[0].texts.at(0).find("Album Title: yours then \"Mine\", stored now \"Theirs\""))
      << seen[0].texts[0];
  EXPECT_NE(std::string::npos, AlbumRow(source, "BC0002").find("|Theirs|"));

  EXPECT_EQ("0", theirs.Do("exit"));
  EXPECT_EQ(0, mine.Exit());
}

}  // namespace
}  // namespace apptest
