// Collections the data-source chooser offers beside the data sources: SQLite files
// opened through the SQLite3 driver with no data source, new ones made by the
// program, and the collections opened last, kept in the user's settings.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/cstring.h"

// The driver that opens collection files.
constexpr const char* kCollectionFileDriver = "SQLite3";
// How many collections the user's settings remember.
constexpr int kRememberedCollectionsMax = 6;

// The connect string (no "ODBC;") that opens the file through the collection
// driver: "DRIVER={SQLite3};NoCreat=1;Database=PATH", the path made absolute.
// The no-create setting comes first so that the driver sees it whatever follows,
// and keeps the driver from making an empty file where none is. That driver
// reads no braces, so a path holding ';' cannot be given to it: FALSE then.
BOOL MakeCollectionFileConnect(const CString& strPath, CString& strConnect);
// The file a connect string opens through the collection driver; empty when it
// names a data source or another driver.
CString CollectionFileOf(const CString& strConnect);

// A collection opened before: a data source by its name, or a file by its path.
struct RememberedCollection {
  BOOL bFile;
  CString name;
};
// Most recent first; at most kRememberedCollectionsMax.
std::vector<RememberedCollection> RememberedCollections();
// Puts the data source or file the connect string names first among the
// remembered ones. Only that name is kept: no login, no other setting.
void RememberCollection(const CString& strConnect);

// Makes a new collection file at the path (the tables, and the sample when
// asked); FALSE with the reason when it cannot. The program supplies it; the
// chooser offers "New Collection..." only while one is set.
using CollectionMaker =
    std::function<BOOL(const CString& strPath, BOOL bWithSample, CString& strError)>;
void SetCollectionMaker(CollectionMaker maker);
const CollectionMaker& GetCollectionMaker();
