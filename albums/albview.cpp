#include "albums/albview.h"

#include <QtGlobal>
#include <utility>
#include <vector>

#include "dbview/fieldexchange.h"
#include "platform/core/diag.h"
#include "platform/ui/document.h"
#include "platform/ui/resources.h"
#include "platform/ui/winapp.h"

namespace {

constexpr DWORD kLabel = CTL_RIGHT | CTL_GROUP;
constexpr DWORD kField = CTL_BORDER | CTL_TABSTOP | CTL_AUTOHSCROLL;
// The fields that take the room of a wider window.
constexpr DWORD kWide = kField | CTL_STRETCH;

DialogTemplate AlbumFormTemplate() {
  DialogTemplate form{0, 0, 515, 193, "", "Sans Serif", 8, {}};
  form.controls = {
      {CtlKind::Static, IDC_CONNECTION_LINE, "Connected to: /home/me/collection.db using: SQLite",
       13, 9, 377, 11, CTL_GROUP | CTL_STRETCH},
      {CtlKind::Static, ID_NONE, QT_TRANSLATE_NOOP("Quillon", "Artist ID"), 25, 30, 70, 8, kLabel},
      {CtlKind::Static, ID_NONE, QT_TRANSLATE_NOOP("Quillon", "Album ID"), 5, 60, 60, 8, kLabel},
      {CtlKind::Edit, IDC_ALBUM_ID, "", 70, 55, 139, 15, kField | CTL_READONLY},
      {CtlKind::Static, ID_NONE, QT_TRANSLATE_NOOP("Quillon", "Album Counter"), 280, 60, 55, 8,
       kLabel | CTL_FOLLOW},
      {CtlKind::Edit, IDC_ALBUM_COUNTER, "", 340, 55, 50, 15, kField | CTL_FOLLOW},
      {CtlKind::Static, ID_NONE, QT_TRANSLATE_NOOP("Quillon", "Group ID"), 5, 80, 60, 8, kLabel},
      {CtlKind::Edit, IDC_GROUP_ID, "", 70, 75, 65, 15, kField},
      {CtlKind::Static, ID_NONE, QT_TRANSLATE_NOOP("Quillon", "Group Name"), 155, 80, 45, 8,
       kLabel},
      {CtlKind::Edit, IDC_GROUP_NAME, "", 210, 75, 180, 15, kWide},
      {CtlKind::Static, ID_NONE, QT_TRANSLATE_NOOP("Quillon", "Album Title"), 10, 100, 55, 8,
       kLabel},
      {CtlKind::Edit, IDC_ALBUM_TITLE, "", 70, 95, 320, 15, kWide},
      {CtlKind::Static, ID_NONE, QT_TRANSLATE_NOOP("Quillon", "Label Company"), 10, 120, 55, 8,
       kLabel},
      {CtlKind::Edit, IDC_LABEL_COMPANY, "", 70, 115, 185, 15, kWide},
      {CtlKind::Static, ID_NONE, QT_TRANSLATE_NOOP("Quillon", "Year Released"), 260, 120, 60, 8,
       kLabel | CTL_FOLLOW},
      {CtlKind::Edit, IDC_YEAR_RELEASED, "", 325, 115, 65, 15, kField | CTL_FOLLOW},
      {CtlKind::Static, ID_NONE, QT_TRANSLATE_NOOP("Quillon", "Album Notes"), 5, 135, 60, 8,
       kLabel},
      {CtlKind::Edit, IDC_ALBUM_NOTES, "", 70, 135, 320, 35, kWide},
      {CtlKind::Static, ID_NONE, QT_TRANSLATE_NOOP("Quillon", "Music Type"), 10, 180, 55, 8,
       kLabel},
      {CtlKind::Edit, IDC_MUSIC_TYPE, "", 70, 175, 135, 15, kWide},
      {CtlKind::ComboBox, IDC_ARTIST_LIST, "", 100, 25, 150, 65,
       CTL_DROPDOWN | CTL_SORT | CTL_VSCROLL | CTL_TABSTOP},
      // The cover frame's place, beside the fields (as wide as it is high on screen).
      {CtlKind::Static, IDC_ALBUM_COVER, "", 400, 55, 105, 113, CTL_FOLLOW},
      // Shown in place of the album fields while the collection has no artist.
      {CtlKind::Static, IDC_NO_ARTISTS_NOTE, "", 70, 75, 320, 20, CTL_CENTER | CTL_STRETCH},
  };
  return form;
}

// The artist list's own short-lived set: it opens a connection of its own on
// the connect string it is given rather than on the default data source, so
// that the list names the artists of the database the form shows.
class CArtistListSet : public CArtistSet {
 public:
  explicit CArtistListSet(CString strConnect) : m_strConnectWith(std::move(strConnect)) {}
  CString DefaultConnect() override {
    return m_strConnectWith.IsEmpty() ? CArtistSet::DefaultConnect() : m_strConnectWith;
  }

 private:
  CString m_strConnectWith;
};

// An artist id the album query can be given; the long NULL value stands for
// "no artist" (an empty Artist table) and must never reach a new album.
BOOL IsArtistID(int nArtistID) { return nArtistID != static_cast<int>(kNullLong); }

}  // namespace

void RegisterAlbumForm() {
  static const bool registered = [] {
    AddDialogTemplate(IDD_ALBUM_FORM, AlbumFormTemplate());
    return true;
  }();
  (void)registered;
}

IMPLEMENT_DYNCREATE(CTaviAlbView, CRecordView)

IMPLEMENT_COMMAND_MAP(CTaviAlbView, CRecordView,
                      OnNotifyEntry<&CTaviAlbView::OnArtistSelected>(NOTIFY_COMBO_SELCONFIRMED,
                                                                     IDC_ARTIST_LIST),
                      OnNotifyEntry<&CTaviAlbView::OnArtistTypingDone>(NOTIFY_COMBO_EDITDONE,
                                                                       IDC_ARTIST_LIST),
                      OnNotifyEntry<&CTaviAlbView::TakeInOthersArtists>(NOTIFY_COMBO_DROPDOWN,
                                                                        IDC_ARTIST_LIST),
                      OnNotifyEntry<&CTaviAlbView::TakeInOthersArtists>(
                          NOTIFY_COMBO_TYPINGPAUSED, IDC_ARTIST_LIST),
                      OnCommandEntry<&CTaviAlbView::OnAddRecord>(ID_RECORD_ADD),
                      OnCommandEntry<&CTaviAlbView::OnDeleteRecord>(ID_RECORD_DELETE),
                      OnEnableEntry<&CTaviAlbView::EnableDeleteRecord>(ID_RECORD_DELETE),
                      OnCommandEntry<&CTaviAlbView::OnFind>(ID_EDIT_FIND),
                      OnEnableEntry<&CTaviAlbView::EnableFind>(ID_EDIT_FIND),
                      OnEnableEntry<&CTaviAlbView::EnablePositionPane>(ID_INDICATOR_POSITION),
                      OnEnableEntry<&CTaviAlbView::EnableAddRecord>(ID_RECORD_ADD),
                      OnEnableEntry<&CTaviAlbView::EnableMoveCommand>(ID_RECORD_FIRST),
                      OnEnableEntry<&CTaviAlbView::EnableMoveCommand>(ID_RECORD_PREV),
                      OnEnableEntry<&CTaviAlbView::EnableMoveCommand>(ID_RECORD_NEXT),
                      OnEnableEntry<&CTaviAlbView::EnableMoveCommand>(ID_RECORD_LAST),
                      OnCommandEntry<&CTaviAlbView::OnRevert>(ID_RECORD_REVERT),
                      OnEnableEntry<&CTaviAlbView::EnableRevert>(ID_RECORD_REVERT),
                      OnCommandEntry<&CTaviAlbView::OnUndoStore>(ID_EDIT_UNDO_STORE),
                      OnEnableEntry<&CTaviAlbView::EnableUndoStore>(ID_EDIT_UNDO_STORE),
                      OnCommandEntry<&CTaviAlbView::OnRedoStore>(ID_EDIT_REDO_STORE),
                      OnEnableEntry<&CTaviAlbView::EnableRedoStore>(ID_EDIT_REDO_STORE),
                      OnCommandEntry<&CTaviAlbView::OnSetCover>(ID_RECORD_SET_COVER),
                      OnEnableEntry<&CTaviAlbView::EnableSetCover>(ID_RECORD_SET_COVER),
                      OnCommandEntry<&CTaviAlbView::OnRemoveCover>(ID_RECORD_REMOVE_COVER),
                      OnEnableEntry<&CTaviAlbView::EnableRemoveCover>(ID_RECORD_REMOVE_COVER),
                      OnCommandExEntry<&CTaviAlbView::OnPasteCover>(ID_EDIT_PASTE),
                      OnEnableEntry<&CTaviAlbView::EnablePasteCover>(ID_EDIT_PASTE),
                      OnCommandEntry<&CTaviAlbView::OnStore>(ID_RECORD_STORE),
                      OnEnableEntry<&CTaviAlbView::EnableStore>(ID_RECORD_STORE),
                      OnCommandEntry<&CTaviAlbView::OnGoToAlbum>(ID_RECORD_GOTO),
                      OnEnableEntry<&CTaviAlbView::EnableGoToAlbum>(ID_RECORD_GOTO),
                      OnCommandEntry<&CTaviAlbView::OnNewArtist>(ID_ARTIST_NEW),
                      OnEnableEntry<&CTaviAlbView::EnableNewArtist>(ID_ARTIST_NEW),
                      OnCommandEntry<&CTaviAlbView::OnRenameArtist>(ID_ARTIST_RENAME),
                      OnEnableEntry<&CTaviAlbView::EnableArtistCommand>(ID_ARTIST_RENAME),
                      OnCommandEntry<&CTaviAlbView::OnDeleteArtist>(ID_ARTIST_DELETE),
                      OnEnableEntry<&CTaviAlbView::EnableArtistCommand>(ID_ARTIST_DELETE))

CTaviAlbView::CTaviAlbView()
    : CRecordView((RegisterAlbumForm(), IDD_ALBUM_FORM)),
      m_pAlbumSet(nullptr),
      m_bAddMode(FALSE),
      m_bFormChanged(FALSE) {}

void CTaviAlbView::AssertValid() const { CRecordView::AssertValid(); }

void CTaviAlbView::Dump(CDumpContext& dc) const { CRecordView::Dump(dc); }

CAlbumDocument* CTaviAlbView::GetAlbumDocument() const {
  auto* pDoc = dynamic_cast<CAlbumDocument*>(GetDocument());
  ASSERT(pDoc != nullptr);
  return pDoc;
}

CRecordset* CTaviAlbView::GetBoundRecordset() { return m_pAlbumSet; }

void CTaviAlbView::DoDataExchange(CDataExchange* pDX) {
  ASSERT(m_pAlbumSet != nullptr);
  CRecordView::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ALBUM_ID, m_albumIdEdit);
  DDX_Control(pDX, IDC_ARTIST_LIST, m_artistCombo);
  DDX_Text(pDX, IDC_GROUP_NAME, m_groupNameText);
  ExchangeFieldText(pDX, IDC_ALBUM_ID, m_pAlbumSet->m_AlbumID, m_pAlbumSet);
  ExchangeFieldText(pDX, IDC_ALBUM_COUNTER, m_pAlbumSet->m_AlbumCounter, m_pAlbumSet);
  ExchangeFieldText(pDX, IDC_GROUP_ID, m_pAlbumSet->m_GroupID, m_pAlbumSet);
  ExchangeFieldText(pDX, IDC_ALBUM_TITLE, m_pAlbumSet->m_AlbumTitle, m_pAlbumSet);
  ExchangeFieldText(pDX, IDC_LABEL_COMPANY, m_pAlbumSet->m_LabelCo, m_pAlbumSet);
  ExchangeFieldText(pDX, IDC_ALBUM_NOTES, m_pAlbumSet->m_Notes, m_pAlbumSet);
  ExchangeFieldText(pDX, IDC_MUSIC_TYPE, m_pAlbumSet->m_MusicType, m_pAlbumSet);
  ExchangeFieldYear(pDX, IDC_YEAR_RELEASED, m_pAlbumSet->m_YearReleased, m_pAlbumSet);
  if (pDX->m_bSaveAndValidate) return;
  ClearOthersMarks();  // another user's changes are marked until the user moves
  // What is shown now is what a later text is compared with to find what was typed.
  RememberShownTexts();
  LockFields();
  ShowCover();
  ShowNoArtistsNote();
}

// The fields take no typing where nothing typed could be stored: on a set that
// may not be changed (a login or a file that may only read), and on an open set
// on no album (none there, past the end, or one a failed move could not read)
// until a move or Add gives them an album. A closed set leaves them as they
// are, holding what was typed for the next connection.
void CTaviAlbView::LockFields() {
  if (!m_pAlbumSet->IsOpen()) return;
  const BOOL bLocked = !m_pAlbumSet->AllowsUpdate() || (!m_bAddMode && !OnRecord());
  if (bLocked == m_bFieldsLocked) return;
  m_bFieldsLocked = bLocked;
  for (int nID : kStoredFieldControls) {
    if (nID == IDC_ALBUM_ID) continue;  // writable in add mode only, as ever
    if (auto* pEdit = dynamic_cast<CEdit*>(GetDlgItem(nID))) pEdit->SetReadOnly(bLocked);
  }
}

void CTaviAlbView::OnInitialUpdate() {
  CAlbumDocument* pDoc = GetAlbumDocument();
  m_pAlbumSet = &pDoc->AlbumSet();
  m_pAlbumSet->m_onWritten = [this](CRecordset& set) { NoteStore(set); };
  // Attached now, so that a form whose sets never open still has them.
  m_albumIdEdit.SubclassDlgItem(IDC_ALBUM_ID, this);
  m_artistCombo.SubclassDlgItem(IDC_ARTIST_LIST, this);
  CreateCoverFrame();
  m_shownTexts = FormTexts();
  if (CWnd* pNote = GetDlgItem(IDC_NO_ARTISTS_NOTE)) pNote->ShowWindow(FALSE);
  ShowConnectionLine();  // "Not connected" while the chooser asks, not the template's text
  m_pAlbumSet->m_pDatabase = pDoc->GetDatabase();
  ShowConnectionLine();
  OpenSets();
  StartIdleReread();
}

// Opens the artists in ArtistID order and the albums of the first of them, and
// fills the artist list; the form stays empty when the connection is not open.
void CTaviAlbView::OpenSets() {
  CAlbumDocument* pDoc = GetAlbumDocument();
  if (!m_pAlbumSet->m_pDatabase->IsOpen()) return;
  CArtistSet& artists = pDoc->ArtistSet();
  if (artists.IsOpen()) artists.Close();  // a start done again reads them anew
  artists.m_strOrderBy = "ArtistID";
  if (artists.m_pDatabase == nullptr) artists.m_pDatabase = pDoc->GetDatabase();
  if (!artists.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly)) return;

  m_pAlbumSet->m_strWhere = "ArtistID = ?";
  m_pAlbumSet->m_ArtistIDParam = artists.m_ArtistID;  // the lowest ArtistID, or the NULL value
  m_pAlbumSet->m_strOrderBy = "AlbumID";
  try {
    CRecordView::OnInitialUpdate();
  } catch (CDBException* e) {
    e->Delete();  // the record view has shown the database's message
    return;
  }
  // As choosing that artist would: an album added before any choice is the artist's.
  GiveEmptySetTheArtist();
  FillFromArtists(artists);
}

void CTaviAlbView::ShowConnectionLine() {
  // A connection made anew may hold another collection: its covers are asked for again.
  m_coverTable = CoverTable::unknown;
  m_bCoverRead = FALSE;
  if (auto* pLine = dynamic_cast<CStatic*>(GetDlgItem(IDC_CONNECTION_LINE)))
    pLine->SetElidedText(GetAlbumDocument()->ConnectionLine());
}

BOOL CTaviAlbView::EnsureConnection() {
  if (m_pAlbumSet == nullptr || CDatabase::IsWaitingForDataSource()) return FALSE;
  if (!ReconnectIfLost()) return FALSE;
  if (m_pAlbumSet->IsOpen()) return TRUE;
  m_pAlbumSet->m_pDatabase = GetAlbumDocument()->GetDatabase();  // asks when not connected
  ShowConnectionLine();
  OpenSets();
  return m_pAlbumSet->IsOpen();
}

void CTaviAlbView::FillArtistList() {
  CString strConnect;
  if (m_pAlbumSet != nullptr && m_pAlbumSet->m_pDatabase != nullptr &&
      m_pAlbumSet->m_pDatabase->IsOpen())
    strConnect = m_pAlbumSet->m_pDatabase->ConnectString();
  CArtistListSet artists(strConnect);
  if (!artists.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly)) return;
  FillFromArtists(artists);
  artists.Close();
}

// Reads every artist from the set's current row on, then empties the list and
// adds them in one step: a sorted list filled entry by entry takes time in the
// square of its length. While the rows come (the window stays alive meanwhile)
// the list shows what it showed, never a part of the new one, and keeps it when
// the reading fails. The entry of the form's artist is selected (not a
// notification).
void CTaviAlbView::FillFromArtists(CArtistSet& artists) {
  ListEntries entries;
  for (; !artists.AtEOF(); artists.MoveToNext()) {
    // The name as it is written: a blank only between two parts of it.
    const auto data = static_cast<DWORD_PTR>(artists.m_ArtistID);
    if (artists.m_FirstName.IsEmpty() || artists.m_LastName.IsEmpty())
      entries.Add({artists.m_FirstName, artists.m_LastName}, data);
    else
      entries.Add({artists.m_FirstName, " ", artists.m_LastName}, data);
  }
  m_artistCombo.ResetContent();
  m_artistCombo.AddStrings(entries);
  SelectArtistEntry(m_pAlbumSet->m_ArtistIDParam);
}

void CTaviAlbView::OnArtistSelected() {
  if (m_pAlbumSet == nullptr) return;
  const int nSelected = m_artistCombo.GetCurSel();
  // Whatever comes of the choice, the list names the artist whose albums the form shows.
  struct NameShownArtist {
    CTaviAlbView* pView;
    ~NameShownArtist() { pView->SelectArtistEntry(pView->m_pAlbumSet->m_ArtistIDParam); }
  } nameShown{this};
  if (nSelected >= 0) ChooseArtist(static_cast<int>(m_artistCombo.GetItemData(nSelected)));
}

// Enter, or leaving the box: a text that named an entry has chosen it by now;
// any other goes, and the box names the artist shown again.
void CTaviAlbView::OnArtistTypingDone() {
  if (m_pAlbumSet != nullptr) SelectArtistEntry(m_pAlbumSet->m_ArtistIDParam);
}

// Shows the chosen artist's albums once what the form holds is stored; a choice
// that cannot be made now leaves the form as it is.
void CTaviAlbView::ChooseArtist(int nChosen) {
  if (CDatabase::IsWaitingForDataSource() || !ReconnectIfLost()) return;
  if (!m_pAlbumSet->IsOpen() || !StorePending()) return;
  const int nShown = m_pAlbumSet->m_ArtistIDParam;
  m_pAlbumSet->m_ArtistIDParam = nChosen;
  try {
    RequeryAlbums();
  } catch (CException*) {
    m_pAlbumSet->m_ArtistIDParam = nShown;  // the form still shows that artist's album
    throw;
  }
  UpdateData(FALSE);
}

void CTaviAlbView::OnAddRecord() {
  if (m_pAlbumSet == nullptr || CDatabase::IsWaitingForDataSource() || !ReconnectIfLost()) return;
  // An album needs its artist. What the form holds is stored first; while it
  // cannot be, it stays.
  if (!m_pAlbumSet->IsOpen() || !IsArtistID(m_pAlbumSet->m_ArtistIDParam) || !StorePending())
    return;
  BeginNewAlbum();
  SelectArtistEntry(m_pAlbumSet->m_ArtistIDParam);  // not a text half typed there
  UpdateData(FALSE);
  m_albumIdEdit.SetFocus();  // a new album begins with its id
}

// An album is added to the artist the form shows: none while no artist is
// chosen (an empty Artist table), and none where the albums may not be changed.
void CTaviAlbView::EnableAddRecord(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pAlbumSet != nullptr && !CDatabase::IsWaitingForDataSource() &&
                 m_pAlbumSet->IsOpen() && m_pAlbumSet->AllowsAppend() &&
                 IsArtistID(m_pAlbumSet->m_ArtistIDParam));
}

// A new, empty album of the artist the form shows, its id writable.
void CTaviAlbView::BeginNewAlbum() {
  const int nArtistID = m_pAlbumSet->m_ArtistIDParam;
  m_pAlbumSet->AddNew();
  m_pAlbumSet->MarkFieldNull(&m_pAlbumSet->m_AlbumID, FALSE);
  m_pAlbumSet->m_ArtistID = nArtistID;
  m_bAddMode = TRUE;
  m_albumIdEdit.SetReadOnly(FALSE);
}

void CTaviAlbView::LeaveAddMode() {
  m_albumIdEdit.SetReadOnly(TRUE);
  m_bAddMode = FALSE;
}

// While an album is being added every record command stores it, also where
// the artist has no album to step to yet.
void CTaviAlbView::EnableMoveCommand(CCmdUI* pCmdUI) {
  if (m_bAddMode && m_pAlbumSet != nullptr && m_pAlbumSet->IsOpen()) {
    pCmdUI->Enable(!CDatabase::IsWaitingForDataSource());
    return;
  }
  switch (pCmdUI->m_nID) {
    case ID_RECORD_FIRST:
      return EnableFirstCommand(pCmdUI);
    case ID_RECORD_PREV:
      return EnablePreviousCommand(pCmdUI);
    case ID_RECORD_NEXT:
      return EnableNextCommand(pCmdUI);
    default:
      return EnableLastCommand(pCmdUI);
  }
}

BOOL CTaviAlbView::OnMoveCommand(UINT nIDMoveCommand) {
  if (CDatabase::IsWaitingForDataSource()) return CRecordView::OnMoveCommand(nIDMoveCommand);
  if (!ReconnectIfLost() || !m_pAlbumSet->IsOpen()) return FALSE;
  if (!m_bAddMode) return CRecordView::OnMoveCommand(nIDMoveCommand);
  if (!UpdateData(TRUE)) return FALSE;
  const CString strNewAlbumID = m_pAlbumSet->m_AlbumID;
  try {
    m_pAlbumSet->Update();
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    if (!OnStoreFailed(e)) {
      m_albumIdEdit.SetFocus();  // a store refused is most often its id's doing
      return FALSE;              // the new album stays in the form to be corrected
    }
  }
  StoreCover(strNewAlbumID);  // the album is stored: a cover refused is said, not kept
  RequeryAlbums();
  UpdateData(FALSE);
  LeaveAddMode();
  return TRUE;
}

BOOL CTaviAlbView::StorePending() {
  if (CDatabase::IsWaitingForDataSource()) return FALSE;  // nothing can be stored now
  if (m_bAddMode && !HasPendingWork()) {
    OnRevert();  // a new album nothing was typed into is no work of the user's
    return TRUE;
  }
  if (m_bAddMode) return OnMoveCommand(ID_RECORD_FIRST);
  if (!SaveFormChanges()) return FALSE;
  if (m_pAlbumSet->IsOpen()) UpdateData(FALSE);  // what is stored now
  return TRUE;
}

void CTaviAlbView::RequeryAlbums() {
  m_pAlbumSet->Requery();
  GiveEmptySetTheArtist();
}

// An artist without albums leaves the set's ArtistID NULL; a new album begun
// now takes its artist from there.
void CTaviAlbView::GiveEmptySetTheArtist() {
  if (!m_pAlbumSet->IsOpen() || !m_pAlbumSet->AtEOF()) return;
  if (!IsArtistID(m_pAlbumSet->m_ArtistIDParam)) return;
  m_pAlbumSet->MarkFieldNull(&m_pAlbumSet->m_ArtistID, FALSE);
  m_pAlbumSet->m_ArtistID = m_pAlbumSet->m_ArtistIDParam;
}

BOOL CTaviAlbView::ShowsArtist() const {
  return m_pAlbumSet != nullptr && IsArtistID(m_pAlbumSet->m_ArtistIDParam);
}

// Selects the artist's entry; none when the list does not hold the artist.
void CTaviAlbView::SelectArtistEntry(int nArtistID) {
  if (m_artistCombo.GetSafeWidget() == nullptr) return;
  m_artistCombo.SetCurSel(FindArtistEntry(nArtistID));
}
