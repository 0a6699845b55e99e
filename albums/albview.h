// CTaviAlbView: the album form. An artist list at the top; below it the fields of
// one album of the chosen artist, stepped through with the record commands; the
// Add command begins a new album that the next record command stores.
#pragma once

#include <map>
#include <vector>

#include "albums/albreread.h"
#include "albums/albundo.h"
#include "albums/albumset.h"
#include "albums/artistset.h"
#include "albums/coverset.h"
#include "albums/artistwrite.h"
#include "dbview/recordview.h"
#include "platform/ui/controls.h"
#include "platform/ui/coverframe.h"

// Form 130 and its controls, owned by the view.
constexpr UINT IDD_ALBUM_FORM = 130;
constexpr int IDC_ALBUM_ID = 1000;
constexpr int IDC_ALBUM_COUNTER = 1001;
constexpr int IDC_MUSIC_TYPE = 1002;
constexpr int IDC_ALBUM_NOTES = 1003;
constexpr int IDC_YEAR_RELEASED = 1004;
constexpr int IDC_LABEL_COMPANY = 1005;
constexpr int IDC_ALBUM_TITLE = 1006;
constexpr int IDC_GROUP_NAME = 1007;
constexpr int IDC_GROUP_ID = 1008;
constexpr int IDC_CONNECTION_LINE = 1010;
constexpr int IDC_ARTIST_LIST = 1011;
// The controls that show the album's stored fields: what is typed there is stored
// by the next record command.
constexpr int kStoredFieldControls[] = {IDC_ALBUM_ID,      IDC_ALBUM_COUNTER, IDC_GROUP_ID,
                                        IDC_ALBUM_TITLE,   IDC_LABEL_COMPANY, IDC_YEAR_RELEASED,
                                        IDC_ALBUM_NOTES,   IDC_MUSIC_TYPE};
// Record, Add.
constexpr UINT ID_RECORD_ADD = 32773;
// Record, Delete Album.
constexpr UINT ID_RECORD_DELETE = 32841;
// Edit, Find: albums of every artist by a part of their title.
constexpr UINT ID_EDIT_FIND = 57636;
// The status-bar pane that says which album the form shows.
constexpr UINT ID_INDICATOR_POSITION = 59150;
// Texts the view shows; %1, %2 are filled in.
constexpr UINT IDS_ALBUM_POSITION = 32850;          // the album's number and the count
constexpr UINT IDS_ALBUM_POSITION_SO_FAR = 32851;   // ... the count not known yet
constexpr UINT IDS_ALBUM_POSITION_UNKNOWN = 32852;  // the number not known either
constexpr UINT IDS_NO_ALBUMS = 32853;
constexpr UINT IDS_NEW_ALBUM = 32854;
constexpr UINT IDS_CONFIRM_DELETE = 32855;  // the album's id and title
constexpr UINT IDS_FIND_TITLE = 32856;
constexpr UINT IDS_FIND_PROMPT = 32857;
constexpr UINT IDS_FIND_COLUMNS = 32858;  // the headings of the list, one a line
constexpr UINT IDS_FIND_NOTHING = 32859;  // the text searched for
constexpr UINT IDS_ALBUM_GONE = 32860;    // the album's id
// Record, Revert (Esc): the stored values back into the form, adding given up.
constexpr UINT ID_RECORD_REVERT = 32790;
// The album's cover: the form's frame, and Record, Set Cover... and Remove Cover.
constexpr int IDC_ALBUM_COVER = 1030;
constexpr UINT ID_RECORD_SET_COVER = 32890;
constexpr UINT ID_RECORD_REMOVE_COVER = 32891;
// Record, Store (Ctrl+S): what the form holds is stored, the form stays on it.
constexpr UINT ID_RECORD_STORE = 32900;
// Record, Go To Album... (Ctrl+G): an album of the artist by its number.
constexpr UINT ID_RECORD_GOTO = 32901;
// The Artist menu: an artist added, renamed, deleted with its albums.
constexpr UINT ID_ARTIST_NEW = 32902;
constexpr UINT ID_ARTIST_RENAME = 32903;
constexpr UINT ID_ARTIST_DELETE = 32904;
// What the form says, in place of the album fields, while there is no artist.
constexpr int IDC_NO_ARTISTS_NOTE = 1020;
constexpr UINT IDS_NO_ARTISTS = 32910;
// What a row of Find's results was found by.
constexpr UINT IDS_FOUND_IN_NAME = 32911;
constexpr UINT IDS_FOUND_IN_TITLE = 32912;

// The form's words for an album column ("Label Company" for LabelCo) and the
// control that shows it (ID_NONE when none); FALSE for a column it does not know.
BOOL AlbumFieldOf(const CString& strColumn, CString& strLabel, int& nControl);

// Registers form 130; the view's constructor does it, once per process.
void RegisterAlbumForm();

// What the view needs of its document: the connection and the two sets. The
// document lives in the application layer above this one and implements it.
class CAlbumDocument {
 public:
  virtual ~CAlbumDocument() = default;
  // The document's connection, opened on first use (the user chooses the data source).
  virtual CDatabase* GetDatabase() = 0;
  // The same connection, never opened by asking.
  virtual CDatabase& Database() = 0;
  // What the form's connection line says: the database and its product, or that
  // there is no connection.
  virtual CString ConnectionLine() = 0;
  virtual CArtistSet& ArtistSet() = 0;
  virtual CTaviAlbSet& AlbumSet() = 0;
  // A write was refused for want of the right: the connection takes no more
  // writes, and the user is told why the collection is read-only.
  virtual void TurnReadOnly() = 0;
};

class CTaviAlbView : public CRecordView {
  DECLARE_DYNCREATE(CTaviAlbView)
 public:
  CTaviAlbView();

  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;

  // Connects the sets to the document's connection, opens them, fills the form
  // and the artist list.
  void OnInitialUpdate() override;
  CRecordset* GetBoundRecordset() override;
  // In add mode every record command stores the new album first.
  BOOL OnMoveCommand(UINT nIDMoveCommand) override;
  void EnableMoveCommand(CCmdUI* pCmdUI);

  // Refills the artist list from a set of its own on its own connection, made
  // from the connect string of the connection the form reads.
  void FillArtistList();

  // The view's document; one that is not a CAlbumDocument is a programming error.
  CAlbumDocument* GetAlbumDocument() const;
  BOOL IsAddMode() const { return m_bAddMode; }

  void OnArtistSelected();
  void OnArtistTypingDone();
  // The list opened, or typing in it stopped (alblist.cpp): read anew, what
  // others did to the artists comes in; the artist shown stays selected.
  void TakeInOthersArtists();
  void OnAddRecord();
  void EnableAddRecord(CCmdUI* pCmdUI);
  void OnRevert();
  void EnableRevert(CCmdUI* pCmdUI);

  // File, Connect: makes sure the form reads an open set. After a lost connection it
  // connects again; with none it asks for a data source and does what the start did.
  // FALSE when there is still no open set.
  BOOL EnsureConnection();
  // Puts the document's connection line on the form.
  void ShowConnectionLine();
  // Stores the album being added, or the changes typed into the album shown. FALSE
  // when that was refused or failed: the user has been told and the form keeps
  // everything typed.
  BOOL StorePending();
  // Whether the form holds something typed that is not stored (a cover included).
  BOOL HasPendingWork();
  // Stores the typed fields, then a cover set or removed since the album was read.
  BOOL SaveFormChanges() override;

  // Record, Delete Album: after the user's word, the album shown is deleted and
  // the form shows the next one, or the one before at the end.
  void OnDeleteRecord();
  void EnableDeleteRecord(CCmdUI* pCmdUI);
  // While the program is idle, every few seconds (albreread.cpp): the album
  // shown is read again by its key; what another user changed shows in the
  // untouched fields with a mark, a typed field they changed is asked about,
  // their deletion too, and the count follows their additions and removals.
  void StartIdleReread();
  void RereadShownAlbum();
  // The artist's albums as the last re-read counted them; -1 when not counted.
  LONG StoredAlbumCount() const;

  // Edit, Undo Store and Redo Store (albundo.cpp): every album change this
  // session stored is taken back, or made again, one by one, by a write like
  // any other; where another user changed the album since, the user is asked.
  void OnUndoStore();
  void OnRedoStore();
  void EnableUndoStore(CCmdUI* pCmdUI);
  void EnableRedoStore(CCmdUI* pCmdUI);

  // Edit, Find: asks for a text and shows the album chosen among those whose
  // title holds it.
  void OnFind();
  void EnableFind(CCmdUI* pCmdUI);

  // Record, Store: the typed change or the new album stored; the form stays on it.
  void OnStore();
  void EnableStore(CCmdUI* pCmdUI);
  // Record, Go To Album: asks for the album's number and shows it, once what the
  // form holds is stored.
  void OnGoToAlbum();
  void EnableGoToAlbum(CCmdUI* pCmdUI);
  // The Artist menu (albartist.cpp): each stores what the form holds first.
  void OnNewArtist();
  void OnRenameArtist();
  void OnDeleteArtist();
  void EnableNewArtist(CCmdUI* pCmdUI);
  void EnableArtistCommand(CCmdUI* pCmdUI);
  // Whether the form shows an artist: none while the collection has none.
  BOOL ShowsArtist() const;

  // The position pane: "Album 3 of 12", or what is known of it.
  void EnablePositionPane(CCmdUI* pCmdUI);
  CString PositionText();
  // Whether the form holds typing not yet stored (shown as a mark in the title).
  BOOL HasUnstoredChanges() const { return m_bFormChanged; }
  BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, CmdHandlerInfo* pHandlerInfo) override;

  // The album's cover (albcover.cpp). Set Cover asks for a picture file; the
  // picture, or its removal, is pending like a typed field until the album's
  // next store, and Revert takes it back.
  void OnSetCover();
  void OnRemoveCover();
  void EnableSetCover(CCmdUI* pCmdUI);
  void EnableRemoveCover(CCmdUI* pCmdUI);
  // Edit, Paste while the cover frame has the focus; otherwise the field's own.
  BOOL OnPasteCover(UINT nID);
  void EnablePasteCover(CCmdUI* pCmdUI);
  // Offers a picture as a drop or a paste does; FALSE, the reason shown, when it is refused.
  BOOL OfferCover(const std::string& bytes);
  // Whether the collection has the cover table (asked once a connection).
  BOOL HasCoverTable();
  // The collection gained the cover table (File, Add Cover Table).
  void CoverTableAdded();
  CCoverFrame m_coverFrame;

  CEdit m_albumIdEdit;
  CComboBox m_artistCombo;
  CTaviAlbSet* m_pAlbumSet;
  CString m_groupNameText;
  BOOL m_bAddMode;
  BOOL m_bFormChanged;

  DECLARE_COMMAND_MAP()

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  // The text of each album field control, by id.
  using FieldTexts = std::map<int, CString>;
  // What was typed and not stored, kept across a new connection.
  struct PendingForm {
    BOOL bAdding = FALSE;
    CString strAlbumID;  // the album the changes were typed into
    FieldTexts typed;    // the fields whose text is not what was shown
  };

  void OpenSets();
  void FillFromArtists(CArtistSet& artists);
  void ChooseArtist(int nChosen);
  void RequeryAlbums();
  void GiveEmptySetTheArtist();
  void BeginNewAlbum();
  void LeaveAddMode();
  void SelectArtistEntry(int nArtistID);
  struct FoundAlbum {
    CString strAlbumID;  // empty where the artist's name was found
    CString strTitle;
    CString strArtist;
    int nArtistID;
  };
  std::vector<FoundAlbum> FindAlbums(const CString& strText);
  void ShowFoundAlbum(const FoundAlbum& album);
  std::vector<FoundAlbum> FindArtists(const CString& strText);
  // The Artist menu's ground (albartist.cpp).
  BOOL CanChangeArtists();
  BOOL ReadyForArtistCommand();
  void ShowArtistNow(int nArtistID);
  void ShowNoArtistsNote();
  BOOL StoreArtistNames(CArtistRowSet& set, const CString& strFirst, const CString& strLast);
  BOOL OnArtistWriteFailed(CDBException* e);
  int ArtistAfter(int nArtistID);
  int FindArtistEntry(int nArtistID);
  void SetFormChanged(BOOL bChanged);
  void RememberShownTexts();
  void LockFields();
  BOOL OnWritesRefused(CDBException* e);
  void ShowAlbumAfterDelete(const CString& strNextAlbumID);
  BOOL MoveToAlbum(const CString& strAlbumID);
  // Kept typed work (albpending.cpp).
  FieldTexts FormTexts() const;
  void PutTexts(const FieldTexts& texts);
  PendingForm TypedWork() const;
  BOOL ReconnectIfLost();
  // Another user's change met by a store (albconflict.cpp).
  BOOL OnStoreFailed(CDBException* e) override;
  BOOL ResolveConflict();
  BOOL ResolveDeletedAlbum();
  CString ConflictText();
  BOOL ConfirmDeleteOfChangedAlbum();
  BOOL DeleteShownAlbum(const CString& strAlbumID);
  BOOL RestorePending(const PendingForm& pending);
  void CancelSetEdit();

  // The idle re-read (albreread.cpp).
  BOOL TakeOthersChanges(const CStoredRow& row);
  BOOL AskAboutTypedChanges(const std::vector<CConflictField>& fields, std::vector<int>& taken,
                            std::vector<int>& kept);
  void ShowStoredKeepingTyped(const FieldTexts& typed);
  void FollowAlbumCount();
  void ClearOthersMarks();
  AlbumReread m_reread;
  // Undo Store (albundo.cpp).
  void NoteStore(CRecordset& set);
  BOOL CanApplyStoredChange();
  BOOL TryChange(const StoredChange& change);
  BOOL ApplyChange(const StoredChange& change);
  void ShowAlbumsOf(int nArtistID);
  BOOL GoToAlbum(int nArtistID, const CString& strAlbumID);
  BOOL StoredSinceAllows(const CStoredRow& row, const std::vector<int>& fields,
                         const std::vector<CFieldValue>& expected);
  StoreHistory m_history;
  // The cover (albcover.cpp).
  enum class CoverTable { unknown, absent, present };
  struct PendingCover {
    BOOL bPending = FALSE;
    BOOL bRemove = FALSE;  // else the picture replaces what is stored
    CCoverPicture picture;
  };
  void CreateCoverFrame();
  BOOL CanChangeCover();
  void ShowCover();
  void DrawCover();
  void ReadShownCover();
  BOOL StoreCover(const CString& strAlbumID);
  BOOL WriteCover(const CString& strAlbumID);
  void RereadCover(const CString& strAlbumID);
  void ReadCoverIntoSet(const CString& strAlbumID);
  int AskAboutCoverConflict(const CString& strAlbumID);
  void CancelCoverEdit();
  void RevertCover();

  CAlbumCoverSet m_coverSet;
  CoverTable m_coverTable = CoverTable::unknown;
  CString m_strCoverAlbum;        // the album the frame is for; empty: none, or a new one
  BOOL m_bCoverRead = FALSE;      // m_storedCover holds what the collection holds
  BOOL m_bHasStoredCover = FALSE;
  CCoverPicture m_storedCover;
  PendingCover m_pendingCover;

  FieldTexts m_shownTexts;  // the album fields as the last exchange showed them
  BOOL m_bFieldsLocked = FALSE;  // the fields locked: no album, or no writes
  BOOL m_bNoArtistsNote = FALSE;  // the note shown in place of the fields
  CString m_strReconnect;   // connect string of a connection lost and not made again
};
