// The data sources the program is tried on. Before any ODBC call main() points
// ODBCSYSINI and ODBCINI at files of a private folder, so the chooser lists only
// these and the user's own data sources are never read or changed:
//   user:   "Quillon Test"  SQLite, the sample collection, fresh for every test
//           "Book CDs"      SQLite, another collection with other artists
//           "Quillon PG"    PostgreSQL without a login (the program asks for it),
//                           on a schema of this run, when QUILLON_PG_* name a server
//   system: "Quillon System" SQLite, the same file as "Quillon Test"
#pragma once

#include <string>
#include <vector>

namespace apptest {

struct Source {
  std::string kind;    // "sqlite" or "postgresql"
  std::string dsn;     // what the chooser is answered with
  std::string driver;  // the chooser's description of its driver
  std::string user;    // the login the program asks for; empty: it asks for none
  std::string password;
  std::string connect;       // a complete "ODBC;" string for the test's own connections
  std::string databaseName;  // what the driver names the database
  std::string dbmsName;
};

// Writes the private ODBC files and points the driver manager at them; once.
void SetUpPrivateOdbc();
// Drops the PostgreSQL schema of this run, if one was made.
void TearDownPrivateOdbc();
const std::string& PrivateFolder();

// psqlODBC counts a static cursor's rows at once; SQLite3 ODBC does not.
inline bool CountsRows(const Source& source) { return source.kind == "postgresql"; }

const Source& Sqlite();
// The server's source, or nullptr with the reason when there is no server.
const Source* Postgresql(std::string& whyNot);

// The server's source; nullptr when there is none, a failure unless
// QUILLON_SKIP_POSTGRESQL=1 says it is left out on purpose.
const Source* ServerOrSkip();

// SQLite, and the server when the run has one.
std::vector<const Source*> SqliteAndServer();
// What the database's own client (sqlite3, or psql on the run's schema)
// prints for query, fields joined by "|"; a text saying so when it does not end.
std::string ReadByClient(const Source& source, const std::string& query);

// The tables of the collection, with the sample in them, as the data files give them.
void LoadSample(const Source& source);
// Runs statements on the source over a connection of the test's own.
void Execute(const Source& source, const std::vector<std::string>& statements);

// An album read back over a connection of the test's own, fields joined by "|"
// (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, Notes,
// MusicType), NULL as "NULL"; "none" when there is no such album.
std::string AlbumRow(const Source& source, const std::string& albumId);
// The album's cover read back over a connection of the test's own:
// "bytes|media type|width|height", "none" when the album has no cover.
std::string CoverRow(const Source& source, const std::string& albumId);
// Its YearReleased as the driver gives it ("1966-04-18 00:00:00"), read by
// plain ODBC calls; "NULL", or "none" when there is no such album.
std::string AlbumReleased(const Source& source, const std::string& albumId);

}  // namespace apptest
