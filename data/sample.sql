-- Sample music collection for Quillon: invented artists and albums.
-- Portable between the SQLite and PostgreSQL schemas: plain INSERTs, one per
-- line, timestamps as 'YYYY-MM-DD HH:MM:SS'. Load it after the schema file.
-- AlbumIDs are zero-padded catalogue numbers so that they sort as text.
-- Artist 13 has no albums on purpose.
-- Artists 14 to 17 and albums BC0045 to BC0048 are in other scripts and with
-- accents, in UTF-8: a CJK name and title, a name that sorts elsewhere with
-- its accent than without (Émile), and a title of 145 two-byte characters
-- (322 bytes in a VARCHAR(255) column). Load this file as UTF-8 (psql:
-- PGCLIENTENCODING=UTF8; mariadb: --default-character-set=utf8mb4).

INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES (1, 'Miriam', 'Oakes', 'Folk singer from the Welsh borders');
INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES (2, 'Teodor', 'Vasko', 'Jazz pianist, trio and solo');
INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES (3, 'Lena', 'Harrow', NULL);
INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES (4, 'Julius', 'Bramwell', 'Delta blues guitar');
INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES (5, 'Ada', 'Quintero', 'Soul and gospel');
INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES (6, 'Oskar', 'Lindqvist', 'Conductor, Malmo Chamber Orchestra');
INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES (7, NULL, 'The Halyard Brothers', 'Band: sea shanties and country rock');
INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES (8, 'Priya', 'Sandoval', 'Electronic producer');
INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES (9, 'Marcus', 'Dell', NULL);
INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES (10, 'Hazel', 'Nkemelu', 'Highlife and Afrobeat bandleader');
INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES (11, 'Felix', 'Arendt', 'Organist');
INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES (12, 'Rosa', 'Calloway', 'Country songwriter');
INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES (13, 'Ines', 'Moreau', 'Chanson; no recordings catalogued yet');
INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES (14, 'Émile', 'Durand', 'Chanson et cabaret, Montréal');
INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES (15, '美空', '小林', '演歌の歌手、東京');
INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES (16, 'Sigríður', 'Ólafsdóttir', 'Söngvaskáld frá Reykjavík');
INSERT INTO Artist (ArtistID, FirstName, LastName, Note) VALUES (17, 'Ivana', 'Stojanović', 'Хоровођа, Београд');

INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0001', 1, 1, 1, 'Borderland Songs', 'Larkspur Records', '1966-04-18 00:00:00', 'Debut, recorded live to two-track', 'Folk');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0002', 2, 1, 1, 'The Wool Road', 'Larkspur Records', '1968-10-07 00:00:00', NULL, 'Folk');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0003', 3, 1, NULL, 'Lanterns on the Severn', 'Larkspur Records', '1972-03-20 00:00:00', NULL, 'Folk');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0004', 4, 1, NULL, 'Late Harvest', 'Northgate', '2004-09-13 00:00:00', 'Comeback album after thirty years', 'Folk');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0005', 1, 2, 2, 'Trio at the Blue Lamp', 'Blue Heron', '1958-11-03 00:00:00', 'Mono', 'Jazz');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0006', 2, 2, 2, 'Night Ferry', 'Blue Heron', '1961-02-27 00:00:00', NULL, 'Jazz');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0007', 3, 2, 2, 'Solo in C Minor', 'Blue Heron', '1963-06-10 00:00:00', NULL, 'Jazz');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0008', NULL, 2, NULL, 'The Prague Tapes', NULL, '1969-12-01 00:00:00', 'Unofficial release, label unknown', 'Jazz');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0009', 4, 2, NULL, 'Vasko Plays Standards', 'Cobalt Sound', '1977-05-16 00:00:00', NULL, 'Jazz');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0010', 1, 3, NULL, 'Harrow''s Lament', 'Tinderbox', '1985-01-21 00:00:00', NULL, 'Rock');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0011', 2, 3, NULL, 'Glass Hours', 'Tinderbox', '1987-08-03 00:00:00', NULL, 'Rock');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0012', 3, 3, NULL, 'Static & Silk', 'Copperline', '1991-11-11 00:00:00', 'Double album', 'Rock');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0013', 1, 4, 3, 'Mud Creek Sessions', 'Riverside Acetate', '1962-07-09 00:00:00', 'Field recordings', 'Blues');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0014', 2, 4, 3, 'Ten Dollar Guitar', 'Riverside Acetate', '1964-03-02 00:00:00', NULL, 'Blues');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0015', 3, 4, NULL, 'Bramwell Live in Chicago', 'Copperline', '1970-01-01 00:00:00', 'Recorded on New Year''s night', 'Blues');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0016', 1, 5, NULL, 'Sunday Morning Fire', 'Marigold', '1967-05-22 00:00:00', NULL, 'Soul');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0017', 2, 5, NULL, 'Hold the Line, Honey', 'Marigold', '1969-09-15 00:00:00', NULL, 'Soul');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0018', 3, 5, 4, 'Glory Road', 'Marigold', '1973-04-09 00:00:00', 'With the Calvary Choir', 'Gospel');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0019', 4, 5, 4, 'Ada at Sixty', 'Northgate', '2002-10-28 00:00:00', NULL, 'Soul');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0020', 1, 6, 5, 'Sibelius: Symphonies 1 and 2', 'Vesper Classics', '1964-02-10 00:00:00', NULL, 'Classical');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0021', 2, 6, 5, 'Grieg: Holberg Suite', 'Vesper Classics', '1966-11-14 00:00:00', NULL, 'Classical');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0022', 3, 6, 5, 'Nielsen: Symphony 4 "The Inextinguishable"', 'Vesper Classics', '1979-06-25 00:00:00', NULL, 'Classical');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0023', NULL, 6, NULL, 'Christmas in Malmo', NULL, '1983-12-05 00:00:00', NULL, 'Classical');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0024', 1, 7, NULL, 'Haul Away', 'Tinderbox', '1976-07-19 00:00:00', NULL, 'Folk Rock');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0025', 2, 7, NULL, 'Salt on the Wire', 'Tinderbox', '1978-03-13 00:00:00', NULL, 'Folk Rock');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0026', 3, 7, NULL, 'Dry Dock', 'Copperline', '1981-09-21 00:00:00', 'Last album with the original line-up', 'Country Rock');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0027', 1, 8, 6, 'Lowlight', 'Pale Signal', '2003-02-17 00:00:00', NULL, 'Electronic');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0028', 2, 8, 6, 'Carrier Wave', 'Pale Signal', '2007-05-07 00:00:00', NULL, 'Electronic');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0029', 3, 8, 6, 'Sandoval Remixed', NULL, '2011-10-10 00:00:00', 'Self-released', 'Electronic');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0030', 4, 8, NULL, 'Quiet Machines', 'Pale Signal', '2019-03-29 00:00:00', NULL, 'Ambient');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0031', 1, 9, NULL, 'Overpass', 'Northgate', '1994-04-04 00:00:00', NULL, 'Rock');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0032', 2, 9, NULL, 'Rust Belt Radio', 'Northgate', '1997-08-18 00:00:00', NULL, 'Rock');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0033', 3, 9, NULL, 'Parallel Lines of Traffic', 'Northgate', '2001-06-11 00:00:00', NULL, 'Rock');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0034', 1, 10, 7, 'Lagos Evenings', 'Palmwine Records', '1974-11-25 00:00:00', NULL, 'Highlife');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0035', 2, 10, 7, 'Brass and Thunder', 'Palmwine Records', '1977-02-14 00:00:00', NULL, 'Afrobeat');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0036', 3, 10, NULL, 'Return to Enugu', 'Marigold', '2008-09-01 00:00:00', 'Reunion of the 1970s band', 'Afrobeat');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0037', 1, 11, 8, 'Bach: Trio Sonatas', 'Vesper Classics', '1968-01-29 00:00:00', NULL, 'Classical');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0038', 2, 11, 8, 'Buxtehude: Praeludia', 'Vesper Classics', '1971-10-04 00:00:00', NULL, 'Classical');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0039', 3, 11, NULL, 'The Organ of St. Wendel', 'Vesper Classics', '2015-05-18 00:00:00', 'Recorded on the restored 1742 instrument', 'Classical');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0040', 1, 12, NULL, 'Gravel and Gold', 'Copperline', '1999-03-08 00:00:00', NULL, 'Country');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0041', 2, 12, NULL, 'Two-Lane Heart', 'Copperline', '2005-07-25 00:00:00', NULL, 'Country');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0042', NULL, 12, NULL, 'Porch Light Demos', NULL, '2012-01-16 00:00:00', NULL, 'Country');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0043', 5, 1, NULL, 'Borderland Songs Revisited', 'Northgate', '2016-04-18 00:00:00', 'Fiftieth anniversary re-recording', 'Folk');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0044', 4, 3, NULL, 'Harrow Acoustic', 'Copperline', '2009-02-02 00:00:00', NULL, 'Rock');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0045', 1, 14, NULL, 'Ça ira, l''été', 'Disques Étoile', '1958-06-14 00:00:00', 'Enregistré en public à Montréal', 'Chanson');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0046', 1, 15, NULL, '東京の夜', 'コロムビア', '1962-05-01 00:00:00', '初回盤', '演歌');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0047', 1, 16, NULL, 'Ljós á himni', 'Smekkleysa', '2011-11-21 00:00:00', NULL, 'Þjóðlög');
INSERT INTO Album (AlbumID, AlbumCounter, ArtistID, GroupID, AlbumTitle, LabelCo, YearReleased, Notes, MusicType) VALUES ('BC0048', 1, 17, NULL, 'Песме са планине, из села и са обала Дунава: народне песме, кола и игре Шумадије, Војводине и Старе Србије у извођењу мешовитог хора и оркестра народних инструмената из Београда', 'Југотон', '1967-03-13 00:00:00', 'Двострука плоча', 'Folk');
