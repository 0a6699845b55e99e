// Message boxes, a modal dialog from a template, and the two dialogs that complete a
// connect string: the data-source chooser and the login. Each is answered from a timer.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/trace.h"
#include "platform/ui/collections.h"
#include "platform/ui/qtconv.h"
#include "platform/ui/ui.h"
#include "tests/gui/ui/support.h"

namespace {

TEST(MessageBox, CaptionIconButtonsAndAnswer) {
  struct Case {
    UINT nType;
    int icon;
    int press;   // the button the user presses
    int answer;  // what AppMessageBox returns
  };
  // Without an icon flag the buttons decide the icon: MSG_OK and MSG_OKCANCEL give a warning, the
  // yes/no sets a question. An icon flag overrides that, so MSG_OK with MSG_ICONSTOP shows
  // Critical.
  const Case cases[] = {
      {MSG_OK, QMessageBox::Warning, QMessageBox::Ok, ID_OK},
      {MSG_OKCANCEL, QMessageBox::Warning, QMessageBox::Cancel, ID_CANCEL},
      {MSG_YESNO, QMessageBox::Question, QMessageBox::Yes, ID_YES},
      {MSG_YESNOCANCEL, QMessageBox::Question, QMessageBox::No, ID_NO},
      {MSG_OK | MSG_ICONSTOP, QMessageBox::Critical, QMessageBox::Ok, ID_OK},
      {MSG_OK | MSG_ICONEXCLAMATION, QMessageBox::Warning, QMessageBox::Ok, ID_OK},
      {MSG_OKCANCEL | MSG_ICONINFORMATION, QMessageBox::Information, QMessageBox::Ok, ID_OK},
      {MSG_YESNO | MSG_ICONQUESTION, QMessageBox::Question, QMessageBox::No, ID_NO},
  };
  for (const Case& c : cases) {
    // The catcher must exist before AppMessageBox, which does not return until the box is
    // answered. A new one for each case keeps the count of seen boxes at one.
    uitest::MessageBoxCatcher boxes(c.press);
    EXPECT_EQ(c.answer, AppMessageBox("Something happened.", c.nType)) << c.nType;
    ASSERT_EQ(1u, boxes.Seen().size());
    EXPECT_EQ(uitest::kAppName, boxes.Seen()[0].caption);
    EXPECT_EQ("Something happened.", boxes.Seen()[0].text);
    EXPECT_EQ(c.icon, boxes.Seen()[0].icon) << c.nType;
  }
  // A prompt by its string id; the application's own name wins over the string.
  CWinApp app("Named");
  uitest::MessageBoxCatcher boxes;
  AppMessageBox(IDP_PARSE_RADIO_BUTTON, MSG_ICONEXCLAMATION);
  ASSERT_EQ(1u, boxes.Seen().size());
  EXPECT_EQ("Please select a button.", boxes.Seen()[0].text);
  EXPECT_EQ("Named", boxes.Seen()[0].caption);
}

TEST(PlatformStrings, PromptsWithTheirPlaceholders) {
  EXPECT_EQ("Please enter no more than 12 characters.",
            std::string(FormatUiString(IDP_PARSE_STRING_SIZE, {"12"})));
  EXPECT_EQ("Please enter an integer between -5 and 5.",
            std::string(FormatUiString(IDP_PARSE_INT_RANGE, {"-5", "5"})));
  // With no arguments the text comes back unchanged: neither the bare percent sign nor the
  // unfilled %1 and %2 are dropped.
  EXPECT_EQ("100% of %1 and %2", std::string(FormatPlaceholders("100% of %1 and %2", {})));
  // Placeholders go by number, not by position: %2 takes "b", %1 takes "a", and %3, which has no
  // argument, stays as written.
  EXPECT_EQ("b a %3", std::string(FormatPlaceholders("%2 %1 %3", {"a", "b"})));
}

constexpr UINT kDialog = 930;
constexpr int kNameEdit = 4000;
constexpr int kCountEdit = 4001;

// DoDataExchange serves both directions: it fills the two edits from the members when the dialog
// opens and reads them back on OK. The members outlive the window, so a test can look at them
// after DoModal returns.
class NameDialog : public CDialog {
 public:
  NameDialog() : CDialog(kDialog) {}
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, kNameEdit, m_name);
    DDX_Text(pDX, kCountEdit, m_count);
  }
  CString m_name = "start";
  int m_count = 1;
};

class ModalDialog : public ::testing::Test {
 protected:
  // The template is registered once for the suite, before a NameDialog is shown, since the dialog
  // knows its layout only by the id kDialog.
  static void SetUpTestSuite() {
    AddDialogTemplate(
        kDialog,
        DialogTemplate{34,
                       22,
                       200,
                       60,
                       "Name it",
                       "Sans Serif",
                       8,
                       {{CtlKind::Edit, kNameEdit, "", 10, 10, 100, 12, CTL_BORDER | CTL_TABSTOP},
                        {CtlKind::Edit, kCountEdit, "", 10, 26, 100, 12, CTL_BORDER | CTL_TABSTOP},
                        {CtlKind::DefPushButton, ID_OK, "OK", 140, 6, 50, 14, CTL_TABSTOP},
                        {CtlKind::PushButton, ID_CANCEL, "Cancel", 140, 24, 50, 14, CTL_TABSTOP}}});
  }
  // Searches by control id, as the template gives the edits no other mark to tell them apart.
  // Returns nullptr when no edit has the id, which callers assert against before they type.
  static QLineEdit* EditOf(QWidget* dialog, int nID) {
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
      if (GetDlgCtrlID(edit) == nID) return edit;
    return nullptr;
  }
  // The same search for push buttons. Callers click the result without a null check, so the id
  // they pass must be a button of the template.
  static QPushButton* ButtonOf(QWidget* dialog, int nID) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (GetDlgCtrlID(button) == nID) return button;
    return nullptr;
  }
};

// One dialog object is shown twice, so the second run starts from what the first one saved. The
// block around each run ends its catcher before the next is set up.
TEST_F(ModalDialog, OkSavesTheControlsAndEscapeLeavesTheMembers) {
  NameDialog dialog;
  {
    uitest::ModalCatcher catcher([](QWidget* w) {
      EXPECT_EQ("Name it", w->windowTitle().toStdString());
      QLineEdit* name = EditOf(w, kNameEdit);
      ASSERT_NE(nullptr, name);
      EXPECT_EQ("start", name->text().toStdString());
      // The field opens holding "start"; without clearing it, the keys would not give exactly
      // "typed".
      name->clear();
      QTest::keyClicks(name, "typed");
      QTest::keyClick(name, Qt::Key_Return);  // the default button
    });
    EXPECT_EQ(ID_OK, dialog.DoModal());
    EXPECT_EQ(1, catcher.Count());
  }
  EXPECT_EQ("typed", std::string(dialog.m_name));
  {
    uitest::ModalCatcher catcher([](QWidget* w) {
      QLineEdit* name = EditOf(w, kNameEdit);
      ASSERT_NE(nullptr, name);
      QTest::keyClicks(name, " more");
      // Escape counts as Cancel, which skips the reading back, so m_name keeps "typed" whatever
      // the field held at the time.
      QTest::keyClick(name, Qt::Key_Escape);
    });
    EXPECT_EQ(ID_CANCEL, dialog.DoModal());
  }
  EXPECT_EQ("typed", std::string(dialog.m_name));
  // The window lives only as long as DoModal; afterwards the wrapper has no widget, while its
  // members are still there to read.
  EXPECT_EQ(nullptr, dialog.GetSafeWidget());
}

// Two modal levels are answered here: the outer catcher drives the dialog, and an inner one
// answers the message box that the failed OK brings up. Results are carried out in local variables
// and checked after DoModal returns.
TEST_F(ModalDialog, OkWithAValueThatFailsKeepsTheDialogOpen) {
  NameDialog dialog;
  std::vector<uitest::SeenBox> seen;
  bool stillOpen = false;
  uitest::ModalCatcher catcher([&](QWidget* w) {
    QLineEdit* count = EditOf(w, kCountEdit);
    ASSERT_NE(nullptr, count);
    count->clear();
    QTest::keyClicks(count, "many");
    {
      // Must be in place before the click, because click() returns only once the message box is
      // closed. The boxes are copied to seen before this catcher goes out of scope.
      uitest::MessageBoxCatcher boxes;
      ButtonOf(w, ID_OK)->click();
      seen = boxes.Seen();
    }
    stillOpen = w->isVisible();
    // The refused OK left the dialog running, so it has to be cancelled for DoModal to return;
    // hence ID_CANCEL below.
    ButtonOf(w, ID_CANCEL)->click();
  });
  EXPECT_EQ(ID_CANCEL, dialog.DoModal());
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Please enter an integer.", seen[0].text);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(1, dialog.m_count);
}

// Private ODBC files: two user data sources and one system data source.
class ConnectDialogs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(s_dir->isValid());
    // The library path does not exist: the sources can be listed and chosen, but nothing in this
    // suite can load the driver.
    Write("odbcinst.ini",
          "[Quillon Fake Driver]\nDescription=Fake\nDriver=/nonexistent/libfake.so\n");
    Write("user.ini",
          "[Zeta Source]\nDriver=Quillon Fake Driver\n\n[Alpha Source]\nDriver=Quillon Fake "
          "Driver\nUsername=carol\n");
    Write("odbc.ini", "[System Source]\nDriver=Quillon Fake Driver\n");
    // ODBCSYSINI names the directory in which the driver manager looks for odbcinst.ini and
    // odbc.ini, while ODBCINI names the user's file itself. Together they keep the machine's own
    // data sources out of the expected lists.
    setenv("ODBCSYSINI", s_dir->path().toLocal8Bit().constData(), 1);
    setenv("ODBCINI", s_dir->filePath("user.ini").toLocal8Bit().constData(), 1);
  }
  // Deletes the directory with its files at the end of the suite rather than when the program
  // exits.
  static void TearDownTestSuite() { s_dir.reset(); }
  // Needs s_dir to be set. The file is closed when the function returns, so the text is on disk
  // before anything reads it.
  static void Write(const char* name, const char* text) {
    QFile file(s_dir->filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  static std::unique_ptr<QTemporaryDir> s_dir;
};
std::unique_ptr<QTemporaryDir> ConnectDialogs::s_dir;

// Sources keep the order of their file, so Zeta comes before Alpha. The description is the
// driver's name from the source's entry, not the Description line of odbcinst.ini.
TEST_F(ConnectDialogs, TheDriverManagerListsUserThenSystemSources) {
  std::vector<std::string> listed;
  for (const DataSourceInfo& source : ListDataSources())
    listed.push_back(std::string(source.name) + "|" + source.description.GetString() + "|" +
                     (source.bSystem ? "system" : "user"));
  EXPECT_EQ((std::vector<std::string>{"Zeta Source|Quillon Fake Driver|user",
                                      "Alpha Source|Quillon Fake Driver|user",
                                      "System Source|Quillon Fake Driver|system"}),
            listed);
}

TEST_F(ConnectDialogs, TheChooserAddsTheChosenSourceOrCancels) {
  struct Case {
    const char* before;
    const char* choose;  // nullptr: cancel
    BOOL result;
    const char* after;
  };
  // The separator is added only where needed: none before the first pair, one after "UID=me", and
  // no second one after "UID=me;".
  const Case cases[] = {
      {"", "Alpha Source", TRUE, "DSN=Alpha Source"},
      {"UID=me", "System Source", TRUE, "UID=me;DSN=System Source"},
      {"UID=me;", "Zeta Source", TRUE, "UID=me;DSN=Zeta Source"},
      {"UID=me", nullptr, FALSE, "UID=me"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> shown;
    uitest::ModalCatcher catcher([&](QWidget* w) {
      EXPECT_EQ("Select Data Source", w->windowTitle().toStdString());
      auto* list = w->findChild<QTreeWidget*>("dataSources");
      ASSERT_NE(nullptr, list);
      for (int i = 0; i < list->topLevelItemCount(); ++i)
        shown.push_back(list->topLevelItem(i)->text(0).toStdString());
      auto* buttons = w->findChild<QDialogButtonBox*>();
      ASSERT_NE(nullptr, buttons);
      // The names were gathered before this branch, so the check of the whole list also holds for
      // the cancelled case.
      if (c.choose == nullptr) {
        buttons->button(QDialogButtonBox::Cancel)->click();
        return;
      }
      auto found = list->findItems(c.choose, Qt::MatchExactly);
      ASSERT_EQ(1, found.size());
      list->setCurrentItem(found[0]);
      buttons->button(QDialogButtonBox::Ok)->click();
    });
    CString connect = c.before;
    EXPECT_EQ(c.result, Host().PromptConnect(connect, ConnectPrompt::ChooseSource, CString()));
    EXPECT_EQ(c.after, std::string(connect));
    EXPECT_EQ((std::vector<std::string>{"Zeta Source", "Alpha Source", "System Source"}), shown);
  }
}

// Files still there and data sources still listed, most recent first; then the rest.
TEST_F(ConnectDialogs, TheChooserOffersTheRememberedCollectionsFirst) {
  // Remembered collections outlast a run, so the settings are emptied first, and again at the end,
  // to keep other entries out of this list.
  QSettings(QStringLiteral("quillon"), QStringLiteral("quillon")).clear();
  const QString kept = s_dir->filePath("kept.db");
  Write("kept.db", "");
  // Remembered from oldest to newest, so kept.db, the last, comes first. Gone Source is in no ini
  // file and missing.db was never written, so both drop out. Alpha Source appears once, among the
  // remembered, and is not repeated with the rest.
  for (const QString& connect :
       {QStringLiteral("DSN=Gone Source"), QStringLiteral("DSN=Alpha Source;UID=me"),
        "DRIVER={SQLite3};Database=" + s_dir->filePath("missing.db"),
        "DRIVER={SQLite3};Database=" + kept})
    RememberCollection(FromQString(connect));
  std::vector<std::string> shown;
  uitest::ModalCatcher catcher([&](QWidget* w) {
    auto* list = w->findChild<QTreeWidget*>("dataSources");
    ASSERT_NE(nullptr, list);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = list->topLevelItem(i);
      shown.push_back((item->text(0) + "|" + item->text(1) + "|" + item->text(2)).toStdString());
    }
    // The most recent collection is already selected, so pressing OK without choosing takes
    // kept.db.
    EXPECT_EQ(list->topLevelItem(0), list->currentItem());
    w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  CString connect;
  EXPECT_TRUE(Host().PromptConnect(connect, ConnectPrompt::ChooseSource, CString()));
  // NoCreat=1 was not in the remembered string; it tells the SQLite driver not to create a
  // database file that is missing.
  EXPECT_EQ("DRIVER={SQLite3};NoCreat=1;Database=" + kept.toStdString(), std::string(connect));
  EXPECT_EQ((std::vector<std::string>{"kept.db (" + s_dir->path().toStdString() + ")|SQLite3|File",
                                      "Alpha Source|Quillon Fake Driver|User",
                                      "Zeta Source|Quillon Fake Driver|User",
                                      "System Source|Quillon Fake Driver|System"}),
            shown);
  QSettings(QStringLiteral("quillon"), QStringLiteral("quillon")).clear();
}

TEST_F(ConnectDialogs, TheLoginReplacesUserAndPasswordAndTracesNothingTyped) {
  CapturingTraceSink trace;
  // Turns on every trace option, so that anything the login writes lands in the capturing sink.
  // The options are global and are set back to 0 once the prompt returns.
  SetTraceOptions(0xFFFFFFFF);
  std::string message;
  bool hidden = false;
  std::string userShown;
  std::vector<std::string> spoken;  // the fields' names as a screen reader reads them
  uitest::ModalCatcher catcher([&](QWidget* w) {
    auto* label = w->findChild<QLabel*>("message");
    auto* user = w->findChild<QLineEdit*>("user");
    auto* password = w->findChild<QLineEdit*>("password");
    ASSERT_TRUE(label && user && password);
    message = label->text().toStdString();
    userShown = user->text().toStdString();
    for (QLineEdit* field : {user, password})
      spoken.push_back(
          QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name).toStdString());
    hidden = password->echoMode() == QLineEdit::Password;
    user->clear();
    QTest::keyClicks(user, "new;user");
    // The password field is not cleared first, unlike the user's. The exact PWD expected below
    // therefore also shows that the old password "bad" was not filled in.
    QTest::keyClicks(password, "p}w{x");
    w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  CString connect = "DSN=pg;UID=old;PWD=bad;Port=5432";
  EXPECT_TRUE(
      Host().PromptConnect(connect, ConnectPrompt::Login, "password authentication failed"));
  SetTraceOptions(0);
  // The old UID and PWD are taken out and the new pairs go at the end, after Port. Both values
  // need braces, and the closing brace inside the password is doubled: p}w{x becomes {p}}w{x}.
  EXPECT_EQ("DSN=pg;Port=5432;UID={new;user};PWD={p}}w{x}", std::string(connect));
  // The driver's message reports a failed login, so the sentence speaks of another try; the next
  // test passes a message about a missing password and gets the first-time wording.
  EXPECT_EQ("The user name or password was not accepted. Try again.", message);
  EXPECT_EQ("old", userShown);
  EXPECT_EQ((std::vector<std::string>{"User name", "Password"}), spoken);
  EXPECT_TRUE(hidden);
  EXPECT_EQ(std::string::npos, trace.text.find("p}w{x"));
  EXPECT_EQ(std::string::npos, trace.text.find("new;user"));
}

// Asked first, the login says in a sentence of its own what is wanted, with the
// user name the data source sets; the driver's words are only its tool tip.
TEST_F(ConnectDialogs, TheFirstLoginSaysWhatIsWantedWithTheDataSourcesUser) {
  // The user shown comes from UID in the connect string if there is one, as with dave; otherwise
  // from the data source's Username, as with carol; and is empty if neither is set, as for Zeta
  // Source.
  struct Case {
    const char* connect;
    const char* sentence;
    const char* user;
  } cases[] = {
      {"DSN=Alpha Source", "\"Alpha Source\" asks for a login: enter your user name and password.",
       "carol"},
      {"DSN=Alpha Source;UID=dave",
       "\"Alpha Source\" asks for a login: enter your user name and "
       "password.",
       "dave"},
      {"DSN=Zeta Source", "\"Zeta Source\" asks for a login: enter your user name and password.",
       ""},
  };
  for (const Case& c : cases) {
    std::string sentence, user, tip;
    uitest::ModalCatcher catcher([&](QWidget* w) {
      sentence = w->findChild<QLabel*>("message")->text().toStdString();
      tip = w->findChild<QLabel*>("message")->toolTip().toStdString();
      user = w->findChild<QLineEdit*>("user")->text().toStdString();
      w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    CString connect = c.connect;
    EXPECT_FALSE(
        Host().PromptConnect(connect, ConnectPrompt::Login, "fe_sendauth: no password supplied"));
    EXPECT_EQ(c.sentence, sentence) << c.connect;
    EXPECT_EQ(c.user, user) << c.connect;
    EXPECT_EQ("fe_sendauth: no password supplied", tip);
  }
}

// An accepted login would replace UID and PWD; a cancelled one must not even remove the old UID,
// so the caller still has the string it passed in.
TEST_F(ConnectDialogs, ALoginCancelledLeavesTheStringAlone) {
  uitest::ModalCatcher catcher([](QWidget* w) {
    w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  });
  CString connect = "DSN=pg;UID=old";
  EXPECT_FALSE(Host().PromptConnect(connect, ConnectPrompt::Login, "no password supplied"));
  EXPECT_EQ("DSN=pg;UID=old", std::string(connect));
}

TEST(ConnectString, PairsQuotedReadAndRemoved) {
  struct Quote {
    const char* value;
    const char* quoted;
  };
  // Braces are added only for a semicolon or a brace; a space needs none. Inside them only the
  // closing brace is doubled, so y} becomes {y}}}: the opening brace, y, the doubled brace, and
  // the closing one.
  const Quote quotes[] = {{"plain", "plain"}, {"", ""},        {"a;b", "{a;b}"},
                          {"{x", "{{x}"},     {"y}", "{y}}}"}, {"sp ace", "sp ace"}};
  for (const Quote& q : quotes) EXPECT_EQ(q.quoted, std::string(QuoteConnectValue(q.value)));

  struct Read {
    const char* connect;
    const char* key;
    const char* value;
  };
  // Keys match without regard to case and with the spaces around them ignored, but a value keeps
  // its spaces, as in " me ". A semicolon inside braces does not end the value, and a doubled
  // closing brace reads as one. A missing key gives an empty string.
  const Read reads[] = {
      {"DSN=a;UID=me", "uid", "me"},           {"DSN=a;PWD={x;}}y};UID=u", "PWD", "x;}y"},
      {"DSN=a;PWD={x;}}y};UID=u", "UID", "u"}, {"DSN=a", "UID", ""},
      {" uid = me ;", "UID", " me "},
  };
  for (const Read& r : reads)
    EXPECT_EQ(r.value, std::string(GetConnectValue(r.connect, r.key))) << r.connect;

  // Both UID=u and uid=v must go, while the UID=y inside the braced password is part of a value
  // and has to stay.
  CString connect = "DSN=a;PWD={x;UID=y};UID=u;uid=v;Port=1";
  RemoveConnectKey(connect, "UID");
  EXPECT_EQ("DSN=a;PWD={x;UID=y};Port=1", std::string(connect));
  AppendConnectPair(connect, "UID", "z");
  EXPECT_EQ("DSN=a;PWD={x;UID=y};Port=1;UID=z", std::string(connect));
}

}  // namespace
