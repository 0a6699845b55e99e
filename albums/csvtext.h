// Comma-separated values as RFC 4180 writes them: fields separated by commas,
// records by line breaks, a field quoted when it holds a comma, a quote or a
// line break, a quote inside doubled. UTF-8 text, with or without a byte-order
// mark on reading.
#pragma once

#include <string>
#include <vector>

using CsvRecord = std::vector<std::string>;

struct CsvReadResult {
  std::vector<CsvRecord> records;
  std::vector<int> lines;  // the line each record starts on, from 1
  std::string error;       // empty when the whole text was read
};

// Reads every record; a quote left open, or text after a closing quote, stops
// the reading with the line it is on. Line breaks are CRLF or LF; an empty last
// line ends the text and is no record.
CsvReadResult ReadCsv(const std::string& text);

// One record with its CRLF.
std::string CsvLine(const CsvRecord& fields);
