// Writing the Artist table through the engine's own roads: a new artist under
// the next free ArtistID, names changed by key, an artist deleted with its albums.
#include "albums/artistwrite.h"

#include "albums/albumset.h"
#include "platform/core/diag.h"

namespace {

// One number a query answers: the highest ArtistID, or a count of albums.
class CNumberSet : public CRecordset {
 public:
  CNumberSet(CDatabase* pDatabase, LPCTSTR pszSql, UINT nParams)
      : CRecordset(pDatabase), m_strQuery(pszSql) {
    m_nFields = 1;
    m_nParams = nParams;
  }
  CString DefaultSql() override { return m_strQuery; }
  void TransferFields(CFieldTransfer* pFX) override {
    pFX->SetFieldKind(CFieldTransfer::fieldColumn);
    TransferLong(pFX, "Number", m_Number);
    if (m_nParams == 0) return;
    pFX->SetFieldKind(CFieldTransfer::fieldParam);
    TransferLong(pFX, "ArtistIDParam", m_ArtistIDParam);
  }
  // The number, 0 for NULL (the highest id of no artists).
  LONG Read() {
    Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly);
    const LONG nNumber = AtEOF() || TestFieldNull(&m_Number) ? 0 : m_Number;
    Close();
    return nNumber;
  }

  LONG m_Number = 0;
  LONG m_ArtistIDParam = 0;

 private:
  CString m_strQuery;
};

LONG HighestArtistID(CDatabase& database) {
  return CNumberSet(&database, "SELECT MAX(ArtistID) FROM Artist", 0).Read();
}

BOOL IsArtistStored(CDatabase& database, LONG nArtistID) {
  CArtistRowSet set(&database, nArtistID);
  return set.OpenArtist();
}

// A name emptied is NULL where the column takes it.
void SetName(CRecordset& set, CString& member, const CString& strName) {
  member = strName;
  set.MarkFieldDirty(&member, TRUE);
  set.MarkFieldNull(&member, strName.IsEmpty() && set.TestFieldNullable(&member));
}

// The artist's albums, read by the form's own album set.
class CAlbumsOfArtist : public CTaviAlbSet {
 public:
  CAlbumsOfArtist(CDatabase* pDatabase, LONG nArtistID) : CTaviAlbSet(pDatabase) {
    m_strWhere = "ArtistID = ?";
    m_ArtistIDParam = static_cast<int>(nArtistID);
  }
  LONG CountRows() {
    LONG nRows = 0;
    for (MoveToFirst(); !AtEOF(); MoveToNext()) ++nRows;
    return nRows;
  }
};

// Deletes every album of the artist by its key, then the artist; nothing
// when the albums are not those the user was told of.
ArtistDeleteOutcome DeleteRows(CDatabase& database, LONG nArtistID, LONG nAlbumsTold) {
  CAlbumsOfArtist albums(&database, nArtistID);
  albums.Open(CRecordset::snapshot, nullptr, CRecordset::optNone);
  if (albums.CountRows() != nAlbumsTold) return ArtistDeleteOutcome::albumsChanged;
  for (albums.MoveToFirst(); !albums.AtEOF(); albums.MoveToNext()) albums.Delete();
  albums.Close();
  CArtistRowSet artist(&database, nArtistID);
  if (!artist.OpenArtist()) return ArtistDeleteOutcome::artistGone;
  artist.Delete();
  return ArtistDeleteOutcome::deleted;
}

// In the transaction: the rows deleted, and no album left that another user gave
// the artist meanwhile (it would be left without one).
ArtistDeleteOutcome DeleteInTransaction(CDatabase& database, LONG nArtistID, LONG nAlbumsTold) {
  const ArtistDeleteOutcome outcome = DeleteRows(database, nArtistID, nAlbumsTold);
  if (outcome != ArtistDeleteOutcome::deleted) return outcome;
  return CountArtistAlbums(database, nArtistID) == 0 ? outcome : ArtistDeleteOutcome::albumsChanged;
}

}  // namespace

IMPLEMENT_DYNAMIC(CArtistRowSet, CArtistSet)

CArtistRowSet::CArtistRowSet(CDatabase* pDatabase, LONG nArtistID)
    : CArtistSet(pDatabase), m_ArtistIDParam(nArtistID) {
  m_nParams = 1;
  m_strWhere = "ArtistID = ?";
}

BOOL CArtistRowSet::OpenArtist() {
  Open(CRecordset::snapshot, nullptr, CRecordset::optNone);
  return !AtEOF();
}

void CArtistRowSet::SetNames(const CString& strFirstName, const CString& strLastName) {
  SetName(*this, m_FirstName, strFirstName);
  SetName(*this, m_LastName, strLastName);
}

void CArtistRowSet::TransferFields(CFieldTransfer* pFX) {
  CArtistSet::TransferFields(pFX);
  pFX->SetFieldKind(CFieldTransfer::fieldParam);
  TransferLong(pFX, "ArtistIDParam", m_ArtistIDParam);
}

LONG NextArtistID(CDatabase& database) { return HighestArtistID(database) + 1; }

BOOL StoreArtistUnder(CDatabase& database, LONG nArtistID, const CString& strFirstName,
                      const CString& strLastName) {
  CArtistRowSet set(&database, nArtistID);
  set.OpenArtist();
  set.AddNew();
  set.m_ArtistID = nArtistID;
  set.MarkFieldDirty(&set.m_ArtistID, TRUE);
  set.MarkFieldNull(&set.m_ArtistID, FALSE);
  set.SetNames(strFirstName, strLastName);
  try {
    set.Update();
  } catch (CDBException* e) {
    DBExceptionOwner error(e);
    set.Close();
    // Refused because the id is taken: read by key, whatever the driver's words.
    // A read that fails too (a transaction the refusal ended) leaves the refusal to say.
    BOOL bTaken = FALSE;
    try {
      bTaken = IsArtistStored(database, nArtistID);
    } catch (CDBException* eRead) {
      eRead->Delete();
    }
    if (!bTaken) throw error.release();
    return FALSE;
  }
  return TRUE;
}

LONG AddArtist(CDatabase& database, const CString& strFirstName, const CString& strLastName) {
  ASSERT(!strFirstName.IsEmpty() || !strLastName.IsEmpty());
  for (int nTry = 1; nTry <= kArtistIdTries; ++nTry) {
    const LONG nArtistID = NextArtistID(database);
    if (StoreArtistUnder(database, nArtistID, strFirstName, strLastName)) return nArtistID;
  }
  RaiseDbError(DBERR_NO_ROWS_AFFECTED, &database, SQL_NULL_HSTMT);
}

CString ArtistDisplayName(const CString& strFirstName, const CString& strLastName) {
  if (strFirstName.IsEmpty()) return strLastName;
  if (strLastName.IsEmpty()) return strFirstName;
  return strFirstName + " " + strLastName;
}

LONG CountArtistAlbums(CDatabase& database, LONG nArtistID) {
  CNumberSet count(&database, "SELECT COUNT(*) FROM Album WHERE ArtistID = ?", 1);
  count.m_ArtistIDParam = nArtistID;
  return count.Read();
}

ArtistDeleteOutcome DeleteArtistWithAlbums(CDatabase& database, LONG nArtistID, LONG nAlbumsTold) {
  if (!database.BeginTransaction()) {
    // One statement is all or nothing by itself; albums and artist together are not.
    if (nAlbumsTold != 0) return ArtistDeleteOutcome::noTransactions;
    return DeleteRows(database, nArtistID, 0);
  }
  ArtistDeleteOutcome outcome;
  try {
    outcome = DeleteInTransaction(database, nArtistID, nAlbumsTold);
  } catch (CException*) {
    database.RollbackTransaction();
    throw;
  }
  if (outcome == ArtistDeleteOutcome::deleted)
    database.CommitTransaction();
  else
    database.RollbackTransaction();
  return outcome;
}
