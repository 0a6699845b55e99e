// Edit, Find: the albums of every artist whose title holds a text, listed with
// their artist; the one chosen is shown, its artist chosen in the list.
#include <algorithm>
#include <vector>

#include "albums/albfindset.h"
#include "albums/albview.h"
#include "dbview/dbmessages.h"
#include "platform/ui/collation.h"
#include "platform/ui/finddlg.h"
#include "platform/ui/qtconv.h"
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
                 m_pAlbumSet->IsOpen());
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
      rows.push_back({album.strTitle, album.strArtist, album.strAlbumID});
    return rows;
  };
  const int nChosen = RunFindDialog(this, request);
  if (nChosen < 0 || nChosen >= static_cast<int>(found.size())) return;
  ShowFoundAlbum(found[static_cast<size_t>(nChosen)]);
}

// A failed or stopped search is told and finds nothing; the form is not
// touched. The albums found come in the order of their titles in the user's
// collation.
std::vector<CTaviAlbView::FoundAlbum> CTaviAlbView::FindAlbums(const CString& strText) {
  std::vector<FoundAlbumRow> rows;
  BeginWaitCursor();
  try {
    rows = FindAlbumsWhere(*m_pAlbumSet->m_pDatabase, FindTextTest(strText.GetString()));
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    EndWaitCursor();
    AppMessageBox(UserMessageOf(*e), MSG_OK);
    return {};
  }
  EndWaitCursor();
  std::vector<FoundAlbum> found;
  found.reserve(rows.size());
  for (const FoundAlbumRow& row : rows) {
    CString strArtist = row.strFirstName + " " + row.strLastName;
    strArtist.TrimLeft();  // an artist with no first name
    strArtist.TrimRight();
    found.push_back({row.strAlbumID, row.strTitle, strArtist, row.nArtistID});
  }
  const Collation& collation = Collation::User();
  std::stable_sort(found.begin(), found.end(),
                   [&collation](const FoundAlbum& a, const FoundAlbum& b) {
                     const int c = collation.Compare(ToQString(a.strTitle), ToQString(b.strTitle));
                     return c != 0 ? c < 0 : a.strAlbumID.Compare(b.strAlbumID) < 0;
                   });
  return found;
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
  MoveToAlbum(album.strAlbumID);
  UpdateData(FALSE);
}

int CTaviAlbView::FindArtistEntry(int nArtistID) {
  return m_artistCombo.FindItemData(static_cast<DWORD_PTR>(nArtistID));
}
