// Edit, Find: the artists whose name holds a text and the albums of every artist
// whose title holds it, each row saying which was found; the artist chosen is
// chosen in the list, the album chosen shown.
#include <vector>

#include "albums/albfindset.h"
#include "albums/albview.h"
#include "platform/ui/finddlg.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/winapp.h"

namespace {

std::vector<CString> SplitLines(const CString& strText) {
  std::vector<CString> parts;
  int start = 0;
  for (int i = 0; i <= strText.GetLength(); ++i) {
    if (i < strText.GetLength() && strText[i] != '\n') continue;
    parts.push_back(strText.Mid(start, i - start));
    start = i + 1;
  }
  return parts;
}

}  // namespace

void CTaviAlbView::EnableFind(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pAlbumSet != nullptr && !CDatabase::IsWaitingForDataSource() &&
                 m_pAlbumSet->IsOpen() && ShowsArtist());
}

void CTaviAlbView::OnFind() {
  std::vector<FoundAlbum> found;
  FindRequest request;
  request.strTitle = LoadUiString(IDS_FIND_TITLE);
  request.strPrompt = LoadUiString(IDS_FIND_PROMPT);
  request.columns = SplitLines(LoadUiString(IDS_FIND_COLUMNS));
  request.strNothingFound = LoadUiString(IDS_FIND_NOTHING);
  request.search = [this, &found](const CString& strText) {
    found = FindAlbums(strText);
    std::vector<std::vector<CString>> rows;
    for (const FoundAlbum& album : found)
      rows.push_back({album.strTitle, album.strArtist, album.strAlbumID,
                      album.strAlbumID.IsEmpty() ? "artist's name" : "album title"});
    return rows;
  };
  const int nChosen = RunFindDialog(this, request);
  if (nChosen < 0 || nChosen >= static_cast<int>(found.size())) return;
  ShowFoundAlbum(found[static_cast<size_t>(nChosen)]);
}

// A failed search is told and finds nothing; the form is not touched.
std::vector<CTaviAlbView::FoundAlbum> CTaviAlbView::FindAlbums(const CString& strText) {
  std::vector<FoundAlbum> found;
  CAlbumFindSet set(m_pAlbumSet->m_pDatabase);
  set.FindTitlesHolding(strText);
  BeginWaitCursor();
  try {
    FindArtists(strText, found);
    set.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly);
    for (; !set.AtEOF(); set.MoveToNext()) {
      CString strArtist = set.m_FirstName + " " + set.m_LastName;
      strArtist.TrimLeft();  // an artist with no first name
      strArtist.TrimRight();
      found.push_back({set.m_AlbumID, set.m_AlbumTitle, strArtist, set.m_ArtistID});
    }
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    EndWaitCursor();
    AppMessageBox(e->m_strMessage, MSG_OK);
    return {};
  }
  EndWaitCursor();
  return found;
}

// The artists first, each a row without an album.
void CTaviAlbView::FindArtists(const CString& strText, std::vector<FoundAlbum>& found) {
  CArtistFindSet set(m_pAlbumSet->m_pDatabase);
  set.FindNamesHolding(strText);
  set.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly);
  for (; !set.AtEOF(); set.MoveToNext())
    found.push_back({CString(), CString(), ArtistDisplayName(set.m_FirstName, set.m_LastName),
                     static_cast<int>(set.m_ArtistID)});
}

// As if the user chose the artist in the list, then stepped to the album.
void CTaviAlbView::ShowFoundAlbum(const FoundAlbum& album) {
  int nEntry = FindArtistEntry(album.nArtistID);
  if (nEntry < 0) {  // an artist added since the list was filled
    FillArtistList();
    nEntry = FindArtistEntry(album.nArtistID);
  }
  if (nEntry < 0) return;
  m_artistCombo.SetCurSel(nEntry);
  OnArtistSelected();
  if (m_bAddMode || !m_pAlbumSet->IsOpen() || m_pAlbumSet->m_ArtistIDParam != album.nArtistID)
    return;  // the choice did not go through; it said why
  if (album.strAlbumID.IsEmpty()) return;  // the artist was found: its first album shows
  MoveToAlbum(album.strAlbumID);
  UpdateData(FALSE);
}

int CTaviAlbView::FindArtistEntry(int nArtistID) {
  return m_artistCombo.FindItemData(static_cast<DWORD_PTR>(nArtistID));
}
