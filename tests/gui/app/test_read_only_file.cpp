// A collection file this process may only read: the form is read-only from the
// start, and a file that turns out not to take a write (its folder refuses the
// journal) turns the form read-only at the first refusal. Nothing is written.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QStatusBar>
#include <filesystem>

#include "albums/albundo.h"
#include "albums/albview.h"
#include "app/mainfrm.h"
#include "app/resource.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace apptest {
namespace {

// Root passes every file's permission bits (CAP_DAC_OVERRIDE). While this
// lives, the thread and the threads it starts (the connection's call thread)
// go without, as an ordinary user does; the owner's bits then hold for root too.
class WithoutPermissionOverride {
 public:
  WithoutPermissionOverride() {
    if (syscall(SYS_capget, &m_header, m_saved) != 0) return;
    __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
    reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    m_bChanged = syscall(SYS_capset, &m_header, reduced) == 0;
  }
  ~WithoutPermissionOverride() {
    if (m_bChanged) syscall(SYS_capset, &m_header, m_saved);
  }
  WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
  WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

 private:
  __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct m_saved[2] = {};
  bool m_bChanged = false;
};

// What sqlite3, the file's own client, reads there.
std::string ReadBySqlite3(const Source& source, const char* query) {
  QProcess sqlite3;
  sqlite3.start("sqlite3", {QString::fromStdString(source.databaseName), query});
  if (!sqlite3.waitForFinished(30000)) return "sqlite3 did not end";
  return sqlite3.readAllStandardOutput().trimmed().toStdString();
}

QLabel* ReadOnlyNote(Program& program) {
  return program.Frame()->GetMainWindow()->statusBar()->findChild<QLabel*>("readOnlyNote");
}

bool ShowsReadOnlyNote(Program& program) {
  QLabel* note = ReadOnlyNote(program);
  return note != nullptr && note->isVisible() &&
         note->text().toStdString().find("not change") != std::string::npos;
}

const char* const kAlbums = "SELECT count(*) || ' ' || max(AlbumTitle) FROM Album";

// Permission bits set for the test and put back however it ends.
class ModeFor {
 public:
  ModeFor(const std::string& path, mode_t mode) : m_path(path) {
    struct stat st {};
    m_bSaved = ::stat(path.c_str(), &st) == 0;
    m_mode = st.st_mode & 07777;
    ::chmod(path.c_str(), mode);
  }
  ~ModeFor() {
    if (m_bSaved) ::chmod(m_path.c_str(), m_mode);
  }
  ModeFor(const ModeFor&) = delete;
  ModeFor& operator=(const ModeFor&) = delete;

 private:
  std::string m_path;
  mode_t m_mode = 0;
  bool m_bSaved = false;
};

// The form of a collection that may only be read, tried as a user would.
void OpensReadOnly(const Source& source) {
  Program program(Answers(source.dsn));
  program.TakeSeen();
  EXPECT_TRUE(ShowsReadOnlyNote(program));
  for (int nID : kStoredFieldControls) EXPECT_TRUE(program.Edit(nID)->isReadOnly()) << nID;
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_ADD));
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_DELETE));
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_REVERT));
  EXPECT_TRUE(program.IsEnabled(ID_EDIT_FIND));
  program.Type(IDC_ALBUM_TITLE, "Typed into a read-only file");
  EXPECT_EQ("Borderland Songs", program.Text(IDC_ALBUM_TITLE));
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("BC0002", program.Text(IDC_ALBUM_ID));
  program.ChooseArtist("Teodor Vasko");
  EXPECT_TRUE(program.Edit(IDC_ALBUM_NOTES)->isReadOnly());
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(0, program.Exit());
}

// The file itself, or its folder, where the driver writes its journal at every
// change: either way nothing could be stored, and the form says so at once.
TEST(ReadOnlyFile, AFileThisProcessMayOnlyReadOpensAReadOnlyForm) {
  const Source& source = Sqlite();
  const std::string folder = std::filesystem::path(source.databaseName).parent_path().string();
  for (const std::string& path : {source.databaseName, folder}) {
    SCOPED_TRACE(path);
    LoadSample(source);
    const std::string albums = ReadBySqlite3(source, kAlbums);
    ModeFor readOnly(path, path == folder ? 0555 : 0444);
    WithoutPermissionOverride asAUser;
    OpensReadOnly(source);
    EXPECT_EQ(albums, ReadBySqlite3(source, kAlbums));
  }
}

// The folder stops taking the journal once the form is open: SQLite refuses
// the first write, and the form turns read-only then.
TEST(ReadOnlyFile, AFileThatRefusesTheFirstWriteTurnsTheFormReadOnly) {
  const Source& source = Sqlite();
  LoadSample(source);
  const std::string albums = ReadBySqlite3(source, kAlbums);
  const std::string folder = std::filesystem::path(source.databaseName).parent_path().string();
  WithoutPermissionOverride asAUser;
  Program program(Answers(source.dsn));
  program.TakeSeen();
  ModeFor noJournal(folder, 0555);
  EXPECT_FALSE(ShowsReadOnlyNote(program));
  program.Type(IDC_ALBUM_TITLE, "Typed before the refusal");
  program.Click(ID_RECORD_NEXT);
  const std::vector<std::string> messages = program.TakeMessages();
  ASSERT_EQ(1u, messages.size());
  EXPECT_NE(std::string::npos, messages[0].find("Nothing was stored")) << messages[0];
  EXPECT_TRUE(ShowsReadOnlyNote(program));
  EXPECT_EQ("Typed before the refusal", program.Text(IDC_ALBUM_TITLE));
  EXPECT_TRUE(program.Edit(IDC_ALBUM_TITLE)->isReadOnly());
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_ADD));
  EXPECT_FALSE(program.IsEnabled(ID_RECORD_DELETE));
  program.Click(ID_RECORD_NEXT);
  EXPECT_EQ("BC0002", program.Text(IDC_ALBUM_ID));
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(0, program.Exit());
  EXPECT_EQ(albums, ReadBySqlite3(source, kAlbums));
}

// Stores made before the refusal leave Undo Store and Redo Store nothing to
// do on a form turned read-only: each would be one more write refused.
TEST(ReadOnlyFile, AFormTurnedReadOnlyOffersNoUndoStoreNorACoverChange) {
  const Source& source = Sqlite();
  LoadSample(source);
  const std::string folder = std::filesystem::path(source.databaseName).parent_path().string();
  WithoutPermissionOverride asAUser;
  Program program(Answers(source.dsn));
  program.TakeSeen();
  program.Type(IDC_ALBUM_TITLE, "Stored before the refusal");
  program.Choose(ID_RECORD_STORE);
  program.Type(IDC_ALBUM_TITLE, "Stored and taken back");
  program.Choose(ID_RECORD_STORE);
  program.Choose(ID_EDIT_UNDO_STORE);
  ASSERT_TRUE(program.TakeMessages().empty());
  ASSERT_TRUE(program.IsEnabled(ID_EDIT_UNDO_STORE));
  ASSERT_TRUE(program.IsEnabled(ID_EDIT_REDO_STORE));
  const std::string albums = ReadBySqlite3(source, kAlbums);
  ModeFor noJournal(folder, 0555);
  program.Type(IDC_ALBUM_NOTES, "Typed before the refusal");
  program.Choose(ID_RECORD_STORE);
  ASSERT_EQ(1u, program.TakeMessages().size());
  program.Click(ID_RECORD_NEXT);  // what was typed is given up by the move
  program.Click(ID_RECORD_PREV);
  EXPECT_TRUE(program.TakeMessages().empty());
  for (UINT nID :
       {ID_EDIT_UNDO_STORE, ID_EDIT_REDO_STORE, ID_RECORD_SET_COVER, ID_RECORD_REMOVE_COVER,
        ID_FILE_ADD_COVER_TABLE, ID_FILE_IMPORT_CSV, ID_FILE_IMPORT_FOLDER, ID_ARTIST_NEW,
        ID_ARTIST_RENAME, ID_ARTIST_DELETE, ID_RECORD_STORE, ID_RECORD_ADD, ID_RECORD_DELETE})
    EXPECT_FALSE(program.IsEnabled(nID)) << nID;
  EXPECT_TRUE(program.IsEnabled(ID_FILE_EXPORT_CSV));
  program.Choose(ID_EDIT_UNDO_STORE);
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ(0, program.Exit());
  EXPECT_EQ(albums, ReadBySqlite3(source, kAlbums));
}

}  // namespace
}  // namespace apptest
