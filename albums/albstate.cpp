// What the album form tells about itself: which album it shows among how many
// (the position pane), and whether it holds typing not yet stored (a mark in
// the window title, through the document's modified flag).
#include <algorithm>

#include "albums/albview.h"
#include "platform/ui/document.h"
#include "platform/ui/frame.h"
#include "platform/ui/uistrings.h"

namespace {

CString Number(LONG lValue) {
  CString text;
  text.Format("%ld", static_cast<long>(lValue));
  return text;
}

}  // namespace

BOOL CTaviAlbView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, CmdHandlerInfo* pHandlerInfo) {
  // Typing that comes back to what was shown is no change.
  if (nCode == NOTIFY_EDIT_CHANGE && pHandlerInfo == nullptr) {
    SetFormChanged(HasPendingWork());
    return TRUE;
  }
  return CRecordView::OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo);
}

// The album fields as the form shows the record now: what later typing is
// compared with.
void CTaviAlbView::RememberShownTexts() {
  m_shownTexts = FormTexts();
  SetFormChanged(FALSE);
}

void CTaviAlbView::SetFormChanged(BOOL bChanged) {
  if (m_bFormChanged == bChanged) return;
  m_bFormChanged = bChanged;
  if (CDocument* pDoc = GetDocument()) pDoc->SetModifiedFlag(bChanged);
  if (CFrameWnd* pFrame = GetParentFrame()) pFrame->OnUpdateFrameTitle(TRUE);
}

void CTaviAlbView::EnablePositionPane(CCmdUI* pCmdUI) {
  // Texts put back by the program (a revert, typing kept across a new
  // connection) send no notification: the mark follows the form when idle.
  SetFormChanged(HasPendingWork());
  if (CDatabase::IsWaitingForDataSource()) return;  // the set may not be asked now
  const CString strText = PositionText();
  pCmdUI->SetText(strText);
  pCmdUI->Enable(!strText.IsEmpty());
}

// The number counts from 1. A count the set has not learnt yet is given as
// what it has seen, never guessed; a number it has lost (after Last on a
// driver that does not count) is said to be unknown.
CString CTaviAlbView::PositionText() {
  if (m_bAddMode) return LoadUiString(IDS_NEW_ALBUM);
  if (m_pAlbumSet == nullptr || !m_pAlbumSet->IsOpen()) return CString();
  if (m_pAlbumSet->AtEOF() && m_pAlbumSet->AtBOF()) return LoadUiString(IDS_NO_ALBUMS);
  RowPosition position{};
  m_pAlbumSet->PositionInfo(&position);
  if (position.lRowNumber < 0 || m_pAlbumSet->AtEOF())
    return LoadUiString(IDS_ALBUM_POSITION_UNKNOWN);
  const CString strNumber = Number(position.lRowNumber + 1);
  LONG lCount = std::max(m_pAlbumSet->RowsSeen(), position.lRowNumber + 1);
  BOOL bCounted = position.bLastRowSeen;
  // The idle re-read counts the artist's albums as stored (albreread.cpp).
  const LONG lStored = StoredAlbumCount();
  if (!bCounted && lStored >= lCount) {
    lCount = lStored;
    bCounted = TRUE;
  }
  const CString strCount = Number(lCount);
  const UINT nFormat = bCounted ? IDS_ALBUM_POSITION : IDS_ALBUM_POSITION_SO_FAR;
  return FormatUiString(nFormat, {strNumber, strCount});
}
