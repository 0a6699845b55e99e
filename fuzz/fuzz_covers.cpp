// Hostile picture files through the cover's reading path: the checks a
// picture passes before it may become a cover, and the decoding the cover
// frame shows it with, both by Qt's image readers under their allocation
// limit. Nothing may crash or run out of memory (the run's memory limit), and
// a picture taken is described within the limits.
//
// Input: the bytes of a file dropped onto the frame.
#include <QGuiApplication>
#include <cstdlib>
#include <string>

#include "fuzz/fuzzcheck.h"
#include "platform/ui/coverframe.h"

namespace {

using fuzz::Check;

bool IsLowerHex(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(*argc, *argv);  // the image plugins need an application
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CoverImageInfo info;
  CString strError;
  const BOOL bTaken = CheckCoverImage(bytes, info, strError);
  const std::string detail = std::to_string(size) + " bytes: " + strError.GetString();
  Check(bTaken == strError.IsEmpty(), "a refusal says why, a picture taken has no reason", detail);
  const QImage shown = DecodeCoverForShowing(bytes);
  if (!bTaken) return 0;
  Check(info.nWidth > 0 && info.nHeight > 0 &&
            static_cast<long long>(info.nWidth) * info.nHeight <= kMaxCoverPixels,
        "a picture taken has a size within the limit", detail);
  Check(info.strMediaType.Find("image/") == 0, "a picture taken has an image media type",
        info.strMediaType.GetString());
  Check(info.strHash.GetLength() == 64 && IsLowerHex(info.strHash),
        "a picture taken has its SHA-256 in hexadecimal", info.strHash.GetString());
  Check(shown.width() <= 1024 && shown.height() <= 1024, "the frame shows at most 1024 pixels",
        detail);
  return 0;
}
