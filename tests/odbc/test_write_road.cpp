// The write road by key on every driver, once per data source, with another
// user on a second connection: a table of column types (exact and
// approximate numbers, decimals, fixed and varying text, dates with
// fractions) written twice in a row and against the other user's changes; the
// retry after a stop with rows added and deleted before the row; a deleted
// row's slot reused; quoted key names; unique indexes that are no key; and a
// delete of a changed row. What was stored is read back with the data
// source's own client.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/odbc/client.h"
#include "tests/odbc/collection.h"

namespace {

using namespace odbctest;

// The column types of the table, in each dialect.
struct Dialect {
  const char* real;
  const char* dbl;
  const char* timestamp;
};

Dialect TheDialect() {
  if (OnPostgresql()) return {"REAL", "DOUBLE PRECISION", "TIMESTAMP(6)"};
  if (OnMariadb()) return {"FLOAT", "DOUBLE", "DATETIME(6)"};
  return {"REAL", "DOUBLE", "TIMESTAMP"};
}

class TypedSet : public CRecordset {
 public:
  TypedSet(CDatabase* pDatabase, std::string table)
      : CRecordset(pDatabase), m_table(std::move(table)) {
    m_nFields = 10;
    m_strOrderBy = "id";
  }
  CString DefaultSql() override { return m_table.c_str(); }
  void TransferFields(CFieldTransfer* pFX) override {
    pFX->SetFieldKind(CFieldTransfer::fieldColumn);
    TransferLong(pFX, "id", m_id);
    TransferLong(pFX, "i", m_i);
    TransferInt(pFX, "s", m_s);
    TransferText(pFX, "d", m_d, 40);
    TransferText(pFX, "r", m_r, 40);
    TransferText(pFX, "f", m_f, 40);
    TransferText(pFX, "c", m_c, 10);
    TransferText(pFX, "v", m_v, 40);
    TransferTimestamp(pFX, "dt", m_dt);
    TransferTimestamp(pFX, "ts", m_ts);
  }

  LONG m_id = 0, m_i = 0;
  int m_s = 0;
  CString m_d, m_r, m_f, m_c, m_v;
  TIMESTAMP_STRUCT m_dt{}, m_ts{};

 private:
  std::string m_table;
};

TIMESTAMP_STRUCT Timestamp(int year, int month, int day, int hour, int minute, int second,
                           unsigned fraction) {
  TIMESTAMP_STRUCT ts{};
  ts.year = static_cast<SQLSMALLINT>(year);
  ts.month = static_cast<SQLUSMALLINT>(month);
  ts.day = static_cast<SQLUSMALLINT>(day);
  ts.hour = static_cast<SQLUSMALLINT>(hour);
  ts.minute = static_cast<SQLUSMALLINT>(minute);
  ts.second = static_cast<SQLUSMALLINT>(second);
  ts.fraction = fraction;
  return ts;
}

// One column of the table: how this user types a value into it, the SQL
// literal another user writes, and the value's text as the client reads it
// back (the column cast to text in SQL).
struct ColumnCase {
  const char* column;
  std::function<void(TypedSet&)> typeMine;  // a value the data source may store otherwise
  std::function<void(TypedSet&)> typeAgain;
  const char* theirs;  // another user's value, an SQL literal
  const char* same;    // the literal of the value typeMine stores
};

std::vector<ColumnCase> ColumnCases() {
  return {
      {"i", [](TypedSet& s) { s.m_i = 41; }, [](TypedSet& s) { s.m_i = 42; }, "7", "41"},
      {"s", [](TypedSet& s) { s.m_s = -32768; }, [](TypedSet& s) { s.m_s = 32767; }, "5", "-32768"},
      {"d", [](TypedSet& s) { s.m_d = "1.7"; }, [](TypedSet& s) { s.m_d = "2.50"; }, "9.99",
       "1.70"},
      {"r", [](TypedSet& s) { s.m_r = "0.10"; }, [](TypedSet& s) { s.m_r = "2.5"; }, "3.25", "0.1"},
      {"f", [](TypedSet& s) { s.m_f = "1e2"; }, [](TypedSet& s) { s.m_f = "0.30000000000000004"; },
       "0.5", "100"},
      // SQLite keeps a CHAR's blanks as given; the servers do not compare them.
      {"c", [](TypedSet& s) { s.m_c = "xy "; }, [](TypedSet& s) { s.m_c = "zz"; }, "'ab'",
       OnPostgresql() || OnMariadb() ? "'xy'" : "'xy '"},
      {"v", [](TypedSet& s) { s.m_v = "mine "; }, [](TypedSet& s) { s.m_v = "again"; }, "'theirs'",
       "'mine '"},
      {"dt", [](TypedSet& s) { s.m_dt = Timestamp(2001, 2, 3, 0, 0, 0, 0); },
       [](TypedSet& s) { s.m_dt = Timestamp(1969, 12, 31, 0, 0, 0, 0); }, "'1999-09-09'",
       "'2001-02-03'"},
      {"ts", [](TypedSet& s) { s.m_ts = Timestamp(2020, 5, 6, 7, 8, 9, 123456000); },
       [](TypedSet& s) { s.m_ts = Timestamp(2020, 5, 6, 7, 8, 9, 0); }, "'2021-01-01 01:01:01.5'",
       "'2020-05-06 07:08:09.123456'"},
  };
}

class WriteRoad : public Collection {
 protected:
  void SetUp() override {
    Collection::SetUp();
    m_table = UniqueName("road");
  }
  void TearDown() override {
    for (const std::string& table : m_tables)
      Guarded([&] { m_db.ExecuteDirect(("DROP TABLE IF EXISTS " + table).c_str()); });
  }

  // The typed table with two rows; the second one's values are the starting point.
  void CreateTypedTable() {
    const Dialect d = TheDialect();
    Create(m_table,
           std::string("(id INTEGER PRIMARY KEY, i INTEGER, s SMALLINT, d DECIMAL(6,2), ") + "r " +
               d.real + ", f " + d.dbl + ", c CHAR(10), v VARCHAR(40), dt DATE, ts " + d.timestamp +
               ")");
    for (const char* id : {"1", "2"})
      OtherUser("INSERT INTO " + m_table + " VALUES (" + id +
                ", 1, 2, 3.50, 0.25, 0.125, 'cc', 'vv', '2010-10-10', '2011-11-11 11:11:11')");
  }
  void Create(const std::string& table, const std::string& columns) {
    m_tables.push_back(table);
    Guarded([&] { m_db.ExecuteDirect(("CREATE TABLE " + table + " " + columns).c_str()); });
  }
  void OtherUser(const std::string& sql) {
    Guarded([&] {
      if (!m_other.IsOpen()) Connect(m_other);
      m_other.ExecuteDirect(sql.c_str());
    });
  }
  std::vector<std::string> Client(const std::string& sql) {
    return RunClient(PlaceOnServer() ? Place() : SqliteFile(), sql);
  }
  // A column of row 2 as the client reads it, cast to text by the data source.
  std::string Stored(const char* column, const std::string& id = "2") {
    const std::string cast = OnMariadb()      ? std::string("CAST(") + column + " AS CHAR)"
                             : OnPostgresql() ? std::string(column) + "::text"
                                              : std::string("CAST(") + column + " AS TEXT)";
    std::vector<std::string> rows =
        Client("SELECT " + cast + " FROM " + m_table + " WHERE id = " + id + ";");
    return rows.empty() ? "<no row>" : rows[0];
  }
  void OpenOnRow2(TypedSet& set) {
    ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::optNone));
    set.MoveToNext();
    ASSERT_EQ(set.m_id, 2);
  }

  std::string m_table;
  std::vector<std::string> m_tables;
  CDatabase m_other;
};

}  // namespace

// Every column type, written twice in a row by this user alone: the second
// write expects what the data source stored of the first (1.70 for 1.7, 100
// for 1e2, 'xy' for 'xy '), so neither raises a conflict nor finds no row.
TEST_F(WriteRoad, EveryColumnTypeIsWrittenTwiceInARow) {
  CreateTypedTable();
  for (const ColumnCase& c : ColumnCases()) {
    SCOPED_TRACE(c.column);
    Guarded([&] {
      TypedSet set(&m_db, m_table);
      OpenOnRow2(set);
      EXPECT_EQ(set.m_nRowRoad, CRecordset::roadSearched);
      set.Edit();
      c.typeMine(set);
      ASSERT_TRUE(set.Update());
      set.Edit();
      c.typeAgain(set);
      ASSERT_TRUE(set.Update());
      set.Edit();
      c.typeMine(set);
      ASSERT_TRUE(set.Update());
      // The set shows what is stored, as a set that reads the row anew does.
      if (!m_other.IsOpen()) Connect(m_other);
      TypedSet fresh(&m_other, m_table);
      OpenOnRow2(fresh);
      EXPECT_STREQ(set.m_d, fresh.m_d);
      EXPECT_STREQ(set.m_r, fresh.m_r);
      EXPECT_STREQ(set.m_f, fresh.m_f);
      EXPECT_STREQ(set.m_c, fresh.m_c);
      EXPECT_STREQ(set.m_v, fresh.m_v);
      EXPECT_EQ(set.m_i, fresh.m_i);
      EXPECT_EQ(set.m_s, fresh.m_s);
      EXPECT_EQ(set.m_dt.year, fresh.m_dt.year);
      EXPECT_EQ(set.m_ts.fraction, fresh.m_ts.fraction);
    });
  }
}

// Another user's change: to the same column a conflict that writes nothing and
// names the column; to another column merged; the value this user stores
// stored by the other user too is no conflict.
TEST_F(WriteRoad, AnotherUsersChangeToEachColumnType) {
  CreateTypedTable();
  for (const ColumnCase& c : ColumnCases()) {
    SCOPED_TRACE(c.column);
    Guarded([&] {
      TypedSet set(&m_db, m_table);
      OpenOnRow2(set);

      // The same column.
      OtherUser("UPDATE " + m_table + " SET " + c.column + " = " + c.theirs + " WHERE id = 2");
      const std::string theirs = Stored(c.column);
      set.Edit();
      c.typeMine(set);
      EXPECT_EQ(ErrorOf([&] { set.Update(); }), DBERR_WRITE_CONFLICT);
      ASSERT_EQ(set.GetConflictFields().size(), 1u);
      EXPECT_STREQ(set.GetConflictFields()[0].strName, c.column);
      EXPECT_EQ(Stored(c.column), theirs);
      set.KeepMyValues();
      ASSERT_TRUE(set.Update());

      // Another column.
      OtherUser("UPDATE " + m_table + " SET v = 'merged' WHERE id = 2");
      set.Edit();
      c.typeAgain(set);
      if (std::string(c.column) == "v") {
        EXPECT_EQ(ErrorOf([&] { set.Update(); }), DBERR_WRITE_CONFLICT);
        set.AbandonEdit();
      } else {
        ASSERT_TRUE(set.Update());
        EXPECT_EQ(Stored("v"), "merged");
        EXPECT_STREQ(set.m_v, "merged");  // the form shows what is stored
      }

      // The same value as this user's.
      OtherUser("UPDATE " + m_table + " SET " + c.column + " = " + c.same + " WHERE id = 2");
      set.Edit();
      c.typeMine(set);
      ASSERT_TRUE(set.Update());
    });
  }
}

// A write stopped while another user's lock holds the row; meanwhile rows are
// added before it and deleted before it. The retry finds the row by its key:
// the typed value reaches that row and no other.
TEST_F(WriteRoad, TheRetryAfterAStopFindsTheRowByItsKey) {
  if (PlaceOnServer() == nullptr) GTEST_SKIP() << "SQLite3 waits out a lock (its Timeout)";
  CreateTypedTable();
  OtherUser("INSERT INTO " + m_table +
            " (id, v) VALUES (10, 'ten'), (20, 'twenty'), (30, 'thirty')");
  for (const char* meanwhile :
       {"INSERT INTO %t (id, v) VALUES (15, 'fifteen')", "DELETE FROM %t WHERE id = 10"}) {
    SCOPED_TRACE(meanwhile);
    Guarded([&] {
      TypedSet set(&m_db, m_table);
      set.m_strWhere = "id >= 10";
      ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::optNone));
      while (!set.AtEOF() && set.m_id != 20) set.MoveToNext();
      ASSERT_EQ(set.m_id, 20);
      CDatabase locker;
      Connect(locker);
      ASSERT_TRUE(locker.BeginTransaction());
      locker.ExecuteDirect(("UPDATE " + m_table + " SET i = i WHERE id = 20").c_str());
      m_db.SetQueryTimeLimit(2);
      set.Edit();
      set.m_v = "typed for twenty";
      EXPECT_EQ(ErrorOf([&] { set.Update(); }), DBERR_TIMEOUT);
      std::string sql = meanwhile;
      sql.replace(sql.find("%t"), 2, m_table);
      OtherUser(sql);
      ASSERT_TRUE(locker.RollbackTransaction());
      ASSERT_TRUE(set.Update());
      EXPECT_EQ(set.m_id, 20);
      EXPECT_STREQ(set.m_v, "typed for twenty");
    });
    EXPECT_EQ(
        Client("SELECT id, v FROM " + m_table + " WHERE id >= 10 ORDER BY id;"),
        (std::string(meanwhile).find("INSERT") == 0
             ? std::vector<std::string>{"10|ten", "15|fifteen", "20|typed for twenty", "30|thirty"}
             : std::vector<std::string>{"15|fifteen", "20|typed for twenty", "30|thirty"}));
    OtherUser("UPDATE " + m_table + " SET v = 'twenty' WHERE id = 20");
  }
}

// The row this user read is deleted and its slot taken by a new row (on
// PostgreSQL a VACUUM frees it): the edit and the delete of the read row find
// it gone, and the new row keeps its values.
TEST_F(WriteRoad, ADeletedRowsReusedSlotIsNeverWritten) {
  CreateTypedTable();
  Guarded([&] {
    TypedSet set(&m_db, m_table);
    OpenOnRow2(set);
    OtherUser("DELETE FROM " + m_table + " WHERE id = 2");
    if (OnPostgresql()) OtherUser("VACUUM " + m_table);
    OtherUser("INSERT INTO " + m_table + " (id, v) VALUES (3, 'new row')");
    set.Edit();
    set.m_v = "edit of the deleted row";
    EXPECT_EQ(ErrorOf([&] { set.Update(); }), DBERR_WRITE_CONFLICT);
    EXPECT_TRUE(set.IsConflictRowGone());
    set.AbandonEdit();
    EXPECT_EQ(ErrorOf([&] { set.Delete(); }), DBERR_WRITE_CONFLICT);
    EXPECT_TRUE(set.IsConflictRowGone());
  });
  EXPECT_EQ(Client("SELECT id, v FROM " + m_table + " ORDER BY id;"),
            (std::vector<std::string>{"1|vv", "3|new row"}));
}

// A delete of a row another user changed raises the conflict naming what they
// changed, and deletes nothing; kept, it deletes the row as stored now.
TEST_F(WriteRoad, DeleteOfAChangedRowIsAConflict) {
  CreateTypedTable();
  Guarded([&] {
    TypedSet set(&m_db, m_table);
    OpenOnRow2(set);
    OtherUser("UPDATE " + m_table + " SET v = 'their change' WHERE id = 2");
    EXPECT_EQ(ErrorOf([&] { set.Delete(); }), DBERR_WRITE_CONFLICT);
    EXPECT_FALSE(set.IsConflictRowGone());
    ASSERT_EQ(set.GetConflictFields().size(), 1u);
    EXPECT_STREQ(set.GetConflictFields()[0].strName, "v");
    EXPECT_STREQ(set.GetConflictFields()[0].strStored, "their change");
    EXPECT_EQ(Stored("v"), "their change");
    set.KeepMyValues();
    set.Delete();
    EXPECT_TRUE(set.AtDeletedRow());
  });
  EXPECT_EQ(Stored("v"), "<no row>");
}

namespace {

// A table whose key column has a name that needs quotes, as the set's SQL
// writes it: [Key Id] becomes the data source's own quotes.
class QuotedKeySet : public CRecordset {
 public:
  QuotedKeySet(CDatabase* pDatabase, std::string table, const char* key)
      : CRecordset(pDatabase), m_table(std::move(table)), m_key(key) {
    m_nFields = 2;
  }
  CString DefaultSql() override { return m_table.c_str(); }
  void TransferFields(CFieldTransfer* pFX) override {
    pFX->SetFieldKind(CFieldTransfer::fieldColumn);
    TransferLong(pFX, m_key, m_id);
    TransferText(pFX, "[Note]", m_note);
  }
  LONG m_id = 0;
  CString m_note;

 private:
  std::string m_table;
  const char* m_key;
};

}  // namespace

TEST_F(WriteRoad, KeyNamesAreMatchedHoweverTheyAreQuoted) {
  const char q = OnMariadb() ? '`' : '"';
  const std::string key = std::string(1, q) + "Key Id" + q;
  const std::string note = std::string(1, q) + "Note" + q;
  Create(m_table, "(" + key + " INTEGER PRIMARY KEY, " + note + " VARCHAR(20))");
  OtherUser("INSERT INTO " + m_table + " VALUES (1, 'one')");
  for (const char* name : {"[Key Id]", OnPostgresql() ? "\"Key Id\"" : "[key id]"}) {
    SCOPED_TRACE(name);
    Guarded([&] {
      QuotedKeySet set(&m_db, m_table, name);
      ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::optNone));
      EXPECT_EQ(set.KeyFields(), std::vector<UINT>{1});
      EXPECT_EQ(set.m_nRowRoad, CRecordset::roadSearched);
      set.Edit();
      set.m_note = name;
      ASSERT_TRUE(set.Update());
    });
    EXPECT_EQ(Client("SELECT " + note + " FROM " + m_table + ";"), std::vector<std::string>{name});
  }
}

namespace {

class CodedSet : public CRecordset {
 public:
  CodedSet(CDatabase* pDatabase, std::string table)
      : CRecordset(pDatabase), m_table(std::move(table)) {
    m_nFields = 3;
    m_strOrderBy = "n";
  }
  CString DefaultSql() override { return m_table.c_str(); }
  void TransferFields(CFieldTransfer* pFX) override {
    pFX->SetFieldKind(CFieldTransfer::fieldColumn);
    TransferText(pFX, "code", m_code, 10);
    TransferLong(pFX, "n", m_n);
    TransferText(pFX, "note", m_note, 20);
  }
  CString m_code, m_note;
  LONG m_n = 0;

 private:
  std::string m_table;
};

}  // namespace

// A unique index that holds for some rows only (partial) or lets a column be
// NULL is no key: rows sharing a code are never written together.
TEST_F(WriteRoad, UniqueIndexesThatAreNoKey) {
  struct Case {
    const char* name;
    const char* columns;
    const char* index;  // nullptr: none beyond the columns
  };
  std::vector<Case> cases = {{"nullable unique column",
                              "(code VARCHAR(10) UNIQUE, n INTEGER NOT NULL, note VARCHAR(20))",
                              nullptr}};
  if (!OnMariadb())
    cases.push_back({"partial unique index",
                     "(code VARCHAR(10) NOT NULL, n INTEGER NOT NULL, note VARCHAR(20))",
                     "CREATE UNIQUE INDEX %i ON %t (code) WHERE n > 100"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string table = UniqueName("coded");
    Create(table, c.columns);
    if (c.index != nullptr) {
      std::string sql = c.index;
      sql.replace(sql.find("%i"), 2, table + "_code");
      sql.replace(sql.find("%t"), 2, table);
      OtherUser(sql);
    }
    const std::string code = c.index != nullptr ? "'same'" : "NULL";
    OtherUser("INSERT INTO " + table + " VALUES (" + code + ", 1, 'a')");
    OtherUser("INSERT INTO " + table + " VALUES (" + code + ", 2, 'b')");
    OtherUser("INSERT INTO " + table + " VALUES (" + code + ", 3, 'c')");
    Guarded([&] {
      CodedSet set(&m_db, table);
      ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::optNone));
      EXPECT_TRUE(set.KeyFields().empty());
      set.MoveToNext();
      // Without a key the driver's positioned delete serves, where it can.
      ErrorOf([&] { set.Delete(); });
    });
    const std::vector<std::string> left = Client("SELECT n FROM " + table + " ORDER BY n;");
    EXPECT_TRUE(left == (std::vector<std::string>{"1", "2", "3"}) ||
                left == (std::vector<std::string>{"1", "3"}))
        << ::testing::PrintToString(left);
  }
}
