// The session's list of the album changes it stored, for Edit, Undo Store and
// Redo Store: in memory only, holding the albums' values and no login.
#pragma once

#include <vector>

#include "db/database.h"

// Edit, Undo Store and Redo Store.
constexpr UINT ID_EDIT_UNDO_STORE = 32875;
constexpr UINT ID_EDIT_REDO_STORE = 32876;

// One change stored: an album's fields before and after it.
struct StoredChange {
  enum Kind { edited, added, deleted };
  Kind nKind = edited;
  std::vector<CFieldValue> before;  // edited, deleted: the album as it was
  std::vector<CFieldValue> after;   // edited, added: the album as stored
  std::vector<int> fields;          // edited: the columns it changed (1-based)
  CString strAlbumID;               // the album's id after the change (deleted: before)
  int nArtistID = 0;
  CString strWhat;                  // "BC0012 Album Title"

  // The change that takes this one back.
  StoredChange Inverse() const;
};

struct StoreHistory {
  std::vector<StoredChange> done;    // the last is the next to undo
  std::vector<StoredChange> undone;  // the last is the next to redo
  BOOL bApplying = FALSE;            // an undo or redo writes: not a new store
};
