-- Quillon album covers on SQLite: one picture for an album, in a table of its
-- own so that a collection without it works as before. Load it after
-- data/schema.sql; "New Collection..." and File > Add Cover Table run it too.
-- - Picture holds the file's bytes as they were given (BLOB); MediaType names
--   their format ("image/png"), PixelWidth and PixelHeight their size.
-- - PictureHash is the SHA-256 of the bytes in lower-case hexadecimal: a store
--   tells another user's change of the picture from 64 characters instead of
--   comparing the whole picture.
-- - SQLite checks a foreign key only on a connection that asks for it
--   (PRAGMA foreign_keys), which the driver does not: a trigger removes an
--   album's cover with the album, so that no cover waits for a new album that
--   happens to take its id.
CREATE TABLE AlbumCover (
  AlbumID     VARCHAR(255) NOT NULL PRIMARY KEY REFERENCES Album (AlbumID) ON DELETE CASCADE ON UPDATE CASCADE,
  Picture     BLOB NOT NULL,
  MediaType   VARCHAR(64) NOT NULL,
  PixelWidth  INTEGER NOT NULL,
  PixelHeight INTEGER NOT NULL,
  PictureHash VARCHAR(64) NOT NULL
);

CREATE TRIGGER IF NOT EXISTS AlbumCoverGoes AFTER DELETE ON Album BEGIN DELETE FROM AlbumCover WHERE AlbumID = old.AlbumID; END;
