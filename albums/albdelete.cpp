// Record, Delete Album: the album shown is deleted once the user has said yes
// to a question that names it; the form then shows the album that followed it,
// or the one before it when it was the last, or empty fields.
#include "albums/albview.h"
#include "dbview/dbmessages.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/winapp.h"

void CTaviAlbView::EnableDeleteRecord(CCmdUI* pCmdUI) {
  CRecordset* pSet = m_pAlbumSet;
  pCmdUI->Enable(pSet != nullptr && !CDatabase::IsWaitingForDataSource() && pSet->IsOpen() &&
                 !m_bAddMode && pSet->AllowsUpdate() && !pSet->AtEOF() && !pSet->AtBOF() &&
                 !pSet->AtDeletedRow());
}

void CTaviAlbView::OnDeleteRecord() {
  // The question names the album as stored, not as typed over.
  const CString strPrompt =
      FormatUiString(IDS_CONFIRM_DELETE, {m_pAlbumSet->m_AlbumID, m_pAlbumSet->m_AlbumTitle});
  // No is the default: an Enter meant for the form does not delete.
  if (AppMessageBox(strPrompt, MSG_YESNO | MSG_ICONQUESTION | MSG_DEFBUTTON2) != ID_YES) return;
  const CString strAlbumID = m_pAlbumSet->m_AlbumID;
  if (!DeleteShownAlbum(strAlbumID)) return;
  // The album that followed, or the one before at the end, read before the
  // result is read again so that it holds no deleted row.
  CString strNext;
  m_pAlbumSet->MoveToNext();
  if (m_pAlbumSet->AtEOF() && m_pAlbumSet->AllowsScroll()) m_pAlbumSet->MoveToLast();
  if (!m_pAlbumSet->AtEOF() && !m_pAlbumSet->AtBOF()) strNext = m_pAlbumSet->m_AlbumID;
  ShowAlbumAfterDelete(strNext);
}

// Deletes the album shown; FALSE when it stays (a failure, or the user keeps
// an album another user changed meanwhile, which the form then shows as stored).
BOOL CTaviAlbView::DeleteShownAlbum(const CString& strAlbumID) {
  for (;;) {
    try {
      m_pAlbumSet->Delete();
      return TRUE;
    } catch (CDBException* e) {
      DBExceptionOwner owner(e);
      if (e->m_nCode == DBERR_READ_ONLY) {
        OnWritesRefused(e);
        return FALSE;  // nothing was deleted
      }
      // Deleted by another user already: what the user asked for holds, and
      // the form goes on as after a delete of its own.
      if (m_pAlbumSet->IsConflictRowGone()) {
        AppMessageBox(FormatUiString(IDS_ALBUM_GONE, {strAlbumID}),
                      MSG_OK | MSG_ICONINFORMATION);
        return TRUE;
      }
      if (!m_pAlbumSet->HasWriteConflict()) {
        AppMessageBox(UserMessageOf(*e), MSG_OK);
        return FALSE;  // nothing was deleted: the form stays on the album
      }
    }
    if (!ConfirmDeleteOfChangedAlbum()) {
      RequeryAlbums();
      MoveToAlbum(strAlbumID);
      UpdateData(FALSE);
      return FALSE;
    }
    m_pAlbumSet->KeepMyValues();  // the album as stored now is the one to delete
  }
}

// The result is read again: the count and the numbers are then those of the
// albums that are left, on every driver.
void CTaviAlbView::ShowAlbumAfterDelete(const CString& strNextAlbumID) {
  RequeryAlbums();
  if (!strNextAlbumID.IsEmpty()) MoveToAlbum(strNextAlbumID);
  UpdateData(FALSE);
}

// Steps from the first album to the one with this id; FALSE (on the first)
// when there is none.
BOOL CTaviAlbView::MoveToAlbum(const CString& strAlbumID) {
  if (m_pAlbumSet->AtEOF()) return FALSE;
  // A fixed-width id reads back filled with blanks (psqlODBC's CHAR), and the
  // data source compares it without them: so is the id typed.
  CString strWanted = strAlbumID;
  strWanted.TrimRight();
  m_pAlbumSet->MoveToFirst();
  while (!m_pAlbumSet->AtEOF()) {
    CString strID = m_pAlbumSet->m_AlbumID;
    strID.TrimRight();
    if (strID == strWanted) return TRUE;
    m_pAlbumSet->MoveToNext();
  }
  m_pAlbumSet->MoveToFirst();
  return FALSE;
}
