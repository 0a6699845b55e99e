// The collection written as CSV, and a CSV file read into an import plan.
#include "albums/csvcollection.h"

#include <cstdio>
#include <map>
#include <vector>

#include "albums/artistset.h"
#include "albums/csvtext.h"
#include "albums/importsets.h"
#include "albums/importwords.h"

// Turns the collection into CSV text, and CSV text into an import plan, without writing to the
// database. The export reads all artists, joins each album to a copy of its artist's fields, and
// writes the lines grouped by artist with the unmatched albums last. The import maps the header's
// columns to positions, then reads each row through that map into the plan's artists and albums. A
// faulty row is left out with a note and reading goes on, while an unreadable or empty file or a
// bad header sets strError and ends it.
const char* const kCsvColumns[kCsvColumnCount] = {
    "ArtistID",   "FirstName", "LastName",     "Note",  "AlbumID", "AlbumCounter",
    "GroupID",    "AlbumTitle", "LabelCo", "YearReleased", "Notes", "MusicType"};

namespace {

// The values index kCsvColumns and each full CsvRecord of the export, so their order must stay
// that of the names above.
enum Column {
  colArtistID, colFirstName, colLastName, colNote, colAlbumID, colAlbumCounter,
  colGroupID, colAlbumTitle, colLabelCo, colYearReleased, colNotes, colMusicType
};
// Columns before this one describe the artist and those from here on the album; PlanFromCsv relies
// on that split to tell an album row from a row for an artist alone.
constexpr int kFirstAlbumColumn = colAlbumID;

// The length is passed along so that a NUL inside the value does not end the text early.
std::string Text(const CString& value) {
  return std::string(value.GetString(), static_cast<size_t>(value.GetLength()));
}

std::string Number(long n) { return std::to_string(n); }

// A field of a set's current row as the file shows it: empty when NULL.
std::string FieldOf(CRecordset& set, CString& member) {
  return set.TestFieldNull(&member) ? std::string() : Text(member);
}
template <class Number>
std::string NumberOf(CRecordset& set, Number& member) {
  return set.TestFieldNull(&member) ? std::string() : std::to_string(member);
}

// Leaves the album columns empty, so the record serves as the line of an artist without albums and
// as the start of each album's line.
CsvRecord ArtistFields(CArtistSet& set) {
  CsvRecord fields(kCsvColumnCount);
  fields[colArtistID] = NumberOf(set, set.m_ArtistID);
  fields[colFirstName] = FieldOf(set, set.m_FirstName);
  fields[colLastName] = FieldOf(set, set.m_LastName);
  fields[colNote] = FieldOf(set, set.m_Note);
  return fields;
}

// Touches only the album columns; the artist's fields already in the record stay.
void PutAlbumFields(CAlbumRowSet& set, CsvRecord& fields) {
  fields[colAlbumID] = Text(set.m_AlbumID);
  fields[colAlbumCounter] = NumberOf(set, set.m_AlbumCounter);
  fields[colGroupID] = NumberOf(set, set.m_GroupID);
  fields[colAlbumTitle] = FieldOf(set, set.m_AlbumTitle);
  fields[colLabelCo] = FieldOf(set, set.m_LabelCo);
  fields[colYearReleased] =
      set.TestFieldNull(&set.m_YearReleased) ? std::string() : DateText(set.m_YearReleased);
  fields[colNotes] = FieldOf(set, set.m_Notes);
  fields[colMusicType] = FieldOf(set, set.m_MusicType);
}

// Takes an optional sign and digits, nothing else: "+5" gives 5, while "-" and " 5" are refused.
// The limit of 12 characters keeps the sum far below the overflow of long long, and the range is
// checked before the value is narrowed to long. On failure n is unchanged.
bool ParseNumber(const std::string& text, long nMin, long nMax, long& n) {
  if (text.empty() || text.size() > 12) return false;
  size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  if (i == text.size()) return false;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  if (text[0] == '-') value = -value;
  if (value < nMin || value > nMax) return false;
  n = static_cast<long>(value);
  return true;
}

bool IsLeap(int nYear) { return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; ParseDate checks it before calling. February
// has 29 days in 2000 but 28 in 1900, which divides by 100 and not by 400.
int DaysIn(int nYear, int nMonth) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return nMonth == 2 && IsLeap(nYear) ? 29 : kDays[nMonth - 1];
}

// Reads nDigits digits at text[i], moving i past them.
bool Digits(const std::string& text, size_t& i, size_t nDigits, int& n) {
  // Checked before the loop, so the loop cannot read past the end of the text.
  if (i + nDigits > text.size()) return false;
  n = 0;
  for (size_t k = 0; k < nDigits; ++k, ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    n = n * 10 + (text[i] - '0');
  }
  return true;
}

// What one row of the file says; the reason it cannot be stored, when it cannot.
class RowReader {
 public:
  RowReader(const CsvRecord& record, const std::vector<int>& columns, int nLine)
      : m_record(record), m_columns(columns), m_nLine(nLine) {}

  // A column the file lacks reads as empty, so callers treat it like an empty field; the static
  // string keeps the returned reference valid. The position is not checked against the record, so
  // a row must have as many fields as the header before this is called.
  const std::string& Field(int nColumn) const {
    static const std::string kNone;
    return m_columns[nColumn] < 0 ? kNone : m_record[static_cast<size_t>(m_columns[nColumn])];
  }
  // Looks at the columns from nFirst up to, but not including, nEnd.
  bool HasAny(int nFirst, int nEnd) const {
    for (int n = nFirst; n < nEnd; ++n)
      if (!Field(n).empty()) return true;
    return false;
  }
  // An empty field becomes no value, and text that is too long is cut and noted rather than
  // refused.
  TextField TextOf(int nColumn, std::vector<std::string>& notes) const {
    std::string text = Field(nColumn);
    if (text.empty()) return std::nullopt;
    if (CutToChars(text, kTextColumnChars))
      notes.push_back(Where() +
                      ImportWords(QT_TRANSLATE_NOOP("Quillon", "%1 cut to %2 characters"),
                                  {kCsvColumns[nColumn], std::to_string(kTextColumnChars)}));
    return text;
  }
  // An empty field succeeds and leaves value unset. False is returned only for text that is no
  // number in the range, with the reason in why.
  bool NumberOf(int nColumn, long nMin, long nMax, NumberField& value, std::string& why) const {
    const std::string& text = Field(nColumn);
    long n = 0;
    if (text.empty()) return true;
    if (!ParseNumber(text, nMin, nMax, n)) {
      why =
          ImportWords(QT_TRANSLATE_NOOP("Quillon", "%1 \"%2\" is not a whole number from %3 to %4"),
                      {kCsvColumns[nColumn], text, std::to_string(nMin), std::to_string(nMax)});
      return false;
    }
    value = n;
    return true;
  }
  std::string Where() const {
    return ImportWords(QT_TRANSLATE_NOOP("Quillon", "line %1: "), {std::to_string(m_nLine)});
  }

 private:
  // Both are references, so the record and the column map must outlive the reader.
  const CsvRecord& m_record;
  const std::vector<int>& m_columns;
  int m_nLine;
};

// The artist of a row; -1 when the row names none.
int ArtistOfRow(const RowReader& row, bool bAlbumRow, ImportPlan& plan,
                std::map<std::string, int>& artistByIdentity, std::string& why) {
  ImportArtist artist;
  // The -2 comes with a reason in why, which the caller tests before it looks at the index.
  if (!row.NumberOf(colArtistID, 1, 2147483647L, artist.id, why)) return -2;
  artist.firstName = row.TextOf(colFirstName, plan.notes);
  artist.lastName = row.TextOf(colLastName, plan.notes);
  artist.note = row.TextOf(colNote, plan.notes);
  // A note alone is enough for the row to describe an artist.
  const bool bNamed = artist.firstName || artist.lastName || artist.note;
  // An album whose artist has no row of its own keeps the ArtistID it gives.
  if (!bNamed && (bAlbumRow || !artist.id)) return -1;
  // An artist with an id is matched by the id alone, as "#7", and one without by both names. The
  // separator keeps "ab" with "c" apart from "a" with "bc", and since every name key holds it, a
  // first name such as "#7" is not mistaken for an id.
  const std::string identity = artist.id ? "#" + std::to_string(*artist.id)
                                         : artist.firstName.value_or("") + '\x1f' +
                                               artist.lastName.value_or("");
  const auto found = artistByIdentity.find(identity);
  // The first row of an identity decides the artist's fields; later rows only share its index,
  // even when their names or note differ.
  if (found != artistByIdentity.end()) return found->second;
  plan.artists.push_back(artist);
  const int nArtist = static_cast<int>(plan.artists.size()) - 1;
  artistByIdentity.emplace(identity, nArtist);
  return nArtist;
}

bool ReadAlbum(const RowReader& row, ImportAlbum& album, ImportPlan& plan, std::string& why) {
  album.albumID = row.Field(colAlbumID);
  if (album.albumID.empty()) {
    why = ImportWords(QT_TRANSLATE_NOOP("Quillon", "an album needs its AlbumID"));
    return false;
  }
  // The cut is tried on a copy because a long key is refused, not shortened: two different keys
  // could become the same one after a cut.
  std::string strID = album.albumID;
  if (CutToChars(strID, kTextColumnChars)) {
    why = ImportWords(QT_TRANSLATE_NOOP("Quillon", "the AlbumID is longer than 255 characters"));
    return false;
  }
  // Both numbers must fit a signed 16-bit integer.
  if (!row.NumberOf(colAlbumCounter, -32768, 32767, album.counter, why) ||
      !row.NumberOf(colGroupID, -32768, 32767, album.groupID, why))
    return false;
  album.title = row.TextOf(colAlbumTitle, plan.notes);
  album.label = row.TextOf(colLabelCo, plan.notes);
  album.notes = row.TextOf(colNotes, plan.notes);
  album.musicType = row.TextOf(colMusicType, plan.notes);
  const std::string& date = row.Field(colYearReleased);
  if (!date.empty()) {
    TIMESTAMP_STRUCT released{};
    if (!ParseDate(date, released)) {
      why = ImportWords(
          QT_TRANSLATE_NOOP("Quillon", "YearReleased \"%1\" is not a date such as 1966-04-18"),
          {date});
      return false;
    }
    album.released = released;
  }
  return true;
}

// Which field of a record holds each column; -1 for a column the file lacks.
bool ReadHeader(const CsvRecord& header, std::vector<int>& columns, ImportPlan& plan,
                std::string& strError) {
  columns.assign(kCsvColumnCount, -1);
  bool bAny = false;
  for (size_t k = 0; k < header.size(); ++k) {
    // Trailing spaces and letter case do not count, so "artistid " is ArtistID, but a leading
    // space makes the name unknown.
    std::string name = header[k];
    while (!name.empty() && name.back() == ' ') name.pop_back();
    int nColumn = -1;
    for (int n = 0; n < kCsvColumnCount; ++n)
      if (CString(name.c_str()).CompareNoCase(kCsvColumns[n]) == 0) nColumn = n;
    if (nColumn < 0) {
      plan.notes.push_back(ImportWords(
          QT_TRANSLATE_NOOP(
              "Quillon", "line 1: the column \"%1\" is none of the collection's; it was left out"),
          {name}));
      continue;
    }
    // A repeated column refuses the whole file, since nothing tells which of the two fields holds
    // the value.
    if (columns[nColumn] >= 0) {
      strError =
          ImportWords(QT_TRANSLATE_NOOP("Quillon", "The column %1 is named twice in the header."),
                      {kCsvColumns[nColumn]});
      return false;
    }
    // For the header "AlbumTitle,ArtistID" the entry of colAlbumTitle becomes 0, that of
    // colArtistID 1, and the others stay -1.
    columns[nColumn] = static_cast<int>(k);
    bAny = true;
  }
  if (!bAny)
    strError =
        ImportWords(QT_TRANSLATE_NOOP("Quillon",
                                      "The first line names none of the collection's columns "
                                      "(ArtistID, FirstName, LastName, AlbumID, AlbumTitle, "
                                      "...)."));
  return bAny;
}

}  // namespace

// Writes the shortest form that ParseDate reads back to the same value: the date alone at
// midnight, else with the time, and a fraction only when there is one.
std::string DateText(const TIMESTAMP_STRUCT& date) {
  char sz[48];
  std::snprintf(sz, sizeof sz, "%04d-%02u-%02u", date.year, date.month, date.day);
  std::string text = sz;
  if (date.hour == 0 && date.minute == 0 && date.second == 0 && date.fraction == 0) return text;
  std::snprintf(sz, sizeof sz, "T%02u:%02u:%02u", date.hour, date.minute, date.second);
  text += sz;
  if (date.fraction != 0) {
    // The fraction counts billionths, so it is padded to nine digits before the zeros at the end
    // go: 5000000 becomes ".005000000", then ".005". It is not 0 here, so the loop stops at a
    // digit.
    std::snprintf(sz, sizeof sz, ".%09u", static_cast<unsigned>(date.fraction));
    std::string fraction = sz;
    while (fraction.back() == '0') fraction.pop_back();
    text += fraction;
  }
  return text;
}

// Accepts a date, optionally followed by "T" or a space and hours and minutes, then optional
// seconds and a fraction of them. The output is assigned only after every check has passed.
bool ParseDate(const std::string& text, TIMESTAMP_STRUCT& date) {
  size_t i = 0;
  int nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0, nSecond = 0;
  // The order within the condition matters: each test of the length comes before the character it
  // protects, and i moves on as the parts are read.
  if (!Digits(text, i, 4, nYear) || i >= text.size() || text[i++] != '-' ||
      !Digits(text, i, 2, nMonth) || i >= text.size() || text[i++] != '-' ||
      !Digits(text, i, 2, nDay))
    return false;
  if (nYear < 1 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > DaysIn(nYear, nMonth))
    return false;
  unsigned nFraction = 0;
  if (i < text.size()) {
    if ((text[i] != 'T' && text[i] != ' ') || !Digits(text, ++i, 2, nHour) ||
        i >= text.size() || text[i++] != ':' || !Digits(text, i, 2, nMinute))
      return false;
    if (i < text.size() && (text[i++] != ':' || !Digits(text, i, 2, nSecond))) return false;
    if (i < text.size() && text[i] == '.') {
      ++i;
      // The first digit is worth 100000000 billionths and each next one a tenth of that, so ".25"
      // gives 200000000 + 50000000 = 250000000. After nine digits the scale is 0, and the count
      // then refuses a longer fraction, as it does a point without digits.
      unsigned nScale = 100000000;
      size_t nDigits = 0;
      for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++nDigits) {
        nFraction += static_cast<unsigned>(text[i] - '0') * nScale;
        nScale /= 10;
      }
      if (nDigits == 0 || nDigits > 9) return false;
    }
    // Anything left over, such as a time zone, refuses the text, and so does a second of 60.
    if (i != text.size() || nHour > 23 || nMinute > 59 || nSecond > 59) return false;
  }
  date = TIMESTAMP_STRUCT{static_cast<SQLSMALLINT>(nYear), static_cast<SQLUSMALLINT>(nMonth),
                          static_cast<SQLUSMALLINT>(nDay),  static_cast<SQLUSMALLINT>(nHour),
                          static_cast<SQLUSMALLINT>(nMinute), static_cast<SQLUSMALLINT>(nSecond),
                          nFraction};
  return true;
}

// Holds all rows in memory, because albums arrive by AlbumID but are written under their artists.
std::string CollectionAsCsv(CDatabase& database) {
  std::map<long, CsvRecord> artists;
  {
    CArtistSet set(&database);
    set.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly);
    for (; !set.AtEOF(); set.MoveToNext()) artists.emplace(set.m_ArtistID, ArtistFields(set));
  }
  std::map<long, std::vector<CsvRecord>> albumsOf;  // by ArtistID
  std::vector<CsvRecord> orphans;                    // no artist row, or no ArtistID
  {
    CAlbumRowSet set(&database);
    set.m_strOrderBy = "AlbumID";
    set.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly);
    for (; !set.AtEOF(); set.MoveToNext()) {
      const bool bNoArtist = set.TestFieldNull(&set.m_ArtistID) != FALSE;
      // A NULL ArtistID skips the lookup, as the member then holds no id to search for.
      const auto artist = bNoArtist ? artists.end() : artists.find(set.m_ArtistID);
      CsvRecord fields = artist != artists.end() ? artist->second : CsvRecord(kCsvColumnCount);
      // The id is kept although no artist row has it: an album of a missing artist 9 is written
      // with 9 and empty names, and PlanFromCsv takes that back as an album with only an artistId.
      if (artist == artists.end() && !bNoArtist) fields[colArtistID] = Number(set.m_ArtistID);
      PutAlbumFields(set, fields);
      (artist != artists.end() ? albumsOf[set.m_ArtistID] : orphans).push_back(std::move(fields));
    }
  }
  std::string text = CsvLine(CsvRecord(kCsvColumns, kCsvColumns + kCsvColumnCount));
  // The map yields the artists by ascending ArtistID. An artist with albums appears only on their
  // lines, one without gets a line of its own.
  for (const auto& [nID, artist] : artists) {
    const auto albums = albumsOf.find(nID);
    if (albums == albumsOf.end()) {
      text += CsvLine(artist);
      continue;
    }
    for (const CsvRecord& album : albums->second) text += CsvLine(album);
  }
  for (const CsvRecord& album : orphans) text += CsvLine(album);
  return text;
}

// Sets strError only when the file as a whole is refused and never clears it, so the caller passes
// it empty and tests it before using the plan.
ImportPlan PlanFromCsv(const std::string& text, std::string& strError) {
  ImportPlan plan;
  const CsvReadResult csv = ReadCsv(text);
  if (!csv.error.empty()) {
    strError = ImportWords(QT_TRANSLATE_NOOP("Quillon", "The file cannot be read as CSV: %1."),
                           {csv.error});
    return plan;
  }
  if (csv.records.empty()) {
    strError = ImportWords(
        QT_TRANSLATE_NOOP("Quillon", "The file is empty: it has no header naming the columns."));
    return plan;
  }
  std::vector<int> columns;
  if (!ReadHeader(csv.records.front(), columns, plan, strError)) return plan;
  std::map<std::string, int> artistByIdentity;
  // Record 0 is the header. The line number comes from csv.lines, which runs in step with the
  // records, rather than from k.
  for (size_t k = 1; k < csv.records.size(); ++k) {
    const CsvRecord& record = csv.records[k];
    const RowReader row(record, columns, csv.lines[k]);
    // Tested before the field count, or a blank line would be reported as a row with too few
    // fields.
    if (record.size() == 1 && record[0].empty()) continue;  // a blank line
    // The first reason found wins: each later step runs only while why is empty. That also keeps
    // the reader off a row whose field count differs from the header's.
    std::string why;
    if (record.size() != csv.records.front().size())
      why =
          ImportWords(QT_TRANSLATE_NOOP("Quillon", "it has %1 fields where the header has %2"),
                      {std::to_string(record.size()), std::to_string(csv.records.front().size())});
    for (const std::string& field : record)
      if (why.empty() && (!IsUtf8(field) || field.find('\0') != std::string::npos))
        why = ImportWords(QT_TRANSLATE_NOOP("Quillon", "it holds bytes that are not UTF-8 text"));
    const bool bAlbumRow = why.empty() && row.HasAny(kFirstAlbumColumn, kCsvColumnCount);
    ImportAlbum album;
    // The result can be ignored because a failure fills why. The album is read before the artist,
    // so a row refused for its album adds no artist to the plan.
    if (why.empty() && bAlbumRow) ReadAlbum(row, album, plan, why);
    int nArtist = -1;
    if (why.empty()) nArtist = ArtistOfRow(row, bAlbumRow, plan, artistByIdentity, why);
    // Every album is an artist's: one row must name it, by names or ArtistID.
    if (why.empty() && bAlbumRow && nArtist == -1 && row.Field(colArtistID).empty())
      why = ImportWords(
          QT_TRANSLATE_NOOP("Quillon", "an album needs its artist (its ArtistID or names)"));
    if (!why.empty()) {
      plan.notes.push_back(
          row.Where() +
          ImportWords(QT_TRANSLATE_NOOP("Quillon", "%1; the row was left out"), {why}));
      continue;
    }
    // A row for an artist alone is finished here, as ArtistOfRow has already put the artist into
    // the plan.
    if (!bAlbumRow) continue;
    album.nArtist = nArtist;
    // The row gave an ArtistID but no names or note, so the album carries the id itself. The
    // conversion cannot fail, since ArtistOfRow has accepted the same text as a number from 1 to
    // 2147483647.
    if (nArtist < 0 && !row.Field(colArtistID).empty())
      album.artistId = std::stol(row.Field(colArtistID));
    plan.albums.push_back(std::move(album));
  }
  return plan;
}
