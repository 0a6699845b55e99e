// Hostile SQL text through the engine's text analysis: the keyword search that
// skips literals and bracketed names, the writability verdict and its table,
// the rewriting of [names] into the driver's quotes, and the SELECT a record
// set prepares on the scripted driver.
//
// Input: any text. The whole text goes through the searches and the
// rewriting; for the record set its lines are the table part (or a whole
// statement), the filter, the sort and then one column name per line.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "db/database.h"
#include "fuzz/fuzzcheck.h"
#include "platform/core/trace.h"
#include "tests/fakeodbc/fakeodbc.h"

namespace {

using fuzz::Check;
using fuzz::Shown;

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Whether the walk from the start of `upper` to `at` ends inside a literal or
// a bracketed name; an escaped pair that carries the walk past `at` hides it too.
bool Hidden(const std::string& upper, size_t at) {
  bool literal = false;
  int open = 0;
  size_t i = 0;
  while (i < at) {
    char c = upper[i];
    char next = i + 1 < upper.size() ? upper[i + 1] : '\0';
    bool pair = c == next && (c == '\'' || (!literal && (c == '[' || c == ']')));
    if (pair) {
      i += 2;
      continue;
    }
    if (c == '\'')
      literal = !literal;
    else if (!literal && c == '[')
      ++open;
    else if (!literal && c == ']')
      --open;
    ++i;
  }
  return i != at || literal || open > 0;
}

// The keyword search, walked afresh for every occurrence.
int RefFind(const std::string& text, const std::string& keyword, int start) {
  std::string upper = Upper(text);
  if (start < 0) start = 0;
  if (static_cast<size_t>(start) > upper.size()) return -1;
  for (size_t at = upper.find(keyword, static_cast<size_t>(start)); at != std::string::npos;
       at = upper.find(keyword, at + keyword.size()))
    if (!Hidden(upper, at)) return static_cast<int>(at);
  return -1;
}

struct Verdict {
  bool writable = false;
  std::string table;
};

Verdict RefAnalyse(const std::string& sql) {
  Verdict verdict;
  int from = RefFind(sql, " FROM ", 0);
  if (from < 0 || RefFind(sql, " GROUP BY ", 0) >= 0 || RefFind(sql, " UNION ", 0) >= 0)
    return verdict;
  int end = static_cast<int>(sql.size());
  for (const char* stop : {" WHERE ", " ORDER BY "}) {
    int found = RefFind(sql, stop, from);
    if (found >= 0 && found < end) end = found;
  }
  std::string clause = sql.substr(static_cast<size_t>(from), static_cast<size_t>(end - from));
  if (RefFind(clause, ",", 0) >= 0 || RefFind(clause, " JOIN ", 0) >= 0) return verdict;
  verdict.table = clause.size() > 6 ? clause.substr(6) : std::string();
  // A statement whose FROM clause names nothing has no table to write to.
  verdict.writable = verdict.table.find_first_not_of(" \t\n\v\f\r") != std::string::npos;
  return verdict;
}

std::string RefQuotes(const std::string& text, char quote) {
  std::string out;
  bool literal = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '\'') {
      out += c;
      if (next == '\'')
        out += text[++i];
      else
        literal = !literal;
    } else if (!literal && (c == '[' || c == ']')) {
      out += next == c ? text[++i] : quote;
    } else {
      out += c;
    }
  }
  return out;
}

// The contents of the string literals of a text, in order.
std::vector<std::string> Literals(const std::string& text) {
  std::vector<std::string> literals;
  bool literal = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\'' && i + 1 < text.size() && text[i + 1] == '\'') {
      if (literal) literals.back() += "''";
      ++i;
    } else if (text[i] == '\'') {
      literal = !literal;
      if (literal) literals.emplace_back();
    } else if (literal) {
      literals.back() += text[i];
    }
  }
  return literals;
}

// A set of text columns whose names, table and statement come from the input.
class FuzzSet : public CRecordset {
 public:
  FuzzSet(CDatabase* pDatabase, std::string sql, std::vector<std::string> columns)
      : CRecordset(pDatabase),
        m_sql(std::move(sql)),
        m_columns(std::move(columns)),
        m_values(m_columns.size()) {
    m_nFields = static_cast<UINT>(m_columns.size());
  }
  CString DefaultSql() override { return m_sql.c_str(); }
  void TransferFields(CFieldTransfer* pFX) override {
    pFX->SetFieldKind(CFieldTransfer::fieldColumn);
    for (size_t i = 0; i < m_columns.size(); ++i)
      TransferText(pFX, m_columns[i].c_str(), m_values[i]);
  }

 private:
  std::string m_sql;
  std::vector<std::string> m_columns;
  std::vector<CString> m_values;
};

void CheckFind(const std::string& text, const std::string& keyword, int start) {
  int found = CRecordset::FindKeyword(text.c_str(), keyword.c_str(), start);
  int expected = RefFind(text, keyword, start);
  Check(found == expected, "FindKeyword finds the first occurrence outside literals and names",
        "keyword \"" + keyword + "\" from " + std::to_string(start) + ": found " +
            std::to_string(found) + ", expected " + std::to_string(expected) + " in\n" +
            Shown(text));
}

void CheckSearches(const std::string& text) {
  static const char* const kKeywords[] = {" FROM ",  " WHERE ", " ORDER BY ", " GROUP BY ",
                                          " UNION ", ",",       " JOIN "};
  for (const char* keyword : kKeywords) {
    int first = CRecordset::FindKeyword(text.c_str(), keyword);
    for (int start : {0, static_cast<int>(text.size() / 2), first + 1})
      CheckFind(text, keyword, start);
  }
}

void CheckQuotes(const std::string& text) {
  for (char quote : {'"', '`', ' '}) {
    CDatabase db;
    db.m_chIdentifierQuote = quote;
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');  // exactly the text's room: a write past it is caught
    db.ApplyIdentifierQuotes(buffer.data());
    std::string out(buffer.data());
    std::string detail =
        std::string("quote ") + quote + "\nin:  " + Shown(text) + "\nout: " + Shown(out);
    Check(out.size() <= text.size(), "quoting never lengthens the text", detail);
    Check(Literals(out) == Literals(text), "quoting leaves literals byte-identical", detail);
    Check(out == RefQuotes(text, quote), "quoting rewrites exactly the brackets outside literals",
          detail);
  }
}

void CheckAnalysis(const std::string& text) {
  FuzzSet set(nullptr, "", {"A"});
  BOOL writable = set.AnalyseSqlForWrites(text.c_str());
  Verdict expected = RefAnalyse(text);
  std::string detail = "verdict " + std::to_string(writable) + " table \"" +
                       Shown(set.m_strWriteTable.GetString()) + "\" for\n" + Shown(text);
  Check((writable != FALSE) == expected.writable,
        "writability follows FROM, GROUP BY, UNION, joins", detail);
  if (writable)
    Check(set.m_strWriteTable.GetString() == expected.table,
          "the write table is the FROM clause after its keyword", detail);
}

// The prepared statement for the set's parts, before the quotes are applied.
std::string ExpectedSelect(const std::string& table, const std::vector<std::string>& columns,
                           const std::string& filter, const std::string& sort) {
  std::string sql;
  std::string start = Upper(table.substr(0, 7));
  if (start.compare(0, 6, "{CALL ") == 0 || start == "SELECT ") {
    sql = table;
  } else {
    sql = "SELECT ";
    for (const auto& column : columns) sql += column + ",";
    sql.back() = ' ';
    sql += " FROM " + table;
  }
  if (!filter.empty()) sql += " WHERE " + filter;
  if (!sort.empty()) sql += " ORDER BY " + sort;
  return sql;
}

// How the scripted driver answers the identifier quote question, and the
// quote the engine must then use.
struct QuoteAnswer {
  bool answers;
  std::string text;
  char used;
};
const QuoteAnswer kQuoteAnswers[] = {
    {true, "\"", '"'},
    {true, "`", '`'},
    {true, " ", ' '},
    {false, "", ' '},
    {true, std::string(1, '\0'), ' '},  // a length of 1 but no character
};

struct Opened {
  std::string prepared;
  bool updatable = false;
  bool appendable = false;
  std::string writeTable;
  bool refused = false;
};

Opened OpenSet(const std::string& sql, const std::vector<std::string>& columns,
               const std::string& filter, const std::string& sort, const QuoteAnswer& quote) {
  fakeodbc::Reset();
  if (quote.answers)
    fakeodbc::SetInfoText(SQL_IDENTIFIER_QUOTE_CHAR, quote.text);
  else
    fakeodbc::FailInfo(SQL_IDENTIFIER_QUOTE_CHAR);
  std::vector<fakeodbc::Column> result;
  for (const auto& name : columns) result.push_back({name, SQL_VARCHAR, 255});
  fakeodbc::QueueResult(result, {});

  Opened opened;
  CDatabase db;
  if (!db.Open("Fake", FALSE, FALSE, "ODBC;", TRUE))
    fuzz::Broken("the scripted driver connects", "");
  FuzzSet set(&db, sql, columns);
  set.m_strWhere = filter.c_str();
  set.m_strOrderBy = sort.c_str();
  try {
    set.Open(CRecordset::snapshot);
  } catch (CDBException* e) {
    // The driver may refuse a hostile statement (markers without parameters,
    // say); then the error is its own, with its message, and the set is closed.
    std::string diagnostics = e->m_strDiagnostics.GetString();
    bool fromDriver = e->m_nCode == SQL_ERROR && diagnostics.compare(0, 6, "State:") == 0;
    e->Delete();
    Check(fromDriver && !set.IsOpen(), "only the driver refuses a set, which stays closed",
          Shown(sql) + "\n" + Shown(diagnostics));
    opened.refused = true;
  }
  auto prepares = fakeodbc::CallsTo("SQLPrepare");
  if (!prepares.empty()) opened.prepared = prepares.back().text;
  opened.updatable = set.m_bUpdatable != FALSE;
  opened.appendable = set.m_bAppendable != FALSE;
  opened.writeTable = set.m_strWriteTable.GetString();
  set.Close();
  return opened;
}

void CheckOpen(const std::vector<std::string>& lines, size_t variant) {
  std::string sql = lines[0];
  std::string filter = lines.size() > 1 ? lines[1] : "";
  std::string sort = lines.size() > 2 ? lines[2] : "";
  // A field without a name is a programming error of the set, not hostile text.
  std::vector<std::string> columns;
  for (size_t i = 3; i < lines.size(); ++i)
    if (!lines[i].empty()) columns.push_back(lines[i]);
  if (columns.empty()) columns.push_back("ID");
  const QuoteAnswer& quote = kQuoteAnswers[variant % std::size(kQuoteAnswers)];

  Opened opened = OpenSet(sql, columns, filter, sort, quote);
  std::string select = ExpectedSelect(sql, columns, filter, sort);
  std::string detail = "prepared: " + Shown(opened.prepared) + "\nselect:   " + Shown(select);
  Check(opened.prepared == RefQuotes(select, quote.used),
        "the set prepares its SELECT with the driver's quotes", detail);

  if (opened.refused) return;
  std::string start = Upper(select.substr(0, 6));
  Verdict verdict = RefAnalyse(select);
  bool writable = start != "{CALL " && verdict.writable;
  Check(opened.updatable == writable && opened.appendable == writable,
        "a set is writable exactly when its statement is", detail);
  if (writable)
    Check(opened.writeTable == verdict.table, "the set writes to the table of its FROM clause",
          detail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = fuzz::Text(data, size);
  CapturingTraceSink trace;  // the warnings are written, and kept off the screen
  SetTraceOptions(TRACE_OPT_DATABASE);
  CheckSearches(text);
  CheckQuotes(text);
  CheckAnalysis(text);
  CheckOpen(fuzz::Lines(text), size);
  return 0;
}
