// Bringing an import into a collection: first what is there already (artists by
// name, albums by their ID or by artist and title, without case and accents),
// then the rest written through the engine's record sets, a bounded number of
// albums to a transaction, so that a failure or a stop leaves each album whole
// or absent.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "albums/coverset.h"
#include "albums/importdata.h"
#include "db/database.h"

class CAlbumRowSet;

// What the collection holds of an import, found before anything is written.
struct ImportPreview {
  std::vector<long> artistIds;   // per artist of the plan: its ArtistID when there, else 0
  std::vector<bool> albumThere;  // per album of the plan
  int nArtistsNew = 0;
  int nArtistsThere = 0;
  int nAlbumsNew = 0;
  int nAlbumsThere = 0;
};

struct ImportResult {
  int nAlbumsStored = 0;
  int nArtistsStored = 0;
  int nCoversStored = 0;
  std::vector<std::string> notes;  // covers left out, with the reason
  bool bStopped = false;  // the user stopped it
  std::string failure;    // the driver's message when a write failed
};

// Albums written in one transaction: a failure undoes at most these, and locks
// on a shared server are held no longer than they take.
constexpr int kAlbumsPerTransaction = 100;

class CCollectionImport {
 public:
  explicit CCollectionImport(CDatabase& database);
  ~CCollectionImport();
  CCollectionImport(const CCollectionImport&) = delete;
  CCollectionImport& operator=(const CCollectionImport&) = delete;

  // How an album's cover is had from the file its coverSource names: the
  // picture, or false with the reason, which the result notes. Without a reader,
  // or in a collection without the AlbumCover table, no cover is written.
  using CoverReader = std::function<bool(const ImportAlbum&, CCoverPicture&, std::string& why)>;
  void SetCoverReader(CoverReader reader) { m_coverReader = std::move(reader); }

  // Reads the collection's artists and albums and compares the plan with them.
  ImportPreview Preview(const ImportPlan& plan);

  // Writes what Preview found missing. progress(done, total) is asked after each
  // album; false stops after the albums stored so far. A database error is
  // caught: the transaction it met is undone and the result says why.
  ImportResult Write(const ImportPlan& plan, const ImportPreview& preview,
                     const std::function<bool(int, int)>& progress);

 private:
  struct Batch;
  void ReadArtists();
  void ReadAlbums();
  long ArtistIdFor(const ImportPlan& plan, int nArtist, Batch& batch);
  long NextFreeArtistId(const NumberField& wished);
  void AddArtist(const ImportArtist& artist, long nID);
  std::string AddAlbum(const ImportAlbum& album, const NumberField& artistId);
  void AddCover(const ImportAlbum& album, const std::string& strAlbumID, Batch& batch);
  std::string NewAlbumID();
  static std::vector<int> WorkOf(const ImportPlan& plan, const ImportPreview& preview);
  void WriteItem(const ImportPlan& plan, int nItem, Batch& batch);
  static void Count(const Batch& batch, ImportResult& result);
  void RollBack();

  CDatabase& m_database;
  std::unordered_map<std::string, long> m_artistByName;   // MatchKey of the whole name
  std::unordered_map<long, std::string> m_artistNameById;  // MatchKey of the whole name
  std::unordered_set<long> m_artistIds;
  long m_nMaxArtistId = 0;
  std::unordered_set<std::string> m_albumIds;
  std::unordered_set<std::string> m_albumByTitle;  // artist's MatchKey, '\x1f', title's
  int m_nNextAlbumNumber = 1;
  // The set the albums are added through, while Write runs.
  std::unique_ptr<CAlbumRowSet> m_pAlbums;
  CoverReader m_coverReader;
  bool m_bCovers = false;  // the collection has the AlbumCover table, and a reader is set
  std::vector<std::string> m_coverNotes;
};

// The MatchKey of an artist's whole name, first name and last name together.
std::string ArtistNameKey(const TextField& firstName, const TextField& lastName);
