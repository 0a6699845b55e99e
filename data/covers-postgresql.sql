-- Quillon album covers on PostgreSQL: the table of data/covers.sql with the
-- picture as BYTEA and a foreign key the server enforces: an album's cover
-- goes with the album, and no cover names an album that is not there.
-- Load it after data/schema.sql.
CREATE TABLE AlbumCover (
  AlbumID     VARCHAR(255) NOT NULL PRIMARY KEY REFERENCES Album (AlbumID) ON DELETE CASCADE ON UPDATE CASCADE,
  Picture     BYTEA NOT NULL,
  MediaType   VARCHAR(64) NOT NULL,
  PixelWidth  INTEGER NOT NULL,
  PixelHeight INTEGER NOT NULL,
  PictureHash VARCHAR(64) NOT NULL
);
