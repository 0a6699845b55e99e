// A folder of generated music files read into albums and artists: every format
// and tag encoding, missing and odd fields, multi-disc albums and compilations,
// and the bad input a real folder holds, each passed over with its reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "albums/csvcollection.h"
#include "albums/folderscan.h"
#include "tests/import/musicfiles.h"

namespace fs = std::filesystem;
using musictest::MakeMusicFile;
using musictest::Tags;

namespace {

// An album of the plan as "artist|title|tracks|label|genre|date", NULL as "-".
std::vector<std::string> Albums(const ImportPlan& plan) {
  std::vector<std::string> albums;
  for (const ImportAlbum& album : plan.albums) {
    // nArtist is an index into the plan's own artist list, so albums that share an artist point at
    // the same entry. An index out of range would read past the vector, as operator[] does not
    // check it.
    const ImportArtist& artist = plan.artists[static_cast<size_t>(album.nArtist)];
    albums.push_back(artist.lastName.value_or("-") + "|" + album.title.value_or("-") + "|" +
                     std::to_string(album.counter.value_or(-1)) + "|" + album.label.value_or("-") +
                     "|" + album.musicType.value_or("-") + "|" +
                     (album.released ? DateText(*album.released) : "-"));
    // Checked for every album listed here: the artist's whole name stands in lastName with
    // firstName left NULL, and the plan gives no album ID.
    EXPECT_FALSE(artist.firstName.has_value());
    EXPECT_TRUE(album.albumID.empty());
  }
  return albums;
}

// One generated file: its path below the test folder, the format MakeMusicFile is to write, and
// its tags. The tags run artist, album artist, album title, date, label, genre, disc, then the
// encoding.
struct FileCase {
  const char* file;
  const char* format;
  Tags tags;
};

// Of the 13 files, 11 have both a title and an artist. The two in folder a are one album, which
// leaves 10 albums, and the two in folder k are passed over for a missing field.
TEST(FolderScan, EachFormatAndTagEncodingGivesItsAlbum) {
  const std::string folder = musictest::FreshFolder("formats");
  // Longer than the 255 characters an artist's name may have. The é added to it in folder j lies
  // beyond the cut, so only the letters n remain.
  const std::string longName(300, 'n');
  // The second file in folder a has no date, label or genre, yet its album must keep those of the
  // first file. Dates come whole, as a year, as a year and month, or not at all.
  const FileCase cases[] = {
      {"a/01.mp3", "mp3", {"Miriam Oakes", "", "Borderland Songs", "1966-04-18", "Larkspur", "Folk", "", Tags::utf8}},
      {"a/02.mp3", "mp3", {"Miriam Oakes", "", "Borderland Songs", "", "", "", "", Tags::utf8}},
      {"b/01.mp3", "mp3", {"Sigríður Ólafsdóttir", "", "美空の歌", "2001", "", "Pop", "", Tags::utf16}},
      {"c/01.mp3", "mp3", {"Émile Durand", "", "Chansons à boire", "1959", "", "", "", Tags::latin1}},
      {"d/01.mp3", "mp3", {"Émile Durand", "", "Cabaret", "1961", "", "Vocal", "", Tags::id3v1}},
      {"e/01.flac", "flac", {"Ivana Stojanović", "", "Хоровођа", "1988-11-03", "Jugoton", "Folk", "", Tags::utf8}},
      {"f/01.ogg", "ogg", {"Lena Harrow", "Harrow Band", "Glass Hours", "1987", "", "Rock", "", Tags::utf8}},
      {"g/01.opus", "opus", {"Priya Sandoval", "", "Circuits", "2012-02", "", "Electronic", "", Tags::utf8}},
      {"h/01.m4a", "m4a", {"Ada Quintero", "", "Sunday Best", "1972", "", "Soul", "", Tags::utf8}},
      {"i/01.wav", "wav", {"Felix Arendt", "", "Organ Works", "", "", "", "", Tags::utf8}},
      {"j/01.flac", "flac", {longName + "é", "", "Long", "", "", "", "", Tags::utf8}},
      {"k/01.mp3", "mp3", {"Nobody", "", "", "2000", "", "", "", Tags::utf8}},
      {"k/02.flac", "flac", {"", "", "No Artist", "", "", "", "", Tags::utf8}},
  };
  for (const FileCase& c : cases) MakeMusicFile(folder + "/" + c.file, c.format, c.tags);

  const FolderScanResult result = CFolderScan::Scan(folder);
  // A file passed over still counts as found, but not as a track read: 13 less the two in folder
  // k.
  EXPECT_EQ(result.nFilesFound, 13);
  EXPECT_EQ(result.nTracksRead, 11);
  // The albums stand in the order of their folders. A date without a day becomes the first of
  // January of its year, so 2012-02 gives 2012-01-01 and the month is dropped.
  const std::vector<std::string> albums = {
      "Miriam Oakes|Borderland Songs|2|Larkspur|Folk|1966-04-18",
      "Sigríður Ólafsdóttir|美空の歌|1|-|Pop|2001-01-01",
      "Émile Durand|Chansons à boire|1|-|-|1959-01-01",
      "Émile Durand|Cabaret|1|-|Vocal|1961-01-01",
      "Ivana Stojanović|Хоровођа|1|Jugoton|Folk|1988-11-03",
      "Harrow Band|Glass Hours|1|-|Rock|1987-01-01",
      "Priya Sandoval|Circuits|1|-|Electronic|2012-01-01",
      "Ada Quintero|Sunday Best|1|-|Soul|1972-01-01",
      "Felix Arendt|Organ Works|1|-|-|-",
      std::string(255, 'n') + "|Long|1|-|-|-",
  };
  EXPECT_EQ(Albums(result.plan), albums);
  // One fewer than the albums, because Émile Durand has two of them, read from tags in different
  // encodings.
  EXPECT_EQ(result.plan.artists.size(), 9u);
  ASSERT_EQ(result.plan.notes.size(), 1u);
  EXPECT_EQ(result.plan.notes[0], folder + "/j/01.flac: the artist's name was cut to 255 characters");
  // Each reason gives a heading with its count, followed by its files, indented by four spaces.
  const std::vector<std::string> skipped = {
      "Passed over, no album title in its tags: 1 file", "    " + folder + "/k/01.mp3",
      "Passed over, no artist or album artist in its tags: 1 file", "    " + folder + "/k/02.flac"};
  EXPECT_EQ(result.SkippedLines(), skipped);
}

TEST(FolderScan, MultiDiscAlbumsAndCompilationsAreOneAlbumEach) {
  const std::string folder = musictest::FreshFolder("grouping");
  // Four files in two disc folders. The disc number and the folder must not split the album, so
  // its track count is 4.
  for (int disc = 1; disc <= 2; ++disc)
    for (int track = 1; track <= 2; ++track)
      MakeMusicFile(folder + "/Double/CD" + std::to_string(disc) + "/" + std::to_string(track) +
                        ".flac",
                    "flac",
                    {"Teodor Vasko", "", "Night Ferry", "1961", "", "Jazz", std::to_string(disc) + "/2"});
  // Three singers under one album artist. The album goes to the album artist, and none of the
  // singers becomes an artist of the plan, which the count of 4 artists at the end confirms.
  const char* singers[] = {"Rosa Calloway", "Marcus Dell", "Hazel Nkemelu"};
  for (int n = 0; n < 3; ++n)
    MakeMusicFile(folder + "/Various/" + std::to_string(n) + ".mp3", "mp3",
                  {singers[n], "Label Sampler Artists", "Songs of the Year", "1999", "", "", ""});
  // The same title and artist, written otherwise: one album.
  MakeMusicFile(folder + "/x/1.ogg", "ogg", {"Émile Durand", "", "Chansons", "", "", "", ""});
  // Capitals, the accent and the doubled space do not matter in the comparison. The album keeps
  // the spelling of the file read first.
  MakeMusicFile(folder + "/x/2.ogg", "ogg", {"EMILE  DURAND", "", "chansons", "", "", "", ""});
  // The same title by another artist: an album of its own.
  MakeMusicFile(folder + "/y/1.ogg", "ogg", {"Ines Moreau", "", "Chansons", "", "", "", ""});

  const FolderScanResult result = CFolderScan::Scan(folder);
  const std::vector<std::string> albums = {
      "Teodor Vasko|Night Ferry|4|-|Jazz|1961-01-01",
      "Label Sampler Artists|Songs of the Year|3|-|-|1999-01-01",
      "Émile Durand|Chansons|2|-|-|-",
      "Ines Moreau|Chansons|1|-|-|-",
  };
  EXPECT_EQ(Albums(result.plan), albums);
  EXPECT_EQ(result.plan.artists.size(), 4u);
}

// The front cover in the tags of an album's first track that has one.
TEST(FolderScan, TheFrontCoverComesFromTheTags) {
  const std::string folder = musictest::FreshFolder("covers");
  std::ifstream in(std::string(QUILLON_SOURCE_DIR) + "/app/art/covers/BC0002.png", std::ios::binary);
  const std::string picture{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // An unreadable picture file gives an empty string here, and the cover comparisons below would
  // then mean nothing, so the test stops.
  ASSERT_FALSE(picture.empty());
  Tags plain{"Ada Quintero", "", "Sunday Best", "", "", "", ""};
  Tags covered = plain;
  covered.cover = picture;
  MakeMusicFile(folder + "/a/1.mp3", "mp3", plain);
  MakeMusicFile(folder + "/a/2.mp3", "mp3", covered);
  Tags flac{"Ada Quintero", "", "Gospel Hour", "", "", "", ""};
  flac.cover = picture;
  MakeMusicFile(folder + "/b/1.flac", "flac", flac);
  MakeMusicFile(folder + "/c/1.ogg", "ogg", {"Ada Quintero", "", "No Picture", "", "", "", ""});

  const FolderScanResult result = CFolderScan::Scan(folder);
  ASSERT_EQ(result.plan.albums.size(), 3u);
  // The plan holds the path of the file with the cover, not the picture itself. The first track
  // has none, so the second is named.
  EXPECT_EQ(result.plan.albums[0].coverSource, folder + "/a/2.mp3");
  EXPECT_EQ(result.plan.albums[1].coverSource, folder + "/b/1.flac");
  EXPECT_EQ(result.plan.albums[2].coverSource, "");
  // Reading the cover back from the named file must give the picture byte for byte, for an MP3 and
  // a FLAC file alike.
  for (const char* file : {"/a/2.mp3", "/b/1.flac"}) {
    std::string bytes;
    EXPECT_TRUE(ReadFrontCover(folder + file, bytes)) << file;
    EXPECT_EQ(bytes, picture) << file;
  }
  std::string none;
  EXPECT_FALSE(ReadFrontCover(folder + "/c/1.ogg", none));
}

TEST(FolderScan, BadInputIsPassedOverWithItsReason) {
  const std::string folder = musictest::FreshFolder("bad");
  MakeMusicFile(folder + "/good/1.mp3", "mp3", {"Julius Bramwell", "", "Mud Creek", "", "", "", ""});
  std::ofstream(folder + "/empty.mp3");
  std::ofstream(folder + "/notes.txt") << "not music";
  std::ofstream(folder + "/text.flac") << "plain text, not FLAC";
  // An MP3 whose ID3v2 header promises more than the file holds.
  std::ofstream(folder + "/broken.mp3", std::ios::binary) << std::string("ID3\x04\x00\x00\x7f\x7f\x7f\x7f", 10) << "xyz";
  // The link leads from a subfolder back to the top. Following it would bring the scan round to
  // the same files again, so it is reported once and the good album still counts one track.
  fs::create_directory_symlink(folder, folder + "/good/loop");
  fs::create_symlink(folder + "/nowhere.mp3", folder + "/dangling.mp3");
  const bool bRoot = ::geteuid() == 0;  // root reads every file
  // For root the locked file would be readable and add an album of its own, so it is made only for
  // other users.
  if (!bRoot) {
    MakeMusicFile(folder + "/locked.mp3", "mp3", {"A", "", "B", "", "", "", ""});
    fs::permissions(folder + "/locked.mp3", fs::perms::none);
  }

  const FolderScanResult result = CFolderScan::Scan(folder);
  EXPECT_EQ(Albums(result.plan), std::vector<std::string>{"Julius Bramwell|Mud Creek|1|-|-|-"});
  // Counts by reason, so that the comparison does not depend on the order in which the scan met
  // the files.
  std::map<std::string, int> reasons;
  for (const auto& [reason, skipped] : result.skipped) reasons[reason] = skipped.nFiles;
  std::map<std::string, int> expected = {
      {"a link back to a folder read already", 1},
      {"cannot be read (No such file or directory)", 1},
      {"empty (0 bytes)", 1},
      {"not a music file by its name", 1},
  };
  if (!bRoot) expected["cannot be read (Permission denied)"] = 1;
  // Text in a file named as music, and a broken tag: whatever TagLib makes of
  // them, they give no album.
  int nUnreadable = 0;
  // The two reasons that depend on TagLib are added up and taken out of the map, so the remaining
  // ones can be compared exactly. Whichever reason text.flac and broken.mp3 get, the sum is 2.
  for (const char* reason : {"not a music file TagLib can read", "no album title in its tags"})
    if (reasons.count(reason) != 0) nUnreadable += reasons[reason], reasons.erase(reason);
  EXPECT_EQ(nUnreadable, 2);
  EXPECT_EQ(reasons, expected);
}

TEST(FolderScan, AHundredThousandFilesAreSummedUpNotListed) {
  const std::string folder = musictest::FreshFolder("many");
  for (int n = 0; n < 100000; ++n) {
    // A hundred subfolders of 1000 files each: file 42317 goes to folder 42. The folder is made at
    // its first file, since opening a file for writing does not create its folder.
    const std::string sub = folder + "/" + std::to_string(n / 1000);
    if (n % 1000 == 0) fs::create_directory(sub);
    std::ofstream(sub + "/" + std::to_string(n) + ".mp3");
  }
  CFolderScan scan;
  scan.Start(folder);
  // The scan runs while the test polls it, and its counters can be read meanwhile.
  while (!scan.IsDone()) {
    EXPECT_LE(scan.FilesRead(), scan.FilesFound());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const FolderScanResult result = scan.TakeResult();
  EXPECT_EQ(result.nFilesFound, 100000);
  EXPECT_TRUE(result.plan.albums.empty());
  const std::vector<std::string> lines = result.SkippedLines();
  // One heading, 20 file names and a closing line make 22. The closing line counts the rest:
  // 100000 - 20 = 99980.
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines.front(), "Passed over, empty (0 bytes): 100000 files");
  EXPECT_EQ(lines.back(), "    and 99980 more");
  fs::remove_all(folder);
}

TEST(FolderScan, AStoppedScanKeepsWhatItRead) {
  const std::string folder = musictest::FreshFolder("stopped");
  // Every file has a title of its own, so each track read makes one album and the two counts can
  // be compared at the end.
  for (int n = 0; n < 200; ++n)
    MakeMusicFile(folder + "/" + std::to_string(100 + n) + ".mp3", "mp3",
                  {"Oskar Lindqvist", "", "Album " + std::to_string(n), "", "", "", ""});
  CFolderScan scan;
  scan.Start(folder);
  while (scan.FilesRead() < 5 && !scan.IsDone()) std::this_thread::yield();
  // The loop above lets at least five files be read first. The result is taken only once IsDone
  // confirms that the scan has ended.
  scan.Stop();
  while (!scan.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const FolderScanResult result = scan.TakeResult();
  EXPECT_TRUE(result.bStopped);
  EXPECT_GE(result.plan.albums.size(), 5u);
  // Fewer than all 200 shows that the stop took effect before the folder was finished.
  EXPECT_LT(result.plan.albums.size(), 200u);
  EXPECT_EQ(static_cast<int>(result.plan.albums.size()), result.nTracksRead);
}

}  // namespace
