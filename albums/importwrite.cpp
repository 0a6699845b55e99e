// Comparing an import with the collection, and writing what it lacks.
#include "albums/importwrite.h"

#include <cstdio>
#include <memory>

#include "albums/artistset.h"
#include "albums/artistwrite.h"
#include "albums/importsets.h"

namespace {

// Takes the length from the CString, so the copy does not depend on a terminator.
std::string Text(const CString& value) {
  return std::string(value.GetString(), static_cast<size_t>(value.GetLength()));
}

CString CStringOf(const TextField& value) {
  return value ? CString(value->data(), static_cast<int>(value->size())) : CString();
}

// A missing value becomes NULL; a present one, even an empty text, is stored with the null mark
// taken off.
void PutText(CRecordset& set, CString& member, const TextField& value) {
  if (!value) {
    set.MarkFieldNull(&member, TRUE);
    return;
  }
  member = CString(value->data(), static_cast<int>(value->size()));
  set.MarkFieldNull(&member, FALSE);
}

template <class Number>
void PutNumber(CRecordset& set, Number& member, const NumberField& value) {
  if (!value) {
    set.MarkFieldNull(&member, TRUE);
    return;
  }
  member = static_cast<Number>(*value);
  set.MarkFieldNull(&member, FALSE);
}

// The sets an import adds rows with: they read no row. Opened for every write,
// since psqlODBC refuses SQLSetPos additions on a cursor opened only to append
// (S1C00 "Only SQL_POSITION/REFRESH is supported").
template <class Set>
std::unique_ptr<Set> OpenForAdding(CDatabase& database) {
  auto pSet = std::make_unique<Set>(&database);
  pSet->m_strWhere = "1 = 0";
  pSet->Open(CRecordset::snapshot, nullptr, CRecordset::optNone);
  return pSet;
}

// The message of a failure, which is disposed of.
std::string FailureText(CException* e) {
  // The owner disposes of e on return, so the message is copied out first; a caller with its own
  // owner has to release it, as Write does. An exception that is no database error, or has no
  // message, gives the general sentence.
  ExceptionOwner owner(e);
  const auto* pDbError = dynamic_cast<CDBException*>(e);
  if (pDbError != nullptr && !pDbError->m_strMessage.IsEmpty()) return Text(pDbError->m_strMessage);
  return "The data source did not take the albums.";
}

}  // namespace

std::string ArtistNameKey(const TextField& firstName, const TextField& lastName) {
  return MatchKey(firstName.value_or("") + " " + lastName.value_or(""));
}

// What one transaction has written so far, and the ArtistID of each artist of
// the plan once it is in the collection (0 before).
struct CCollectionImport::Batch {
  std::vector<long> artistIds;
  int nAlbums = 0;
  int nArtists = 0;
  int nCovers = 0;
  BOOL bTransaction = FALSE;
};

CCollectionImport::CCollectionImport(CDatabase& database) : m_database(database) {}

CCollectionImport::~CCollectionImport() = default;

// Rows come in ascending ArtistID and emplace keeps the first entry of a key: with artists 3 and 8
// of one name, the name leads to 3, while both IDs lead to the name.
void CCollectionImport::ReadArtists() {
  CArtistSet set(&m_database);
  set.m_strOrderBy = "ArtistID";
  set.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly);
  for (; !set.AtEOF(); set.MoveToNext()) {
    const long nID = set.m_ArtistID;
    const std::string key = ArtistNameKey(Text(set.m_FirstName), Text(set.m_LastName));
    m_artistIds.insert(nID);
    m_artistNameById.emplace(nID, key);
    if (!key.empty()) m_artistByName.emplace(key, nID);  // the lowest ArtistID of a name
    if (nID > m_nMaxArtistId) m_nMaxArtistId = nID;
  }
}

// Needs ReadArtists first, since the artist's part of a title key comes from m_artistNameById. An
// album whose ArtistID is NULL or was not read is known by its ID alone.
void CCollectionImport::ReadAlbums() {
  CAlbumRowSet set(&m_database);
  set.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly);
  for (; !set.AtEOF(); set.MoveToNext()) {
    m_albumIds.insert(Text(set.m_AlbumID));
    if (set.TestFieldNull(&set.m_ArtistID)) continue;
    const auto artist = m_artistNameById.find(set.m_ArtistID);
    if (artist != m_artistNameById.end())
      m_albumByTitle.insert(artist->second + '\x1f' + MatchKey(Text(set.m_AlbumTitle)));
  }
}

// The sets filled here stay filled. NewAlbumID relies on that to avoid the plan's IDs as well as
// the collection's, and a second Preview on the same object would find the first plan's albums
// there.
ImportPreview CCollectionImport::Preview(const ImportPlan& plan) {
  ReadArtists();
  ReadAlbums();
  ImportPreview preview;
  std::vector<std::string> artistKeys;
  for (const ImportArtist& artist : plan.artists) {
    artistKeys.push_back(ArtistNameKey(artist.firstName, artist.lastName));
    const auto found = artistKeys.back().empty() ? m_artistByName.end()
                                                 : m_artistByName.find(artistKeys.back());
    preview.artistIds.push_back(found != m_artistByName.end() ? found->second : 0);
  }
  std::vector<bool> referenced(plan.artists.size()), needed(plan.artists.size());
  for (const ImportAlbum& album : plan.albums) {
    bool bThere = false;
    if (!album.albumID.empty()) {
      bThere = !m_albumIds.insert(album.albumID).second;  // a second one of the plan too
    } else if (album.nArtist >= 0) {
      // The '\x1f' keeps artist and title apart: "ab" with "c" and "a" with "bc" give different
      // keys. An album with neither an ID nor an artist of the plan is taken as new.
      const std::string key =
          artistKeys[static_cast<size_t>(album.nArtist)] + '\x1f' + MatchKey(album.title.value_or(""));
      bThere = !m_albumByTitle.insert(key).second;
    }
    preview.albumThere.push_back(bThere);
    ++(bThere ? preview.nAlbumsThere : preview.nAlbumsNew);
    if (album.nArtist < 0) continue;
    referenced[static_cast<size_t>(album.nArtist)] = true;
    if (!bThere) needed[static_cast<size_t>(album.nArtist)] = true;
  }
  for (size_t n = 0; n < plan.artists.size(); ++n) {
    // An artist who is not in the collection, but whose albums are all there, is counted neither
    // way, because Write does not store one either.
    if (preview.artistIds[n] != 0)
      ++preview.nArtistsThere;
    else if (needed[n] || !referenced[n])
      ++preview.nArtistsNew;
  }
  return preview;
}

// Gives the wished number if it is positive and free, else one above the highest: with 1, 2 and 7
// taken, a wish for 5 gives 5 and a wish for 7 gives 8. The number counts as taken from here on,
// even if storing the artist then fails.
long CCollectionImport::NextFreeArtistId(const NumberField& wished) {
  long nID = wished && *wished > 0 && m_artistIds.count(*wished) == 0 ? *wished : m_nMaxArtistId + 1;
  m_artistIds.insert(nID);
  if (nID > m_nMaxArtistId) m_nMaxArtistId = nID;
  return nID;
}

long CCollectionImport::ArtistIdFor(const ImportPlan& plan, int nArtist, Batch& batch) {
  // A reference into the batch. It is set only after AddArtist returns, so the artist's further
  // albums reuse the ArtistID and a failed store leaves 0.
  long& nID = batch.artistIds[static_cast<size_t>(nArtist)];
  if (nID != 0) return nID;
  const ImportArtist& artist = plan.artists[static_cast<size_t>(nArtist)];
  const long nNew = NextFreeArtistId(artist.id);
  AddArtist(artist, nNew);
  nID = nNew;
  ++batch.nArtists;
  return nID;
}

// By the road every new artist takes; the note, which a CSV file may bring, by
// the artist's key after it.
void CCollectionImport::AddArtist(const ImportArtist& artist, long nID) {
  // m_artistIds is only as fresh as Preview's reading, so a number free there can be in use by
  // now. The exception ends the import, and its message becomes the result's failure.
  if (!StoreArtistUnder(m_database, nID, CStringOf(artist.firstName), CStringOf(artist.lastName))) {
    DBExceptionOwner taken(new CDBException(DBERR_NO_ROWS_AFFECTED));
    taken->m_strMessage.Format(
        "Another user stored an artist under ArtistID %ld meanwhile. Import again: the next "
        "import finds the albums stored so far and adds the rest.",
        nID);
    throw taken.release();
  }
  if (!artist.note) return;
  CArtistRowSet set(&m_database, nID);
  if (!set.OpenArtist()) RaiseDbError(DBERR_NO_CURRENT_RECORD, &m_database, SQL_NULL_HSTMT);
  set.Edit();
  PutText(set, set.m_Note, artist.note);
  set.MarkFieldDirty(&set.m_Note, TRUE);
  set.Update();
}

std::string CCollectionImport::AddAlbum(const ImportAlbum& album, const NumberField& artistId) {
  CAlbumRowSet& set = *m_pAlbums;
  set.AddNew();
  // An ID of the plan is used as it stands. The ID is returned because AddCover stores the picture
  // under it.
  const std::string strID = album.albumID.empty() ? NewAlbumID() : album.albumID;
  PutText(set, set.m_AlbumID, strID);
  PutNumber(set, set.m_AlbumCounter, album.counter);
  PutNumber(set, set.m_ArtistID, artistId);
  PutNumber(set, set.m_GroupID, album.groupID);
  PutText(set, set.m_AlbumTitle, album.title);
  PutText(set, set.m_LabelCo, album.label);
  if (album.released) set.m_YearReleased = *album.released;
  set.MarkFieldNull(&set.m_YearReleased, album.released ? FALSE : TRUE);
  PutText(set, set.m_Notes, album.notes);
  PutText(set, set.m_MusicType, album.musicType);
  set.Update();
  return strID;
}

// In the album's own transaction: a cover that cannot be stored fails the album.
void CCollectionImport::AddCover(const ImportAlbum& album, const std::string& strAlbumID,
                                 Batch& batch) {
  if (!m_bCovers || album.coverSource.empty()) return;
  CCoverPicture picture;
  std::string why;
  // A cover that cannot be read costs only the cover and leaves a note. What StoreAlbumCover
  // throws goes on to Write instead, which ends the import.
  if (!m_coverReader(album, picture, why)) {
    m_coverNotes.push_back(album.coverSource + ": its cover was left out: " + why);
    return;
  }
  StoreAlbumCover(m_database, CString(strAlbumID.data(), static_cast<int>(strAlbumID.size())),
                  &picture);
  ++batch.nCovers;
}

// The insert is both test and reservation: with IMP000001 taken, the first call passes over it and
// returns IMP000002. The counter is not set back.
std::string CCollectionImport::NewAlbumID() {
  for (;;) {
    char szID[16];
    std::snprintf(szID, sizeof szID, "IMP%06d", m_nNextAlbumNumber++);
    if (m_albumIds.insert(szID).second) return szID;
  }
}

// The albums missing, in the plan's order, then the artists of no album at all:
// an album as its index, an artist as -1 - its index.
std::vector<int> CCollectionImport::WorkOf(const ImportPlan& plan, const ImportPreview& preview) {
  // Counting artists from -1 keeps them apart from album 0: artist 4 becomes -5, and WriteItem
  // gets it back as -1 - (-5) = 4. An artist with albums is left out, since ArtistIdFor stores it
  // with the first album that needs it.
  std::vector<int> work;
  std::vector<bool> referenced(plan.artists.size());
  for (size_t n = 0; n < plan.albums.size(); ++n) {
    const int nArtist = plan.albums[n].nArtist;
    if (nArtist >= 0) referenced[static_cast<size_t>(nArtist)] = true;
    if (!preview.albumThere[n]) work.push_back(static_cast<int>(n));
  }
  for (size_t n = 0; n < plan.artists.size(); ++n)
    if (!referenced[n] && preview.artistIds[n] == 0) work.push_back(-1 - static_cast<int>(n));
  return work;
}

void CCollectionImport::WriteItem(const ImportPlan& plan, int nItem, Batch& batch) {
  if (nItem < 0) {
    ArtistIdFor(plan, -1 - nItem, batch);
    return;
  }
  const ImportAlbum& album = plan.albums[static_cast<size_t>(nItem)];
  // An album tied to no artist of the plan keeps the ArtistID it brought; a missing one is stored
  // as NULL.
  const NumberField artistId =
      album.nArtist >= 0 ? NumberField(ArtistIdFor(plan, album.nArtist, batch)) : album.artistId;
  // AddAlbum is an argument and so runs before AddCover's body: the row exists before its cover.
  // The album is counted only after both.
  AddCover(album, AddAlbum(album, artistId), batch);
  ++batch.nAlbums;
}

// After a failure, which the result reports; the rollback's own failure is not put over it.
void CCollectionImport::RollBack() {
  try {
    m_database.RollbackTransaction();
  } catch (CException* e) {
    e->Delete();
  }
}

void CCollectionImport::Count(const Batch& batch, ImportResult& result) {
  result.nAlbumsStored += batch.nAlbums;
  result.nArtistsStored += batch.nArtists;
  result.nCoversStored += batch.nCovers;
}

// Preview must have run on this object with the same plan: its lists are read by the plan's
// indexes, and the ID sets it filled keep new numbers free. Items go in batches with counts of
// their own, so 250 items make batches of 100, 100 and 50.
ImportResult CCollectionImport::Write(const ImportPlan& plan, const ImportPreview& preview,
                                      const std::function<bool(int, int)>& progress) {
  ImportResult result;
  const std::vector<int> work = WorkOf(plan, preview);
  const int nTotal = static_cast<int>(work.size());
  std::vector<long> artistIds = preview.artistIds;
  int nDone = 0;
  try {
    m_pAlbums = OpenForAdding<CAlbumRowSet>(m_database);
    m_bCovers = m_coverReader && HasCoverTable(m_database);
  } catch (CException* e) {
    result.failure = FailureText(e);
    return result;
  }
  while (nDone < nTotal && !result.bStopped) {
    // Starts from a copy of the ArtistIDs known so far; the batch's additions are carried over
    // only after its commit.
    Batch batch{artistIds};
    try {
      if (m_database.AllowsTransactions()) {
        if (!m_database.BeginTransaction()) RaiseDbError(SQL_ERROR, &m_database, SQL_NULL_HSTMT);
        batch.bTransaction = TRUE;
      }
      for (int nInBatch = 0; nDone < nTotal && nInBatch < kAlbumsPerTransaction; ++nInBatch) {
        WriteItem(plan, work[static_cast<size_t>(nDone)], batch);
        ++nDone;
        // A stop leaves only the inner loop, so the commit below still keeps this batch, the item
        // just written included.
        if (!progress(nDone, nTotal)) {
          result.bStopped = true;
          break;
        }
      }
      if (batch.bTransaction && !m_database.CommitTransaction())
        RaiseDbError(SQL_ERROR, &m_database, SQL_NULL_HSTMT);
    } catch (CException* e) {
      ExceptionOwner owner(e);
      // The user's Cancel of a call that waited is a stop, not a refusal.
      const auto* pDbError = dynamic_cast<CDBException*>(e);
      if (pDbError != nullptr && pDbError->m_nCode == DBERR_CANCELLED)
        result.bStopped = true;
      else
        result.failure = FailureText(owner.release());
      // A refused commit has ended the transaction already. Without transactions
      // what was written stays: each album is one row.
      if (m_database.m_bTransactionPending) RollBack();
      if (!batch.bTransaction) Count(batch, result);
      break;
    }
    Count(batch, result);
    artistIds = batch.artistIds;
  }
  m_pAlbums.reset();
  result.notes = std::move(m_coverNotes);
  return result;
}
