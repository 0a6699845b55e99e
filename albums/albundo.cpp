// Edit, Undo Store and Redo Store: the album changes this session stored, an
// edit with its earlier values, an added album, a deleted one with all its
// fields, taken back (and made again) one by one. Each is a write like any
// other, by key and checked; where another user changed the album since the
// store, the user is asked before anything is written over their change.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "albums/albview.h"
#include "albums/albwords.h"
#include "dbview/dbmessages.h"
#include "platform/ui/translate.h"
#include "platform/ui/winapp.h"

namespace {

// The album set's columns (CTaviAlbSet::TransferFields).
constexpr size_t kAlbumIDField = 1;
constexpr size_t kArtistIDField = 3;

CString IdOf(const std::vector<CFieldValue>& values) {
  if (values.size() < kAlbumIDField || values[kAlbumIDField - 1].bNull) return CString();
  const std::string& bytes = values[kAlbumIDField - 1].bytes;
  return CString(bytes.data(), static_cast<int>(bytes.size()));
}

int ArtistOf(const std::vector<CFieldValue>& values) {
  std::int32_t nArtist = 0;
  if (values.size() >= kArtistIDField && values[kArtistIDField - 1].bytes.size() == sizeof nArtist)
    std::memcpy(&nArtist, values[kArtistIDField - 1].bytes.data(), sizeof nArtist);
  return nArtist;
}

// A menu text shows "&" only doubled.
CString MenuText(const CString& strText) {
  CString strMenu;
  for (int i = 0; i < strText.GetLength(); ++i) {
    if (strText[i] == '&') strMenu += '&';
    strMenu += strText[i];
  }
  return strMenu;
}

CString FieldName(CRecordset& set, int nField) {
  FieldDescription description;
  return set.DescribeField(nField - 1, &description) ? description.strName : CString();
}

}  // namespace

StoredChange StoredChange::Inverse() const {
  StoredChange inverse = *this;
  switch (nKind) {
    case edited:
      std::swap(inverse.before, inverse.after);
      break;
    case added:
      inverse.nKind = deleted;
      inverse.before = after;
      inverse.after.clear();
      break;
    case deleted:
      inverse.nKind = added;
      inverse.after = before;
      inverse.before.clear();
      break;
  }
  return inverse;
}

// Every write of the album set that happened comes here (the engine calls it
// with the row as stored); an undo's or redo's own write is not a new store.
void CTaviAlbView::NoteStore(CRecordset& set) {
  // Taking back finds the album by its key: a table without one keeps no history.
  if (m_history.bApplying || set.KeyFields().empty()) return;
  StoredChange change;
  const std::vector<CFieldValue> now = set.FieldValues();
  if (set.m_nEditMode == CRecordset::modeEdit) {
    change.nKind = StoredChange::edited;
    change.before = set.RowAsRead();
    change.after = now;
    std::vector<CString> labels;
    for (size_t i = 0; i < now.size() && i < change.before.size(); ++i) {
      if (now[i] == change.before[i]) continue;
      const int nField = static_cast<int>(i + 1);
      change.fields.push_back(nField);
      CString strLabel = FieldName(set, nField);
      int nControl = ID_NONE;
      AlbumFieldOf(strLabel, strLabel, nControl);
      labels.push_back(strLabel);
    }
    if (change.fields.empty()) return;  // stored as it was: nothing to take back
    change.strWhat = "Store of " + IdOf(now) + " " + JoinedLabels(labels);
  } else if (set.m_nEditMode == CRecordset::modeAddNew) {
    change.nKind = StoredChange::added;
    change.after = now;
    change.strWhat = "Store of new album " + IdOf(now);
  } else {
    change.nKind = StoredChange::deleted;
    change.before = now;
    change.strWhat = "Delete of album " + IdOf(now);
  }
  m_history.done.push_back(std::move(change));
  m_history.undone.clear();
}

void CTaviAlbView::EnableUndoStore(CCmdUI* pCmdUI) {
  const BOOL bAny = !m_history.done.empty();
  pCmdUI->SetText(bAny ? MenuText("Undo " + m_history.done.back().strWhat) : TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Undo &Store")));
  // Typing not stored is Revert's, and Undo's in the field, first.
  pCmdUI->Enable(bAny && CanApplyStoredChange());
}

void CTaviAlbView::EnableRedoStore(CCmdUI* pCmdUI) {
  const BOOL bAny = !m_history.undone.empty();
  pCmdUI->SetText(bAny ? MenuText("Redo " + m_history.undone.back().strWhat)
                       : TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Redo St&ore")));
  pCmdUI->Enable(bAny && CanApplyStoredChange());
}

// Not while typing waits (see above), nor on a form turned read-only. A
// connection lost since is no reason to wait: the command connects again
// first, as a step does.
BOOL CTaviAlbView::CanApplyStoredChange() {
  if (m_pAlbumSet == nullptr || CDatabase::IsWaitingForDataSource() || m_bAddMode ||
      HasPendingWork())
    return FALSE;
  const CDatabase& database = GetAlbumDocument()->Database();
  if (!database.m_bUpdatable) return FALSE;
  return m_pAlbumSet->IsOpen() || !m_strReconnect.IsEmpty() ||
         (database.IsOpen() && database.IsConnectionLost());
}

void CTaviAlbView::OnUndoStore() {
  if (m_history.done.empty() || !CanApplyStoredChange()) return;
  if (!ReconnectIfLost() || !m_pAlbumSet->IsOpen()) return;
  const StoredChange change = m_history.done.back();
  if (!TryChange(change.Inverse())) return;
  m_history.done.pop_back();
  m_history.undone.push_back(change);
}

void CTaviAlbView::OnRedoStore() {
  if (m_history.undone.empty() || !CanApplyStoredChange()) return;
  if (!ReconnectIfLost() || !m_pAlbumSet->IsOpen()) return;
  const StoredChange change = m_history.undone.back();
  if (!TryChange(change)) return;
  m_history.undone.pop_back();
  m_history.done.push_back(change);
}

// A read on the way to the change that fails (the connection lost meanwhile)
// is said; the change stays to be made by the next try.
BOOL CTaviAlbView::TryChange(const StoredChange& change) {
  try {
    return ApplyChange(change);
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    AppMessageBox(UserMessageOf(*e), MSG_OK);
    return FALSE;
  }
}

// The form shows the artist's albums; where they cannot be read, it still
// shows the artist it showed (the list names it) and the failure goes on.
void CTaviAlbView::ShowAlbumsOf(int nArtistID) {
  const int nShown = m_pAlbumSet->m_ArtistIDParam;
  if (nShown == nArtistID) return;
  m_pAlbumSet->m_ArtistIDParam = nArtistID;
  try {
    RequeryAlbums();
  } catch (CException*) {
    m_pAlbumSet->m_ArtistIDParam = nShown;
    throw;
  }
  SelectArtistEntry(nArtistID);
}

// The form shows the artist's albums and stands on this one; FALSE (on the
// artist's first) when it is not there.
BOOL CTaviAlbView::GoToAlbum(int nArtistID, const CString& strAlbumID) {
  ShowAlbumsOf(nArtistID);
  const BOOL bThere = (OnRecord() && m_pAlbumSet->m_AlbumID == strAlbumID) ||
                      MoveToAlbum(strAlbumID);
  UpdateData(FALSE);
  return bThere;
}

// Where the album as stored now is not what the change expects (another user
// changed it since), the user says whether to write over it.
BOOL CTaviAlbView::StoredSinceAllows(const CStoredRow& row,
                                     const std::vector<int>& fields,
                                     const std::vector<CFieldValue>& expected) {
  CString strChanges;
  for (int nField : fields) {
    const size_t i = static_cast<size_t>(nField) - 1;
    if (i >= row.values.size() || row.values[i] == expected[i]) continue;
    CString strLabel = FieldName(*m_pAlbumSet, nField);
    int nControl = ID_NONE;
    AlbumFieldOf(strLabel, strLabel, nControl);
    strChanges += "\n" + strLabel + ": yours then " +
                  QuotedValue(m_pAlbumSet->FieldValueText(static_cast<UINT>(nField), expected[i])) +
                  ", stored now " +
                  QuotedValue(m_pAlbumSet->FieldValueText(static_cast<UINT>(nField), row.values[i]));
  }
  if (strChanges.IsEmpty()) return TRUE;
  const CString strText = "Someone else has changed album " + IdOf(expected) +
                          " since this change was stored:\n" + strChanges +
                          "\n\nGo On writes over their values. Keep Stored leaves the album "
                          "as it is now.";
  return AppChoiceBox(strText, {"Go On", "Keep Stored"}, 1) == 0;
}

// Makes the change: an edit writes its later values where the album holds
// its earlier ones, a delete deletes the album as it was, an addition stores
// it again with all its fields. FALSE when it was not made (the user said
// so, or it failed and the user has been told).
BOOL CTaviAlbView::ApplyChange(const StoredChange& change) {
  struct Applying {
    BOOL& bApplying;
    explicit Applying(BOOL& b) : bApplying(b) { bApplying = TRUE; }
    ~Applying() { bApplying = FALSE; }
  };
  if (change.nKind == StoredChange::added) {
    ShowAlbumsOf(ArtistOf(change.after));
    std::vector<int> all;
    for (size_t n = 1; n <= change.after.size(); ++n) all.push_back(static_cast<int>(n));
    {
      Applying applying(m_history.bApplying);
      m_pAlbumSet->AddNew();
      m_pAlbumSet->PutFieldValues(change.after, all);
      try {
        m_pAlbumSet->Update();
      } catch (CDBException* e) {
        DBExceptionOwner owner(e);
        CancelSetEdit();
        UpdateData(FALSE);
        AppMessageBox(e->m_strMessage, MSG_OK);
        return FALSE;
      }
    }
    RequeryAlbums();
    MoveToAlbum(IdOf(change.after));
    UpdateData(FALSE);
    return TRUE;
  }

  const CString strAlbumID = IdOf(change.before);
  CStoredRow row;
  if (!GoToAlbum(ArtistOf(change.before), strAlbumID) || !m_pAlbumSet->RereadCurrentRow(row) ||
      row.bGone) {
    AppMessageBox("Album " + strAlbumID +
                      " is no longer in the collection: another user deleted it or changed "
                      "its id. Nothing was written.",
                  MSG_OK);
    return FALSE;
  }
  std::vector<int> checked = change.fields;
  if (change.nKind == StoredChange::deleted)
    for (size_t n = 1; n <= change.before.size(); ++n) checked.push_back(static_cast<int>(n));
  if (!StoredSinceAllows(row, checked, change.before)) return FALSE;
  // The write then expects the album as stored now, and still finds another
  // user's later change.
  std::vector<int> taken;
  for (const CConflictField& field : row.changed) taken.push_back(field.nField);
  m_pAlbumSet->TakeStoredColumns(row, taken);
  Applying applying(m_history.bApplying);
  try {
    if (change.nKind == StoredChange::deleted) {
      m_pAlbumSet->Delete();
    } else {
      m_pAlbumSet->Edit();
      m_pAlbumSet->PutFieldValues(change.after, change.fields);
      m_pAlbumSet->Update();
    }
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    // Changed again since it was read just now: the delete asks nothing more.
    if (change.nKind == StoredChange::deleted || !OnStoreFailed(e)) {
      if (change.nKind == StoredChange::deleted) AppMessageBox(e->m_strMessage, MSG_OK);
      CancelSetEdit();
      UpdateData(FALSE);
      return FALSE;
    }
  }
  if (change.nKind == StoredChange::deleted)
    ShowAlbumAfterDelete(CString());
  else
    UpdateData(FALSE);
  return TRUE;
}
