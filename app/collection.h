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

// Why the albums may not be changed on this connection, in the one sentence
// the status bar shows; empty when they may. Asked without changing any: a
// collection file is opened for writing by this process (and closed), as the
// driver opens it; a server is sent an update of no row, which it refuses for
// want of the right before it looks at a row (the engine knows the refusal by
// its codes). Any other answer counts as yes: a write then says itself what is
// wrong. An SQLite file is never sent the update: it would wait for the lock
// another program holds.
CString WhyAlbumsReadOnly(CDatabase& database);

// The sentence for a connection that turned out to be read-only: a login's, or
// a collection file's.
CString ReadOnlyNote(CDatabase& database);

// One text answer of the driver, whole however long it is; empty when the
// driver gives none.
CString DriverInfoText(HDBC hdbc, UWORD fInfoType);

// The statements of an SQL script, without their ';': a ';' inside a quoted
// literal or after "--" on its line does not end one.
std::vector<CString> SplitSqlScript(const CString& strScript);

// Adds the AlbumCover table, in the script of the connection's dialect, to a
// collection that has none. FALSE with the reason when it cannot.
BOOL AddCoverTable(CDatabase& database, CString& strError);
// The cover table's script for a dialect; nullptr for one Quillon has none for.
const char* CoverTableSql(CConnectionProfile::Dialect nDialect);

// data/schema.sql, data/sample.sql, data/sample-covers.sql and the cover
// scripts data/covers*.sql as the program was built with them.
extern const char* const kSchemaSql;
extern const char* const kSampleSql;
extern const char* const kSampleCoversSql;
extern const char* const kCoversSql;
extern const char* const kCoversPostgresqlSql;
extern const char* const kCoversMariadbSql;
