// What the album form keeps for its idle re-read of the album shown: the
// timer, the set that counts the artist's albums, and the fields marked as
// changed by another user.
#pragma once

#include <map>

#include "db/database.h"
#include "platform/ui/idlework.h"

// The number of albums of one artist, read with one statement per interval.
class CAlbumCountSet : public CRecordset {
 public:
  CAlbumCountSet() : CRecordset(nullptr) {
    m_nFields = 1;
    m_nParams = 1;
  }
  CString DefaultSql() override { return "SELECT COUNT(*) FROM Album WHERE ArtistID = ?"; }
  void TransferFields(CFieldTransfer* pFX) override {
    pFX->SetFieldKind(CFieldTransfer::fieldColumn);
    TransferLong(pFX, "AlbumCount", m_lCount);
    pFX->SetFieldKind(CFieldTransfer::fieldParam);
    TransferInt(pFX, "ArtistIDParam", m_nArtistIDParam);
  }

  LONG m_lCount = 0;
  int m_nArtistIDParam = 0;
};

struct AlbumReread {
  CIdleTimer timer;
  CAlbumCountSet counter;
  // The artist counted and the count last read; -1 before the first.
  int nCountedArtist = 0;
  LONG lCount = -1;
  // The fields marked as changed by another user, with the stored text each
  // was marked for; a typed field the user chose to go on editing is not
  // asked about again for the same stored value.
  std::map<int, CString> marked;
  BOOL bReading = FALSE;     // a re-read is under way (it may wait, or ask)
  BOOL bShowingStored = FALSE;  // the form is being given stored values: no move
};
