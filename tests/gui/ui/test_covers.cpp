// The checks a picture passes before it may become a cover, over a fixture of
// small broken pictures: each is refused with its reason, in words, and none
// is decoded past the allocation limit.
#include <gtest/gtest.h>

#include <QFile>
#include <string>

#include "platform/ui/coverframe.h"

namespace {

// Takes the path from QUILLON_SOURCE_DIR, so the working directory does not matter. A file that
// does not open is reported here but still returns an empty string, and the calling test goes on
// with zero bytes.
std::string Fixture(const char* name) {
  QFile file(QStringLiteral(QUILLON_SOURCE_DIR "/tests/gui/app/covers/") + QLatin1String(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  const QByteArray data = file.readAll();
  // The size is given because picture data holds zero bytes; built from the pointer alone, the
  // string would stop at the first one.
  return std::string(data.constData(), static_cast<size_t>(data.size()));
}

TEST(CoverPictures, BrokenOnesAreRefusedWithTheirReason) {
  struct Case {
    const char* file;
    const char* reason;  // a part of the message; empty: taken
  };
  const Case cases[] = {
      {"small.png", ""},
      {"small.jpg", ""},
      {"not-a-picture.png", "not a picture Quillon can read"},
      {"cut-short.png", "cut short or damaged"},
      {"cut-short.jpg", "cut short or damaged"},
      {"bad-checksum.png", "cut short or damaged"},
      {"30000-square.png", "30000 x 30000 pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CoverImageInfo info;
    CString strError;
    const BOOL bTaken = CheckCoverImage(Fixture(c.file), info, strError);
    // An empty reason stands for a picture that must be taken, so both sides are true for
    // small.png and both false for cut-short.png.
    EXPECT_EQ(*c.reason == '\0', bTaken != FALSE) << strError.GetString();
    // Finding an empty string succeeds at position 0, so this line tests only the refused
    // pictures.
    EXPECT_NE(std::string(strError.GetString()).find(c.reason), std::string::npos)
        << strError.GetString();
  }
}

TEST(CoverPictures, ATakenOneIsDescribed) {
  const std::string bytes = Fixture("small.png");
  CoverImageInfo info;
  CString strError;
  ASSERT_TRUE(CheckCoverImage(bytes, info, strError)) << strError.GetString();
  EXPECT_STREQ(info.strMediaType, "image/png");
  EXPECT_EQ(info.nWidth, 8);
  EXPECT_EQ(info.nHeight, 6);
  EXPECT_EQ(info.strHash.GetLength(), 64);
  CoverImageInfo jpeg;
  ASSERT_TRUE(CheckCoverImage(Fixture("small.jpg"), jpeg, strError));
  EXPECT_STREQ(jpeg.strMediaType, "image/jpeg");
}

TEST(CoverPictures, TooManyBytesAreRefusedBeforeDecoding) {
  CoverImageInfo info;
  CString strError;
  // One byte over the limit, and no picture at all: getting the size message rather than the
  // unreadable one shows that the size is checked first.
  EXPECT_FALSE(CheckCoverImage(std::string(kMaxCoverBytes + 1, '\x89'), info, strError));
  EXPECT_NE(std::string(strError.GetString()).find("at most 20 MiB"), std::string::npos);
  EXPECT_FALSE(CheckCoverImage(std::string(), info, strError));
  EXPECT_NE(std::string(strError.GetString()).find("empty"), std::string::npos);
}

}  // namespace
