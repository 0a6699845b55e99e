// The Artist menu: New Artist, Rename Artist and Delete Artist, each after what
// the form holds is stored, none for a login that may only read; and the note
// the form shows in place of the album fields while the collection has no artist.
#include "albums/albview.h"
#include "albums/artistwrite.h"
#include "platform/ui/askdlg.h"
#include "platform/ui/translate.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/winapp.h"

namespace {

constexpr int kNameChars = 255;  // the Artist table's VARCHAR(255) names

// Asks for an artist's names, either of which may be left empty, not both.
BOOL AskNames(CWnd* pParent, const CString& strTitle, const CString& strPrompt, CString& strFirst,
              CString& strLast) {
  AskRequest request;
  request.strTitle = strTitle;
  request.strPrompt = strPrompt;
  request.fields = {{"&First name:", strFirst, kNameChars}, {"&Last name:", strLast, kNameChars}};
  request.check = [](const std::vector<CString>& texts) {
    CString strFirstTyped = texts[0], strLastTyped = texts[1];
    strFirstTyped.TrimLeft();
    strLastTyped.TrimLeft();
    return strFirstTyped.IsEmpty() && strLastTyped.IsEmpty()
               ? CString("Type a first name, a last name or both.")
               : CString();
  };
  std::vector<CString> texts;
  if (!RunAskDialog(pParent, request, texts)) return FALSE;
  strFirst = texts[0];
  strLast = texts[1];
  for (CString* pName : {&strFirst, &strLast}) {
    pName->TrimLeft();
    pName->TrimRight();
  }
  return TRUE;
}

CString Quoted(const CString& strText) { return "\"" + strText + "\""; }

CString AlbumCountText(LONG nAlbums) {
  CString text;
  text.Format(nAlbums == 1 ? "%ld album" : "%ld albums", static_cast<long>(nAlbums));
  return text;
}

}  // namespace

// A login that may only read changes no artist.
BOOL CTaviAlbView::CanChangeArtists() {
  if (m_pAlbumSet == nullptr || CDatabase::IsWaitingForDataSource()) return FALSE;
  CDatabase* pDatabase = m_pAlbumSet->m_pDatabase;
  return pDatabase != nullptr && pDatabase->IsOpen() && pDatabase->AllowsUpdate() &&
         m_pAlbumSet->IsOpen();
}

void CTaviAlbView::EnableNewArtist(CCmdUI* pCmdUI) { pCmdUI->Enable(CanChangeArtists()); }

void CTaviAlbView::EnableArtistCommand(CCmdUI* pCmdUI) {
  pCmdUI->Enable(CanChangeArtists() && ShowsArtist());
}

// Connected again if need be, and what the form holds stored, as a step does.
BOOL CTaviAlbView::ReadyForArtistCommand() {
  if (!CanChangeArtists() || !ReconnectIfLost()) return FALSE;
  return m_pAlbumSet->IsOpen() && StorePending();
}

// The list read anew (sorted, the new names in their place) and the artist's
// albums shown; with no artist, the form says how to begin one.
void CTaviAlbView::ShowArtistNow(int nArtistID) {
  m_pAlbumSet->m_ArtistIDParam = nArtistID;
  RequeryAlbums();
  UpdateData(FALSE);
  FillArtistList();
}

void CTaviAlbView::ShowNoArtistsNote() {
  CWnd* pNote = GetDlgItem(IDC_NO_ARTISTS_NOTE);
  if (pNote == nullptr) return;
  const BOOL bNote = m_pAlbumSet->IsOpen() && !ShowsArtist();
  if (bNote == m_bNoArtistsNote) return;
  m_bNoArtistsNote = bNote;
  pNote->SetWindowText(bNote ? LoadUiString(IDS_NO_ARTISTS) : CString());
  pNote->ShowWindow(bNote);
  for (int nID : kStoredFieldControls)
    if (CWnd* pField = GetDlgItem(nID)) pField->ShowWithLabel(!bNote);
  if (CWnd* pGroupName = GetDlgItem(IDC_GROUP_NAME)) pGroupName->ShowWithLabel(!bNote);
}

void CTaviAlbView::OnNewArtist() {
  if (!ReadyForArtistCommand()) return;
  CString strFirst, strLast;
  LONG nArtistID = 0;
  for (;;) {
    if (!AskNames(this, "New Artist",
                  "The new artist's names (one of them may stay empty):", strFirst, strLast))
      return;
    try {
      nArtistID = AddArtist(*m_pAlbumSet->m_pDatabase, strFirst, strLast);
      break;
    } catch (CDBException* e) {
      DBExceptionOwner owner(e);
      if (!OnArtistWriteFailed(e)) return;
    }
  }
  ShowArtistNow(static_cast<int>(nArtistID));  // its albums, none yet: ready for Add
}

// A write of an artist's names that failed: told, and then the names are asked
// for again as typed (TRUE), since only the user gives them up. A refusal for
// want of the right turns the form read-only instead: no try could store them.
BOOL CTaviAlbView::OnArtistWriteFailed(CDBException* e) {
  if (e->m_nCode != DBERR_READ_ONLY) {
    AppMessageBox(e->m_strMessage, MSG_OK);
    return TRUE;
  }
  GetAlbumDocument()->TurnReadOnly();
  LockFields();
  AppMessageBox(e->m_strMessage + "\n" +
                    TranslatedText(QT_TRANSLATE_NOOP(
                        "Quillon",
                        "Nothing was stored: the collection may be read here but not changed, "
                        "and the form is read-only from now on.")),
                MSG_OK | MSG_ICONEXCLAMATION);
  return FALSE;
}

void CTaviAlbView::OnRenameArtist() {
  if (!ReadyForArtistCommand()) return;
  const int nArtistID = m_pAlbumSet->m_ArtistIDParam;
  CArtistRowSet set(m_pAlbumSet->m_pDatabase, nArtistID);
  try {
    if (!set.OpenArtist()) {
      AppMessageBox("Another user has deleted this artist already.", MSG_OK | MSG_ICONINFORMATION);
      ShowArtistNow(ArtistAfter(nArtistID));
      return;
    }
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    AppMessageBox(e->m_strMessage, MSG_OK);
    return;
  }
  const CString strPrompt =
      "New names for " + Quoted(ArtistDisplayName(set.m_FirstName, set.m_LastName)) + ":";
  CString strFirst = set.m_FirstName, strLast = set.m_LastName;
  for (;;) {
    if (!AskNames(this, "Rename Artist", strPrompt, strFirst, strLast)) return;
    try {
      if (!StoreArtistNames(set, strFirst, strLast)) return;
      break;
    } catch (CDBException* e) {
      DBExceptionOwner owner(e);
      // The set holds the names as read again, for the next try's check.
      if (set.m_nEditMode != CRecordset::modeNone) {
        set.RestoreEditBuffer();
        set.AbandonEdit();
      }
      if (!OnArtistWriteFailed(e)) return;
    }
  }
  FillArtistList();  // sorted anew, the artist still chosen
}

// Writes the names by key; another user's rename since the set read the artist is
// put to the user, never overwritten silently. FALSE when nothing was written.
BOOL CTaviAlbView::StoreArtistNames(CArtistRowSet& set, const CString& strFirst,
                                    const CString& strLast) {
  const CString strReadFirst = set.m_FirstName, strReadLast = set.m_LastName;
  set.Edit();
  set.SetNames(strFirst, strLast);
  for (;;) {
    try {
      set.Update();
      return TRUE;
    } catch (CDBException* e) {
      DBExceptionOwner owner(e);
      if (!set.HasWriteConflict()) throw owner.release();
      if (set.IsConflictRowGone()) {
        AppMessageBox("Another user has deleted this artist while you renamed it.", MSG_OK);
        ShowArtistNow(ArtistAfter(set.m_ArtistIDParam));
        return FALSE;
      }
    }
    CString strTheirFirst = strReadFirst, strTheirLast = strReadLast;
    for (const CConflictField& field : set.GetConflictFields())
      (field.strName.CompareNoCase("FirstName") == 0 ? strTheirFirst : strTheirLast) =
          field.strStored;
    const CString strText = "Someone else has renamed this artist to " +
                            Quoted(ArtistDisplayName(strTheirFirst, strTheirLast)) +
                            " since it was read here.\n\nKeep Mine stores " +
                            Quoted(ArtistDisplayName(strFirst, strLast)) +
                            " over their names. Take Stored keeps theirs.";
    if (AppChoiceBox(strText, {"Keep Mine", "Take Stored"}) != 0) {
      FillArtistList();  // their names, in their place
      return FALSE;
    }
    set.KeepMyValues();
  }
}

void CTaviAlbView::OnDeleteArtist() {
  if (!ReadyForArtistCommand()) return;
  const int nArtistID = m_pAlbumSet->m_ArtistIDParam;
  const int nNext = ArtistAfter(nArtistID);
  CDatabase& database = *m_pAlbumSet->m_pDatabase;
  ArtistDeleteOutcome outcome = ArtistDeleteOutcome::artistGone;
  CString strName;
  try {
    CArtistRowSet artist(&database, nArtistID);
    if (artist.OpenArtist()) {
      strName = Quoted(ArtistDisplayName(artist.m_FirstName, artist.m_LastName));
      artist.Close();
      const LONG nAlbums = CountArtistAlbums(database, nArtistID);
      const CString strAlbums = AlbumCountText(nAlbums);
      const CString strAsk = nAlbums == 0
                                 ? "Delete the artist " + strName +
                                       "? The artist has no albums. It cannot be brought back."
                                 : "Delete the artist " + strName + " and the " + strAlbums +
                                       " of the artist? They cannot be brought back.";
      if (AppMessageBox(strAsk, MSG_YESNO | MSG_ICONQUESTION) != ID_YES) return;
      // The albums go only on a second word that names them.
      if (nAlbums > 0 && AppChoiceBox("All " + strAlbums + " of " + strName +
                                          " are deleted with the artist, for good.",
                                      {"Delete the Artist and " + strAlbums, "Keep Them"}) != 0)
        return;
      outcome = DeleteArtistWithAlbums(database, nArtistID, nAlbums);
    }
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    AppMessageBox(e->m_strMessage, MSG_OK);  // nothing was deleted
    return;
  }
  switch (outcome) {
    case ArtistDeleteOutcome::deleted:
      ShowArtistNow(nNext);
      return;
    case ArtistDeleteOutcome::artistGone:
      AppMessageBox("Another user has deleted this artist already.", MSG_OK | MSG_ICONINFORMATION);
      ShowArtistNow(nNext);
      return;
    case ArtistDeleteOutcome::albumsChanged:
      AppMessageBox("Another user has added or deleted albums of " + strName +
                        " meanwhile. Nothing was deleted.",
                    MSG_OK);
      ShowArtistNow(nArtistID);
      return;
    case ArtistDeleteOutcome::noTransactions:
      AppMessageBox(
          "This data source cannot delete an artist and its albums in one "
          "transaction, so nothing was deleted. Delete the albums first.",
          MSG_OK);
      return;
  }
}

// The artist after this one in the list, or the one before it at the end; none
// (the form then says how to begin one) when the list holds no other.
int CTaviAlbView::ArtistAfter(int nArtistID) {
  const int nEntry = FindArtistEntry(nArtistID);
  const int nCount = m_artistCombo.GetCount();
  for (int nOther : {nEntry + 1, nEntry - 1})
    if (nOther >= 0 && nOther < nCount && nOther != nEntry)
      return static_cast<int>(m_artistCombo.GetItemData(nOther));
  return static_cast<int>(kNullLong);
}
