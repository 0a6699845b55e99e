// A record set that the view's first update cannot open: the database's message first,
// without the wait cursor over it, then the platform's own report; the form stays unfilled.
#include <QApplication>
#include <QMessageBox>

#include "tests/gui/dbview/fake/fakeform.h"

namespace dbviewtest {
namespace {

using FirstUpdate = FakeForm;

TEST_F(FirstUpdate, AFailedOpenShowsTheDatabaseMessageAndLeavesTheFormEmpty) {
  OpenForm([] { fakeodbc::Queue("SQLPrepare", SQL_ERROR, {{"42S02", 1, "no such table: Disc"}}); });
  ASSERT_EQ(2u, m_boxes.Seen().size());
  const SeenBox& database = m_boxes.Seen()[0];
  EXPECT_NE(std::string::npos, database.text.find("no such table: Disc")) << database.text;
  EXPECT_EQ(QMessageBox::Warning, database.icon);
  EXPECT_FALSE(database.bWaitCursor);
  EXPECT_EQ("Internal application error.", m_boxes.Seen()[1].text);  // outside a command
  EXPECT_EQ(nullptr, QApplication::overrideCursor());
  EXPECT_FALSE(Form().Set()->IsOpen());
  EXPECT_EQ("|||||||||0|0|-1", Form().Shown());  // as the template made it
  EXPECT_EQ("----", Form().Enabled());
}

}  // namespace
}  // namespace dbviewtest
