// Edit, Find: the artists whose name holds a text and the albums of every artist
// whose title holds it, each row saying which was found; the artist chosen is
// chosen in the list, the album chosen shown.
#include <algorithm>
#include <vector>

#include "albums/albfindset.h"
#include "albums/albfold.h"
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
                      LoadUiString(album.strAlbumID.IsEmpty() ? IDS_FOUND_IN_NAME
                                                              : IDS_FOUND_IN_TITLE)});
    return rows;
  };
  const int nChosen = RunFindDialog(this, request);
  if (nChosen < 0 || nChosen >= static_cast<int>(found.size())) return;
  ShowFoundAlbum(found[static_cast<size_t>(nChosen)]);
}

// A failed or stopped search is told and finds nothing; the form is not
// touched. The artists found come first, then the albums, each in the order of
// their names and titles in the user's collation.
std::vector<CTaviAlbView::FoundAlbum> CTaviAlbView::FindAlbums(const CString& strText) {
  std::vector<FoundAlbumRow> rows;
  std::vector<FoundAlbum> artists;
  BeginWaitCursor();
  try {
    artists = FindArtists(strText);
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
  found.insert(found.begin(), artists.begin(), artists.end());
  return found;
}

// Every artist whose name, first and last, holds the text by the same folding as
// the titles; each a row without an album.
std::vector<CTaviAlbView::FoundAlbum> CTaviAlbView::FindArtists(const CString& strText) {
  const FoldedPart part(strText.GetString());
  std::vector<FoundAlbum> found;
  CArtistSet set(m_pAlbumSet->m_pDatabase);
  set.m_strOrderBy = "ArtistID";
  set.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly);
  for (; !set.AtEOF(); set.MoveToNext()) {
    const CString strName = ArtistDisplayName(set.m_FirstName, set.m_LastName);
    if (part.IsIn(std::string_view(strName.GetString(), static_cast<size_t>(strName.GetLength()))))
      found.push_back({CString(), CString(), strName, static_cast<int>(set.m_ArtistID)});
  }
  const Collation& collation = Collation::User();
  std::stable_sort(found.begin(), found.end(),
                   [&collation](const FoundAlbum& a, const FoundAlbum& b) {
                     return collation.Compare(ToQString(a.strArtist), ToQString(b.strArtist)) < 0;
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
  if (album.strAlbumID.IsEmpty()) return;  // the artist was found: its first album shows
  MoveToAlbum(album.strAlbumID);
  UpdateData(FALSE);
}

int CTaviAlbView::FindArtistEntry(int nArtistID) {
  return m_artistCombo.FindItemData(static_cast<DWORD_PTR>(nArtistID));
}
