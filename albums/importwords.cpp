// The import's words through the program's translator (see importwords.h).
#include "albums/importwords.h"

#include <atomic>
#include <vector>

namespace {

// Atomic because ImportWords also runs on the folder scan's thread, while the translator may be
// set from another.
std::atomic<ImportTranslator> g_translator{nullptr};

}  // namespace

void SetImportTranslator(ImportTranslator translator) { g_translator.store(translator); }

// Without a translator the English text itself is the pattern.
std::string ImportWords(const char* pszEnglish, std::initializer_list<std::string> values) {
  const ImportTranslator translator = g_translator.load();
  const std::string pattern = translator != nullptr ? translator(pszEnglish) : pszEnglish;
  const std::vector<std::string> args(values);
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    // One pass over the pattern, so a "%1" inside a value, say a file name, is not replaced in
    // turn. A number without a value stays as written.
    if (pattern[i] == '%' && next >= '1' && next <= '9' &&
        static_cast<size_t>(next - '1') < args.size()) {
      out += args[static_cast<size_t>(next - '1')];
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}
