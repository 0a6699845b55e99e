-- Quillon music collection, PostgreSQL dialect.
-- The program writes names unquoted (SELECT ArtistID,FirstName FROM Artist ...),
-- and PostgreSQL folds unquoted names to lower case. The tables are therefore
-- created unquoted too, so both sides fold to the same lower-case names; quoted
-- mixed-case names here would make every statement of the program fail with
-- "relation does not exist".
CREATE TABLE Artist (
  ArtistID   INTEGER PRIMARY KEY,
  FirstName  VARCHAR(255),
  LastName   VARCHAR(255),
  Note       VARCHAR(255)
);

-- AlbumID is typed by the user, usually a catalogue number, so it is text.
-- The primary keys let the driver write rows back by position.
CREATE TABLE Album (
  AlbumID      VARCHAR(255) PRIMARY KEY,
  AlbumCounter SMALLINT,
  ArtistID     SMALLINT,
  GroupID      SMALLINT,
  AlbumTitle   VARCHAR(255),
  LabelCo      VARCHAR(255),
  YearReleased TIMESTAMP,
  Notes        VARCHAR(255),
  MusicType    VARCHAR(255)
);

-- The form reads one artist's albums at a time.
CREATE INDEX AlbumByArtist ON Album (ArtistID);
