// The test form of the record-view tests: a template with a control of each kind, a
// record set over the Disc table with a field per control, and the document, view and
// frame a single-document template puts together, as the program does for its albums.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dbview/recordview.h"
#include "platform/ui/ui.h"
#include "tests/gui/ui/support.h"

namespace dbviewtest {

constexpr const char* kAppName = "Quillon View Tests";

// Control ids of the form.
enum : int {
  kTitle = 3000,     // edit, text (at most 12 characters; NOT NULL)
  kTracks = 3001,    // edit, int
  kRating = 3002,    // edit, BYTE
  kPlays = 3003,     // edit, LONG (NOT NULL)
  kMinutes = 3004,   // edit, DWORD
  kLabel = 3005,     // drop-down combo, prefix match
  kCountry = 3006,   // drop-down list combo, exact match
  kGenre = 3007,     // list box, exact match
  kShelf = 3008,     // list box, prefix match
  kSealed = 3009,    // two-state check box
  kSigned = 3010,    // three-state check box
  kFormatCd = 3011,  // radio group: CD, LP, Tape
  kFormatLp = 3012,
  kFormatTape = 3013,
};

// The table behind the form: a column per control, in this order, after DiscID.
extern const char* const kCreateDisc;
extern const char* const kDiscColumns;  // "Title, Tracks, ..." for read-backs

class DiscSet : public CRecordset {
 public:
  explicit DiscSet(CDatabase* pDatabase);
  CString DefaultSql() override { return "Disc"; }
  void TransferFields(CFieldTransfer* pFX) override;
  // Notes which fields are NULL and which dirty at the moment of writing, then writes.
  BOOL Update() override;
  // Lets a test act inside a wait for the data source, before each slice of it.
  void AwaitDataSource(BOOL bStillExecuting) override;

  LONG m_DiscID = 0;
  CString m_Title, m_Label, m_Country, m_Genre, m_Shelf;
  int m_Tracks = 0;
  BYTE m_Rating = 0;
  LONG m_Plays = 0;
  DWORD m_Minutes = 0;  // kept unsigned; the column is a 32-bit integer
  int m_Sealed = 0, m_Signed = 0, m_Format = 0;

  std::vector<std::string> m_nullAtUpdate;  // of the last Update
  std::vector<std::string> m_dirtyAtUpdate;
  int m_nUpdates = 0;
  std::function<void(BOOL)> onAwait;
};

// How the next document opens its record set: left to the view (a snapshot), or
// opened before the view with an open type of the test's choice.
struct FormSetup {
  std::string connect;      // the connect string of the document's database
  bool bOpenFirst = false;  // open the set before the view's first update
  UINT nOpenType = CRecordset::snapshot;
  DWORD dwOptions = CRecordset::optNone;
};
FormSetup& NextForm();

class DiscDoc : public CDocument {
  DECLARE_DYNCREATE(DiscDoc)
 public:
  DiscDoc();
  ~DiscDoc() override;
  BOOL OnNewDocument() override;

  CDatabase m_db;
  DiscSet m_set;
};

class DiscView : public CRecordView {
  DECLARE_DYNCREATE(DiscView)
 public:
  DiscView();
  CRecordset* GetBoundRecordset() override;
  DiscSet* Set();
  void OnInitialUpdate() override;  // fills the lists, then the record view's update

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// A message box as the user met it.
struct SeenBox {
  std::string caption, text;
  int icon;          // QMessageBox::Icon
  bool bWaitCursor;  // the wait cursor showed over it
};

// Answers every message box with OK while it lives and keeps what each said; a failed
// check never leaves a box open.
class BoxCatcher {
 public:
  BoxCatcher();
  const std::vector<SeenBox>& Seen() const { return m_seen; }

 private:
  std::vector<SeenBox> m_seen;
  uitest::ModalCatcher m_catcher;
};

// The program around the form: application, template, frame, document and view.
class FormApp {
 public:
  FormApp();  // registers the resources; OnFileNew makes the form
  ~FormApp();
  FormApp(const FormApp&) = delete;
  FormApp& operator=(const FormApp&) = delete;

  BOOL Open();  // a new document from the template; FALSE when that failed
  CFrameWnd* Frame() const;
  DiscView* View() const;
  DiscSet* Set() const;
  QWidget* Control(int nID) const;
  template <class W>
  W* ControlAs(int nID) const {
    return qobject_cast<W*>(Control(nID));
  }
  QAction* Action(UINT nID) const;

  QLineEdit* Edit(int nID) const { return ControlAs<QLineEdit>(nID); }
  QComboBox* Combo(int nID) const { return ControlAs<QComboBox>(nID); }
  QListView* List(int nID) const { return ControlAs<QListView>(nID); }
  QAbstractButton* Button(int nID) const { return ControlAs<QAbstractButton>(nID); }
  // What a user does: clear an edit (or a combo's edit part) and type; click the list
  // box entry with this text; click a check box or radio button on its mark.
  void Type(int nID, const char* text) const;
  void ClickEntry(int nID, const char* text) const;
  void ClickButton(int nID) const;
  // The four record commands as the menu shows them after idle time: "FPNL" with
  // '-' for a disabled one (first, previous, next, last).
  std::string Enabled() const;
  std::string EnabledNow() const;  // as the menu shows them at this moment
  // What the form shows, in the order of the table's columns: "Title|Tracks|...|Format",
  // a list or combo as its text ("" for none), a check box as 0, 1 or 2, the radio group
  // as the checked button's index or -1.
  std::string Shown() const;
  // What a user does with the menu item, after a pause in which the menu caught up.
  void Trigger(UINT nID) const;

 private:
  CWinApp m_app;
};

}  // namespace dbviewtest
