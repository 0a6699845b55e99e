// Finding albums: every album is read with its artist on the connection's call
// thread, as one waiting call (the wait line and Cancel show while it runs),
// and a test of the program's own keeps those it finds. The test folds case
// and accents the same way on every driver, and what the user typed never
// reaches the database at all.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "db/database.h"

// An album as read, its texts UTF-8; valid only while the test runs.
struct ScannedAlbum {
  std::string_view albumID;
  std::string_view title;
  std::string_view firstName;  // empty also for NULL
  std::string_view lastName;
  int nArtistID;
};

// Runs on the call thread: it must touch nothing but what it is given and
// what no other thread changes meanwhile.
using AlbumTest = std::function<bool(const ScannedAlbum&)>;

struct FoundAlbumRow {
  CString strAlbumID;
  CString strTitle;
  CString strFirstName;
  CString strLastName;
  int nArtistID;
};

// What Edit, Find finds: the albums whose title holds the typed text, case
// and accents aside (albums/albfold.h).
AlbumTest FindTextTest(std::string_view typedText);

// The albums the test keeps, in the order read. Raises the driver's error, or
// DBERR_CANCELLED when the user stopped it.
std::vector<FoundAlbumRow> FindAlbumsWhere(CDatabase& db, const AlbumTest& keep);
