// CSV files read and written as RFC 4180 has them, and a file's rows turned into
// the artists and albums an import brings, with a note for each row left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "albums/csvcollection.h"
#include "albums/csvtext.h"

namespace {

// The expected error decides which half of a case counts: when it is empty the records are
// compared, otherwise only the message is, so a failing case leaves its records empty.
struct ReadCase {
  const char* name;
  std::string text;
  std::vector<CsvRecord> records;
  std::string error;
};

TEST(Csv, ReadsQuotingLineBreaksAndTheByteOrderMark) {
  const ReadCase cases[] = {
      {"plain, LF", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, ""},
      {"CRLF, no last line end", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}, ""},
      {"byte-order mark", "\xEF\xBB\xBF" "a,b\r\n", {{"a", "b"}}, ""},
      {"quoted comma, quote, line break", "\"x,y\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\n",
       {{"x,y", "say \"hi\"", "two\r\nlines"}}, ""},
      {"empty fields", ",,\r\n\"\",x\r\n", {{"", "", ""}, {"", "x"}}, ""},
      {"a quote left open", "a,\"bc\r\nd\r\n", {}, "line 1: a quoted field is not closed"},
      {"text after a closing quote", "a\r\n\"b\"c\r\n", {}, "line 2: text after a closing quote"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CsvReadResult result = ReadCsv(c.text);
    EXPECT_EQ(result.error, c.error);
    if (c.error.empty()) {
      EXPECT_EQ(result.records, c.records);
    }
  }
}

TEST(Csv, WritesWhatItReadsBack) {
  const CsvRecord fields = {"plain", "", "x,y", "say \"hi\"", "two\nlines", "Émile 美空"};
  const std::string line = CsvLine(fields);
  // Only a comma, a quote or a line break brings quotes; the empty field stays bare. The break
  // inside a field keeps its LF while the record itself ends in CRLF.
  EXPECT_EQ(line, "plain,,\"x,y\",\"say \"\"hi\"\"\",\"two\nlines\",Émile 美空\r\n");
  EXPECT_EQ(ReadCsv(line).records, std::vector<CsvRecord>{fields});
}

TEST(Csv, DatesAreIso8601) {
  TIMESTAMP_STRUCT date{};
  ASSERT_TRUE(ParseDate("1966-04-18", date));
  EXPECT_EQ(DateText(date), "1966-04-18");
  ASSERT_TRUE(ParseDate("0001-02-03T04:05:06.5", date));
  EXPECT_EQ(DateText(date), "0001-02-03T04:05:06.5");
  // A space may stand for the T, and missing seconds are written back as 00. The year 2000 divides
  // by 400 and so has a 29 February; 1900, below, does not.
  ASSERT_TRUE(ParseDate("2000-02-29 23:59", date));
  EXPECT_EQ(DateText(date), "2000-02-29T23:59:00");
  for (const char* bad : {"1900-02-29", "1966-13-01", "1966-4-18", "0000-01-01", "1966-04-18T24:00",
                          "1966-04-18x", "18.04.1966", "1966-04-18T10:00:00."})
    EXPECT_FALSE(ParseDate(bad, date)) << bad;
}

TEST(Csv, RowsBecomeArtistsAndAlbumsAndRowsLeftOutAreNoted) {
  const std::string text =
      "AlbumID,AlbumTitle,LastName,FirstName,ArtistID,YearReleased,AlbumCounter,Colour\r\n"
      "A1,First,Oakes,Miriam,1,1966-04-18,1,red\r\n"
      "A2,Second,Oakes,Miriam,1,,,blue\r\n"
      ",,Moreau,Ines,13,,,\r\n"
      "A3,No date,Oakes,Miriam,1,18/04/1966,,\r\n"
      "A4,Too many,Oakes,Miriam,1,,99999,\r\n"
      ",Untitled id,Oakes,Miriam,1,,,\r\n"
      "A5,Short\r\n"
      "\r\n"
      "A6,\"" + std::string(300, 'x') + "\",,,,,,\r\n"
      "A7,Orphan,,,42,,,\r\n";
  std::string error;
  const ImportPlan plan = PlanFromCsv(text, error);
  ASSERT_EQ(error, "");
  // Five rows name Oakes with the same ArtistID and make one artist; the Moreau row, without any
  // album field, makes the second. The size must hold before the entries are indexed.
  ASSERT_EQ(plan.artists.size(), 2u);
  EXPECT_EQ(plan.artists[0].lastName, std::string("Oakes"));
  EXPECT_EQ(plan.artists[0].id, 1);
  EXPECT_EQ(plan.artists[1].firstName, std::string("Ines"));
  EXPECT_FALSE(plan.artists[1].note.has_value());
  ASSERT_EQ(plan.albums.size(), 3u);
  EXPECT_EQ(plan.albums[0].albumID, "A1");
  // nArtist is an index into plan.artists, so A1 points at Oakes. A7 gives an ArtistID but no
  // names: it gets -1 and carries the number 42 instead.
  EXPECT_EQ(plan.albums[0].nArtist, 0);
  EXPECT_EQ(plan.albums[0].counter, 1);
  EXPECT_EQ(plan.albums[0].released->year, 1966);
  EXPECT_FALSE(plan.albums[1].released.has_value());
  EXPECT_EQ(plan.albums[2].albumID, "A7");
  EXPECT_EQ(plan.albums[2].nArtist, -1);
  EXPECT_EQ(plan.albums[2].artistId, 42);
  const std::vector<std::string> notes = {
      "line 1: the column \"Colour\" is none of the collection's; it was left out",
      "line 5: YearReleased \"18/04/1966\" is not a date such as 1966-04-18; the row was left out",
      "line 6: AlbumCounter \"99999\" is not a whole number from -32768 to 32767; the row was "
      "left out",
      "line 7: an album needs its AlbumID; the row was left out",
      "line 8: it has 2 fields where the header has 8; the row was left out",
      "line 10: AlbumTitle cut to 255 characters",
      "line 10: an album needs its artist (its ArtistID or names); the row was left out",
  };
  EXPECT_EQ(plan.notes, notes);
}

TEST(Csv, AFileThatCannotBeReadSaysWhy) {
  std::string error;
  PlanFromCsv("", error);
  EXPECT_EQ(error, "The file is empty: it has no header naming the columns.");
  PlanFromCsv("Colour,Size\r\nred,1\r\n", error);
  EXPECT_NE(error.find("names none of the collection's columns"), std::string::npos);
  // Header names are matched without regard to case, so albumid repeats AlbumID.
  PlanFromCsv("AlbumID,albumid\r\n", error);
  EXPECT_EQ(error, "The column AlbumID is named twice in the header.");
  PlanFromCsv("AlbumID\r\n\"A1\r\n", error);
  EXPECT_EQ(error, "The file cannot be read as CSV: line 2: a quoted field is not closed.");
}

TEST(Csv, MatchKeyIgnoresCaseAccentsAndSpacing) {
  EXPECT_EQ(MatchKey("  Émile   DURAND "), "emile durand");
  EXPECT_EQ(MatchKey("Sigríður Ólafsdóttir"), MatchKey("SIGRIDUR OLAFSDOTTIR"));
  EXPECT_EQ(MatchKey("Stojanović"), "stojanovic");
  // The accent is a code point of its own after a plain E, and must give the same key as the
  // single-character É above.
  EXPECT_EQ(MatchKey("E\xCC\x81mile"), "emile");  // a combining accent
  EXPECT_EQ(MatchKey("ΆΛΦΑ"), MatchKey("άλφα"));
  EXPECT_EQ(MatchKey("БЕОГРАД"), "београд");
  EXPECT_EQ(MatchKey("小林"), "小林");
  EXPECT_NE(MatchKey("Oakes"), MatchKey("Oaks"));
}

TEST(Csv, TextIsCutAtACharacterBoundary) {
  std::string text = "aé美";  // 1, 2 and 3 bytes
  // The limit counts characters, not bytes: the text is 6 bytes but 3 characters, so nothing is
  // cut and the result is false.
  EXPECT_FALSE(CutToChars(text, 3));
  EXPECT_TRUE(CutToChars(text, 2));
  EXPECT_EQ(text, "aé");
  EXPECT_TRUE(IsUtf8("aé美😀"));
  EXPECT_FALSE(IsUtf8("a\xE9"));          // Latin-1
  EXPECT_FALSE(IsUtf8("\xC0\xAF"));       // overlong
  EXPECT_FALSE(IsUtf8("\xED\xA0\x80"));   // a surrogate
}

}  // namespace
