// What an import brings into a collection, whatever it was read from (a CSV file,
// a folder of music files): artists, and albums each of one of them, every field
// a value or NULL. Free of Qt, like the record sets it is written through.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <optional>
#include <string>
#include <vector>

using TextField = std::optional<std::string>;  // UTF-8; nullopt is NULL
using NumberField = std::optional<long>;
using DateField = std::optional<TIMESTAMP_STRUCT>;

struct ImportArtist {
  NumberField id;  // the ArtistID the source gave, kept where it is free; none: the next free
  TextField firstName;
  TextField lastName;
  TextField note;
};

struct ImportAlbum {
  // The artist among the import's artists; -1: none, the album keeps artistId as given.
  int nArtist = -1;
  NumberField artistId;
  std::string albumID;  // empty: one is made, and the album is matched by artist and title
  NumberField counter;
  NumberField groupID;
  TextField title;
  TextField label;
  DateField released;
  TextField notes;
  TextField musicType;
  // A music file whose tags hold the album's front cover; empty: none.
  std::string coverSource;
};

struct ImportPlan {
  std::vector<ImportArtist> artists;
  std::vector<ImportAlbum> albums;
  // What was left out or changed on the way in, one line each ("line 7: ...").
  std::vector<std::string> notes;
};

// The text two names are compared by when an import looks for what the
// collection holds already: without case and accents, as Find matches.
std::string MatchKey(const std::string& text);

// The widest text columns of the collection hold this many characters.
constexpr int kTextColumnChars = 255;

// Cuts a text to nMaxChars characters of UTF-8, never inside a character. TRUE
// when it was cut.
bool CutToChars(std::string& text, int nMaxChars);

// Whether the bytes are UTF-8 throughout (no overlong forms, no surrogates).
bool IsUtf8(const std::string& text);
