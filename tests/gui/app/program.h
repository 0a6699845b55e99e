// The program as a user meets it: started as the platform starts it (the one
// application object's InitInstance, which opens the main window and connects),
// its modal dialogs answered from a timer, its controls typed into and its
// menu, toolbar and list used; Exit runs the message loop to its end.
#pragma once

#include <QString>
#include <Qt>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/types.h"
#include "tests/gui/app/sources.h"

class QComboBox;
class QLineEdit;
class QWidget;
class CMainFrame;
class CBrantorDoc;
class CTaviAlbView;

namespace apptest {

// What a modal dialog showed.
struct Seen {
  std::string kind;   // "chooser", "login", "message", "file", "choice", "about", "find",
                      // "ask", "other"
  std::string title;  // the window title
  std::vector<std::string> texts;  // chooser: its rows "name|driver|type"; login: the
                                   // driver's message; message: the text (also of a
                                   // question); file: the path typed; about: the labels;
                                   // ask: its prompt, the fields as shown, then the
                                   // reason under them once typed ("" when none)
  bool closedByAnswer = false;     // about: the key pressed closed it
  bool textsFit = true;            // about: every label's text fits its label
  bool bColumnsFit = false;        // chooser: every column shows its contents whole
  bool bOverMainWindow = false;    // chooser: the main window is its parent
  bool bMainWindowShown = false;   // the main window was on the screen when it came
  std::string defaultButton;       // message: the text of its default button
  bool bCentred = false;           // its middle is the main window's, as the screen shows them
};

// How the program's modal dialogs are answered while it runs.
struct Answers {
  Answers(std::string dsnChosen, std::string userTyped = {}, std::string passwordTyped = {})
      : dsn(std::move(dsnChosen)), user(std::move(userTyped)), password(std::move(passwordTyped)) {}
  std::string dsn;             // chosen in the chooser; empty: Cancel
  std::string user, password;  // typed into the login dialog
  // Instead of a row of the chooser: its "Open Collection File..." with this file
  // typed into the file dialog, or its "New Collection..." with this one.
  std::string openFile;
  std::string newFile;
  bool sayYes = true;  // to a question, until SetQuestionAnswer

};

class Program {
 public:
  explicit Program(const Answers& answers);
  ~Program();  // ends a program the test left running
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  CMainFrame* Frame() const;
  CBrantorDoc* Doc() const;
  CTaviAlbView* View() const;
  QWidget* MainWindow() const;

  // Every modal dialog seen so far, in order; TakeSeen empties the record.
  const std::vector<Seen>& SeenDialogs() const;
  std::vector<Seen> TakeSeen();
  // The texts of the message boxes seen since the last call.
  std::vector<std::string> TakeMessages();

  // The key that answers the About box (Enter by default).
  void SetAboutKey(int key);
  // How the dialogs are answered from now on.
  void SetAnswers(const Answers& answers);
  // The button clicked in a box of answers ("choice": its text, then its buttons).
  void SetChoice(const std::string& answer);

  // How a question (a Yes/No message box) is answered; Yes by default.
  void SetQuestionAnswer(bool bYes);
  // How the find dialog is answered: the text typed, and the row taken (the
  // first whose cells, "|" between them, begin with choice; none: Cancel).
  void SetFindAnswer(const QString& text, const QString& choice);
  // How the next ask dialogs are answered, one list of texts each, typed into its
  // fields in order before OK; an empty list (or none queued) answers Cancel.
  // beforeOk runs once the texts are typed, while the dialog is still open.
  void QueueAskAnswer(const std::vector<QString>& texts,
                      const std::function<void()>& beforeOk = {});
  // The text of a status-bar pane once the program has been idle.
  std::string PaneText(UINT nID);
  std::string Title() const;
  // A key pressed with the focus in a form control.
  void Key(int nID, int key, Qt::KeyboardModifiers modifiers);

  // A menu item or key chosen: the command runs when it is enabled.
  void Choose(UINT nID);
  // A toolbar button clicked with the mouse.
  void Click(UINT nID);
  // Whether the command is enabled once the program has been idle.
  bool IsEnabled(UINT nID);

  // The text of a form control, and its tool tip.
  std::string Text(int nID) const;
  std::string ToolTip(int nID) const;
  // Replaces a field's text as the user does: click into it, select all, type.
  void Type(int nID, const QString& text);
  QLineEdit* Edit(int nID) const;
  QComboBox* ArtistList() const;
  std::vector<std::string> ArtistEntries() const;
  // Picks the entry from the artist list's drop-down with the mouse.
  void ChooseArtist(const QString& entry);

  // The form's album fields, "|" between them: AlbumID, AlbumCounter, GroupID,
  // AlbumTitle, LabelCo, Notes, MusicType.
  std::string Form() const;

  // A key pressed in the field that has the focus.
  void PressKey(int key);

  // File, Exit, or the window's close box, when the program may refuse to close:
  // whether the window closed. Exit() ends a program that will close.
  bool TryExit();
  bool TryCloseBox();

  // File, Exit: the message loop runs until the window has closed; the status the
  // program ends with.
  int Exit();
  // Runs the message loop, with start run from it first, until the window has closed;
  // the status the program ends with.
  int RunUntilClosed(const std::function<void()>& start);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_pImpl;
  bool m_bEnded = false;
};

// The second program of a two-program test (test_two_programs.cpp), run by
// this test program started with --peer: it opens the data source and does
// what the lines on its standard input say. Its exit status.
int RunPeer(const std::string& dsn);

}  // namespace apptest
