// Reading and writing RFC 4180 records.
#include "albums/csvtext.h"

#include "albums/importwords.h"

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

// Blanks at either end are no reason to quote a field, since ReadCsv keeps them as they stand.
bool NeedsQuotes(const std::string& field) {
  return field.find_first_of(",\"\r\n") != std::string::npos;
}

}  // namespace

CsvReadResult ReadCsv(const std::string& text) {
  CsvReadResult result;
  // A text shorter than three bytes compares unequal here, so it needs no length check.
  size_t i = text.compare(0, 3, kBom) == 0 ? 3 : 0;
  int nLine = 1;
  const size_t n = text.size();
  while (i < n) {
    // Each pass makes a record, so a blank line between two others comes out as a record of one
    // empty field.
    CsvRecord record;
    const int nStart = nLine;
    for (;;) {  // one field
      std::string field;
      if (i < n && text[i] == '"') {
        // Kept apart from nLine, which moves on with breaks inside the quotes: the error has to
        // name the line where the quote opened.
        const int nOpened = nLine;
        ++i;
        for (;;) {
          if (i >= n) {
            result.error =
                ImportWords(QT_TRANSLATE_NOOP("Quillon", "line %1: a quoted field is not closed"),
                            {std::to_string(nOpened)});
            return result;
          }
          if (text[i] == '"') {
            if (i + 1 < n && text[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          if (text[i] == '\n') ++nLine;
          field += text[i++];
        }
        if (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
          result.error =
              ImportWords(QT_TRANSLATE_NOOP("Quillon", "line %1: text after a closing quote"),
                          {std::to_string(nLine)});
          return result;
        }
      } else {
        while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') field += text[i++];
      }
      record.push_back(std::move(field));
      // A comma promises another field even at the end of the text: "a," gives "a" and an empty
      // field.
      if (i < n && text[i] == ',') {
        ++i;
        continue;
      }
      break;
    }
    if (i < n && text[i] == '\r') ++i;
    if (i < n && text[i] == '\n') {
      ++i;
      ++nLine;
    }
    result.records.push_back(std::move(record));
    result.lines.push_back(nStart);
  }
  return result;
}

std::string CsvLine(const CsvRecord& fields) {
  std::string line;
  for (size_t k = 0; k < fields.size(); ++k) {
    if (k != 0) line += ',';
    const std::string& field = fields[k];
    if (!NeedsQuotes(field)) {
      line += field;
      continue;
    }
    line += '"';
    for (char c : field) {
      // Doubles the quote, which ReadCsv turns back into one.
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  line += "\r\n";
  return line;
}
