// Text in any script and every value typed, kept exactly, on real drivers and
// checked over the data source's own command-line client: what the client
// wrote the engine reads byte for byte, what the engine wrote the client reads
// byte for byte, at the column's character limit too.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <utility>
#include <vector>

#include "client.h"
#include "tests/odbc/collection.h"

namespace {

using namespace odbctest;

std::string Repeated(const char* unit, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += unit;
  return text;
}

struct Sample {
  const char* what;
  std::string text;
};

// VARCHAR(255) holds 255 characters of any script: up to 1020 bytes.
const std::vector<Sample>& Texts() {
  static const std::vector<Sample> kTexts = {
      {"Icelandic", "Ljós á himni"},
      {"French, with a quote", "Ça ira, l'été"},
      {"Japanese", "東京の夜"},
      {"255 two-byte characters", Repeated("é", 255)},
      {"255 three-byte characters", Repeated("夜", 255)},
      {"255 four-byte characters", Repeated("𝄞", 255)},
      {"one of each to the limit", "A" + Repeated("ü", 126) + Repeated("€", 126) + "🎵🎶"},
  };
  return kTexts;
}

class TextAndValues : public Collection {
 protected:
  // The artists of the albums these tests add: an album names an artist.
  static void SetUpTestSuite() {
    Collection::SetUpTestSuite();
    std::string inserts;
    for (int nArtist = 901; nArtist <= 904; ++nArtist)
      inserts += "INSERT INTO Artist (ArtistID, LastName) VALUES (" + std::to_string(nArtist) +
                 ", 'Tester " + std::to_string(nArtist) + "');\n";
    Client(inserts);
  }

  // The client's place: the suite's schema or database, or the SQLite file.
  static std::string ClientPlace() { return PlaceOnServer() ? Place() : SqliteFile(); }

  static std::vector<std::string> Client(const std::string& sql) {
    return RunClient(ClientPlace(), sql);
  }

  // One album's columns as the client reads them, text columns as stored bytes in hex.
  static std::string StoredHex(const std::string& id, const std::string& column) {
    std::vector<std::string> rows =
        Client("SELECT " + HexOf(column) + " FROM Album WHERE AlbumID = " + Quoted(id) + ";");
    return rows.size() == 1 ? rows[0] : "<" + std::to_string(rows.size()) + " rows>";
  }

  static std::string AlbumId(const char* stem, size_t i) {
    return stem + std::to_string(100 + i).substr(1);
  }
};

}  // namespace

// The sample's own: a CJK title, and one of 145 two-byte characters (322 bytes).
TEST_F(TextAndValues, TheSamplesTitlesInOtherScriptsAreReadWhole) {
  for (const char* id : {"BC0045", "BC0046", "BC0047", "BC0048"}) {
    SCOPED_TRACE(id);
    Guarded([&] {
      CTaviAlbSet set(&m_db);
      set.m_strWhere = (std::string("AlbumID = '") + id + "'").c_str();
      ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::optReadOnly));
      ASSERT_FALSE(set.AtEOF());
      EXPECT_EQ(Hex(set.m_AlbumTitle.GetString()), StoredHex(id, "AlbumTitle"));
      EXPECT_EQ(Hex(set.m_LabelCo.GetString()), StoredHex(id, "LabelCo"));
      EXPECT_FALSE(set.TestFieldNull(&set.m_YearReleased));
    });
  }
  EXPECT_GT(StoredHex("BC0048", "AlbumTitle").size() / 2, 256u);
}

TEST_F(TextAndValues, TextTheClientWroteIsReadByteForByte) {
  std::string inserts;
  for (size_t i = 0; i < Texts().size(); ++i)
    inserts += "INSERT INTO Album (AlbumID, ArtistID, AlbumTitle, Notes) VALUES (" +
               Quoted(AlbumId("TC", i)) + ", 901, " + Quoted(Texts()[i].text) + ", " +
               Quoted(Texts()[i].text) + ");\n";
  Client(inserts);
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 901);
    for (const Sample& sample : Texts()) {
      SCOPED_TRACE(sample.what);
      ASSERT_FALSE(set.AtEOF());
      EXPECT_EQ(Hex(std::string(set.m_AlbumTitle.GetString(), set.m_AlbumTitle.GetLength())),
                Hex(sample.text));
      EXPECT_EQ(std::string(set.m_Notes), sample.text);
      set.MoveToNext();
    }
    EXPECT_TRUE(set.AtEOF());
  });
}

TEST_F(TextAndValues, TextTheEngineWroteIsReadByTheClientByteForByte) {
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 902);
    for (size_t i = 0; i < Texts().size(); ++i) {
      set.AddNew();
      set.m_AlbumID = AlbumId("TE", i).c_str();
      set.m_ArtistID = 902;
      set.m_AlbumTitle = Texts()[i].text.c_str();
      ASSERT_TRUE(set.Update());
    }
    // Then each edited: the title given the next sample's text, the notes this one's.
    ASSERT_TRUE(set.Requery());
    for (size_t i = 0; i < Texts().size(); ++i, set.MoveToNext()) {
      ASSERT_FALSE(set.AtEOF());
      set.Edit();
      set.m_AlbumTitle = Texts()[(i + 1) % Texts().size()].text.c_str();
      set.m_Notes = Texts()[i].text.c_str();
      ASSERT_TRUE(set.Update());
    }
  });
  for (size_t i = 0; i < Texts().size(); ++i) {
    SCOPED_TRACE(Texts()[i].what);
    EXPECT_EQ(StoredHex(AlbumId("TE", i), "AlbumTitle"),
              Hex(Texts()[(i + 1) % Texts().size()].text));
    EXPECT_EQ(StoredHex(AlbumId("TE", i), "Notes"), Hex(Texts()[i].text));
  }
}

// The engine's caller put more into a member than its buffer holds: Update
// refuses it before anything reaches the driver, on an edit and on a new row,
// and the edit stays pending with the text for the caller to shorten.
TEST_F(TextAndValues, AMemberLongerThanItsBufferIsRefusedAndNothingIsWritten) {
  const std::string before = StoredHex("BC0010", "AlbumTitle");
  const CString tooLong(std::string(1021, 'x').c_str());
  Guarded([&] {
    CTaviAlbSet set(&m_db);
    OpenAlbumsOf(set, 3);
    ASSERT_STREQ(set.m_AlbumID, "BC0010");
    set.Edit();
    set.m_AlbumTitle = tooLong;
    set.m_Notes = "changed along with it";
    EXPECT_EQ(ErrorOf([&] { set.Update(); }), DBERR_DATA_TRUNCATED);
    EXPECT_EQ(set.m_nEditMode, CRecordset::modeEdit);
    EXPECT_STREQ(set.m_AlbumTitle, tooLong);
    EXPECT_EQ(StoredHex("BC0010", "AlbumTitle"), before);
    EXPECT_EQ(Client("SELECT Notes FROM Album WHERE AlbumID = 'BC0010';"),
              std::vector<std::string>{"NULL"});

    set.m_AlbumTitle = Repeated("𝄞", 255).c_str();  // the most the column holds
    ASSERT_TRUE(set.Update());
    EXPECT_EQ(StoredHex("BC0010", "AlbumTitle"), Hex(Repeated("𝄞", 255)));

    set.AddNew();
    set.m_AlbumID = "TL01";
    set.m_ArtistID = 3;
    set.m_Notes = tooLong;
    EXPECT_EQ(ErrorOf([&] { set.Update(); }), DBERR_DATA_TRUNCATED);
    EXPECT_EQ(set.m_nEditMode, CRecordset::modeAddNew);
  });
  EXPECT_EQ(Client("SELECT COUNT(*) FROM Album WHERE AlbumID = 'TL01';"),
            std::vector<std::string>{"0"});
}

// Each member type's NULL value is also a value a user can type: 32484 in an
// int column, 1246576928 in a LONG one, 1970-01-01 00:00:00 UTC in a date.
// Marked not NULL in a new row it is stored as that value; left alone, NULL.
TEST_F(TextAndValues, NullValuesTypedInANewRowAreStoredAsValues) {
  Guarded([&] {
    CTaviAlbSet albums(&m_db);
    OpenAlbumsOf(albums, 903);
    albums.AddNew();
    albums.m_AlbumID = "TS01";
    albums.m_ArtistID = 903;
    albums.m_AlbumCounter = kNullInt;
    albums.MarkFieldNull(&albums.m_AlbumCounter, FALSE);
    albums.m_YearReleased = CTime();
    albums.MarkFieldNull(&albums.m_YearReleased, FALSE);
    ASSERT_TRUE(albums.Update());  // GroupID left alone
    ASSERT_TRUE(albums.Requery());
    EXPECT_EQ(Row(albums), "TS01|32484|903|NULL|NULL|NULL|" +
                               std::string(CTime().Format("%Y-%m-%d %H:%M:%S")) + "|NULL|NULL");

    CArtistSet artists(&m_db);
    ASSERT_TRUE(artists.Open(CRecordset::snapshot, nullptr, CRecordset::optNone));
    artists.AddNew();
    artists.m_ArtistID = kNullLong;
    artists.MarkFieldNull(&artists.m_ArtistID, FALSE);
    artists.m_LastName = "Sentinel";
    ASSERT_TRUE(artists.Update());
  });
  EXPECT_EQ(Client("SELECT AlbumCounter, GroupID FROM Album WHERE AlbumID = 'TS01';"),
            std::vector<std::string>{"32484|NULL"});
  EXPECT_EQ(Client("SELECT LastName FROM Artist WHERE ArtistID = 1246576928;"),
            std::vector<std::string>{"Sentinel"});
}

// A BYTE and a binary member over a table of the test's own (no binary on
// PostgreSQL, whose BYTEA is described with no length to bind).
class SentinelSet : public CRecordset {
 public:
  SentinelSet(CDatabase* pDatabase, std::string table, bool bBytes)
      : CRecordset(pDatabase), m_table(std::move(table)), m_bBytes(bBytes) {
    m_nFields = bBytes ? 3 : 2;
  }
  CString DefaultSql() override { return m_table.c_str(); }
  void TransferFields(CFieldTransfer* pFX) override {
    pFX->SetFieldKind(CFieldTransfer::fieldColumn);
    TransferLong(pFX, "id", m_id);
    TransferByte(pFX, "b", m_byte);
    if (m_bBytes) TransferBinary(pFX, "bytes", m_bytes, 16);
  }
  LONG m_id = 0;
  BYTE m_byte = 0;
  CByteArray m_bytes;

 private:
  std::string m_table;
  bool m_bBytes;
};

// The NULL values of a BYTE (255) and of a binary member (the single byte
// 0xFF), typed into a new row, are stored as values.
TEST_F(TextAndValues, ByteAndBinaryNullValuesTypedInANewRowAreStoredAsValues) {
  const std::string table = UniqueName("sentinels");
  const bool bBytes = !OnPostgresql();
  const std::string bytesType = OnMariadb() ? "VARBINARY(16)" : "BLOB";
  Guarded([&] {
    m_db.ExecuteDirect(("CREATE TABLE " + table + " (id INTEGER PRIMARY KEY, b SMALLINT" +
                        (bBytes ? ", bytes " + bytesType : std::string()) + ")")
                           .c_str());
    SentinelSet set(&m_db, table, bBytes);
    ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::optNone));
    set.AddNew();
    set.m_id = 1;
    set.m_byte = kNullByte;
    set.MarkFieldNull(&set.m_byte, FALSE);
    if (bBytes) {
      set.m_bytes.SetSize(1);
      set.m_bytes[0] = 0xFF;
      set.MarkFieldNull(&set.m_bytes, FALSE);
    }
    ASSERT_TRUE(set.Update());
    set.AddNew();
    set.m_id = 2;  // the others left alone
    ASSERT_TRUE(set.Update());
  });
  const std::string bytes =
      bBytes ? ", CASE WHEN bytes IS NULL THEN 'NULL' ELSE hex(bytes) END" : std::string();
  EXPECT_EQ(Client("SELECT id, b" + bytes + " FROM " + table + " ORDER BY id;"),
            (bBytes ? std::vector<std::string>{"1|255|FF", "2|NULL|NULL"}
                    : std::vector<std::string>{"1|255", "2|NULL"}));
  Guarded([&] { m_db.ExecuteDirect(("DROP TABLE " + table).c_str()); });
}

// A binary member over each driver's binary column: a value another user
// stored is read whole, NUL and 0xFF bytes and the member's maximum
// included, and one written is stored whole. psqlODBC describes a BYTEA with
// no length, which must not leave the member no room.
TEST_F(TextAndValues, BinaryValuesAreReadAndWrittenWhole) {
  const std::string table = UniqueName("binaries");
  const std::string bytesType = OnPostgresql() ? "BYTEA" : OnMariadb() ? "VARBINARY(16)" : "BLOB";
  auto literal = [](const std::string& hex) {
    return OnPostgresql() ? "decode('" + hex + "', 'hex')" : "X'" + hex + "'";
  };
  const std::string hexOf =
      OnPostgresql() ? "upper(encode(bytes, 'hex'))" : std::string("hex(bytes)");
  const std::vector<std::string> stored = {"41", "0100FEFF", "000102030405060708090A0B0C0D0EFF"};
  Guarded([&] {
    m_db.ExecuteDirect(
        ("CREATE TABLE " + table + " (id INTEGER PRIMARY KEY, b SMALLINT, bytes " + bytesType + ")")
            .c_str());
  });
  for (size_t i = 0; i < stored.size(); ++i)
    Client("INSERT INTO " + table + " VALUES (" + std::to_string(i + 1) + ", 0, " +
           literal(stored[i]) + ");");
  Guarded([&] {
    SentinelSet set(&m_db, table, true);
    set.m_strOrderBy = "id";
    ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::optNone));
    for (const std::string& hex : stored) {
      ASSERT_FALSE(set.AtEOF()) << hex;
      EXPECT_EQ(Hex(std::string(reinterpret_cast<const char*>(set.m_bytes.GetData()),
                                static_cast<size_t>(set.m_bytes.GetSize()))),
                hex);
      set.MoveToNext();
    }
    set.MoveToFirst();
    set.Edit();
    set.m_bytes.SetSize(3);
    set.m_bytes[0] = 0x00;
    set.m_bytes[1] = 0xC3;
    set.m_bytes[2] = 0xA9;
    ASSERT_TRUE(set.Update());
  });
  EXPECT_EQ(Client("SELECT " + hexOf + " FROM " + table + " ORDER BY id;"),
            (std::vector<std::string>{"00C3A9", stored[1], stored[2]}));
  Guarded([&] { m_db.ExecuteDirect(("DROP TABLE " + table).c_str()); });
}

// The tests run under a Latin-1 locale (where psqlODBC would take LATIN1 for
// its client encoding), and a MariaDB DSN says CHARSET=latin1: every
// connection speaks UTF-8 all the same, both ways.
TEST_F(TextAndValues, TextStaysUtf8WhateverTheLocaleAndTheDsnSay) {
  const std::string locale = std::setlocale(LC_CTYPE, nullptr);
  if (locale.find("8859") == std::string::npos)
    GTEST_SKIP() << "the locale is " << locale << ", not Latin-1 (./test makes de_DE.ISO-8859-1)";
  const std::string text = "Ljós á himni — 東京の夜 🎵";
  Client("INSERT INTO Album (AlbumID, ArtistID, AlbumTitle) VALUES ('TU01', 904, " + Quoted(text) +
         ");");
  std::vector<std::string> dsns = {""};
  if (!Source().dsnLatin1.empty()) dsns.push_back(Source().dsnLatin1);
  for (const std::string& dsn : dsns) {
    SCOPED_TRACE(dsn.empty() ? "the tests' own connection" : dsn);
    Guarded([&] {
      CDatabase db;
      if (dsn.empty()) {
        Connect(db);
      } else {
        ASSERT_TRUE(db.Open(dsn.c_str(), FALSE, FALSE, "ODBC;", TRUE));
        db.ExecuteDirect(("USE " + Place()).c_str());
      }
      CTaviAlbSet set(&db);
      OpenAlbumsOf(set, 904);
      ASSERT_FALSE(set.AtEOF());
      EXPECT_EQ(Hex(set.m_AlbumTitle.GetString()), Hex(text));
      set.Edit();
      set.m_Notes = (text + " " + dsn).c_str();
      ASSERT_TRUE(set.Update());
      EXPECT_EQ(StoredHex("TU01", "Notes"), Hex(text + " " + dsn));
    });
  }
}
