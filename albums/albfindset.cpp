#include "albums/albfindset.h"

namespace {

constexpr char kEscape = '!';

}  // namespace

IMPLEMENT_DYNAMIC(CAlbumFindSet, CRecordset)

CAlbumFindSet::CAlbumFindSet(CDatabase* pDatabase) : CRecordset(pDatabase), m_ArtistID(0) {
  m_nFields = 5;
  m_nParams = 1;
  m_strWhere =
      "Album.ArtistID = Artist.ArtistID AND LOWER(Album.AlbumTitle) LIKE LOWER(?) ESCAPE '!'";
  m_strOrderBy = "Album.AlbumTitle, Album.AlbumID";
}

void CAlbumFindSet::AssertValid() const { CRecordset::AssertValid(); }

void CAlbumFindSet::Dump(CDumpContext& dc) const { CRecordset::Dump(dc); }

CString CAlbumFindSet::DefaultSql() { return "Album, Artist"; }

void CAlbumFindSet::TransferFields(CFieldTransfer* pFX) {
  pFX->SetFieldKind(CFieldTransfer::fieldColumn);
  TransferText(pFX, "Album.AlbumID", m_AlbumID, 255, SQL_VARCHAR);
  TransferText(pFX, "Album.AlbumTitle", m_AlbumTitle, 255, SQL_VARCHAR);
  TransferInt(pFX, "Album.ArtistID", m_ArtistID);
  TransferText(pFX, "Artist.FirstName", m_FirstName, 255, SQL_VARCHAR);
  TransferText(pFX, "Artist.LastName", m_LastName, 255, SQL_VARCHAR);
  pFX->SetFieldKind(CFieldTransfer::fieldParam);
  // Room for a title of 255 characters with every one escaped, and the two %.
  TransferText(pFX, "PatternParam", m_strPatternParam, 2 * 255 * 4 + 2, SQL_VARCHAR);
}

CString CAlbumFindSet::LikePatternFor(const CString& strText) {
  CString strPattern = "%";
  for (int i = 0; i < strText.GetLength(); ++i) {
    const char c = strText[i];
    if (c == '%' || c == '_' || c == kEscape) strPattern += kEscape;
    strPattern += c;
  }
  strPattern += "%";
  return strPattern;
}

void CAlbumFindSet::FindTitlesHolding(const CString& strText) {
  m_strPatternParam = LikePatternFor(strText);
}

IMPLEMENT_DYNAMIC(CArtistFindSet, CRecordset)

CArtistFindSet::CArtistFindSet(CDatabase* pDatabase) : CRecordset(pDatabase), m_ArtistID(0) {
  m_nFields = 3;
  m_nParams = 2;
  m_strWhere =
      "LOWER(FirstName) LIKE LOWER(?) ESCAPE '!' OR LOWER(LastName) LIKE LOWER(?) ESCAPE '!'";
  m_strOrderBy = "LastName, FirstName, ArtistID";
}

CString CArtistFindSet::DefaultSql() { return "Artist"; }

void CArtistFindSet::TransferFields(CFieldTransfer* pFX) {
  pFX->SetFieldKind(CFieldTransfer::fieldColumn);
  TransferLong(pFX, "ArtistID", m_ArtistID);
  TransferText(pFX, "FirstName", m_FirstName, 255, SQL_VARCHAR);
  TransferText(pFX, "LastName", m_LastName, 255, SQL_VARCHAR);
  pFX->SetFieldKind(CFieldTransfer::fieldParam);
  TransferText(pFX, "FirstPatternParam", m_strFirstPatternParam, 2 * 255 * 4 + 2, SQL_VARCHAR);
  TransferText(pFX, "LastPatternParam", m_strLastPatternParam, 2 * 255 * 4 + 2, SQL_VARCHAR);
}

void CArtistFindSet::FindNamesHolding(const CString& strText) {
  m_strFirstPatternParam = m_strLastPatternParam = CAlbumFindSet::LikePatternFor(strText);
}
