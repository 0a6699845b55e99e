// CTaviAlbSet: the rows of the Album table, with one parameter that the album
// view's filter "ArtistID = ?" takes, so that it reads one artist's albums.
#pragma once

#include "db/database.h"

class CTaviAlbSet : public CRecordset {
  DECLARE_DYNAMIC(CTaviAlbSet)
 public:
  explicit CTaviAlbSet(CDatabase* pDatabase = nullptr);

  CString m_AlbumID;
  int m_AlbumCounter;
  int m_ArtistID;
  int m_GroupID;
  CString m_AlbumTitle;
  CString m_LabelCo;
  CTime m_YearReleased;  // given its value by the first fetch
  CString m_Notes;
  CString m_MusicType;
  int m_ArtistIDParam;

  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;
  CString DefaultConnect() override;
  CString DefaultSql() override;
  void TransferFields(CFieldTransfer* pFX) override;
};
