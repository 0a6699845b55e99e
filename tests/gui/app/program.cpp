/*
 * Runs the application inside a test and works it as a user does, with keys, clicks and commands,
 * then reads back what its widgets show. Building a Program installs a dialog catcher and then
 * starts the application. A modal dialog the catcher reports is recognised by its type or object
 * names, recorded, and answered from presets. A test therefore sets its answers first, acts, and
 * reads the recorded dialogs afterwards. The run ends either through the event loop, with Exit or
 * RunUntilClosed, or in the destructor, and m_bEnded keeps the two from both shutting the
 * application down.
 */
#include "tests/gui/app/program.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

#include "albums/albview.h"
#include "app/albumapp.h"
#include "app/brantordoc.h"
#include "app/mainfrm.h"
#include "tests/gui/ui/support.h"

namespace apptest {

namespace {

CAlbumApp& App() {
  auto* pApp = dynamic_cast<CAlbumApp*>(GetApp());
  EXPECT_NE(nullptr, pApp) << "the test program has no CAlbumApp";
  return *pApp;
}

std::string Utf8(const QString& text) { return text.toStdString(); }

// Returns void because gtest's ASSERT macros leave a function with a plain return. They leave this
// function alone, not its caller.
void Press(QWidget* dialog, QDialogButtonBox::StandardButton which) {
  auto* buttons = dialog->findChild<QDialogButtonBox*>();
  ASSERT_NE(nullptr, buttons);
  buttons->button(which)->click();
}

// Can be null, as when a dialog opens during startup before there is a main window, so callers
// test it.
QWidget* MainWindowNow() {
  CWnd* pMain = GetApp() ? GetApp()->m_pMainWnd : nullptr;
  return pMain ? pMain->GetSafeWidget() : nullptr;
}

// Types text key by key; a letter beyond ASCII comes as the text of a key
// event, as an input method delivers it.
// A character beyond the first 65536 is one key of two UTF-16 units.
void TypeText(QWidget* w, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.unicode() < 0x80) {
      QTest::keyClicks(w, QString(c));
    } else {
      // A high surrogate is sent together with the unit after it; one at the very end of the text
      // goes alone.
      const qsizetype n = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
      // Skips the second half of a pair; the loop's own step covers the first.
      i += n - 1;
    }
  }
}

}  // namespace

// Holds the preset answers and the record of dialogs seen. The catcher's callback keeps this
// object's address, so an Impl must stay where it was built; Program holds it by pointer.
struct Program::Impl {
  explicit Impl(const Answers& a)
      : answers(a), sayYes(a.sayYes), catcher([this](QWidget* w) { Answer(w); }) {}

  // Answers the dialog, and notes whether it showed over the middle of the main
  // window (some pixels off for the window manager's title bars: a maximized
  // window's at twice the scale put the dialog 35 pixels above the middle).
  void Answer(QWidget* w) {
    // The windows are measured before the dialog is answered, since the answer may close it or
    // change the main window.
    QWidget* main = MainWindowNow();
    const bool bMainShown = main != nullptr && main->windowHandle() != nullptr &&
                            main->windowHandle()->isExposed();
    // The distance is across plus down: 20 and 35 pixels off make 55 and count as centred, 40 and
    // 35 make 75 and do not.
    const bool bCentred =
        main != nullptr && main->isVisible() &&
        (w->frameGeometry().center() - main->frameGeometry().center()).manhattanLength() <= 60;
    // An index and not a reference, because answering can open another dialog whose entry makes
    // the vector grow. The chooser records itself before it opens its file dialog, so nBefore is
    // still its own entry. The size test covers an answer that recorded nothing.
    const size_t nBefore = seen.size();
    AnswerDialog(w);
    if (seen.size() > nBefore) {
      seen[nBefore].bMainWindowShown = bMainShown;
      seen[nBefore].bCentred = bCentred;
    }
  }

  // The order matters: dialogs with a known child or name are tried first, then boxes with answers
  // of their own, then ordinary message boxes. What is left is recorded as "other" and gets a key
  // press.
  void AnswerDialog(QWidget* w) {
    if (auto* list = w->findChild<QTreeWidget*>("dataSources")) return AnswerChooser(w, list);
    if (auto* password = w->findChild<QLineEdit*>("password")) return AnswerLogin(w, password);
    if (auto* text = w->findChild<QLineEdit*>("findText")) return AnswerFind(w, text);
    if (w->objectName() == QLatin1String("askDialog")) return AnswerAsk(w);
    if (auto* files = qobject_cast<QFileDialog*>(w)) return AnswerFileDialog(files);
    if (w->objectName() == QLatin1String("coverConflict")) return AnswerCoverConflict(w);
    // Neither OK nor Yes, yet some button: the box words its own answers and is answered by text.
    // Other message boxes go to the branch below.
    if (auto* box = qobject_cast<QMessageBox*>(w); box && !box->button(QMessageBox::Ok) &&
                                                   box->buttons().size() > 0 &&
                                                   !box->button(QMessageBox::Yes)) {
      return AnswerChoice(box);
    }
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      seen.push_back({"message", Utf8(box->windowTitle()), {Utf8(box->text())}});
      if (QPushButton* preset = box->defaultButton()) seen.back().defaultButton = Utf8(preset->text());
      QAbstractButton* answer = box->button(QMessageBox::Ok);
      // OK wins when present, then sayYes decides. The first button is the last resort, for
      // instance in a box with Yes but no No when sayYes is false.
      if (answer == nullptr) answer = box->button(sayYes ? QMessageBox::Yes : QMessageBox::No);
      if (answer == nullptr) answer = box->buttons().value(0);
      answer->click();
      return;
    }
    Seen other{"other", Utf8(w->windowTitle()), {}};
    for (QLabel* label : w->findChildren<QLabel*>())
      other.texts.push_back(label->pixmap().isNull() ? Utf8(label->text()) : "[picture]");
    if (other.title == "About Quillon") other.kind = "about";
    // A label counts as cut off when its text is wider than the label. This is measured while the
    // dialog is still up, before the key below can close it.
    for (QLabel* label : w->findChildren<QLabel*>())
      if (label->fontMetrics().horizontalAdvance(label->text()) > label->width())
        other.textsFit = false;
    QTest::keyClick(w, static_cast<Qt::Key>(aboutKey));
    // Recorded after the key press, so that the entry can tell whether that key closed the dialog.
    other.closedByAnswer = !w->isVisible();
    seen.push_back(other);
  }

  // A box whose buttons carry their answers' words: the one asked for is clicked,
  // or the last (Esc) when there is none.
  void AnswerChoice(QMessageBox* box) {
    Seen asked{"choice", Utf8(box->windowTitle()), {Utf8(box->text())}};
    // back() needs a button to exist, which the test in AnswerDialog has made sure of.
    QAbstractButton* wanted = box->buttons().back();
    for (QAbstractButton* button : box->buttons()) {
      asked.texts.push_back(Utf8(button->text()));
      if (Utf8(button->text()) == choice) wanted = button;
    }
    seen.push_back(asked);
    wanted->click();
  }

  // The cover conflict: its text, what each picture's place shows ("[picture]"
  // or its text), then its buttons; the one asked for is clicked, else the last.
  void AnswerCoverConflict(QWidget* w) {
    Seen asked{"covers", Utf8(w->windowTitle()), {}};
    // A missing label is recorded as "?" so that places 0 to 2 keep their meaning and the buttons'
    // words start at 3.
    for (const char* name : {"coverConflictText", "coverMine", "coverStored"}) {
      auto* label = w->findChild<QLabel*>(name);
      asked.texts.push_back(label == nullptr            ? "?"
                            : label->pixmap().isNull() ? Utf8(label->text())
                                                       : "[picture]");
    }
    QList<QPushButton*> buttons = w->findChildren<QPushButton*>();
    if (buttons.isEmpty()) return;
    QPushButton* wanted = buttons.back();
    for (QPushButton* button : buttons) {
      asked.texts.push_back(Utf8(button->text()));
      if (Utf8(button->text()) == choice) wanted = button;
    }
    seen.push_back(asked);
    wanted->click();
  }

  void AnswerChooser(QWidget* w, QTreeWidget* list) {
    Seen chooser{"chooser", Utf8(w->windowTitle()), {}};
    QTreeWidgetItem* wanted = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = list->topLevelItem(i);
      chooser.texts.push_back(Utf8(item->text(0) + "|" + item->text(1) + "|" + item->text(2)));
      // The first row with the name is taken; a later row of the same name does not replace it.
      if (Utf8(item->text(0)) == answers.dsn && wanted == nullptr) wanted = item;
    }
    // Every column as wide as its contents, no sideways scrolling; over the main window.
    bool bFits = list->horizontalScrollBar()->maximum() == 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      for (int column = 0; column < list->columnCount(); ++column)
        bFits =
            bFits && list->header()->sectionSize(column) >
                         list->fontMetrics().horizontalAdvance(list->topLevelItem(i)->text(column));
    chooser.bColumnsFit = bFits;
    chooser.bOverMainWindow =
        w->parentWidget() != nullptr && w->parentWidget()->window() == MainWindowNow();
    seen.push_back(chooser);
    // A file to open comes before a new file, and both before a data source name. Without any
    // match the chooser is cancelled, which is how a test gives up the choice.
    if (!answers.openFile.empty()) return ClickFileButton(w, "openCollectionFile");
    if (!answers.newFile.empty()) return ClickFileButton(w, "newCollection");
    if (wanted == nullptr) return Press(w, QDialogButtonBox::Cancel);
    list->setCurrentItem(wanted);
    Press(w, QDialogButtonBox::Ok);
  }

  // The button opens a file dialog of its own, answered by a catcher of its own
  // while this one waits for the click to return.
  void ClickFileButton(QWidget* w, const char* name) {
    auto* button = w->findChild<QPushButton*>(name);
    ASSERT_NE(nullptr, button) << "the chooser has no " << name;
    // Uses the same Answer, so the nested dialog lands in the same record and is answered from the
    // same presets. The inner catcher lasts until the click has returned.
    uitest::ModalCatcher inner([this](QWidget* nested) { Answer(nested); });
    button->click();
  }

  void AnswerFileDialog(QFileDialog* files) {
    // The same precedence as in AnswerChooser, so the path belongs to the button that was clicked.
    const std::string& path = answers.openFile.empty() ? answers.newFile : answers.openFile;
    seen.push_back({"file", Utf8(files->windowTitle()), {path}});
    files->selectFile(QString::fromStdString(path));
    // accept is protected in QFileDialog but public and virtual in QDialog, so the cast makes the
    // call possible and the file dialog's version still runs.
    static_cast<QDialog*>(files)->accept();  // the file dialog's own, through the base
  }

  void AnswerLogin(QWidget* w, QLineEdit* password) {
    auto* message = w->findChild<QLabel*>("message");
    auto* user = w->findChild<QLineEdit*>("user");
    ASSERT_TRUE(message != nullptr && user != nullptr);
    // Recorded before typing, so the message is the one the dialog opened with.
    seen.push_back({"login",
                    Utf8(w->windowTitle()),
                    {Utf8(message->text()),
                     password->echoMode() == QLineEdit::Password ? "masked" : "shown"}});
    // Typed letters replace the name already there. An empty answers.user types nothing and leaves
    // that name standing.
    user->selectAll();
    QTest::keyClicks(user, QString::fromStdString(answers.user));
    QTest::keyClicks(password, QString::fromStdString(answers.password));
    Press(w, QDialogButtonBox::Ok);
  }

  // Types the text, searches with Enter, records the rows found ("cell|cell|...")
  // and the line under them, and takes the row that begins with the wanted text.
  void AnswerFind(QWidget* w, QLineEdit* text) {
    auto* results = w->findChild<QTreeWidget*>("findResults");
    auto* status = w->findChild<QLabel*>("findStatus");
    ASSERT_TRUE(results != nullptr && status != nullptr);
    Seen find{"find", Utf8(w->windowTitle()), {}};
    text->selectAll();
    TypeText(text, findText);
    // The rows are read straight after this key without waiting, so the search has to finish while
    // the key is being handled.
    QTest::keyClick(text, Qt::Key_Return);
    QTreeWidgetItem* wanted = nullptr;
    for (int i = 0; i < results->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = results->topLevelItem(i);
      QStringList cells;
      for (int column = 0; column < results->columnCount(); ++column) cells << item->text(column);
      find.texts.push_back(Utf8(cells.join('|')));
      // The match is a prefix of the joined row: "12|" takes the row whose first cell is 12 but
      // not one with 123. An empty findChoice would match every row, so it is ruled out and the
      // dialog is cancelled.
      if (wanted == nullptr && !findChoice.isEmpty() && cells.join('|').startsWith(findChoice))
        wanted = item;
    }
    if (!status->text().isEmpty()) find.texts.push_back("status: " + Utf8(status->text()));
    seen.push_back(find);
    if (wanted == nullptr) return Press(w, QDialogButtonBox::Cancel);
    results->setCurrentItem(wanted);
    QTest::keyClick(results, Qt::Key_Return);  // Enter on the row shows it
  }

  // Types the queued texts into the fields, records what the dialog says, and
  // takes them with OK when it is enabled (Cancel otherwise).
  void AnswerAsk(QWidget* w) {
    // The entry's texts are the prompt, then each field's contents before typing, then the reason.
    // A test with two fields finds the reason at index 3.
    Seen asked{"ask", Utf8(w->windowTitle()), {}};
    auto* prompt = w->findChild<QLabel*>("askPrompt");
    asked.texts.push_back(prompt ? Utf8(prompt->text()) : std::string());
    std::vector<QString> texts;
    std::function<void()> beforeOk;
    // Each ask dialog uses up one queued answer, oldest first. It is copied and removed before
    // beforeOk runs, so that function may queue further answers. With an empty queue the dialog is
    // cancelled.
    if (!askAnswers.empty()) {
      texts = askAnswers.front().first;
      beforeOk = askAnswers.front().second;
      askAnswers.erase(askAnswers.begin());
    }
    // The fields are numbered from askField0 without gaps; the first missing number ends the loop.
    for (size_t i = 0;; ++i) {
      auto* field = w->findChild<QLineEdit*>(QStringLiteral("askField%1").arg(i));
      if (field == nullptr) break;
      asked.texts.push_back(Utf8(field->text()));
      // Goes on instead of stopping, so fields without a queued text are still recorded and keep
      // their contents.
      if (i >= texts.size()) continue;
      field->selectAll();
      // Typing an empty text would change nothing, so the selected contents are deleted by key.
      if (texts[i].isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
      else
        TypeText(field, texts[i]);
    }
    // Read after the typing, so it is what the dialog says about the new texts.
    auto* reason = w->findChild<QLabel*>("askReason");
    asked.texts.push_back(reason ? Utf8(reason->text()) : std::string());
    seen.push_back(asked);
    // Runs with the texts typed but not yet taken, which lets a test change something behind the
    // open dialog. OK's state is looked at afterwards, so an effect on it counts.
    if (beforeOk) beforeOk();
    auto* buttons = w->findChild<QDialogButtonBox*>();
    ASSERT_NE(nullptr, buttons);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    if (!texts.empty() && ok->isEnabled())
      ok->click();
    else
      buttons->button(QDialogButtonBox::Cancel)->click();
  }

  Answers answers;
  // One entry per ask dialog to come: the texts for its fields in order, and a function to run
  // before OK, which may be empty.
  std::vector<std::pair<std::vector<QString>, std::function<void()>>> askAnswers;
  QString findText, findChoice;
  int aboutKey = Qt::Key_Return;
  std::string choice;  // the button clicked in a box of answers
  // Taken from the answers at construction; SetAnswers leaves it alone, and SetQuestionAnswer is
  // the way to change it later.
  bool sayYes = true;
  std::vector<Seen> seen;
  // Declared last on purpose: it is built once the members its callback uses exist, and is
  // destroyed before them.
  uitest::ModalCatcher catcher;
};

// The catcher has to be in place before InitInstance, which may open dialogs that would otherwise
// wait for a user. Failures are reported with EXPECT, as gtest's ASSERT macros cannot be used in a
// constructor.
Program::Program(const Answers& answers) : m_pImpl(std::make_unique<Impl>(answers)) {
  EXPECT_TRUE(App().InitInstance());
  if (QWidget* window = MainWindow()) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  } else {
    ADD_FAILURE() << "no main window";
  }
}

// After RunUntilClosed the application has already been through ExitInstance, so nothing is left
// to do. Otherwise it is shut down here, while the catcher still exists to answer dialogs that
// come up.
Program::~Program() {
  if (m_bEnded) return;
  App().OnAppExit();
  App().ExitInstance();
}

// Null when there is no main window or it is of another class. Doc, View and MainWindow pass that
// on as null; functions that use them unchecked, such as Title and Key, need a running program.
CMainFrame* Program::Frame() const { return dynamic_cast<CMainFrame*>(App().m_pMainWnd); }

CBrantorDoc* Program::Doc() const {
  return Frame() ? dynamic_cast<CBrantorDoc*>(Frame()->GetActiveDocument()) : nullptr;
}

CTaviAlbView* Program::View() const {
  return Frame() ? dynamic_cast<CTaviAlbView*>(Frame()->GetActiveView()) : nullptr;
}

QWidget* Program::MainWindow() const { return Frame() ? Frame()->GetMainWindow() : nullptr; }

const std::vector<Seen>& Program::SeenDialogs() const { return m_pImpl->seen; }

// The swap leaves the record empty, so the next call returns just what came up since.
std::vector<Seen> Program::TakeSeen() {
  std::vector<Seen> seen;
  seen.swap(m_pImpl->seen);
  return seen;
}

// Takes the whole record and keeps the message texts, so entries of other kinds are gone
// afterwards. Use TakeSeen when both are wanted.
std::vector<std::string> Program::TakeMessages() {
  std::vector<std::string> texts;
  for (const Seen& s : TakeSeen())
    if (s.kind == "message") texts.push_back(s.texts.front());
  return texts;
}

void Program::SetAboutKey(int key) { m_pImpl->aboutKey = key; }

void Program::QueueAskAnswer(const std::vector<QString>& texts,
                             const std::function<void()>& beforeOk) {
  m_pImpl->askAnswers.emplace_back(texts, beforeOk);
}

void Program::SetQuestionAnswer(bool bYes) { m_pImpl->sayYes = bYes; }

void Program::SetFindAnswer(const QString& text, const QString& choice) {
  m_pImpl->findText = text;
  m_pImpl->findChoice = choice;
}

std::string Program::PaneText(UINT nID) {
  uitest::RunEventLoop(5);  // idle: the panes are brought up to date
  CStatusBar& bar = Frame()->m_statusBar;
  for (int i = 0; i < bar.GetCount(); ++i)
    if (bar.GetItemID(i) == nID) return bar.GetPaneText(i).GetString();
  ADD_FAILURE() << "no pane " << nID;
  return {};
}

std::string Program::Title() const { return Utf8(MainWindow()->windowTitle()); }

void Program::Key(int nID, int key, Qt::KeyboardModifiers modifiers) {
  QWidget* field = View()->GetDlgItemWidget(nID);
  ASSERT_NE(nullptr, field) << "no control " << nID;
  // The offscreen platform leaves a closed drop-down active: the window is
  // activated again, as it is for the user when the list closes.
  MainWindow()->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
  // The focus change is given a turn of the event loop before the key is sent, so whatever reacts
  // to it has run.
  field->setFocus();
  uitest::RunEventLoop(5);
  QTest::keyClick(field, static_cast<Qt::Key>(key), modifiers);
}
void Program::SetAnswers(const Answers& answers) { m_pImpl->answers = answers; }

void Program::SetChoice(const std::string& answer) { m_pImpl->choice = answer; }

// Triggers the command without a mouse or menu. TryExit looks at the window as soon as this
// returns, so the command has to do its work within the call.
void Program::Choose(UINT nID) {
  QAction* action = Frame()->FindCommandAction(nID);
  ASSERT_NE(nullptr, action) << "no command " << nID;
  uitest::RunEventLoop(5);  // idle: the commands' states are brought up to date
  action->trigger();
}

// Unlike Choose, this goes through the toolbar button with the mouse: a disabled button ignores
// it, and a command without a button fails the test.
void Program::Click(UINT nID) {
  QAction* action = Frame()->FindCommandAction(nID);
  ASSERT_NE(nullptr, action) << "no command " << nID;
  QWidget* button = Frame()->m_toolBar.GetToolBar()->widgetForAction(action);
  ASSERT_NE(nullptr, button) << "no button for command " << nID;
  uitest::RunEventLoop(5);
  QTest::mouseClick(button, Qt::LeftButton);
}

// An unknown command fails the test and reads as disabled. EXPECT is used because ASSERT cannot
// leave a function that returns a value; Text and ToolTip do the same with an empty string.
bool Program::IsEnabled(UINT nID) {
  QAction* action = Frame()->FindCommandAction(nID);
  EXPECT_NE(nullptr, action) << "no command " << nID;
  uitest::RunEventLoop(5);
  return action != nullptr && action->isEnabled();
}

std::string Program::Text(int nID) const {
  CWnd* pControl = View()->GetDlgItem(nID);
  EXPECT_NE(nullptr, pControl) << "no control " << nID;
  return pControl ? std::string(pControl->GetWindowText().GetString()) : std::string();
}

std::string Program::ToolTip(int nID) const {
  QWidget* control = View()->GetDlgItemWidget(nID);
  EXPECT_NE(nullptr, control) << "no control " << nID;
  return control ? Utf8(control->toolTip()) : std::string();
}

// Null also when the control exists but is no line edit, such as a combo box.
QLineEdit* Program::Edit(int nID) const {
  return qobject_cast<QLineEdit*>(View()->GetDlgItemWidget(nID));
}

void Program::Type(int nID, const QString& text) {
  QLineEdit* edit = Edit(nID);
  ASSERT_NE(nullptr, edit) << "no edit " << nID;
  // The click comes first because it places the cursor and would drop a selection made before it.
  QTest::mouseClick(edit, Qt::LeftButton);
  edit->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Delete);
  } else if (text.contains(QChar(0))) {
    // Only a paste brings a NUL into an edit.
    QGuiApplication::clipboard()->setText(text);
    // Replaces the selected contents, as typing would; the clipboard keeps the text afterwards.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  } else {
    TypeText(edit, text);
  }
}

QComboBox* Program::ArtistList() const {
  return qobject_cast<QComboBox*>(View()->GetDlgItemWidget(IDC_ARTIST_LIST));
}

std::vector<std::string> Program::ArtistEntries() const {
  std::vector<std::string> entries;
  QComboBox* combo = ArtistList();
  for (int i = 0; combo != nullptr && i < combo->count(); ++i)
    entries.push_back(Utf8(combo->itemText(i)));
  return entries;
}

// Opens the drop-down, walks to the entry with the arrow keys and takes it with Enter.
void Program::ChooseArtist(const QString& entry) {
  QComboBox* combo = ArtistList();
  ASSERT_NE(nullptr, combo);
  combo->showPopup();  // the list may take in others' artists as it opens
  const int target = combo->findText(entry, Qt::MatchExactly);
  QAbstractItemView* list = combo->view();
  ASSERT_TRUE(list->isVisible());
  // Closed before the assertion below leaves the function, or the open list would get in the way
  // of the steps that follow.
  if (target < 0) combo->hidePopup();
  ASSERT_GE(target, 0) << "no entry " << Utf8(entry);
  // From row 1 to row 3 this presses Down twice. The guard allows one key more than there are
  // entries, so a list that does not move ends in the failed check below instead of an endless
  // loop.
  for (int guard = 0; list->currentIndex().row() != target && guard <= combo->count(); ++guard)
    QTest::keyClick(list, list->currentIndex().row() < target ? Qt::Key_Down : Qt::Key_Up);
  ASSERT_EQ(target, list->currentIndex().row());
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_FALSE(list->isVisible());
}

// The fields in a fixed order, joined by "|". Empty ones keep their place, so seven empty fields
// give six bars.
std::string Program::Form() const {
  std::string form;
  const char* separator = "";
  for (int nID : {IDC_ALBUM_ID, IDC_ALBUM_COUNTER, IDC_GROUP_ID, IDC_ALBUM_TITLE, IDC_LABEL_COMPANY,
                  IDC_ALBUM_NOTES, IDC_MUSIC_TYPE}) {
    form += separator + Text(nID);
    separator = "|";
  }
  return form;
}

// The key goes to whichever widget has the focus now; Key sets the focus itself.
void Program::PressKey(int key) {
  QWidget* focus = MainWindow()->focusWidget();
  ASSERT_NE(nullptr, focus) << "nothing has the focus";
  uitest::RunEventLoop(5);  // idle: the commands' states are brought up to date
  QTest::keyClick(focus, static_cast<Qt::Key>(key));
}

// Tries the exit command without running the application's loop. False means the window is still
// showing, as after a refused exit. m_bEnded is not set, so the destructor still does the
// shutdown.
bool Program::TryExit() {
  Choose(ID_APP_EXIT);
  return !MainWindow()->isVisible();
}

// close() returns false when the window refuses to close. The shutdown is left to the destructor
// here too.
bool Program::TryCloseBox() { return MainWindow()->close(); }

int Program::Exit() {
  QAction* exit = Frame()->FindCommandAction(ID_APP_EXIT);
  EXPECT_NE(nullptr, exit);
  return RunUntilClosed([exit] { exit->trigger(); });
}

int Program::RunUntilClosed(const std::function<void()>& start) {
  // Queued, not called directly: start has to run once Run's loop is turning, so that the exit it
  // causes ends that loop.
  QTimer::singleShot(0, start);
  // Should the loop not end, the window is closed for it and the test fails.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [this] {
    ADD_FAILURE() << "the program did not end";
    if (QWidget* window = MainWindow()) window->close();
  });
  // In milliseconds, so a run that hangs is broken off after ten seconds.
  guard.start(10000);
  App().Run();
  // Set before ExitInstance, which is called here and must not be called again by the destructor.
  m_bEnded = true;
  return App().ExitInstance();
}

}  // namespace apptest
