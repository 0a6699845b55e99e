-- Quillon music collection on MariaDB: the tables of data/schema.sql with the
-- changes MariaDB needs.
-- - YearReleased is DATETIME: a MariaDB TIMESTAMP holds only 1970 to 2038,
--   and the first TIMESTAMP column of a table is filled in and updated by the
--   server itself; the collection has albums from the fifties and no wish for
--   dates that change on their own.
-- - MariaDB on Linux compares table names with their case, and the program
--   sends them unquoted as Artist and Album: they are created exactly so.
-- - InnoDB, so that rows are written in transactions and the primary keys let
--   the driver write rows back by position.
CREATE TABLE Artist (
  ArtistID   INTEGER PRIMARY KEY,
  FirstName  VARCHAR(255),
  LastName   VARCHAR(255),
  Note       VARCHAR(255)
) ENGINE = InnoDB;

-- AlbumID is typed by the user, usually a catalogue number, so it is text;
-- NOT NULL, since SQLite would otherwise take an album without one.
-- Every album is an artist's: ArtistID may not be NULL and names an artist,
-- which InnoDB holds. A reference needs the same integer type on both sides,
-- so ArtistID is an INTEGER here as in Artist.
CREATE TABLE Album (
  AlbumID      VARCHAR(255) NOT NULL PRIMARY KEY,
  AlbumCounter SMALLINT,
  ArtistID     INTEGER NOT NULL,
  GroupID      SMALLINT,
  AlbumTitle   VARCHAR(255),
  LabelCo      VARCHAR(255),
  YearReleased DATETIME,
  Notes        VARCHAR(255),
  MusicType    VARCHAR(255),
  FOREIGN KEY (ArtistID) REFERENCES Artist (ArtistID)
) ENGINE = InnoDB;

-- The form reads one artist's albums at a time.
CREATE INDEX AlbumByArtist ON Album (ArtistID);
