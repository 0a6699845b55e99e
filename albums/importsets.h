// The record sets an import reads the collection through and writes it with:
// every column of the Album table (no parameter, the date whole), and the
// album keys with their artist and title.
#pragma once

#include "db/database.h"

class CAlbumRowSet : public CRecordset {
 public:
  explicit CAlbumRowSet(CDatabase* pDatabase);

  CString m_AlbumID;
  int m_AlbumCounter = 0;
  int m_ArtistID = 0;
  int m_GroupID = 0;
  CString m_AlbumTitle;
  CString m_LabelCo;
  TIMESTAMP_STRUCT m_YearReleased = {};
  CString m_Notes;
  CString m_MusicType;

  CString DefaultSql() override { return "Album"; }
  void TransferFields(CFieldTransfer* pFX) override;
};
