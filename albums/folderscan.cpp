// The folder walked, each music file's tags read with TagLib, and the tracks
// grouped into albums.
#include "albums/folderscan.h"

#include <sys/stat.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/tdebuglistener.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <utility>

#include "albums/importwords.h"

namespace fs = std::filesystem;

namespace {

// The endings of the files whose tags are read; any other file is passed over.
constexpr const char* kMusicEndings[] = {".mp3", ".flac", ".ogg", ".oga", ".opus",
                                         ".m4a", ".mp4", ".wav"};

// The files named under each reason in the summary; the rest are counted.
constexpr size_t kExamplesPerReason = 20;

// TagLib writes its complaints about a broken file to standard error; the
// summary says it instead.
class QuietTagLib : public TagLib::DebugListener {
 public:
  void printMessage(const TagLib::String&) override {}
};

// The listener is static because TagLib is handed only a pointer to it and may call it whenever a
// file is read later. Setting it again on each read is harmless.
void SilenceTagLib() {
  static QuietTagLib quiet;
  TagLib::setDebugListener(&quiet);
}

// Compares in small letters, so "Song.MP3" counts as music. A name that is nothing but an ending,
// such as ".mp3", has no extension for std::filesystem and does not.
bool IsMusicName(const fs::path& path) {
  std::string ending = path.extension().string();
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::any_of(std::begin(kMusicEndings), std::end(kMusicEndings),
                     [&](const char* known) { return ending == known; });
}

// The tag's text as UTF-8, without NUL bytes and without blanks at either end. The NULs go first,
// so that blanks standing before a closing NUL are trimmed as well. A text of blanks alone comes
// out empty, which the callers take as no value.
std::string Trimmed(const TagLib::String& value) {
  std::string text = value.to8Bit(true);
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The order of the keys is their precedence. A key that is there with only blank values does not
// end the search: the next key is tried.
std::string FirstOf(const TagLib::PropertyMap& properties, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    const auto found = properties.find(key);
    if (found == properties.end()) continue;
    for (const TagLib::String& value : found->second) {
      std::string text = Trimmed(value);
      if (!text.empty()) return text;
    }
  }
  return std::string();
}

// A tag's date: "1966-04-18" whole, "1966-04" or "1966" (or a longer text
// starting with the year) as 1 January of the year.
DateField DateOf(const std::string& text, unsigned nYearTag) {
  // The number in n digits from position at, or -1 when the text is too short or holds anything
  // else there, so a failed part can never pass for a month or a day.
  auto digits = [&](size_t at, size_t n) {
    if (at + n > text.size()) return -1;
    int value = 0;
    for (size_t k = at; k < at + n; ++k) {
      if (!std::isdigit(static_cast<unsigned char>(text[k]))) return -1;
      value = value * 10 + (text[k] - '0');
    }
    return value;
  };
  TIMESTAMP_STRUCT date{};
  int nYear = digits(0, 4);
  // The text comes first; the year TagLib gives, 0 when there is none, is used only when the text
  // has no year from 1 up. Without either the date is NULL.
  if (nYear < 1) nYear = nYearTag >= 1 && nYearTag <= 9999 ? static_cast<int>(nYearTag) : -1;
  if (nYear < 1) return std::nullopt;
  date.year = static_cast<SQLSMALLINT>(nYear);
  date.month = 1;
  date.day = 1;
  const int nMonth = text.size() >= 10 && text[4] == '-' && text[7] == '-' ? digits(5, 2) : -1;
  const int nDay = nMonth > 0 ? digits(8, 2) : -1;
  // February has 29 here; the leap year test below turns the day down in other years. So
  // "1968-02-29" is kept whole, while "1967-02-29" becomes 1 January 1967.
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (nMonth >= 1 && nMonth <= 12 && nDay >= 1 && nDay <= kDays[nMonth - 1]) {
    const bool bLeap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
    if (nMonth != 2 || nDay != 29 || bLeap) {
      date.month = static_cast<SQLUSMALLINT>(nMonth);
      date.day = static_cast<SQLUSMALLINT>(nDay);
    }
  }
  return date;
}

// pszOne and pszMany say "%1 ..." of one and of more (or none).
std::string Plural(int n, const char* pszOne, const char* pszMany) {
  return ImportWords(n == 1 ? pszOne : pszMany, {std::to_string(n)});
}

// Files are grouped by the reason's finished text, so a reason must not hold the path, or each
// file would get a group of its own. The count goes on after the examples are full, and
// SkippedLines works out the rest from it.
void Skip(FolderScanResult& result, const std::string& reason, const std::string& path) {
  FolderScanResult::Skipped& skipped = result.skipped[reason];
  ++skipped.nFiles;
  if (skipped.examples.size() < kExamplesPerReason) skipped.examples.push_back(path);
}

// The text of a field as the column takes it, with a note when it was cut.
TextField ColumnText(const std::string& text, const char* pszWhat, const std::string& path,
                     std::vector<std::string>& notes) {
  // An empty text becomes NULL, which lets TrackGrouper::Add fill the field from a later track.
  if (text.empty()) return std::nullopt;
  std::string cut = text;
  if (CutToChars(cut, kTextColumnChars))
    notes.push_back(ImportWords(QT_TRANSLATE_NOOP("Quillon", "%1: the %2 was cut to %3 characters"),
                                {path, ImportWords(pszWhat), std::to_string(kTextColumnChars)}));
  return cut;
}

// A picture of the tags: ID3v2 (MP3, WAV), FLAC, Xiph comments (Ogg Vorbis,
// Opus) and MP4 each keep their own.
struct TagPicture {
  TagLib::ByteVector bytes;
  bool bFront;
};

// A file without an ID3v2 tag gives a null pointer. The cast passes over APIC frames that TagLib
// did not parse as attached pictures.
void AddId3Pictures(TagLib::ID3v2::Tag* tag, std::vector<TagPicture>& pictures) {
  if (tag == nullptr) return;
  for (TagLib::ID3v2::Frame* frame : tag->frameListMap()["APIC"])
    if (auto* picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame))
      pictures.push_back(
          {picture->picture(), picture->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover});
}

void AddFlacPictures(const TagLib::List<TagLib::FLAC::Picture*>& list,
                     std::vector<TagPicture>& pictures) {
  for (TagLib::FLAC::Picture* picture : list)
    pictures.push_back({picture->data(), picture->type() == TagLib::FLAC::Picture::FrontCover});
}

// Tells the kinds of file apart by TagLib's own classes, not by name. FLAC keeps its pictures on
// the file object, whereas the Ogg formats are known by their Xiph comment tag, whichever codec
// they hold.
std::vector<TagPicture> PicturesOf(TagLib::File* file) {
  std::vector<TagPicture> pictures;
  if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) {
    AddId3Pictures(mpeg->ID3v2Tag(), pictures);
  } else if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file)) {
    AddId3Pictures(wav->ID3v2Tag(), pictures);
  } else if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
    AddFlacPictures(flac->pictureList(), pictures);
  } else if (auto* xiph = dynamic_cast<TagLib::Ogg::XiphComment*>(file->tag())) {
    AddFlacPictures(xiph->pictureList(), pictures);
  } else if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) {
    if (mp4->tag() != nullptr && mp4->tag()->contains("covr"))
      for (const TagLib::MP4::CoverArt& cover : mp4->tag()->item("covr").toCoverArtList())
        pictures.push_back({cover.data(), true});
  }
  return pictures;
}

// The front cover among the tags' pictures, or else the first; false when there is none.
bool FrontCoverOf(TagLib::File* file, std::string* pBytes) {
  const std::vector<TagPicture> pictures = PicturesOf(file);
  if (pictures.empty()) return false;
  auto chosen = std::find_if(pictures.begin(), pictures.end(),
                             [](const TagPicture& picture) { return picture.bFront; });
  if (chosen == pictures.end()) chosen = pictures.begin();
  // ReadTrackTags passes null, as it only asks whether there is a picture; the copy is made for
  // ReadFrontCover alone.
  if (pBytes != nullptr) pBytes->assign(chosen->bytes.data(), chosen->bytes.size());
  return true;
}

}  // namespace

bool ReadFrontCover(const std::string& path, std::string& bytes) {
  SilenceTagLib();
  // false leaves out the audio properties (length, bit rate), which nothing here uses and which
  // cost time on each file.
  const TagLib::FileRef file(path.c_str(), false);
  return !file.isNull() && FrontCoverOf(file.file(), &bytes);
}

bool ReadTrackTags(const std::string& path, TrackTags& tags, std::string& why) {
  SilenceTagLib();
  const TagLib::FileRef file(path.c_str(), false);
  if (file.isNull() || file.tag() == nullptr) {
    why = ImportWords(QT_TRANSLATE_NOOP("Quillon", "not a music file TagLib can read"));
    return false;
  }
  const TagLib::Tag& tag = *file.tag();
  const TagLib::PropertyMap properties = file.file()->properties();
  // The album artist goes before the track's artist so that a compilation, with a different artist
  // on each track, stays one album.
  tags.artist = FirstOf(properties, {"ALBUMARTIST", "ALBUM ARTIST"});
  if (tags.artist.empty()) tags.artist = Trimmed(tag.artist());
  tags.album = Trimmed(tag.album());
  tags.label = FirstOf(properties, {"LABEL", "ORGANIZATION", "PUBLISHER"});
  tags.genre = Trimmed(tag.genre());
  // DATE wins over ORIGINALDATE when both are filled; tag.year() serves only when the text gives
  // no year.
  tags.released = DateOf(FirstOf(properties, {"DATE", "ORIGINALDATE"}), tag.year());
  tags.bHasCover = FrontCoverOf(file.file(), nullptr);
  // An album needs both a title and an artist, the two parts of TrackGrouper's key. On failure
  // tags is already partly filled, so the caller should go by the return value.
  if (tags.album.empty()) {
    why = ImportWords(QT_TRANSLATE_NOOP("Quillon", "no album title in its tags"));
    return false;
  }
  if (tags.artist.empty()) {
    why = ImportWords(QT_TRANSLATE_NOOP("Quillon", "no artist or album artist in its tags"));
    return false;
  }
  return true;
}

// Finds or makes the track's artist, then its album, then fills what the album still lacks. The
// maps hold positions in the plan's vectors, not pointers, because push_back may move the
// elements. The plan's artists and albums must therefore not be reordered or removed while tracks
// are being added.
void TrackGrouper::Add(TrackTags tags, const std::string& path) {
  const std::string artistKey = MatchKey(tags.artist);
  auto artist = m_artists.find(artistKey);
  if (artist == m_artists.end()) {
    ImportArtist added;
    added.lastName =
        ColumnText(tags.artist, QT_TRANSLATE_NOOP("Quillon", "artist's name"), path, m_plan.notes);
    m_plan.artists.push_back(added);
    artist = m_artists.emplace(artistKey, static_cast<int>(m_plan.artists.size()) - 1).first;
  }
  // The separator keeps the two parts apart: without it, artist "ab" with album "c" and artist "a"
  // with album "bc" would share a key.
  const std::string albumKey = artistKey + '\x1f' + MatchKey(tags.album);
  auto album = m_albums.find(albumKey);
  if (album == m_albums.end()) {
    ImportAlbum added;
    added.nArtist = artist->second;
    added.title =
        ColumnText(tags.album, QT_TRANSLATE_NOOP("Quillon", "album title"), path, m_plan.notes);
    // Set to 0 rather than left NULL because the count below reads it; the track that makes the
    // album then brings it to 1.
    added.counter = 0;
    m_plan.albums.push_back(added);
    album = m_albums.emplace(albumKey, static_cast<int>(m_plan.albums.size()) - 1).first;
  }
  // Taken only after the push_back above, which could have left an earlier reference dangling.
  ImportAlbum& into = m_plan.albums[static_cast<size_t>(album->second)];
  // The count stays at 32767 however many more tracks come.
  if (*into.counter < 32767) into.counter = *into.counter + 1;
  // Only a field still NULL is filled, so the first track with a value decides, and a text too
  // long is noted once per album, not once per track.
  if (!into.label)
    into.label = ColumnText(tags.label, QT_TRANSLATE_NOOP("Quillon", "label"), path, m_plan.notes);
  if (!into.musicType)
    into.musicType =
        ColumnText(tags.genre, QT_TRANSLATE_NOOP("Quillon", "genre"), path, m_plan.notes);
  if (!into.released) into.released = tags.released;
  // Only the path is kept, so the plan does not hold the pictures of a whole collection in memory;
  // ReadFrontCover gets the bytes from it.
  if (into.coverSource.empty() && tags.bHasCover) into.coverSource = path;
}

std::vector<std::string> FolderScanResult::SkippedLines() const {
  std::vector<std::string> lines;
  for (const auto& [reason, skipped] : skipped) {
    lines.push_back(
        ImportWords(QT_TRANSLATE_NOOP("Quillon", "Passed over, %1: %2"),
                    {reason, Plural(skipped.nFiles, QT_TRANSLATE_NOOP("Quillon", "%1 file"),
                                    QT_TRANSLATE_NOOP("Quillon", "%1 files"))}));
    for (const std::string& path : skipped.examples) lines.push_back("    " + path);
    // With 25 files under one reason, 20 are named and the last line says 5 more.
    if (skipped.nFiles > static_cast<int>(skipped.examples.size()))
      lines.push_back("    " +
                      ImportWords(QT_TRANSLATE_NOOP("Quillon", "and %1 more"),
                                  {std::to_string(skipped.nFiles -
                                                  static_cast<int>(skipped.examples.size()))}));
  }
  return lines;
}

// The thread works on this object's members, so it must have ended before they go; destroying a
// std::thread still joinable would also end the program. The wait lasts until the step in hand is
// finished, as m_bStop is looked at only between folders and between files.
CFolderScan::~CFolderScan() {
  m_bStop = true;
  if (m_thread.joinable()) m_thread.join();
}

// The folder is copied into the lambda because the caller's string may be gone while the thread
// runs. Call it once per object: assigning to a thread that is still joinable ends the program.
void CFolderScan::Start(const std::string& folder) {
  m_thread = std::thread([this, folder] { Run(folder); });
}

std::string CFolderScan::CurrentFolder() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_strFolder;
}

void CFolderScan::SetFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_strFolder = folder;
}

// The join comes before the move, since until then the thread may still write to m_result. The
// result is moved out, so it can be taken once.
FolderScanResult CFolderScan::TakeResult() {
  if (m_thread.joinable()) m_thread.join();
  return std::move(m_result);
}

FolderScanResult CFolderScan::Scan(const std::string& folder) {
  CFolderScan scan;
  // Run is called directly, so no thread is started and TakeResult has nothing to wait for.
  scan.Run(folder);
  return scan.TakeResult();
}

// Every file under the folder, depth first in name order; a folder reached a
// second time (a link that loops) is read once.
void CFolderScan::Walk(const std::string& root, std::vector<std::string>& files,
                       FolderScanResult& result) {
  // A folder is known by device and inode, since the same one can be reached by many paths. stat
  // follows links, so a link has the identity of its target.
  std::set<std::pair<dev_t, ino_t>> seen;
  std::vector<fs::path> pending{fs::path(root)};
  while (!pending.empty() && !m_bStop) {
    const fs::path folder = pending.back();
    pending.pop_back();
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
      Skip(result,
           ImportWords(QT_TRANSLATE_NOOP("Quillon", "a folder that cannot be read (%1)"),
                       {std::strerror(errno)}),
           folder.string());
      continue;
    }
    if (!seen.insert({info.st_dev, info.st_ino}).second) {
      Skip(result,
           ImportWords(QT_TRANSLATE_NOOP("Quillon", "a link back to a folder read already")),
           folder.string());
      continue;
    }
    SetFolder(folder.string());
    std::error_code error;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
      entries.push_back(it->path());
    // An error part way through the listing passes over the whole folder, including the entries
    // already gathered.
    if (error) {
      Skip(result,
           ImportWords(QT_TRANSLATE_NOOP("Quillon", "a folder that cannot be read (%1)"),
                       {error.message()}),
           folder.string());
      continue;
    }
    // The directory gives its entries in no set order. Sorting makes runs repeatable, which
    // matters because the first track decides an album's fields.
    std::sort(entries.begin(), entries.end());
    std::vector<fs::path> subfolders;
    for (const fs::path& entry : entries) {
      struct stat entryInfo {};
      if (::stat(entry.c_str(), &entryInfo) != 0) {
        // Counted as found although it never gets into files; a link whose target is gone ends up
        // here.
        ++m_nFound;
        Skip(result,
             ImportWords(QT_TRANSLATE_NOOP("Quillon", "cannot be read (%1)"),
                         {std::strerror(errno)}),
             entry.string());
      } else if (S_ISDIR(entryInfo.st_mode)) {
        subfolders.push_back(entry);
      } else if (!S_ISREG(entryInfo.st_mode)) {
        ++m_nFound;
        Skip(result, ImportWords(QT_TRANSLATE_NOOP("Quillon", "not a file")), entry.string());
      } else {
        ++m_nFound;
        files.push_back(entry.string());
      }
    }
    // pending is a stack, taken from the back, so the subfolders go in reversed: for a and b, b is
    // pushed first and a is read next, with all below it, before b.
    pending.insert(pending.end(), subfolders.rbegin(), subfolders.rend());
  }
}

// Two passes: Walk lists all the files first, so that progress has a total to count towards, then
// each file is read and either grouped or skipped with a reason. Start runs this on the thread,
// Scan on the caller's.
void CFolderScan::Run(const std::string& folder) {
  FolderScanResult& result = m_result;
  std::vector<std::string> files;
  Walk(folder, files, result);
  TrackGrouper grouper(result.plan);
  for (const std::string& path : files) {
    // A stop leaves the loop but not the function: the albums gathered so far and the totals below
    // still reach the result.
    if (m_bStop) break;
    const fs::path file(path);
    SetFolder(file.parent_path().string());
    std::error_code error;
    const auto nBytes = fs::file_size(file, error);
    std::string why;
    TrackTags tags;
    // The first test that fails gives the reason, so a file with another ending is reported by its
    // name even when empty. The error has to be tested before nBytes, which means nothing when
    // file_size failed.
    if (!IsMusicName(file))
      why = ImportWords(QT_TRANSLATE_NOOP("Quillon", "not a music file by its name"));
    else if (error)
      why = ImportWords(QT_TRANSLATE_NOOP("Quillon", "cannot be read (%1)"), {error.message()});
    else if (nBytes == 0)
      why = ImportWords(QT_TRANSLATE_NOOP("Quillon", "empty (0 bytes)"));
    else if (::access(path.c_str(), R_OK) != 0)
      why =
          ImportWords(QT_TRANSLATE_NOOP("Quillon", "cannot be read (%1)"), {std::strerror(errno)});
    // An empty why means the tests above passed. ReadTrackTags sets it whenever it returns false,
    // so Skip gets a reason on either road.
    if (why.empty() && ReadTrackTags(path, tags, why)) {
      grouper.Add(std::move(tags), path);
      ++result.nTracksRead;
    } else {
      Skip(result, why, path);
    }
    ++m_nRead;
  }
  result.nFilesFound = m_nFound;
  result.bStopped = m_bStop;
  // Set last, after everything in m_result is written, because a caller who sees IsDone may take
  // the result at once.
  m_bDone = true;
}
