// CAlbumCoverSet: the AlbumCover table, one album's cover at a time (the filter
// "AlbumID = ?"), and the picture as the collection stores it. Free of Qt: the
// pictures are checked and drawn by the cover frame of the windowing layer.
#pragma once

#include <string>

#include "db/database.h"

// A picture as one row of AlbumCover holds it.
struct CCoverPicture {
  std::string bytes;      // the file's bytes as they were given
  CString strMediaType;   // "image/png", "image/jpeg", ...
  LONG nWidth = 0;        // pixels
  LONG nHeight = 0;
  CString strHash;        // SHA-256 of the bytes, lower-case hexadecimal

  bool operator==(const CCoverPicture& other) const {
    return strHash == other.strHash && bytes == other.bytes &&
           strMediaType == other.strMediaType && nWidth == other.nWidth &&
           nHeight == other.nHeight;
  }
  bool operator!=(const CCoverPicture& other) const { return !(*this == other); }
};

class CAlbumCoverSet : public CRecordset {
  DECLARE_DYNAMIC(CAlbumCoverSet)
 public:
  explicit CAlbumCoverSet(CDatabase* pDatabase = nullptr);

  CString m_AlbumID;
  CLongBinary m_Picture;
  CString m_MediaType;
  LONG m_PixelWidth;
  LONG m_PixelHeight;
  CString m_PictureHash;
  CString m_AlbumIDParam;

  // Opens the set, or requeries an open one, on the cover of one album: at its
  // end when the album has none.
  void ReadCoverOf(const CString& strAlbumID);
  // The current row's picture; call on a row.
  CCoverPicture Picture();
  // The same, the member's block freed after the copy: the set still stands
  // on the row for an edit, and a picture is written only once put.
  CCoverPicture TakePicture();
  // Puts the picture into the members and marks every column changed, for the
  // next Update of an Edit or AddNew.
  void PutPicture(const CCoverPicture& picture);

  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;
  CString DefaultConnect() override;
  CString DefaultSql() override;
  void TransferFields(CFieldTransfer* pFX) override;
};

// Whether the collection on db has the AlbumCover table: a query of no row
// on it, written as the program writes its names, succeeds.
BOOL HasCoverTable(CDatabase& db);

// Sets the album's cover to the picture, or removes it with nullptr, in one
// write of its own (no form involved): replaces a cover that is there, adds
// one where there is none. The album must exist where the data source checks
// the foreign key. Raises CDBException on failure; nothing is written half.
void StoreAlbumCover(CDatabase& db, const CString& strAlbumID, const CCoverPicture* pPicture);
