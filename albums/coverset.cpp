// The AlbumCover table's record set, the question whether a collection has
// the table, and the one write that sets or removes an album's cover.
#include "albums/coverset.h"

#include <cstring>

#include "platform/core/memblock.h"

// Reads and writes one album's cover row at a time through a parameterised record set. ReadCoverOf
// puts the key into the parameter and opens or requeries; the caller then copies the row out, or
// begins an Edit or AddNew, fills the members with PutPicture and calls Update. Between those
// calls the picture's bytes live in the global memory block held by m_Picture. StoreAlbumCover
// runs the whole sequence on a set of its own.
IMPLEMENT_DYNAMIC(CAlbumCoverSet, CRecordset)

CAlbumCoverSet::CAlbumCoverSet(CDatabase* pDatabase)
    : CRecordset(pDatabase), m_PixelWidth(0), m_PixelHeight(0) {
  // These counts must match TransferFields, which moves six columns and one parameter; a column
  // added there changes the count here.
  m_nFields = 6;
  m_nParams = 1;
  m_strWhere = "AlbumID = ?";
}

void CAlbumCoverSet::AssertValid() const { CRecordset::AssertValid(); }

void CAlbumCoverSet::Dump(CDumpContext& dc) const { CRecordset::Dump(dc); }

// Always handed the form's connection before it opens.
CString CAlbumCoverSet::DefaultConnect() { return "ODBC;DSN="; }

CString CAlbumCoverSet::DefaultSql() { return "AlbumCover"; }

void CAlbumCoverSet::TransferFields(CFieldTransfer* pFX) {
  pFX->SetFieldKind(CFieldTransfer::fieldColumn);
  TransferText(pFX, "AlbumID", m_AlbumID, 255, SQL_VARCHAR);
  TransferLongBinary(pFX, "Picture", m_Picture);
  TransferText(pFX, "MediaType", m_MediaType, 64, SQL_VARCHAR);
  TransferLong(pFX, "PixelWidth", m_PixelWidth);
  TransferLong(pFX, "PixelHeight", m_PixelHeight);
  TransferText(pFX, "PictureHash", m_PictureHash, 64, SQL_VARCHAR);
  pFX->SetFieldKind(CFieldTransfer::fieldParam);
  TransferText(pFX, "AlbumIDParam", m_AlbumIDParam, 255, SQL_VARCHAR);
}

void CAlbumCoverSet::ReadCoverOf(const CString& strAlbumID) {
  // The parameter is set before either road, because both run the query with the key it holds
  // then.
  m_AlbumIDParam = strAlbumID;
  if (IsOpen())
    Requery();
  else
    Open(CRecordset::snapshot, nullptr, CRecordset::optNone);
}

CCoverPicture CAlbumCoverSet::Picture() {
  CCoverPicture picture;
  // A length of 0 leaves the bytes empty without locking, since there may be no block at all.
  if (m_Picture.m_dwDataLength != 0) {
    const void* pv = GlobalLock(m_Picture.m_hData);
    if (pv == nullptr) ThrowMemoryException();
    picture.bytes.assign(static_cast<const char*>(pv), m_Picture.m_dwDataLength);
    GlobalUnlock(m_Picture.m_hData);
  }
  picture.strMediaType = m_MediaType;
  picture.nWidth = m_PixelWidth;
  picture.nHeight = m_PixelHeight;
  picture.strHash = m_PictureHash;
  return picture;
}

CCoverPicture CAlbumCoverSet::TakePicture() {
  CCoverPicture picture = Picture();
  // GlobalFree returns null when it succeeds, so the assignment also clears the handle. PutPicture
  // then finds no block and allocates a new one.
  if (m_Picture.m_hData != nullptr) m_Picture.m_hData = GlobalFree(m_Picture.m_hData);
  m_Picture.m_dwDataLength = 0;
  return picture;
}

void CAlbumCoverSet::PutPicture(const CCoverPicture& picture) {
  const DWORD cb = static_cast<DWORD>(picture.bytes.size());
  // A block that is large enough is reused, so it may be bigger than the picture; m_dwDataLength
  // says how many bytes count.
  if (m_Picture.m_hData == nullptr || GlobalSize(m_Picture.m_hData) < cb) {
    // An empty picture still gets a block of one byte. The new block is allocated before the old
    // one is freed, so a failed allocation leaves the member as it was.
    HGLOBAL hData = GlobalAlloc(GMEM_MOVEABLE, cb == 0 ? 1 : cb);
    if (hData == nullptr) ThrowMemoryException();
    if (m_Picture.m_hData != nullptr) GlobalFree(m_Picture.m_hData);
    m_Picture.m_hData = hData;
  }
  if (cb != 0) {
    void* pv = GlobalLock(m_Picture.m_hData);
    if (pv == nullptr) ThrowMemoryException();
    std::memcpy(pv, picture.bytes.data(), cb);
    GlobalUnlock(m_Picture.m_hData);
  }
  m_Picture.m_dwDataLength = cb;
  m_MediaType = picture.strMediaType;
  m_PixelWidth = picture.nWidth;
  m_PixelHeight = picture.nHeight;
  m_PictureHash = picture.strHash;
  MarkFieldNull(nullptr, FALSE);
  // The key is written by an addition only: an edit changes the picture.
  MarkFieldDirty(nullptr, TRUE);
  if (m_nEditMode == modeEdit) MarkFieldDirty(&m_AlbumID, FALSE);
}

BOOL HasCoverTable(CDatabase& db) {
  if (!db.IsOpen()) return FALSE;
  try {
    db.ExecuteDirect("SELECT AlbumID FROM AlbumCover WHERE 1 = 0");
  } catch (CDBException* e) {
    e->Delete();  // whatever the reason, no cover can be read now
    return FALSE;
  }
  return TRUE;
}

void StoreAlbumCover(CDatabase& db, const CString& strAlbumID, const CCoverPicture* pPicture) {
  CAlbumCoverSet covers(&db);
  covers.ReadCoverOf(strAlbumID);
  // With no row and no picture there is nothing to remove. An addition sets the key as well,
  // because PutPicture leaves the key column marked as changed outside an edit.
  if (covers.AtEOF()) {
    if (pPicture == nullptr) return;
    covers.AddNew();
    covers.m_AlbumID = strAlbumID;
    covers.PutPicture(*pPicture);
  } else if (pPicture == nullptr) {
    // A deletion needs no Update, so it returns before the one below.
    covers.Delete();
    return;
  } else {
    covers.Edit();
    covers.PutPicture(*pPicture);
  }
  covers.Update();
}
