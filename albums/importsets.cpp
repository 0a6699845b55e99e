/*
 * Ties the Album table's columns by name to the members of CAlbumRowSet, so that the record set
 * carries a whole album row between the database and the import.
 */
#include "albums/importsets.h"

// m_nFields has to equal the number of Transfer calls in TransferFields, nine now; a column added
// there must be counted here.
CAlbumRowSet::CAlbumRowSet(CDatabase* pDatabase) : CRecordset(pDatabase) { m_nFields = 9; }

void CAlbumRowSet::TransferFields(CFieldTransfer* pFX) {
  pFX->SetFieldKind(CFieldTransfer::fieldColumn);
  TransferText(pFX, "AlbumID", m_AlbumID, 255, SQL_VARCHAR);
  TransferInt(pFX, "AlbumCounter", m_AlbumCounter);
  TransferInt(pFX, "ArtistID", m_ArtistID);
  TransferInt(pFX, "GroupID", m_GroupID);
  TransferText(pFX, "AlbumTitle", m_AlbumTitle, 255, SQL_VARCHAR);
  TransferText(pFX, "LabelCo", m_LabelCo, 255, SQL_VARCHAR);
  TransferTimestamp(pFX, "YearReleased", m_YearReleased);
  TransferText(pFX, "Notes", m_Notes, 255, SQL_VARCHAR);
  TransferText(pFX, "MusicType", m_MusicType, 255, SQL_VARCHAR);
}
