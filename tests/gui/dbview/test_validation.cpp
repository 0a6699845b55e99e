// Values the form refuses before a move: the prompt with its exact text, the focus and
// the selection back on the control, and the record neither written nor moved; once
// corrected, the same move writes and goes on.
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

#include "tests/gui/dbview/sqlfixture.h"

namespace dbviewtest {
namespace {

using Validation = SqliteForm;

// Whether the control (or its edit part) has the keyboard focus once its window is
// active again: offscreen, no window manager gives it back after the message box.
bool HasFocusInActiveWindow(const FormApp& form, QWidget* control) {
  uitest::ShowActive(form.Frame()->GetMainWindow());
  QWidget* focus = QApplication::focusWidget();
  return focus == control || (focus != nullptr && control->isAncestorOf(focus));
}

TEST_F(Validation, ARefusedValueKeepsTheRecordUntilCorrected) {
  struct Case {
    int nID;
    const char* typed;
    const char* prompt;
    const char* corrected;
    size_t nColumn;  // in the table's read-back
  };
  const Case cases[] = {
      {kTracks, "12a", "Please enter an integer.", "13", 1},
      {kRating, "256", "Please enter an integer between 0 and 255.", "0", 2},
      {kPlays, "2147483648", "Please enter an integer.", "2147483647", 3},
      {kMinutes, "-1", "Please enter a positive integer.", "60", 4},
      {kTitle, "Quiet Harbors", "Please enter no more than 12 characters.", "Calm Waters", 0},
      {kLabel, "Birch Records Limited", "Please enter no more than 20 characters.", "Rowan", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    LayTable(kDiscs);
    const std::vector<std::string> before = Table();
    OpenForm();
    uitest::ShowActive(Form().Frame()->GetMainWindow());
    Form().ClickEntry(kShelf, "B2");  // a good change, exchanged after the bad one
    Form().Type(c.nID, c.typed);
    const size_t nSeen = m_boxes.Seen().size();
    Form().Trigger(ID_RECORD_NEXT);

    ASSERT_EQ(nSeen + 1, m_boxes.Seen().size());
    const SeenBox& box = m_boxes.Seen().back();
    EXPECT_EQ(c.prompt, box.text);
    EXPECT_EQ(kAppName, box.caption);
    EXPECT_EQ(QMessageBox::Warning, box.icon);
    EXPECT_FALSE(box.bWaitCursor);
    QWidget* control = Form().Control(c.nID);
    EXPECT_TRUE(HasFocusInActiveWindow(Form(), control));
    if (QLineEdit* edit = Form().Edit(c.nID)) {
      EXPECT_EQ(c.typed, edit->selectedText().toStdString());  // the whole text
    }
    EXPECT_EQ(before, Table());
    EXPECT_EQ(0, Form().Set()->m_nUpdates);
    EXPECT_EQ(1, Form().Set()->m_DiscID);  // still the first record
    EXPECT_STREQ(c.typed, Form().View()->GetDlgItem(c.nID)->GetWindowText());  // as typed

    Form().Type(c.nID, c.corrected);
    Form().Trigger(ID_RECORD_NEXT);
    EXPECT_EQ(nSeen + 1, m_boxes.Seen().size());
    EXPECT_EQ("Night Train", Form().Edit(kTitle)->text().toStdString());
    std::vector<std::string> expected = before;
    expected[0] = WithColumn(WithColumn(before[0], 8, "B2"), c.nColumn, c.corrected);
    EXPECT_EQ(expected, Table());
  }
}

}  // namespace
}  // namespace dbviewtest
