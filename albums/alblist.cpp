// The artist list keeps up with other users: as the user opens it or stops
// typing in it, it is read anew on the form's connection, so that artists
// others added, renamed or removed come and go. The artist shown stays
// selected by its id, and what the user typed in the box stays as typed.
#include "albums/albview.h"
#include "dbview/dbmessages.h"
#include "platform/ui/idlework.h"
#include "platform/ui/translate.h"
#include "platform/ui/uistrings.h"

// Not while a call waits (the list then shows what it showed), and not while
// there is no connection to read on: the next command connects again first.
// The read is the document's artist set's, on the form's connection, through
// its call thread like every read of the form: a source that keeps it waiting
// shows the wait and its Cancel, and the list then stays as it was.
void CTaviAlbView::TakeInOthersArtists() {
  if (m_pAlbumSet == nullptr || CDatabase::IsWaitingForDataSource() || !m_pAlbumSet->IsOpen())
    return;
  CDatabase* pDatabase = m_pAlbumSet->m_pDatabase;
  if (pDatabase == nullptr || !pDatabase->IsOpen() || pDatabase->IsConnectionLost()) return;

  const int nShown = m_pAlbumSet->m_ArtistIDParam;
  const int nShownEntry = FindArtistEntry(nShown);
  const CString strShownName = nShownEntry >= 0 ? m_artistCombo.GetLBText(nShownEntry) : CString();
  const CComboBox::EditState box = m_artistCombo.GetEditState();
  // Typed: the box says something other than the entry selected.
  const int nSelected = m_artistCombo.GetCurSel();
  const BOOL bTyped =
      nSelected >= 0 ? box.strText != m_artistCombo.GetLBText(nSelected) : !box.strText.IsEmpty();

  CArtistSet& artists = GetAlbumDocument()->ArtistSet();
  try {
    if (artists.IsOpen() && artists.m_pDatabase == pDatabase) {
      artists.Requery();
    } else {
      if (artists.IsOpen()) artists.Close();
      artists.m_pDatabase = pDatabase;
      artists.m_strOrderBy = "ArtistID";
      if (!artists.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly)) return;
    }
    FillFromArtists(artists);  // the list as it was until every row has come
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    // A note is one line: the message's first.
    CString strWhy = UserMessageOf(*e);
    const int nEnd = strWhy.Find('\n');
    if (nEnd >= 0) strWhy = strWhy.Left(nEnd);
    AppStatusNote(FormatPlaceholders(
        TranslatedText(QT_TRANSLATE_NOOP("Quillon", "The artist list was not read again: %1")),
        {strWhy.GetString()}));
    return;
  }

  const BOOL bShownGone = ShowsArtist() && FindArtistEntry(nShown) < 0;
  if (bTyped || bShownGone) {
    // The box goes on naming what it named, as the user left it.
    m_artistCombo.SetEditState(box);
  }
  if (bShownGone && !strShownName.IsEmpty())
    AppStatusNote(FormatPlaceholders(
        TranslatedText(QT_TRANSLATE_NOOP(
            "Quillon",
            "Another user has deleted the artist \"%1\". The form still shows what it showed, "
            "with what you typed.")),
        {strShownName.GetString()}));
}
