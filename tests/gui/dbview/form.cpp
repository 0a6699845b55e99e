/*
 * Builds a small one-record form application over a Disc table and lets a test drive it as a user
 * would, with key presses, mouse clicks and menu actions. The test fills the shared setup, then
 * opens the application. That creates the document with its database, the frame and the view,
 * whose field exchange carries values between the record set and the controls. The record set
 * notes what each update was about to write, and message boxes are recorded and answered as they
 * appear. Helpers that reach into the view need a successful open first.
 */
#include "tests/gui/dbview/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QTest>
#include <iterator>
#include <utility>

#include "platform/core/stringtable.h"
#include "tests/gui/ui/support.h"

namespace dbviewtest {

// Signed and Format may hold NULL here, whereas the column descriptions in fakeform.h deny it to
// them. Title and Plays refuse NULL in both.
const char* const kCreateDisc =
    "CREATE TABLE Disc (DiscID INTEGER PRIMARY KEY, Title VARCHAR(12) NOT NULL, "
    "Tracks SMALLINT, Rating TINYINT, Plays INTEGER NOT NULL, Minutes INTEGER, "
    "Label VARCHAR(20), Country VARCHAR(20), Genre VARCHAR(20), Shelf VARCHAR(4), "
    "Sealed SMALLINT, Signed SMALLINT, Format SMALLINT)";
// DiscID is left out, so a statement using this list has twelve values to supply and leaves the
// key to the database.
const char* const kDiscColumns =
    "Title, Tracks, Rating, Plays, Minutes, Label, Country, Genre, Shelf, Sealed, Signed, Format";

namespace {

constexpr UINT kResource = 950;  // document strings and menu
constexpr UINT kForm = 951;

// Each FormApp calls this, but the strings, menu and template are added only once in the process.
void RegisterResources() {
  static bool done = false;
  if (done) return;
  done = true;
  static const StringResource strings[] = {
      {kResource, "Disc Tests\n\nDisc\n\n\nQuillon.Disc\nDisc Document"},
  };
  AddStringResources(strings, std::size(strings));
  AddMenuResource(kResource, {{"&Record",
                               {{"&First", ID_RECORD_FIRST},
                                {"&Previous", ID_RECORD_PREV},
                                {"&Next", ID_RECORD_NEXT},
                                {"&Last", ID_RECORD_LAST}}}});
  DialogTemplate form{0, 0, 300, 160, "", "Sans Serif", 8, {}};
  const DWORD edit = CTL_BORDER | CTL_TABSTOP | CTL_AUTOHSCROLL;
  // The five edit fields land at y = 5, 20, 35, 50 and 65, which leaves 80 free for the first
  // combo box.
  int y = 5;
  for (int nID : {kTitle, kTracks, kRating, kPlays, kMinutes}) {
    form.controls.push_back({CtlKind::Edit, nID, "", 60, y, 100, 12, edit});
    y += 15;
  }
  form.controls.push_back({CtlKind::ComboBox, kLabel, "", 60, 80, 100, 60,
                           CTL_DROPDOWN | CTL_SORT | CTL_VSCROLL | CTL_TABSTOP});
  form.controls.push_back(
      {CtlKind::ComboBox, kCountry, "", 60, 96, 100, 60, CTL_SORT | CTL_VSCROLL | CTL_TABSTOP});
  form.controls.push_back({CtlKind::ListBox, kGenre, "", 180, 5, 80, 40, CTL_SORT | CTL_TABSTOP});
  form.controls.push_back({CtlKind::ListBox, kShelf, "", 180, 50, 80, 40, CTL_SORT | CTL_TABSTOP});
  form.controls.push_back({CtlKind::CheckBox, kSealed, "Sealed", 180, 95, 80, 10, CTL_TABSTOP});
  form.controls.push_back(
      {CtlKind::ThreeStateBox, kSigned, "Signed", 180, 107, 80, 10, CTL_TABSTOP});
  // CTL_GROUP stands on the first radio button only, so the three form one group, and the field
  // exchange names the group by this button.
  form.controls.push_back(
      {CtlKind::RadioButton, kFormatCd, "CD", 180, 120, 40, 10, CTL_GROUP | CTL_TABSTOP});
  form.controls.push_back({CtlKind::RadioButton, kFormatLp, "LP", 180, 132, 40, 10});
  form.controls.push_back({CtlKind::RadioButton, kFormatTape, "Tape", 180, 144, 40, 10});
  AddDialogTemplate(kForm, form);
}

// The casts pick the kind of control. A null pointer or a control of another kind matches neither
// and gets no entries.
void Fill(CWnd* pControl, std::initializer_list<const char*> items) {
  if (auto* pCombo = dynamic_cast<CComboBox*>(pControl))
    for (const char* item : items) pCombo->AddString(item);
  if (auto* pList = dynamic_cast<CListBox*>(pControl))
    for (const char* item : items) pList->AddString(item);
}

}  // namespace

// --- the record set

DiscSet::DiscSet(CDatabase* pDatabase) : CRecordset(pDatabase) {
  // Must equal the number of transfer calls in TransferFields, DiscID included.
  m_nFields = 13;
  // A fixed order makes First, Next and Last land on predictable records.
  m_strOrderBy = "DiscID";
}

// The calls follow the column order of DiscColumns and DiscRows, so a column added here needs its
// place there and a higher m_nFields.
void DiscSet::TransferFields(CFieldTransfer* pFX) {
  pFX->SetFieldKind(CFieldTransfer::fieldColumn);
  TransferLong(pFX, "DiscID", m_DiscID);
  TransferText(pFX, "Title", m_Title);
  TransferInt(pFX, "Tracks", m_Tracks);
  TransferByte(pFX, "Rating", m_Rating);
  TransferLong(pFX, "Plays", m_Plays);
  // A signed and an unsigned int may share storage: the column is transferred as LONG.
  TransferLong(pFX, "Minutes", reinterpret_cast<LONG&>(m_Minutes));
  TransferText(pFX, "Label", m_Label);
  TransferText(pFX, "Country", m_Country);
  TransferText(pFX, "Genre", m_Genre);
  TransferText(pFX, "Shelf", m_Shelf);
  TransferInt(pFX, "Sealed", m_Sealed);
  TransferInt(pFX, "Signed", m_Signed);
  TransferInt(pFX, "Format", m_Format);
}

// Takes its notes before the base class writes, while the edit is still pending. For an emptied
// Title that cannot hold NULL, m_nullAtUpdate stays empty and m_dirtyAtUpdate holds just "Title".
BOOL DiscSet::Update() {
  const std::pair<const char*, void*> fields[] = {
      {"Title", &m_Title},     {"Tracks", &m_Tracks},   {"Rating", &m_Rating},
      {"Plays", &m_Plays},     {"Minutes", &m_Minutes}, {"Label", &m_Label},
      {"Country", &m_Country}, {"Genre", &m_Genre},     {"Shelf", &m_Shelf},
      {"Sealed", &m_Sealed},   {"Signed", &m_Signed},   {"Format", &m_Format}};
  m_dirtyAtUpdate.clear();
  m_nullAtUpdate.clear();
  // NULL as the form left it: the change detection that TestFieldDirty runs has its say.
  for (const auto& [name, pv] : fields)
    if (TestFieldNull(pv)) m_nullAtUpdate.push_back(name);
  for (const auto& [name, pv] : fields)
    if (TestFieldDirty(pv)) m_dirtyAtUpdate.push_back(name);
  // Counted before the write, so an update that fails counts too.
  ++m_nUpdates;
  return CRecordset::Update();
}

// The hook goes first, so that a timer it starts can fire in the event loop pass the base class
// then makes.
void DiscSet::AwaitDataSource(BOOL bStillExecuting) {
  if (onAwait) onAwait(bStillExecuting);
  CRecordset::AwaitDataSource(bStillExecuting);
}

// One setup shared by the whole process. It keeps its values until changed, so a test resets it
// before opening the next form.
FormSetup& NextForm() {
  static FormSetup setup;
  return setup;
}

// --- document and view

IMPLEMENT_DYNCREATE(DiscDoc, CDocument)

DiscDoc::DiscDoc() : m_set(&m_db) {}
DiscDoc::~DiscDoc() = default;

// A connection that fails stops the document. Without bOpenFirst the set stays closed here and is
// left to the view's first update.
BOOL DiscDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  const FormSetup& setup = NextForm();
  if (!m_db.Open(nullptr, FALSE, FALSE, setup.connect.c_str(), TRUE)) return FALSE;
  if (setup.bOpenFirst) m_set.Open(setup.nOpenType, nullptr, setup.dwOptions);
  return TRUE;
}

IMPLEMENT_DYNCREATE(DiscView, CRecordView)

DiscView::DiscView() : CRecordView(kForm) {}

CRecordset* DiscView::GetBoundRecordset() { return Set(); }

// The cast holds because the document template in FormApp::Open pairs this view with DiscDoc.
DiscSet* DiscView::Set() { return &static_cast<DiscDoc*>(GetDocument())->m_set; }

// The entries must be in place before the base class runs the first exchange, or there would be
// nothing to select for the record's values. They are given unsorted, and CTL_SORT orders them:
// the shelves become A1, A2, B1, B2.
void DiscView::OnInitialUpdate() {
  Fill(GetDlgItem(kLabel), {"Cedar", "Alder", "Birch Records"});
  Fill(GetDlgItem(kCountry), {"UK", "France", "Japan"});
  Fill(GetDlgItem(kGenre), {"Jazz", "Blues", "Folk"});
  Fill(GetDlgItem(kShelf), {"B2", "A1", "B1", "A2"});
  CRecordView::OnInitialUpdate();
}

// Runs in both directions, as pDX says: record to controls, and controls to record before a move.
void DiscView::DoDataExchange(CDataExchange* pDX) {
  DiscSet* p = Set();
  ExchangeFieldText(pDX, kTitle, p->m_Title, p);
  ExchangeFieldText(pDX, kTracks, p->m_Tracks, p);
  ExchangeFieldText(pDX, kRating, p->m_Rating, p);
  ExchangeFieldText(pDX, kPlays, p->m_Plays, p);
  ExchangeFieldText(pDX, kMinutes, p->m_Minutes, p);
  ExchangeFieldComboText(pDX, kLabel, p->m_Label, p);
  ExchangeFieldComboTextExact(pDX, kCountry, p->m_Country, p);
  ExchangeFieldListTextExact(pDX, kGenre, p->m_Genre, p);
  ExchangeFieldListText(pDX, kShelf, p->m_Shelf, p);
  ExchangeFieldCheck(pDX, kSealed, p->m_Sealed, p);
  ExchangeFieldCheck(pDX, kSigned, p->m_Signed, p);
  ExchangeFieldRadio(pDX, kFormatCd, p->m_Format, p);
}

// --- message boxes

BoxCatcher::BoxCatcher()
    : m_catcher([this](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(nullptr, box) << "a modal window that is not a message box";
        const QCursor* cursor = QApplication::overrideCursor();
        // Everything is copied before the click below, which closes the box. The cursor too is the
        // one in force while the box is up.
        m_seen.push_back({box->windowTitle().toStdString(), box->text().toStdString(),
                          static_cast<int>(box->icon()),
                          cursor != nullptr && cursor->shape() == Qt::WaitCursor});
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        ASSERT_NE(nullptr, ok) << box->text().toStdString();
        ok->click();
      }) {}

// --- the program around it

FormApp::FormApp() { RegisterResources(); }

FormApp::~FormApp() { m_app.ExitInstance(); }

// TRUE means that the frame and view exist, not that the record set opened: a failed query still
// leaves a form, only unfilled.
BOOL FormApp::Open() {
  m_app.AddDocTemplate(new CSingleDocTemplate(kResource, RUNTIME_CLASS(DiscDoc),
                                              RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(DiscView)));
  m_app.OnFileNew();
  return View() != nullptr;
}

CFrameWnd* FormApp::Frame() const { return dynamic_cast<CFrameWnd*>(m_app.m_pMainWnd); }

DiscView* FormApp::View() const {
  CFrameWnd* pFrame = Frame();
  return pFrame ? dynamic_cast<DiscView*>(pFrame->GetActiveView()) : nullptr;
}

// Like Control, needs an open form, since the view is used without a null check.
DiscSet* FormApp::Set() const { return View()->Set(); }

QWidget* FormApp::Control(int nID) const { return View()->GetDlgItemWidget(nID); }

QAction* FormApp::Action(UINT nID) const { return Frame()->FindCommandAction(nID); }

std::string FormApp::Enabled() const {
  uitest::RunEventLoop(5);  // idle time brings the menu up to date
  return EnabledNow();
}

// Reads the menu without running the event loop, so it can be called from inside a wait. With only
// Next and Last enabled it gives "--NL".
std::string FormApp::EnabledNow() const {
  std::string shown;
  const std::pair<UINT, char> commands[] = {
      {ID_RECORD_FIRST, 'F'}, {ID_RECORD_PREV, 'P'}, {ID_RECORD_NEXT, 'N'}, {ID_RECORD_LAST, 'L'}};
  for (const auto& [nID, letter] : commands) shown += Action(nID)->isEnabled() ? letter : '-';
  return shown;
}

// Joins twelve parts with bars. An unfilled form has nine empty texts, two unchecked boxes and no
// radio button, hence "|||||||||0|0|-1".
std::string FormApp::Shown() const {
  DiscView* pView = View();
  std::string shown;
  bool bFirst = true;
  auto add = [&](const CString& text) {
    // A flag, not a test for an empty string, because an empty first part must still be followed
    // by its bar.
    shown += (bFirst ? "" : "|") + std::string(text.GetString());
    bFirst = false;
  };
  for (int nID : {kTitle, kTracks, kRating, kPlays, kMinutes, kLabel, kCountry})
    add(pView->GetDlgItem(nID)->GetWindowText());
  for (int nID : {kGenre, kShelf}) {
    auto* pList = dynamic_cast<CListBox*>(pView->GetDlgItem(nID));
    CString text;
    if (pList->GetCurSel() != LIST_ERR) pList->GetText(pList->GetCurSel(), text);
    add(text);
  }
  for (int nID : {kSealed, kSigned})
    add(std::to_string(dynamic_cast<CButton*>(pView->GetDlgItem(nID))->GetCheck()).c_str());
  int nChecked = -1;
  // The difference is the button's place in the group, so the three ids must be consecutive: CD
  // gives 0, LP 1, Tape 2.
  for (int nID : {kFormatCd, kFormatLp, kFormatTape})
    if (dynamic_cast<CButton*>(pView->GetDlgItem(nID))->GetCheck()) nChecked = nID - kFormatCd;
  add(std::to_string(nChecked).c_str());
  return shown;
}

// Replaces the old text. An empty string sends no keys and just leaves the field empty.
void FormApp::Type(int nID, const char* text) const {
  QLineEdit* edit = Edit(nID);
  if (edit == nullptr) edit = Combo(nID)->lineEdit();
  edit->clear();
  QTest::keyClicks(edit, text);
}

void FormApp::ClickEntry(int nID, const char* text) const {
  QListView* list = List(nID);
  // Takes the first entry with the whole text, ignoring case: "jazz" finds "Jazz".
  const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                     text, 1, Qt::MatchFixedString);
  ASSERT_FALSE(found.isEmpty()) << text;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found[0]).center());
}

void FormApp::ClickButton(int nID) const {
  QAbstractButton* button = Button(nID);
  // Aims at the indicator near the left edge, since a click on the blank space past a short label
  // would not toggle the button.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Qt ignores a trigger on a disabled action, so a stale menu could swallow the command.
void FormApp::Trigger(UINT nID) const {
  uitest::RunEventLoop(2);  // the user's pause: the menu shows the state of now
  Action(nID)->trigger();
}

}  // namespace dbviewtest
