// The album form's cover: the frame beside the fields shows the stored cover,
// read after the fields by a set of its own on the form's connection; a
// picture dropped, pasted or chosen, or a removal, is pending like typing and
// is written with the album's next store, checked against another user's
// change of the cover since it was read.
#include <utility>

#include "albums/albview.h"
#include "platform/ui/winapp.h"

namespace {

const char kNoCover[] = "No cover";
const char kNoTable[] =
    "This collection has no table for covers. File, Add Cover Table adds one, for a login that "
    "may change the collection.";

BOOL IsNewAlbumCover(const CString& strAlbumID) { return strAlbumID.IsEmpty(); }

}  // namespace

void CTaviAlbView::CreateCoverFrame() {
  if (!m_coverFrame.CreateIn(IDC_ALBUM_COVER, this)) return;
  m_coverFrame.SetOfferHandler([this](const std::string& bytes, const CString& strError) {
    if (!CanChangeCover()) return;
    if (!strError.IsEmpty()) {
      AppMessageBox(strError, MSG_OK);
      return;
    }
    OfferCover(bytes);
  });
  DrawCover();
}

BOOL CTaviAlbView::HasCoverTable() {
  if (m_coverTable == CoverTable::unknown && m_pAlbumSet != nullptr &&
      m_pAlbumSet->m_pDatabase != nullptr && m_pAlbumSet->m_pDatabase->IsOpen() &&
      !CDatabase::IsWaitingForDataSource())
    m_coverTable = ::HasCoverTable(*m_pAlbumSet->m_pDatabase) ? CoverTable::present
                                                              : CoverTable::absent;
  return m_coverTable == CoverTable::present;
}

void CTaviAlbView::CoverTableAdded() {
  m_coverTable = CoverTable::unknown;
  m_bCoverRead = FALSE;
  ShowCover();
}

// A cover can be given to the album shown, or to the one being added, where
// the album could be stored.
BOOL CTaviAlbView::CanChangeCover() {
  return m_pAlbumSet != nullptr && !CDatabase::IsWaitingForDataSource() &&
         m_pAlbumSet->IsOpen() && m_pAlbumSet->AllowsUpdate() && (m_bAddMode || OnRecord()) &&
         HasCoverTable();
}

// After each exchange that shows an album: another album's frame starts
// empty (never the last album's picture) and its cover is read a moment
// later, once the fields show; quick steps replace the read not yet made.
void CTaviAlbView::ShowCover() {
  const CString strAlbum = !m_bAddMode && OnRecord() ? m_pAlbumSet->m_AlbumID : CString();
  if (strAlbum != m_strCoverAlbum) {
    // Every store stores the pending cover before the form leaves its album;
    // one still pending here belonged to an album that is gone.
    m_pendingCover = PendingCover();
    m_strCoverAlbum = strAlbum;
    m_bCoverRead = FALSE;
  }
  if (!m_bCoverRead) {
    m_bHasStoredCover = FALSE;
    m_storedCover = CCoverPicture();
  }
  m_coverFrame.AcceptOffers(CanChangeCover());
  DrawCover();
  if (!m_bCoverRead && !IsNewAlbumCover(strAlbum)) m_coverFrame.RunSoon([this] { ReadShownCover(); });
}

void CTaviAlbView::DrawCover() {
  if (m_pAlbumSet == nullptr || !m_pAlbumSet->IsOpen()) {
    m_coverFrame.ShowEmpty(kNoCover);
  } else if (m_coverTable == CoverTable::absent) {
    m_coverFrame.ShowEmpty(kNoCover, kNoTable);
  } else if (m_pendingCover.bPending && !m_pendingCover.bRemove) {
    m_coverFrame.ShowPicture(m_pendingCover.picture.bytes);
  } else if (m_pendingCover.bPending || (m_bCoverRead && !m_bHasStoredCover)) {
    m_coverFrame.ShowEmpty(kNoCover);
  } else if (m_bCoverRead) {
    m_coverFrame.ShowPicture(m_storedCover.bytes);
  } else {
    // Not read yet: empty, never the picture of the album shown before.
    m_coverFrame.ShowEmpty(IsNewAlbumCover(m_strCoverAlbum) && (m_bAddMode || OnRecord())
                               ? CString(kNoCover)
                               : CString());
  }
}

// Reads the shown album's cover unless another call is under way; then it
// tries again once that call has ended.
void CTaviAlbView::ReadShownCover() {
  if (m_bCoverRead || IsNewAlbumCover(m_strCoverAlbum) || !m_pAlbumSet->IsOpen()) return;
  if (CDatabase::IsWaitingForDataSource()) {
    m_coverFrame.RunSoon([this] { ReadShownCover(); });
    return;
  }
  const CString strAlbum = m_strCoverAlbum;
  if (!HasCoverTable()) {
    DrawCover();
    return;
  }
  try {
    RereadCover(strAlbum);
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    m_coverFrame.ShowEmpty("Cover not read", e->m_strMessage);  // the next visit tries again
    return;
  }
  m_coverFrame.AcceptOffers(CanChangeCover());
  DrawCover();
}

// Reads the album's cover as stored now: what a store then expects. The set
// closes after the read, so that the form holds one copy of the picture, not
// also the set's and the driver's.
void CTaviAlbView::RereadCover(const CString& strAlbumID) {
  ReadCoverIntoSet(strAlbumID);
  m_bHasStoredCover = !m_coverSet.AtEOF();
  m_storedCover = m_bHasStoredCover ? m_coverSet.TakePicture() : CCoverPicture();
  m_bCoverRead = m_strCoverAlbum == strAlbumID;
  m_coverSet.Close();
}

void CTaviAlbView::ReadCoverIntoSet(const CString& strAlbumID) {
  CancelCoverEdit();
  m_coverSet.m_pDatabase = m_pAlbumSet->m_pDatabase;
  m_coverSet.ReadCoverOf(strAlbumID);
}

void CTaviAlbView::CancelCoverEdit() {
  if (!m_coverSet.IsOpen() || m_coverSet.m_nEditMode == CRecordset::modeNone) return;
  if (m_coverSet.m_nEditMode == CRecordset::modeEdit) m_coverSet.RestoreEditBuffer();
  m_coverSet.AbandonEdit();
}

BOOL CTaviAlbView::OfferCover(const std::string& bytes) {
  CoverImageInfo info;
  CString strError;
  if (!CheckCoverImage(bytes, info, strError)) {
    AppMessageBox(strError, MSG_OK);
    return FALSE;
  }
  if (m_bCoverRead && m_bHasStoredCover && m_storedCover.strHash == info.strHash) {
    m_pendingCover = PendingCover();  // the picture stored already: nothing to store
  } else {
    m_pendingCover.bPending = TRUE;
    m_pendingCover.bRemove = FALSE;
    m_pendingCover.picture = CCoverPicture{bytes, info.strMediaType, info.nWidth, info.nHeight,
                                           info.strHash};
  }
  SetFormChanged(HasPendingWork());
  DrawCover();
  return TRUE;
}

void CTaviAlbView::OnSetCover() {
  if (!CanChangeCover()) return;
  const CString strPath = AskCoverFile();
  if (strPath.IsEmpty() || !CanChangeCover()) return;
  std::string bytes;
  CString strError;
  if (!ReadCoverFile(strPath, bytes, strError)) {
    AppMessageBox(strError, MSG_OK);
    return;
  }
  OfferCover(bytes);
}

void CTaviAlbView::OnRemoveCover() {
  if (!CanChangeCover()) return;
  if (m_bCoverRead && !m_bHasStoredCover)
    m_pendingCover = PendingCover();  // nothing stored to remove
  else
    m_pendingCover = PendingCover{TRUE, TRUE, CCoverPicture()};
  SetFormChanged(HasPendingWork());
  DrawCover();
}

void CTaviAlbView::EnableSetCover(CCmdUI* pCmdUI) { pCmdUI->Enable(CanChangeCover()); }

void CTaviAlbView::EnableRemoveCover(CCmdUI* pCmdUI) {
  const BOOL bShowsCover = m_pendingCover.bPending ? !m_pendingCover.bRemove
                                                   : m_bCoverRead && m_bHasStoredCover;
  pCmdUI->Enable(CanChangeCover() && bShowsCover);
}

BOOL CTaviAlbView::OnPasteCover(UINT /*nID*/) {
  if (!m_coverFrame.HasFocus()) return FALSE;  // the focused field pastes its text
  if (CanChangeCover()) m_coverFrame.PasteFromClipboard();
  return TRUE;
}

void CTaviAlbView::EnablePasteCover(CCmdUI* pCmdUI) {
  if (!m_coverFrame.HasFocus()) {
    pCmdUI->m_bContinueRouting = TRUE;
    return;
  }
  pCmdUI->Enable(CanChangeCover() && CCoverFrame::ClipboardHasPicture());
}

void CTaviAlbView::RevertCover() {
  m_pendingCover = PendingCover();
  DrawCover();
}

// Writes the pending cover of the album, which is stored, over the cover as
// the form showed it; FALSE, writing nothing, when the set reads another one
// (another user changed, removed or set it since). The set's write checks
// the same once more, against a change made after this read.
BOOL CTaviAlbView::WriteCover(const CString& strAlbumID) {
  const BOOL bShown = m_bCoverRead && m_strCoverAlbum == strAlbumID;
  ReadCoverIntoSet(strAlbumID);
  if (bShown && (m_coverSet.AtEOF() ? m_bHasStoredCover
                                     : !m_bHasStoredCover ||
                                           m_coverSet.m_PictureHash != m_storedCover.strHash))
    return FALSE;
  if (m_pendingCover.bRemove) {
    if (!m_coverSet.AtEOF()) m_coverSet.Delete();
    return TRUE;
  }
  if (m_coverSet.AtEOF()) {
    m_coverSet.AddNew();
    m_coverSet.m_AlbumID = strAlbumID;
  } else {
    m_coverSet.Edit();
  }
  m_coverSet.PutPicture(m_pendingCover.picture);
  m_coverSet.Update();
  return TRUE;
}

// TRUE when nothing is pending for the album any more (stored, or the
// other user's cover taken); FALSE keeps it pending, the user told.
BOOL CTaviAlbView::StoreCover(const CString& strAlbumID) {
  if (!m_pendingCover.bPending) return TRUE;
  if (IsNewAlbumCover(strAlbumID) || !HasCoverTable()) return TRUE;
  for (;;) {
    int nAnswer = 0;
    try {
      if (WriteCover(strAlbumID)) {
        m_pendingCover = PendingCover();
        RereadCover(strAlbumID);  // what is stored now is what the next store expects
        SetFormChanged(HasPendingWork());
        DrawCover();
        return TRUE;
      }
      nAnswer = AskAboutCoverConflict(strAlbumID);
      if (nAnswer < 0) continue;  // as shown after all: written now
    } catch (CDBException* e) {
      DBExceptionOwner owner(e);
      nAnswer = AskAboutCoverConflict(strAlbumID);
      if (nAnswer < 0) AppMessageBox(e->m_strMessage, MSG_OK);
    }
    if (nAnswer == 0) continue;  // keep mine: written over what is stored now
    return nAnswer == 1;         // theirs taken; else still pending
  }
}

// After a failed write: another user changed, removed or set the cover since
// it was read, or not. Returns 0 to write this user's cover over what is
// stored now (read again), 1 when the stored one was taken, 2 to go on
// editing, -1 when the failure was no conflict.
int CTaviAlbView::AskAboutCoverConflict(const CString& strAlbumID) {
  const BOOL bWasStored = m_bHasStoredCover;
  const CCoverPicture read = m_storedCover;
  try {
    RereadCover(strAlbumID);
  } catch (CDBException* e) {
    e->Delete();
    return -1;
  }
  const BOOL bChanged =
      bWasStored != m_bHasStoredCover || (bWasStored && read.strHash != m_storedCover.strHash);
  if (!bChanged) return -1;
  CString strText = "Someone else has ";
  strText += !m_bHasStoredCover ? "removed" : bWasStored ? "changed" : "set";
  strText += " the cover of album " + strAlbumID +
             " since it was shown here.\n\nKeep Mine stores your cover" +
             (m_pendingCover.bRemove ? CString(" removal") : CString()) +
             " over theirs. Take Stored shows theirs and drops yours. Go On Editing stores "
             "nothing yet.";
  const std::string* pMine = m_pendingCover.bRemove ? nullptr : &m_pendingCover.picture.bytes;
  const std::string* pStored = m_bHasStoredCover ? &m_storedCover.bytes : nullptr;
  const int nAnswer =
      CoverConflictBox(strText, pMine, pStored, {"Keep Mine", "Take Stored", "Go On Editing"});
  if (nAnswer == 1) {
    m_pendingCover = PendingCover();
    SetFormChanged(HasPendingWork());
  }
  DrawCover();
  return nAnswer;
}

BOOL CTaviAlbView::SaveFormChanges() {
  if (!CRecordView::SaveFormChanges()) return FALSE;
  if (m_bAddMode || !m_pAlbumSet->IsOpen() || !OnRecord()) return TRUE;
  return StoreCover(m_strCoverAlbum);
}
