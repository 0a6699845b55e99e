// Bad input in every editable field of the form, as a user types it: a clear
// message, the focus back on the field with its text selected, nothing
// written, and the program goes on.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>
#include <string>

#include "albums/albview.h"
#include "app/resource.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace apptest {
namespace {

const char* const kStoredBC0001 =
    "BC0001|1|1|1|Borderland Songs|Larkspur Records|Debut, recorded live to two-track|Folk";

struct BadInput {
  const char* field;
  int nID;
  std::string typed;
  const char* message;
};

std::string Repeated(const char* unit, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += unit;
  return text;
}

const char* const kSmallIntRange = "Please enter an integer between -32768 and 32767.";
const char* const kTooLong = "Please enter no more than 255 characters.";

const BadInput kBadInputs[] = {
    {"counter, letters", IDC_ALBUM_COUNTER, "x1", "Please enter an integer."},
    {"counter, a fraction", IDC_ALBUM_COUNTER, "1.5", "Please enter an integer."},
    {"counter, beyond an integer", IDC_ALBUM_COUNTER, "99999999999", "Please enter an integer."},
    {"group, letters", IDC_GROUP_ID, "one", "Please enter an integer."},
    {"group, beyond an integer", IDC_GROUP_ID, "-99999999999", "Please enter an integer."},
    {"title, too long", IDC_ALBUM_TITLE, std::string(256, 't'),
     "Please enter no more than 255 characters."},
    {"label, too long", IDC_LABEL_COMPANY, std::string(300, 'l'),
     "Please enter no more than 255 characters."},
    {"notes, too long", IDC_ALBUM_NOTES, std::string(256, 'n'),
     "Please enter no more than 255 characters."},
    {"music type, too long", IDC_MUSIC_TYPE, std::string(1000, 'm'),
     "Please enter no more than 255 characters."},
    // The columns are SMALLINT: an int holds more than they do.
    {"counter, beyond its column", IDC_ALBUM_COUNTER, "99999", kSmallIntRange},
    {"counter, one past its column", IDC_ALBUM_COUNTER, "32768", kSmallIntRange},
    {"group, below its column", IDC_GROUP_ID, "-32769", kSmallIntRange},
    // Characters are counted, not their bytes.
    {"title, 256 two-byte characters", IDC_ALBUM_TITLE, Repeated("\xC3\xA9", 256), kTooLong},
    {"notes, 256 four-byte characters", IDC_ALBUM_NOTES, Repeated("\xF0\x9F\x8E\xB5", 256),
     kTooLong},
    {"title, a NUL inside", IDC_ALBUM_TITLE, std::string("Nul\0after", 9),
     "Please enter the text without the NUL character (code 0) it holds: a field cannot store "
     "it."},
};

class BadInputs : public ::testing::Test {
 protected:
  void SetUp() override { LoadSample(Sqlite()); }
};

}  // namespace

TEST_F(BadInputs, EveryFieldRefusesWhatItCannotHold) {
  const Source& source = Sqlite();
  Program program(Answers(source.dsn));
  program.TakeSeen();
  for (const BadInput& input : kBadInputs) {
    const std::string shown = program.Form();
    program.Type(input.nID, QString::fromStdString(input.typed));
    program.Click(ID_RECORD_NEXT);
    EXPECT_EQ(std::vector<std::string>{input.message}, program.TakeMessages()) << input.field;
    QLineEdit* edit = program.Edit(input.nID);
    EXPECT_EQ(edit, program.MainWindow()->focusWidget()) << input.field;
    EXPECT_EQ(input.typed.substr(0, static_cast<size_t>(edit->maxLength())),
              edit->selectedText().toStdString())
        << input.field;
    EXPECT_EQ("BC0001", program.Text(IDC_ALBUM_ID)) << input.field;       // not moved
    EXPECT_EQ(kStoredBC0001, AlbumRow(source, "BC0001")) << input.field;  // nothing written
    program.Type(input.nID, "");  // cleared again before the next case
    program.Type(IDC_ALBUM_COUNTER, "1");
    program.Type(IDC_GROUP_ID, "1");
    program.TakeMessages();
    (void)shown;
  }
  // The program goes on: a good change is stored by the next move.
  program.Type(IDC_ALBUM_TITLE, "Borderland Songs");
  program.Type(IDC_ALBUM_NOTES, "Debut, recorded live to two-track");
  program.Type(IDC_LABEL_COMPANY, "Larkspur Records");
  program.Type(IDC_MUSIC_TYPE, "Folk");
  program.Click(ID_RECORD_NEXT);
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ("BC0002", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ(kStoredBC0001, AlbumRow(source, "BC0001"));
  EXPECT_EQ(0, program.Exit());
}

// What a column holds is taken as typed, in any script, to its limits: 255
// characters of any size, and the ends of a SMALLINT.
TEST_F(BadInputs, TextInAnyScriptAndNumbersToTheirLimitsAreStoredAsTyped) {
  const Source& source = Sqlite();
  Program program(Answers(source.dsn));
  program.TakeSeen();
  const std::string title = "Ljós á himni — 東京の夜 🎵";
  const std::string notes = Repeated("\xE5\xA4\x9C", 255);      // 255 × 夜
  const std::string label = Repeated("\xF0\x9D\x84\x9E", 255);  // 255 four-byte characters
  program.Type(IDC_ALBUM_TITLE, QString::fromStdString(title));
  program.Type(IDC_ALBUM_NOTES, QString::fromStdString(notes));
  program.Type(IDC_LABEL_COMPANY, QString::fromStdString(label));
  program.Type(IDC_ALBUM_COUNTER, "32767");
  program.Type(IDC_GROUP_ID, "-32768");
  program.Click(ID_RECORD_NEXT);
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ("BC0002", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ("BC0001|32767|1|-32768|" + title + "|" + label + "|" + notes + "|Folk",
            AlbumRow(source, "BC0001"));
  program.Click(ID_RECORD_PREV);
  EXPECT_EQ(title, program.Text(IDC_ALBUM_TITLE));
  EXPECT_EQ(notes, program.Text(IDC_ALBUM_NOTES));
  EXPECT_EQ(label, program.Text(IDC_LABEL_COMPANY));
  EXPECT_EQ(0, program.Exit());
}

// BC0002's notes are longer than the field's buffer (SQLite keeps what it is
// given): stepping to it shows the error and an empty form, the change typed
// on BC0001 is stored there and nowhere else, the empty form takes no typing,
// and the next steps read on.
TEST_F(BadInputs, AnAlbumThatCannotBeReadLeavesTheFormEmptyAndWritesNothingThere) {
  const Source& source = Sqlite();
  Execute(source,
          {"UPDATE Album SET Notes = '" + std::string(1300, 'n') + "' WHERE AlbumID = 'BC0002'"});
  Program program(Answers(source.dsn));
  program.TakeSeen();
  program.Type(IDC_ALBUM_TITLE, "Borderland Songs (mono)");
  program.Click(ID_RECORD_NEXT);
  std::vector<std::string> messages = program.TakeMessages();
  ASSERT_EQ(1u, messages.size());
  EXPECT_NE(std::string::npos, messages[0].find("Data truncated")) << messages[0];
  EXPECT_EQ("", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ("", program.Text(IDC_ALBUM_TITLE));
  EXPECT_EQ(
      "BC0001|1|1|1|Borderland Songs (mono)|Larkspur Records|Debut, recorded live to "
      "two-track|Folk",
      AlbumRow(source, "BC0001"));

  // Typing into that empty form would be stored nowhere: the field takes none.
  program.Type(IDC_ALBUM_TITLE, "Wool Road, typed where nothing was read");
  EXPECT_EQ("", program.Text(IDC_ALBUM_TITLE));
  program.Click(ID_RECORD_NEXT);
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ("BC0003", program.Text(IDC_ALBUM_ID));
  EXPECT_EQ("Lanterns on the Severn", program.Text(IDC_ALBUM_TITLE));
  program.Click(ID_RECORD_FIRST);
  EXPECT_EQ("Borderland Songs (mono)", program.Text(IDC_ALBUM_TITLE));
  EXPECT_EQ(0, program.Exit());
}

TEST_F(BadInputs, AnAlbumWithoutItsIdIsRefused) {
  const Source& source = Sqlite();
  Program program(Answers(source.dsn));
  program.TakeSeen();
  program.Choose(ID_RECORD_ADD);
  program.Type(IDC_ALBUM_TITLE, "No Number Yet");
  program.Click(ID_RECORD_NEXT);
  std::vector<std::string> messages = program.TakeMessages();
  ASSERT_EQ(1u, messages.size());
  EXPECT_NE(std::string::npos, messages[0].find("AlbumID")) << messages[0];
  EXPECT_EQ(program.Edit(IDC_ALBUM_ID), program.MainWindow()->focusWidget());
  EXPECT_TRUE(program.View()->IsAddMode());
  EXPECT_EQ(
      "none",
      AlbumRow(source, "' OR AlbumID IS NULL OR AlbumID = '"));  // nothing stored without an id

  program.Type(IDC_ALBUM_ID, "BC0950");
  program.Click(ID_RECORD_NEXT);
  EXPECT_TRUE(program.TakeMessages().empty());
  EXPECT_EQ("BC0950|NULL|1|NULL|No Number Yet|NULL|NULL|NULL", AlbumRow(source, "BC0950"));
  EXPECT_EQ(0, program.Exit());
}

}  // namespace apptest
