// Writing the Artist table: an artist added under the next free ArtistID, its
// names changed by key, and an artist deleted with its albums in one
// transaction. Free of Qt: the album form and the importers call the same code.
#pragma once

#include "albums/artistset.h"
#include "db/database.h"

// The most times AddArtist takes a newer next id after another program took
// the one it tried.
constexpr int kArtistIdTries = 20;

// Stores a new artist under the next free ArtistID (one more than the highest
// stored) and returns that id. When another program stored that id first (the
// insert fails on the key and the id is then found stored), the next free id is
// read again and tried, so two programs adding at once never share an id. Any other
// failure, or more than kArtistIdTries clashes, raises the driver's error and
// stores nothing. An empty name is stored as NULL where the column takes it.
// Outside a transaction: on PostgreSQL a refused insert ends a transaction.
LONG AddArtist(CDatabase& database, const CString& strFirstName, const CString& strLastName);

// The two steps of AddArtist. The next free ArtistID as stored now.
LONG NextArtistID(CDatabase& database);
// Stores the artist under that id; FALSE when the id is taken (the insert was
// refused and the id is then found stored). Any other failure raises.
BOOL StoreArtistUnder(CDatabase& database, LONG nArtistID, const CString& strFirstName,
                      const CString& strLastName);

// One artist read by its key, for a change of names or a deletion written by
// the engine's keyed road, which finds another user's change since the read.
class CArtistRowSet : public CArtistSet {
  DECLARE_DYNAMIC(CArtistRowSet)
 public:
  CArtistRowSet(CDatabase* pDatabase, LONG nArtistID);

  // Opens the set on the artist; FALSE when there is no such artist.
  BOOL OpenArtist();
  // Puts the names into the members of an edit begun with Edit (or AddNew).
  void SetNames(const CString& strFirstName, const CString& strLastName);

  LONG m_ArtistIDParam;
  void TransferFields(CFieldTransfer* pFX) override;
};

// The artist's names as the artist list shows them: first and last, one space
// between them when both are there.
CString ArtistDisplayName(const CString& strFirstName, const CString& strLastName);

// How many albums the artist has now.
LONG CountArtistAlbums(CDatabase& database, LONG nArtistID);

// Why DeleteArtistWithAlbums wrote nothing, when it was not a failure of the driver.
enum class ArtistDeleteOutcome {
  deleted,
  artistGone,      // another user deleted the artist already
  albumsChanged,   // the artist has more or fewer albums than the user was told
  noTransactions,  // the data source cannot delete the albums and the artist at once
};

// Deletes the artist and its albums in one transaction: every album found by
// its key, then the artist, then committed; all or nothing. nAlbumsTold is the
// count the user said yes to: when the artist has another number of albums
// meanwhile, nothing is deleted. A failure of the driver rolls everything back
// and raises its error. Sets open on the connection keep their cursors (the
// engine takes transactions only where the driver preserves them).
ArtistDeleteOutcome DeleteArtistWithAlbums(CDatabase& database, LONG nArtistID, LONG nAlbumsTold);
