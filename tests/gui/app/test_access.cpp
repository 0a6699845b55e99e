// The program as assistive technology and the keyboard alone meet it: names and
// roles read through Qt's accessibility interface, the focus order, the menus.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>
#include <iterator>

#include "albums/albview.h"
#include "app/collection.h"
#include "app/mainfrm.h"
#include "platform/core/host.h"
#include "platform/ui/collections.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"
#include "tests/gui/ui/support.h"

namespace apptest {
namespace {

struct Spoken {
  std::string name;
  QAccessible::Role role;
};

Spoken SpokenAs(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  if (face == nullptr) return {"(no interface)", QAccessible::NoRole};
  return {face->text(QAccessible::Name).toStdString(), face->role()};
}

// What the control is labelled by: the relation a screen reader follows on this
// platform, where a combo box's own name is the entry it shows.
std::string LabelledBy(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  if (face == nullptr) return "(no interface)";
  for (const auto& [label, relation] : face->relations(QAccessible::Label))
    if (label != nullptr) return label->text(QAccessible::Name).toStdString();
  return "(no label)";
}

QWidget* Control(Program& program, int nID) { return program.View()->GetDlgItemWidget(nID); }

// The fields in the form's tab order, each named by its label.
const std::pair<int, const char*> kFields[] = {
    {IDC_ALBUM_ID, "Album ID"},           {IDC_ALBUM_COUNTER, "Album Counter"},
    {IDC_GROUP_ID, "Group ID"},           {IDC_GROUP_NAME, "Group Name"},
    {IDC_ALBUM_TITLE, "Album Title"},     {IDC_LABEL_COMPANY, "Label Company"},
    {IDC_YEAR_RELEASED, "Year Released"}, {IDC_ALBUM_NOTES, "Album Notes"},
    {IDC_MUSIC_TYPE, "Music Type"},       {IDC_ARTIST_LIST, "Artist ID"},
};

class Access : public ::testing::Test {
 protected:
  void SetUp() override { LoadSample(Sqlite()); }
};

TEST_F(Access, EveryFieldIsNamedByItsLabelAndTheListAndButtonsHaveNames) {
  Program program(Answers(Sqlite().dsn));
  for (auto [nID, label] : kFields) {
    QWidget* widget = Control(program, nID);
    ASSERT_NE(nullptr, widget) << label;
    const Spoken spoken = SpokenAs(widget);
    EXPECT_EQ(label, LabelledBy(widget)) << "control " << nID;
    if (nID == IDC_ARTIST_LIST) {
      EXPECT_EQ(QAccessible::ComboBox, spoken.role);
      EXPECT_EQ(label, widget->accessibleName().toStdString());
    } else {
      EXPECT_EQ(label, spoken.name) << "control " << nID;
      EXPECT_EQ(QAccessible::EditableText, spoken.role) << label;
    }
  }
  // Every toolbar button says what it does, as its menu item does.
  for (QAction* action : program.Frame()->m_toolBar.GetToolBar()->actions()) {
    if (action->isSeparator()) continue;
    QWidget* button = program.Frame()->m_toolBar.GetToolBar()->widgetForAction(action);
    ASSERT_NE(nullptr, button);
    const Spoken spoken = SpokenAs(button);
    EXPECT_FALSE(spoken.name.empty()) << action->toolTip().toStdString();
    EXPECT_EQ(QAccessible::Button, spoken.role) << spoken.name;
  }
  EXPECT_EQ(0, program.Exit());
}

TEST_F(Access, TheChooserNamesItsListAndButtons) {
  SetCollectionMaker(CreateCollectionFile);
  std::vector<std::string> names;
  uitest::ModalCatcher catcher([&](QWidget* w) {
    auto* list = w->findChild<QTreeWidget*>("dataSources");
    ASSERT_NE(nullptr, list);
    names.push_back(SpokenAs(list).name);
    for (const char* button : {"openCollectionFile", "newCollection"})
      names.push_back(SpokenAs(w->findChild<QWidget*>(button)).name);
  });
  CString connect;
  EXPECT_FALSE(Host().PromptConnect(connect, ConnectPrompt::ChooseSource, CString()));
  EXPECT_EQ(
      (std::vector<std::string>{"Data sources", "Open Collection File...", "New Collection..."}),
      names);
}

// Tab walks the form's fields in the form's tab order.
TEST_F(Access, TabWalksTheFieldsInTheFormsOrder) {
  Program program(Answers(Sqlite().dsn));
  QWidget* first = Control(program, kFields[0].first);
  first->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }));
  std::vector<std::string> order;
  for (size_t i = 0; i < std::size(kFields); ++i) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(nullptr, focused);
    // An editable combo box gives the focus to its line.
    if (focused->parentWidget() != nullptr && qobject_cast<QComboBox*>(focused->parentWidget()))
      focused = focused->parentWidget();
    order.push_back(LabelledBy(focused));
    QTest::keyClick(focused, Qt::Key_Tab);
  }
  std::vector<std::string> expected;
  for (auto [nID, label] : kFields) expected.push_back(label);
  EXPECT_EQ(expected, order);
  EXPECT_EQ(0, program.Exit());
}

// Every menu opens by its mnemonic (its items by the arrow keys), and every
// command the toolbar offers is in a menu too; one in no menu is one the
// program does not have, and stays disabled.
TEST_F(Access, EveryCommandIsInAMenuOpenedByItsMnemonic) {
  Program program(Answers(Sqlite().dsn));
  QMenuBar* bar = program.Frame()->GetMainWindow()->menuBar();
  std::vector<QAction*> inMenus;
  for (QAction* top : bar->actions()) {
    EXPECT_TRUE(top->text().contains('&')) << top->text().toStdString();
    ASSERT_NE(nullptr, top->menu());
    for (QAction* item : top->menu()->actions()) inMenus.push_back(item);
  }
  uitest::RunEventLoop(5);  // idle: the commands' states are brought up to date
  for (QAction* action : program.Frame()->m_toolBar.GetToolBar()->actions()) {
    if (action->isSeparator()) continue;
    const bool inMenu = std::find(inMenus.begin(), inMenus.end(), action) != inMenus.end();
    EXPECT_TRUE(inMenu || !action->isEnabled()) << action->toolTip().toStdString();
  }
  EXPECT_EQ(0, program.Exit());
}

}  // namespace
}  // namespace apptest
