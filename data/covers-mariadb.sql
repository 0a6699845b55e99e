-- Quillon album covers on MariaDB: the table of data/covers.sql with the
-- picture as LONGBLOB (a BLOB holds only 64 KiB) and a foreign key InnoDB
-- enforces: an album's cover goes with the album, and no cover names an album
-- that is not there. Load it after data/schema-mariadb.sql.
-- A picture of up to 20 MiB travels in one packet: the server's
-- max_allowed_packet must be larger than that (32M will do; its default is 16M).
CREATE TABLE AlbumCover (
  AlbumID     VARCHAR(255) NOT NULL PRIMARY KEY,
  Picture     LONGBLOB NOT NULL,
  MediaType   VARCHAR(64) NOT NULL,
  PixelWidth  INTEGER NOT NULL,
  PixelHeight INTEGER NOT NULL,
  PictureHash VARCHAR(64) NOT NULL,
  FOREIGN KEY (AlbumID) REFERENCES Album (AlbumID) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE = InnoDB;
