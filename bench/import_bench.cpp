// The folder import's speed: 10,000 music files (1,000 albums of 10 tracks,
// MP3 with ID3v2 tags and FLAC with Vorbis comments, each a tenth of a second
// of a tone made by ffmpeg and tagged by TagLib) read into albums, and those
// albums written into an empty SQLite collection through the engine.
#include <stdlib.h>
#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "albums/folderscan.h"
#include "albums/importwrite.h"
#include "bench/scratch.h"
#include "db/database.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAlbums = 1000;
constexpr int kTracksPerAlbum = 10;
// The printed spread relies on this value: among five sorted times, index 5 / 2 = 2 is the median,
// and 1 and 5 - 2 = 3 are the quartiles. With 9 rounds the same expressions would pick indices 1
// and 7, which are no longer quartiles.
constexpr int kRounds = 5;

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The extension in format tells ffmpeg which container to write, while encoder names the codec.
// The bitexact flags and -map_metadata -1 keep ffmpeg's own metadata out, leaving the tags to
// MakeFolder.
std::string Seed(const fs::path& folder, const char* format, const char* encoder) {
  const std::string path = (folder / (std::string("seed.") + format)).string();
  const std::string command =
      "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:duration=0.1:sample_rate=8000 "
      "-ac 1 -fflags +bitexact -flags:a +bitexact -map_metadata -1 -c:a " + std::string(encoder) +
      " " + path;
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg failed: " + command);
  return path;
}

// Runs the encoder only twice and copies its output for every track, so each file differs from its
// seed just by name and tags.
void MakeFolder(const fs::path& folder) {
  const std::string mp3 = Seed(folder, "mp3", "libmp3lame");
  const std::string flac = Seed(folder, "flac", "flac");
  for (int nAlbum = 0; nAlbum < kAlbums; ++nAlbum) {
    // The seeds stay beside "music", not in it, so scanning that folder meets only the tagged
    // copies.
    const fs::path albumFolder = folder / "music" / std::to_string(nAlbum);
    fs::create_directories(albumFolder);
    for (int nTrack = 0; nTrack < kTracksPerAlbum; ++nTrack) {
      // The choice depends on the album alone, so no album mixes formats: albums 3, 7, 11 and so
      // on are FLAC, 250 of the 1,000.
      const bool bFlac = nAlbum % 4 == 3;
      const fs::path path = albumFolder / (std::to_string(nTrack) + (bFlac ? ".flac" : ".mp3"));
      fs::copy_file(bFlac ? flac : mp3, path);
      // Passing false skips reading the audio properties, which tagging does not need.
      TagLib::FileRef file(path.c_str(), false);
      TagLib::PropertyMap tags;
      // Integer division gives ten consecutive albums one artist: albums 0 to 9 share "Artist 0",
      // making 100 artists in all.
      tags.insert("ARTIST", TagLib::StringList(TagLib::String("Artist " + std::to_string(nAlbum / 10))));
      tags.insert("ALBUM", TagLib::StringList(TagLib::String("Album " + std::to_string(nAlbum))));
      tags.insert("TITLE", TagLib::StringList(TagLib::String("Track " + std::to_string(nTrack))));
      // The remainder keeps the day to one digit after the 0: tracks 0 to 8 get 01 to 09, and
      // track 9 gets 01 again.
      tags.insert("DATE", TagLib::StringList(TagLib::String("1999-05-0" + std::to_string(1 + nTrack % 9))));
      tags.insert("GENRE", TagLib::StringList(TagLib::String("Jazz")));
      // This changes the tags in memory only; save() below writes them to the file.
      file.file()->setProperties(tags);
      if (!file.save()) throw std::runtime_error("TagLib could not tag " + path.string());
    }
  }
}

void Open(CDatabase& database, const fs::path& file) {
  const std::string connect = "ODBC;DRIVER=" + bench::SqliteDriverPath() + ";Database=" +
                              file.string();
  if (!database.Open(nullptr, FALSE, FALSE, connect.c_str(), FALSE))
    throw std::runtime_error("cannot open " + file.string());
}

}  // namespace

int main() {
  try {
    bench::ScratchFolder scratch("quillon-import-bench");
    std::printf("Making %d music files...\n", kAlbums * kTracksPerAlbum);
    MakeFolder(scratch.path());
    const std::string music = (scratch.path() / "music").string();

    std::vector<double> scans;
    FolderScanResult result;
    for (int n = 0; n < kRounds; ++n) {
      const auto start = std::chrono::steady_clock::now();
      // Each round scans the same unchanged folder and replaces the result, so the plan of the
      // last round is the one imported below.
      result = CFolderScan::Scan(music);
      scans.push_back(Seconds(std::chrono::steady_clock::now() - start));
    }
    std::sort(scans.begin(), scans.end());
    const double median = scans[kRounds / 2];
    std::printf("Folder read: %d files, %d tracks, %zu albums, %zu artists\n", result.nFilesFound,
                result.nTracksRead, result.plan.albums.size(), result.plan.artists.size());
    std::printf("  median %.3f s (quartiles %.3f, %.3f) over %d rounds: %.0f files a second\n",
                median, scans[1], scans[kRounds - 2], kRounds, result.nFilesFound / median);

    const fs::path collection = scratch.path() / "collection.db";
    CDatabase database;
    Open(database, collection);
    for (const std::string& statement :
         bench::Statements(fs::path(QUILLON_SOURCE_DIR) / "data" / "schema.sql"))
      database.ExecuteDirect(statement.c_str());
    // The clock starts once the schema is in place and covers both the preview and the write. This
    // part runs once, since a second write would no longer meet an empty collection.
    const auto start = std::chrono::steady_clock::now();
    CCollectionImport import(database);
    const ImportPreview preview = import.Preview(result.plan);
    const ImportResult written = import.Write(result.plan, preview, [](int, int) { return true; });
    const double write = Seconds(std::chrono::steady_clock::now() - start);
    // Write reports this failure as text in its result, so it has to be checked before the figures
    // are printed.
    if (!written.failure.empty()) throw std::runtime_error(written.failure);
    std::printf("Written into an empty SQLite collection: %d albums, %d artists in %.3f s "
                "(%.0f albums a second)\n",
                written.nAlbumsStored, written.nArtistsStored, write, written.nAlbumsStored / write);
    database.Close();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "import bench: %s\n", e.what());
    return 1;
  } catch (CException* e) {
    // The exception arrives as a pointer, which the handler above cannot match. The owner stays in
    // scope while the message is read from it.
    ExceptionOwner owner(e);
    const auto* db = dynamic_cast<CDBException*>(e);
    std::fprintf(stderr, "import bench: %s\n", db ? db->m_strMessage.GetString() : "database error");
    return 1;
  }
  return 0;
}
