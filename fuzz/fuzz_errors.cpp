// Hostile driver messages through the making of a database error, and hostile
// connect strings through the masking of passwords.
//
// Input: one driver message per line: the first five characters are its
// SQLSTATE, then an optional native error number and one blank, then the
// message (its origins in brackets, if any). A "\n" (backslash, n) in a
// message stands for a line break inside it. The whole input is also masked
// as one connect string.
#include <cctype>
#include <string>
#include <vector>

#include "db/database.h"
#include "fuzz/fuzzcheck.h"
#include "platform/core/trace.h"
#include "tests/fakeodbc/fakeodbc.h"

namespace {

using fuzz::Check;
using fuzz::Shown;

// What SQLError hands over: a message buffer of 512 bytes keeps 511.
constexpr size_t kMessageKept = 511;

fakeodbc::Diag ParseRecord(const std::string& line) {
  fakeodbc::Diag diag;
  diag.state = line.substr(0, 5);
  size_t pos = diag.state.size();
  if (pos < line.size() && line[pos] == ' ') ++pos;
  size_t digits = pos;
  if (digits < line.size() && line[digits] == '-') ++digits;
  while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits])) &&
         digits - pos < 9)
    ++digits;
  if (digits > pos && std::isdigit(static_cast<unsigned char>(line[digits - 1]))) {
    diag.native = std::stol(line.substr(pos, digits - pos));
    pos = digits;
    if (pos < line.size() && line[pos] == ' ') ++pos;
  }
  for (size_t i = pos; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
      diag.message += '\n';
      ++i;
    } else {
      diag.message += line[i];
    }
  }
  return diag;
}

struct Expected {
  std::string diagnostics;
  std::string message;
};

// Splits the leading [component] names off a message.
void SplitOrigin(std::string& message, std::string& origin) {
  while (!message.empty() && message[0] == '[') {
    size_t close = message.find(']');
    if (close == std::string::npos) break;
    origin += message.substr(0, close + 1);
    message.erase(0, close + 1);
    if (!message.empty() && message[0] == ' ') message.erase(0, 1);
  }
}

// A diagnostics line is one line whatever the driver puts in its parts.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// Each line of a driver message is said once: a line (its ';' dropped when a
// line break follows) that the message holds already is left out; a message
// without words stands for one empty line.
void AddLinesNotSaid(std::string& said, const std::string& message) {
  if (message.empty()) {
    said += "\n";
    return;
  }
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = message.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = message.substr(start, end - start);
    if (!line.empty() && line.back() == ';') line.pop_back();
    lines.push_back(line);
  }
  lines.push_back(message.substr(start));
  for (const std::string& line : lines) {
    if (line.empty() || ("\n" + said).find("\n" + line + "\n") != std::string::npos) continue;
    said += line + "\n";
  }
}

Expected Expect(const std::vector<fakeodbc::Diag>& records) {
  Expected expected;
  for (const auto& record : records) {
    if (record.state.substr(0, 5) == "00000") break;
    std::string message = MaskPasswords(record.message.substr(0, kMessageKept).c_str()).GetString();
    std::string origin;
    SplitOrigin(message, origin);
    expected.diagnostics += "State:" + OneLine(record.state.substr(0, 5)) +
                            ",Native:" + std::to_string(record.native) +
                            ",Origin:" + OneLine(origin) + "\n";
    AddLinesNotSaid(expected.message, message);
  }
  return expected;
}

bool IsKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Every "PWD=" or "PASSWORD=" (any case, blanks allowed before the '=') that
// starts a word is followed by the mask, then the end or a ';'.
void CheckNoPassword(const std::string& text, const std::string& detail) {
  std::string upper = Upper(text);
  for (const std::string key : {"PWD", "PASSWORD"}) {
    for (size_t at = upper.find(key); at != std::string::npos; at = upper.find(key, at + 1)) {
      if (at > 0 && IsKeyChar(upper[at - 1])) continue;
      size_t pos = at + key.size();
      while (pos < upper.size() && (upper[pos] == ' ' || upper[pos] == '\t')) ++pos;
      if (pos >= upper.size() || upper[pos] != '=') continue;
      // The mask, then the end of the value: of the text, of a pair or of a message.
      std::string value = text.substr(pos + 1, 9);
      Check(value.compare(0, 8, "********") == 0 &&
                (value.size() == 8 || value[8] == ';' || value[8] == '\n'),
            "no password value is left unmasked", detail);
    }
  }
}

void CheckTrace(const std::string& trace) {
  size_t start = 0;
  for (size_t end; (end = trace.find('\n', start)) != std::string::npos; start = end + 1)
    Check(end - start <= 80, "no trace line is longer than 80 characters", Shown(trace));
}

void CheckErrorText(const std::vector<fakeodbc::Diag>& records) {
  fakeodbc::Reset();
  CDatabase db;
  if (!db.Open("Fake", FALSE, FALSE, "ODBC;", TRUE))
    fuzz::Broken("the scripted driver connects", "");
  for (const auto& record : records) fakeodbc::AddDiag(db.m_hdbc, record);

  CapturingTraceSink trace;
  DBExceptionOwner error(NewDbError(SQL_ERROR, &db, SQL_NULL_HSTMT));
  std::string diagnostics = error->m_strDiagnostics.GetString();
  std::string message = error->m_strMessage.GetString();
  Expected expected = Expect(records);
  std::string detail =
      "diagnostics: " + Shown(diagnostics) + "\nexpected:    " + Shown(expected.diagnostics) +
      "\nmessage:     " + Shown(message) + "\nexpected:    " + Shown(expected.message);

  std::vector<std::string> lines = fuzz::Lines(diagnostics);
  Check(lines.back().empty(), "the diagnostics end with a line break", detail);
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    Check(lines[i].compare(0, 6, "State:") == 0, "every diagnostics line is a State: line", detail);
  Check(diagnostics == expected.diagnostics, "one State: line per driver message, in order",
        detail);
  Check(message == expected.message, "the message holds each driver message without its origins",
        detail);
  CheckNoPassword(message, detail);
  CheckTrace(trace.text);
  db.Close();
}

void CheckMasked(const std::string& input) {
  std::string masked = MaskPasswords(input.c_str()).GetString();
  std::string detail = "in:  " + Shown(input) + "\nout: " + Shown(masked);
  CheckNoPassword(masked, detail);
  std::string upper = Upper(input);
  if (upper.find("PWD") == std::string::npos && upper.find("PASSWORD") == std::string::npos)
    Check(masked == input, "a text without a password is left as it is", detail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = fuzz::Text(data, size);
  std::vector<fakeodbc::Diag> records;
  for (const auto& line : fuzz::Lines(text))
    if (!line.empty()) records.push_back(ParseRecord(line));
  CheckErrorText(records);
  CheckMasked(text);
  return 0;
}
