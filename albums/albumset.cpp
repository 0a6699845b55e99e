#include "albums/albumset.h"

IMPLEMENT_DYNAMIC(CTaviAlbSet, CRecordset)

CTaviAlbSet::CTaviAlbSet(CDatabase* pDatabase)
    : CRecordset(pDatabase), m_AlbumCounter(0), m_ArtistID(0), m_GroupID(0), m_ArtistIDParam(0) {
  m_nFields = 9;
  m_nParams = 1;
}

void CTaviAlbSet::AssertValid() const { CRecordset::AssertValid(); }

void CTaviAlbSet::Dump(CDumpContext& dc) const { CRecordset::Dump(dc); }

// The album set is always handed the document's connection before it opens.
CString CTaviAlbSet::DefaultConnect() { return "ODBC;DSN="; }

CString CTaviAlbSet::DefaultSql() { return "Album"; }

// Columns and then the parameter, each numbered by the order of these calls.
void CTaviAlbSet::TransferFields(CFieldTransfer* pFX) {
  pFX->SetFieldKind(CFieldTransfer::fieldColumn);
  TransferText(pFX, "AlbumID", m_AlbumID, 255, SQL_VARCHAR);
  TransferInt(pFX, "AlbumCounter", m_AlbumCounter);
  TransferInt(pFX, "ArtistID", m_ArtistID);
  TransferInt(pFX, "GroupID", m_GroupID);
  TransferText(pFX, "AlbumTitle", m_AlbumTitle, 255, SQL_VARCHAR);
  TransferText(pFX, "LabelCo", m_LabelCo, 255, SQL_VARCHAR);
  TransferTime(pFX, "YearReleased", m_YearReleased);
  TransferText(pFX, "Notes", m_Notes, 255, SQL_VARCHAR);
  TransferText(pFX, "MusicType", m_MusicType, 255, SQL_VARCHAR);
  pFX->SetFieldKind(CFieldTransfer::fieldParam);
  TransferInt(pFX, "ArtistIDParam", m_ArtistIDParam);
}
