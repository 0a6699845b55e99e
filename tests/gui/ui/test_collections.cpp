// Collection files by connect string, and the collections the user's settings remember.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <string>
#include <vector>

#include "platform/ui/collections.h"

namespace {

TEST(CollectionFiles, AFileOpensThroughTheDriverWithoutCreatingOne) {
  struct Case {
    const char* path;
    BOOL made;
    const char* connect;
  };
  const Case cases[] = {
      {"/data/my music.db", TRUE, "DRIVER={SQLite3};NoCreat=1;Database=/data/my music.db"},
      {"/data/Ünïcode 𝄞.db", TRUE, "DRIVER={SQLite3};NoCreat=1;Database=/data/Ünïcode 𝄞.db"},
      {"/data/a=b{c}.db", TRUE, "DRIVER={SQLite3};NoCreat=1;Database=/data/a=b{c}.db"},
      // The driver reads no braces: the part after the ';' would be a setting of its own.
      {"/data/a;NoCreat=0.db", FALSE, ""},
      {"", FALSE, ""},
  };
  for (const Case& c : cases) {
    CString connect;
    // For a refused path the string has to be empty as well as the result FALSE.
    EXPECT_EQ(c.made, MakeCollectionFileConnect(c.path, connect)) << c.path;
    EXPECT_EQ(c.connect, std::string(connect)) << c.path;
  }
  CString relative;
  ASSERT_TRUE(MakeCollectionFileConnect("music.db", relative));
  // A bare file name is made absolute, so the string does not depend on a later working directory.
  EXPECT_EQ('/', CollectionFileOf(relative)[0]) << relative.GetString();
}

// The driver's name counts without regard to case or braces, as the second row shows. A data
// source wins even when a driver and a database follow it, and another driver's Database is no
// file.
TEST(CollectionFiles, OnlyTheCollectionDriverWithoutADataSourceNamesAFile) {
  struct Case {
    const char* connect;
    const char* file;
  };
  const Case cases[] = {
      {"DRIVER={SQLite3};NoCreat=1;Database=/x/c.db", "/x/c.db"},
      {"driver=sqlite3;database=/x/c.db", "/x/c.db"},
      {"DSN=Book CDs;DRIVER={SQLite3};Database=/x/c.db", ""},
      {"DSN=Book CDs;Database=/x/c.db", ""},
      {"DRIVER={PostgreSQL Unicode};Database=music", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.file, std::string(CollectionFileOf(c.connect))) << c.connect;
}

// The settings file written, as text: what a login would leave behind.
std::string SettingsText() {
  // The same settings that the test below clears; sync writes pending changes out, so the file
  // read next is current.
  QSettings settings(QStringLiteral("quillon"), QStringLiteral("quillon"));
  settings.sync();
  QFile file(settings.fileName());
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The prefix puts the kind into the compared text, so a file listed as a data source fails the
// test.
std::vector<std::string> Remembered() {
  std::vector<std::string> names;
  for (const RememberedCollection& r : RememberedCollections())
    names.push_back(std::string(r.bFile ? "file:" : "dsn:") + r.name.GetString());
  return names;
}

TEST(RememberedCollections, MostRecentFirstOnceEachAndNothingButTheName) {
  QSettings(QStringLiteral("quillon"), QStringLiteral("quillon")).clear();
  RememberCollection("DSN=Quillon PG;UID=alice;PWD=s3cret;SERVER=db.example");
  RememberCollection("DRIVER={SQLite3};NoCreat=1;Database=/music/a.db");
  RememberCollection("DSN=Book CDs;Database=/music/b.db;PWD=");
  // The data source of the first call again, now in braces: it moves to the front instead of being
  // listed twice, so these four calls give three entries.
  RememberCollection("DSN={Quillon PG};UID=alice;PWD=s3cret");
  // A connect string of the user's own that names neither is not offered again.
  RememberCollection("DRIVER={PostgreSQL Unicode};SERVER=db.example;UID=bob;PWD=other");
  EXPECT_EQ((std::vector<std::string>{"dsn:Quillon PG", "dsn:Book CDs", "file:/music/a.db"}),
            Remembered());
  // Searches the stored file and not the returned names, since a password could be saved without
  // being listed.
  const std::string text = SettingsText();
  for (const char* secret : {"s3cret", "alice", "bob", "other", "db.example"})
    EXPECT_EQ(std::string::npos, text.find(secret)) << secret << " in " << text;

  // Two more than the list holds, numbered 0 to the maximum plus 1: the size must stop at the
  // maximum and the last one added must be in front.
  for (int i = 0; i < kRememberedCollectionsMax + 2; ++i)
    RememberCollection(CString("DSN=Source ") + CString(std::to_string(i).c_str()));
  std::vector<std::string> remembered = Remembered();
  ASSERT_EQ(static_cast<size_t>(kRememberedCollectionsMax), remembered.size());
  EXPECT_EQ("dsn:Source " + std::to_string(kRememberedCollectionsMax + 1), remembered.front());
}

}  // namespace
