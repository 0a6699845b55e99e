-- Quillon music collection: the tables the program reads and writes, in SQL
-- that SQLite and PostgreSQL both take as it stands.
-- Names are unquoted, as the program writes them in its statements. SQLite
-- keeps their case and compares them without it; PostgreSQL folds unquoted
-- names to lower case on both sides, so the program's statements find these
-- tables there too (quoted mixed-case names would make every one of them fail
-- with "relation does not exist").
CREATE TABLE Artist (
  ArtistID   INTEGER PRIMARY KEY,
  FirstName  VARCHAR(255),
  LastName   VARCHAR(255),
  Note       VARCHAR(255)
);

-- AlbumID is typed by the user, usually a catalogue number, so it is text;
-- NOT NULL, since SQLite would otherwise take an album without one.
-- The primary keys let the driver write rows back by position.
-- Every album is an artist's: ArtistID may not be NULL and names an artist.
-- PostgreSQL holds the reference; SQLite keeps it only as a declaration
-- (it checks references only on a connection that asks it to).
CREATE TABLE Album (
  AlbumID      VARCHAR(255) NOT NULL PRIMARY KEY,
  AlbumCounter SMALLINT,
  ArtistID     SMALLINT NOT NULL REFERENCES Artist (ArtistID),
  GroupID      SMALLINT,
  AlbumTitle   VARCHAR(255),
  LabelCo      VARCHAR(255),
  YearReleased TIMESTAMP,
  Notes        VARCHAR(255),
  MusicType    VARCHAR(255)
);

-- The form reads one artist's albums at a time.
CREATE INDEX AlbumByArtist ON Album (ArtistID);
