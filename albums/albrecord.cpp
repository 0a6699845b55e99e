// Record, Store and Record, Go To Album: what the form holds stored without a
// step, and an album of the artist shown by its number.
#include <algorithm>

#include "albums/albview.h"
#include "platform/ui/askdlg.h"
#include "platform/ui/translate.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/winapp.h"

namespace {

CString Number(LONG lValue) {
  CString text;
  text.Format("%ld", static_cast<long>(lValue));
  return text;
}

// The whole number the text holds (blanks around it allowed); 0 when none.
LONG ParsedNumber(const CString& strText) {
  CString strTrimmed = strText;
  strTrimmed.TrimLeft();
  strTrimmed.TrimRight();
  if (strTrimmed.IsEmpty() || strTrimmed.GetLength() > 9) return 0;
  LONG lValue = 0;
  for (int i = 0; i < strTrimmed.GetLength(); ++i) {
    if (strTrimmed[i] < '0' || strTrimmed[i] > '9') return 0;
    lValue = lValue * 10 + (strTrimmed[i] - '0');
  }
  return lValue;
}

}  // namespace

void CTaviAlbView::EnableStore(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pAlbumSet != nullptr && !CDatabase::IsWaitingForDataSource() &&
                 m_pAlbumSet->IsOpen() && m_pAlbumSet->AllowsUpdate() && HasPendingWork());
}

// A change is stored where it was typed. A new album is stored as the next
// record command would store it, and the form then shows it, not the first.
void CTaviAlbView::OnStore() {
  if (m_pAlbumSet == nullptr || CDatabase::IsWaitingForDataSource() || !ReconnectIfLost()) return;
  if (!m_pAlbumSet->IsOpen() || !HasPendingWork()) return;
  if (!m_bAddMode) {
    StorePending();
    return;
  }
  const CString strAlbumID = m_albumIdEdit.GetWindowText();
  if (!OnMoveCommand(ID_RECORD_FIRST) || m_bAddMode) return;
  if (MoveToAlbum(strAlbumID)) UpdateData(FALSE);
}

void CTaviAlbView::EnableGoToAlbum(CCmdUI* pCmdUI) {
  CRecordset* pSet = m_pAlbumSet;
  pCmdUI->Enable(pSet != nullptr && !CDatabase::IsWaitingForDataSource() && pSet->IsOpen() &&
                 !(pSet->AtEOF() && pSet->AtBOF()));
}

// The count where the set knows it; otherwise the albums seen so far, and the
// number asked for is reached by stepping (the end found on the way is said).
void CTaviAlbView::OnGoToAlbum() {
  if (m_pAlbumSet == nullptr || CDatabase::IsWaitingForDataSource() || !m_pAlbumSet->IsOpen())
    return;
  RowPosition position{};
  m_pAlbumSet->PositionInfo(&position);
  const BOOL bCounted = position.bLastRowSeen;
  const LONG lSeen = std::max<LONG>(m_pAlbumSet->RowsSeen(), position.lRowNumber + 1);
  AskRequest request;
  request.strTitle = TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Go To Album"));
  request.strPrompt = FormatPlaceholders(
      bCounted ? TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Which album, from 1 to %1?"))
               : TranslatedText(
                     QT_TRANSLATE_NOOP("Quillon", "Which album? The artist has at least %1.")),
      {Number(lSeen).GetString()});
  request.fields = {{TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Album &number:")), CString(), 9}};
  request.check = [bCounted, lSeen](const std::vector<CString>& texts) {
    const LONG lNumber = ParsedNumber(texts[0]);
    if (texts[0].IsEmpty())
      return TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Type the album's number."));
    if (lNumber < 1)
      return TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Type a whole number from 1 on."));
    if (bCounted && lNumber > lSeen)
      return FormatPlaceholders(
          TranslatedText(QT_TRANSLATE_NOOP("Quillon", "The artist has %1 albums.")),
          {Number(lSeen).GetString()});
    return CString();
  };
  std::vector<CString> texts;
  if (!RunAskDialog(this, request, texts)) return;
  const LONG lNumber = ParsedNumber(texts[0]);
  // What the form holds is stored first, as a step stores it.
  if (!ReconnectIfLost() || !m_pAlbumSet->IsOpen() || !StorePending()) return;
  m_pAlbumSet->MoveToFirst();
  for (LONG l = 1; l < lNumber && !m_pAlbumSet->AtEOF(); ++l) m_pAlbumSet->MoveToNext();
  if (m_pAlbumSet->AtEOF()) {
    // Fewer albums than asked for: the last is shown, reached the same way.
    const LONG lCount = m_pAlbumSet->RowsSeen();
    m_pAlbumSet->MoveToFirst();
    for (LONG l = 1; l < lCount && !m_pAlbumSet->AtEOF(); ++l) m_pAlbumSet->MoveToNext();
    UpdateData(FALSE);
    AppMessageBox(
        FormatPlaceholders(TranslatedText(QT_TRANSLATE_NOOP(
                               "Quillon", "The artist has %1 albums: the last is shown.")),
                           {Number(lCount).GetString()}),
        MSG_OK | MSG_ICONINFORMATION);
    return;
  }
  UpdateData(FALSE);
}
