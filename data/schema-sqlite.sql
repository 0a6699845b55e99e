-- Quillon music collection, SQLite dialect.
-- Names are written unquoted and in mixed case, exactly as the program writes
-- them in its statements; SQLite keeps the case and compares names without it.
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
