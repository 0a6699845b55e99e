// Collection files: a new one made with the tables (and the sample albums), and
// the check that a file opened holds a collection.
#pragma once

#include <vector>

#include "db/database.h"

// Makes the file, which must not exist yet, through the collection driver. It
// is built under a name of its own beside it and moved into place whole, so a
// failure leaves no half collection and never replaces a file. FALSE with the
// reason when it cannot.
BOOL CreateCollectionFile(const CString& strPath, BOOL bWithSample, CString& strError);

// Whether the open connection has both tables of a collection, Artist and Album.
// A wait for the answer that was stopped raises its CDBException.
BOOL HoldsCollectionTables(CDatabase& database);

// Whether this login may change the albums, asked without changing any: an
// update of no row, which a server refuses for want of the right (SQLSTATE
// 42501) or in a read-only session (25006) before it looks at a row. Any other
// answer counts as yes: a write then says itself what is wrong. SQLite is not
// asked: it has no logins.
BOOL MayChangeAlbums(CDatabase& database);

// The statements of an SQL script, without their ';': a ';' inside a quoted
// literal or after "--" on its line does not end one.
std::vector<CString> SplitSqlScript(const CString& strScript);

// data/schema.sql and data/sample.sql as the program was built with them.
extern const char* const kSchemaSql;
extern const char* const kSampleSql;
