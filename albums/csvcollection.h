// A collection as a CSV file: a header naming the columns, then one row per
// album with its artist's ArtistID and names; an artist without albums has a row
// of its own with the album's columns empty. NULL is an empty field, a date is
// ISO 8601 (1966-04-18, or 1966-04-18T20:30:00 with a time).
#pragma once

#include <string>

#include "albums/importdata.h"
#include "db/database.h"

// The columns, in the order the export writes them; an import takes them in any order.
constexpr int kCsvColumnCount = 12;
extern const char* const kCsvColumns[kCsvColumnCount];

// The whole collection as CSV text (UTF-8, CRLF line ends). Raises the
// driver's error when it cannot be read.
std::string CollectionAsCsv(CDatabase& database);

// The plan of a CSV file's text: what each row brings, the rows that cannot be
// stored left out with a note each. A file that cannot be read at all (a quote
// left open, no header naming a column) gives the reason in strError.
ImportPlan PlanFromCsv(const std::string& text, std::string& strError);

// ISO 8601 dates as the file holds them.
std::string DateText(const TIMESTAMP_STRUCT& date);
bool ParseDate(const std::string& text, TIMESTAMP_STRUCT& date);
