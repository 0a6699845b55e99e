// The album form's typed work: what was typed and not stored is found by comparing
// each field with what the form last showed; it is given up only on the user's word
// (Revert), and kept across a connection made again after the server went away.
#include "albums/albview.h"
#include "dbview/dbmessages.h"
#include "platform/core/diag.h"
#include "platform/ui/translate.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/winapp.h"

CTaviAlbView::FieldTexts CTaviAlbView::FormTexts() const {
  FieldTexts texts;
  for (int nID : kStoredFieldControls)
    if (CWnd* pControl = GetDlgItem(nID)) texts[nID] = pControl->GetWindowText();
  return texts;
}

void CTaviAlbView::PutTexts(const FieldTexts& texts) {
  for (const auto& [nID, strText] : texts)
    if (CWnd* pControl = GetDlgItem(nID)) pControl->SetWindowText(strText);
  SetFormChanged(HasPendingWork());  // put back, it is typing not stored yet
}

CTaviAlbView::PendingForm CTaviAlbView::TypedWork() const {
  PendingForm pending;
  pending.bAdding = m_bAddMode;
  auto shown = m_shownTexts.find(IDC_ALBUM_ID);
  if (shown != m_shownTexts.end()) pending.strAlbumID = shown->second;
  for (const auto& [nID, strText] : FormTexts()) {
    shown = m_shownTexts.find(nID);
    if (shown == m_shownTexts.end() || shown->second != strText) pending.typed[nID] = strText;
  }
  return pending;
}

BOOL CTaviAlbView::HasPendingWork() {
  return m_pendingCover.bPending || FormTexts() != m_shownTexts;
}

// Drops the set's pending edit or new record: the members hold the stored row again.
void CTaviAlbView::CancelSetEdit() {
  if (!m_pAlbumSet->IsOpen() || m_pAlbumSet->m_nEditMode == CRecordset::modeNone) return;
  if (m_pAlbumSet->m_nEditMode == CRecordset::modeEdit) m_pAlbumSet->RestoreEditBuffer();
  m_pAlbumSet->AbandonEdit();
}

void CTaviAlbView::OnRevert() {
  if (m_pAlbumSet == nullptr || CDatabase::IsWaitingForDataSource()) return;
  CancelSetEdit();
  LeaveAddMode();
  RevertCover();
  if (m_pAlbumSet->IsOpen())
    UpdateData(FALSE);
  else
    PutTexts(m_shownTexts);  // no set to read from: the texts as they were shown
}

// A form that may not be changed has nothing of its own to give up; an album
// being added can be given up before anything is typed into it.
void CTaviAlbView::EnableRevert(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pAlbumSet != nullptr && !CDatabase::IsWaitingForDataSource() &&
                 (!m_pAlbumSet->IsOpen() || m_pAlbumSet->AllowsUpdate()) &&
                 (m_bAddMode || HasPendingWork()));
}

// After the connection went away, the next command connects again on the connect
// string that connected before and reads the form's artist anew; what was typed and
// not stored is put back and stored. A try that fails leaves everything for the
// next one. TRUE when connected, or when nothing was lost.
BOOL CTaviAlbView::ReconnectIfLost() {
  CDatabase& database = GetAlbumDocument()->Database();
  if (database.IsOpen() && database.IsConnectionLost()) m_strReconnect = database.ConnectString();
  if (m_strReconnect.IsEmpty()) return TRUE;
  if (CDatabase::IsWaitingForDataSource()) return FALSE;
  const PendingForm pending = TypedWork();
  const BOOL bReadOnly = !database.m_bUpdatable;  // what was learnt of the login holds
  database.Close();  // closes the sets on it too
  m_pAlbumSet->m_pDatabase = &database;
  BOOL bOpen = FALSE;
  try {
    bOpen = database.Open(nullptr, FALSE, bReadOnly, m_strReconnect, TRUE);
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    AppMessageBox(UserMessageOf(*e), MSG_OK);
  }
  ShowConnectionLine();
  if (!bOpen) return FALSE;
  m_strReconnect.Empty();
  m_pAlbumSet->Open(CRecordset::snapshot, nullptr, CRecordset::optNone);
  GiveEmptySetTheArtist();
  return RestorePending(pending);
}

// The set is open again on the form's artist, on its first album: the form goes
// back to the album it showed, with what was typed, and that is stored.
BOOL CTaviAlbView::RestorePending(const PendingForm& pending) {
  if (pending.bAdding) {
    BeginNewAlbum();
    UpdateData(FALSE);
    PutTexts(pending.typed);
    return StorePending();
  }
  while (!m_pAlbumSet->AtEOF() && m_pAlbumSet->m_AlbumID != pending.strAlbumID)
    m_pAlbumSet->MoveToNext();
  if (m_pAlbumSet->AtEOF()) {
    // Another user deleted it meanwhile: what the form held becomes a new album,
    // stored by the next record command or given up with Revert.
    if (!m_pAlbumSet->AtBOF()) m_pAlbumSet->MoveToFirst();
    GiveEmptySetTheArtist();
    if (pending.typed.empty()) {
      UpdateData(FALSE);
      return TRUE;
    }
    FieldTexts whole = FormTexts();
    BeginNewAlbum();
    UpdateData(FALSE);
    PutTexts(whole);
    const CString strMessage = FormatPlaceholders(
        TranslatedText(QT_TRANSLATE_NOOP(
            "Quillon",
            "The album %1 is no longer in the collection. What the form held stays in it "
            "as a new album: a record command stores it, Revert gives it up.")),
        {pending.strAlbumID.GetString()});
    AppMessageBox(strMessage, MSG_OK);
    return FALSE;
  }
  UpdateData(FALSE);  // the values stored now, then what was typed over them
  PutTexts(pending.typed);
  return StorePending();
}
