/*
 * Makes short tagged music files for the import tests. ffmpeg encodes one seed per format, on
 * first use, and each requested file is a copy of that seed which TagLib then tags. MP3 has its
 * own path because the tag version and text encoding can be chosen there, FLAC with a cover needs
 * a picture block, and the rest goes through TagLib's general property map. Seeds and fresh
 * folders share one temporary root per process, which a global test environment removes at the
 * end.
 */
#include "tests/import/musicfiles.h"

#include <gtest/gtest.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2frame.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tpropertymap.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace musictest {
namespace {

// The process id keeps test programs running side by side out of each other's files. An empty
// TMPDIR counts as unset and gives /tmp.
std::string TempRoot() {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quillon-music-" +
         std::to_string(::getpid());
}

// The encoder per format; -bitexact leaves out the encoder's own tag.
const std::map<std::string, std::string>& Encoders() {
  static const std::map<std::string, std::string> encoders = {
      {"mp3", "libmp3lame"}, {"flac", "flac"}, {"ogg", "libvorbis"},
      {"opus", "libopus"},   {"m4a", "aac"},   {"wav", "pcm_s16le"}};
  return encoders;
}

// An empty entry means the seed isn't made yet. References into a std::map stay valid when other
// formats are added, so the result can be held. A format absent from Encoders() makes at() throw.
const std::string& Seed(const std::string& format) {
  static std::map<std::string, std::string> seeds;
  std::string& seed = seeds[format];
  if (!seed.empty()) return seed;
  fs::create_directories(TempRoot());
  const std::string path = TempRoot() + "/seed." + format;
  // A tenth of a second of mono tone keeps the files small, and -map_metadata -1 leaves the seed
  // without tags, so what a test reads back was put there by the tagging below.
  const std::string command =
      "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:duration=0.1:sample_rate=8000 "
      "-ac 1 -fflags +bitexact -flags:a +bitexact -map_metadata -1 -c:a " +
      Encoders().at(format) + " " + path;
  EXPECT_EQ(0, std::system(command.c_str())) << command;
  seed = path;
  return seed;
}

TagLib::String Utf8(const std::string& text) { return TagLib::String(text, TagLib::String::UTF8); }

// Empty fields are left out, so the file lacks that tag instead of carrying a blank one. Cover and
// encoding don't travel this way; the callers deal with them.
TagLib::PropertyMap PropertiesOf(const Tags& tags) {
  TagLib::PropertyMap properties;
  const std::pair<const char*, const std::string*> fields[] = {
      {"ARTIST", &tags.artist}, {"ALBUMARTIST", &tags.albumArtist}, {"ALBUM", &tags.album},
      {"DATE", &tags.date},     {"LABEL", &tags.label},             {"GENRE", &tags.genre},
      {"DISCNUMBER", &tags.disc}};
  for (const auto& [key, value] : fields)
    if (!value->empty()) properties.insert(key, TagLib::StringList(Utf8(*value)));
  return properties;
}

void TagMp3(const std::string& path, const Tags& tags) {
  TagLib::MPEG::File file(path.c_str(), false);
  ASSERT_TRUE(file.isValid()) << path;
  // ID3v1 has no place for album artist, label or disc, so those fields are dropped here. Its year
  // is a number, taken from the first four characters: "1999-05-01" gives 1999. A date that
  // doesn't start with digits makes stoul throw.
  if (tags.encoding == Tags::id3v1) {
    TagLib::ID3v1::Tag* tag = file.ID3v1Tag(true);
    tag->setArtist(Utf8(tags.artist));
    tag->setAlbum(Utf8(tags.album));
    tag->setGenre(Utf8(tags.genre));
    if (!tags.date.empty()) tag->setYear(static_cast<unsigned>(std::stoul(tags.date.substr(0, 4))));
    // StripOthers removes other tag kinds, so a reader can't find its values in a second tag.
    ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v1, TagLib::File::StripOthers));
    return;
  }
  TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
  tag->setProperties(PropertiesOf(tags));
  const TagLib::String::Type encoding = tags.encoding == Tags::utf16    ? TagLib::String::UTF16
                                        : tags.encoding == Tags::latin1 ? TagLib::String::Latin1
                                                                        : TagLib::String::UTF8;
  // Has to follow setProperties(), which creates the frames. The cast passes over frames that
  // aren't text.
  for (TagLib::ID3v2::Frame* frame : tag->frameList())
    if (auto* text = dynamic_cast<TagLib::ID3v2::TextIdentificationFrame*>(frame))
      text->setTextEncoding(encoding);
  if (!tags.cover.empty()) {
    auto* picture = new TagLib::ID3v2::AttachedPictureFrame;  // the tag owns it
    picture->setMimeType("image/png");
    picture->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
    picture->setPicture(TagLib::ByteVector(tags.cover.data(), static_cast<unsigned>(tags.cover.size())));
    tag->addFrame(picture);
  }
  // UTF-8 text exists from ID3v2.4 on, so that encoding is saved as v4; UTF-16 and Latin-1 are
  // saved as v3.
  const auto version = tags.encoding == Tags::utf8 ? TagLib::ID3v2::v4 : TagLib::ID3v2::v3;
  ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers, version));
}

// The files made go when the tests end.
class RemoveFiles : public ::testing::Environment {
 public:
  void TearDown() override { fs::remove_all(TempRoot()); }
};
// Runs during static initialization, before the tests start. GoogleTest owns the environment and
// deletes it; the pointer exists to make the registration happen.
const auto* const kRemoveFiles = ::testing::AddGlobalTestEnvironment(new RemoveFiles);

}  // namespace

// Overwrites a file already at the path. The encoding matters for mp3 alone, and a cover is
// written for mp3 and flac; with other formats it is ignored. The ASSERT macros return from the
// function they stand in, which is why this and TagMp3 return void: after a failure the caller
// goes on, with the test marked failed.
void MakeMusicFile(const std::string& path, const std::string& format, const Tags& tags) {
  fs::create_directories(fs::path(path).parent_path());
  fs::copy_file(Seed(format), path, fs::copy_options::overwrite_existing);
  if (format == "mp3") return TagMp3(path, tags);
  if (format == "flac" && !tags.cover.empty()) {
    TagLib::FLAC::File flac(path.c_str(), false);
    auto* picture = new TagLib::FLAC::Picture;  // the file owns it
    picture->setMimeType("image/png");
    picture->setType(TagLib::FLAC::Picture::FrontCover);
    picture->setData(TagLib::ByteVector(tags.cover.data(), static_cast<unsigned>(tags.cover.size())));
    flac.addPicture(picture);
    flac.setProperties(PropertiesOf(tags));
    ASSERT_TRUE(flac.save()) << path;
    return;
  }
  // FileRef goes by the file name's extension, so the path should end in one that fits the format.
  TagLib::FileRef file(path.c_str(), false);
  ASSERT_FALSE(file.isNull()) << path;
  file.file()->setProperties(PropertiesOf(tags));
  ASSERT_TRUE(file.save()) << path;
}

// Empties whatever an earlier call with the same name left, so a test can count on finding just
// its own files.
std::string FreshFolder(const std::string& name) {
  const std::string folder = TempRoot() + "/" + name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

}  // namespace musictest
