// Database errors: judging return codes, collecting the driver's messages and
// raising CDBException.
#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "db/dbinternal.h"

IMPLEMENT_DYNAMIC(CDBException, CException)

CDBException::CDBException(RETCODE nCode) : m_nCode(nCode) {}

namespace {

constexpr SWORD kMessageMax = 512;

// Moves the leading "[component]" names of a driver message to the origin.
void SplitOrigin(CString& message, CString& origin) {
  while (!message.IsEmpty() && message[0] == '[') {
    int close = message.Find(']');
    if (close < 0) break;
    origin += message.Left(close + 1);
    message = message.Mid(close + 1);
    if (!message.IsEmpty() && message[0] == ' ') message = message.Mid(1);
  }
}

// A diagnostics line stays one line whatever a driver puts into its state or
// its component names.
void KeepOnOneLine(CString& line) {
  for (int i = 0; i < line.GetLength(); ++i)
    if (line[i] == '\n' || line[i] == '\r') line.SetAt(i, ' ');
}

BOOL IsOwnCode(RETCODE nCode) {
  return nCode > 1000 && nCode <= DBERR_CALL_IN_PROGRESS;
}

// Adds each line of a driver message that the messages do not say already. A
// driver may give a sentence twice, in two records or in one: psqlODBC joins
// its connection's message to the statement's with ";" and a line break.
void AppendSentencesOnce(CString& strMessages, const CString& message) {
  if (message.IsEmpty()) {
    strMessages += "\n";  // a record without words still stands for one
    return;
  }
  int start = 0;
  for (;;) {
    const int end = message.Find('\n', start);
    CString line = end < 0 ? message.Mid(start) : message.Mid(start, end - start);
    if (end >= 0 && line.Right(1) == ";") line = line.Left(line.GetLength() - 1);
    if (!line.IsEmpty() && ("\n" + strMessages).Find("\n" + line + "\n") < 0)
      strMessages += line + "\n";
    if (end < 0) return;
    start = end + 1;
  }
}

}  // namespace

void CDBException::BuildErrorText(CDatabase* pdb, HSTMT hstmt, BOOL bTrace) {
  ASSERT(pdb != nullptr);
  CDatabase::KeptInfo& kept = pdb->m_keptInfo;
  if (kept.bKept && kept.hstmt == hstmt) {
    // Read and traced already by the verdict on the same call.
    m_strMessage += kept.strMessage;
    m_strDiagnostics += kept.strDiagnostics;
    kept = CDatabase::KeptInfo();
  }
  for (;;) {
    UCHAR szState[6] = {};
    SDWORD nNative = 0;
    UCHAR szMessage[kMessageMax] = {};
    SWORD cbMessage = 0;
    // Compared, never judged: building an error must not raise another.
    RETCODE nRetCode = ::SQLError(CDatabase::henvAllConnections, pdb->m_hdbc, hstmt, szState,
                                  &nNative, szMessage, kMessageMax, &cbMessage);
    if (nRetCode != SQL_SUCCESS && nRetCode != SQL_SUCCESS_WITH_INFO) break;
    CString state(reinterpret_cast<const char*>(szState));
    if (state == "00000") break;

    // A connection exception once connected (the connect string carries its
    // prefix again only then): the link is gone.
    if (CConnectionProfile::IsConnectionLostReport(
            state, CString(reinterpret_cast<const char*>(szMessage))) &&
        pdb->IsOpen() && pdb->m_strConnect.Left(5).CompareNoCase("ODBC;") == 0)
      pdb->m_bConnectionLost = TRUE;
    CString message = MaskPasswords(CString(reinterpret_cast<const char*>(szMessage)));
    CString line;
    line.Format("%s,Native:%ld,Origin:", state.GetString(), static_cast<long>(nNative));
    SplitOrigin(message, line);
    KeepOnOneLine(line);
    line += '\n';
    m_strDiagnostics += "State:" + line;
    AppendSentencesOnce(m_strMessage, message);
    if (bTrace) {
      TraceWrapped(message);
      TraceWrapped("State:" + line);
    }
  }
}

void TraceWrapped(const CString& text) {
  constexpr int kWidth = 80;
  CString rest = text;
  while (rest.GetLength() > kWidth) {
    Trace("%s\n", rest.Left(kWidth).GetString());
    rest = rest.Mid(kWidth);
  }
  Trace("%s\n", rest.GetString());
}

namespace {

// One "State:" line of an error's diagnostics, taken apart.
struct DiagnosticLine {
  CString strState;
  long lNative = 0;
};

std::vector<DiagnosticLine> DiagnosticLines(const CString& strDiagnostics) {
  std::vector<DiagnosticLine> lines;
  for (int start = strDiagnostics.Find("State:"); start >= 0;
       start = strDiagnostics.Find("State:", start + 1)) {
    const int comma = strDiagnostics.Find(',', start);
    if (comma < 0) break;
    DiagnosticLine line;
    line.strState = strDiagnostics.Mid(start + 6, comma - start - 6);
    const int native = strDiagnostics.Find("Native:", comma);
    if (native == comma + 1) line.lNative = std::strtol(strDiagnostics.GetString() + native + 7,
                                                        nullptr, 10);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

BOOL CConnectionProfile::IsRefusedForRights(const CString& strDiagnostics,
                                            const CString& strMessage) const {
  for (const DiagnosticLine& line : DiagnosticLines(strDiagnostics)) {
    switch (m_nDialect) {
      case dialectPostgresql:
        if (line.strState == "42501" || line.strState == "25006") return TRUE;
        if ((line.strState == "S1C00" || line.strState == "HYC00") &&
            strMessage.Find("Only SQL_POSITION/REFRESH is supported") >= 0)
          return TRUE;
        break;
      case dialectMariaDb:
        if (line.lNative == 1142 || line.lNative == 1143 || line.lNative == 1290 ||
            line.lNative == 1792)
          return TRUE;
        break;
      case dialectSqlite:
        if ((line.lNative & 0xFF) == 8) return TRUE;  // extended codes keep it in the low byte
        break;
      case dialectOther:  // not measured: its refusals stay the driver's errors
        break;
    }
  }
  return FALSE;
}

CDBException* NewDbError(RETCODE nCode, CDatabase* pdb, HSTMT hstmt) {
  auto* pException = new CDBException(nCode);
  if (nCode == SQL_ERROR && pdb != nullptr) {
    pException->BuildErrorText(pdb, hstmt, TRUE);
    if (pdb->m_profile.IsRefusedForRights(pException->m_strDiagnostics,
                                          pException->m_strMessage))
      pException->m_nCode = DBERR_READ_ONLY;
  } else if (IsOwnCode(nCode)) {
    pException->m_strMessage = LoadEngineString(DBERR_STRING_BASE + nCode);
    Trace("%s\n", pException->m_strMessage.GetString());
  }
  return pException;
}

void RaiseDbError(RETCODE nCode, CDatabase* pdb, HSTMT hstmt) {
  throw NewDbError(nCode, pdb, hstmt);
}

namespace {

// Reads the messages of a call answered with information, traces them and
// keeps them for the checks that follow. Nothing to read means the same call
// is judged again: what was kept for it stays.
void KeepInfo(CDatabase& db, HSTMT hstmt) {
  CDatabase::KeptInfo& kept = db.m_keptInfo;
  const BOOL bKeptHere = kept.bKept && kept.hstmt == hstmt;
  if (bKeptHere) kept.bKept = FALSE;  // read past it, not into it
  CDBException info(SQL_SUCCESS_WITH_INFO);
  info.BuildErrorText(&db, hstmt, TRUE);
  if (info.m_strDiagnostics.IsEmpty() && bKeptHere) {
    kept.bKept = TRUE;
    return;
  }
  kept.bKept = TRUE;
  kept.hstmt = hstmt;
  kept.strMessage = info.m_strMessage;
  kept.strDiagnostics = info.m_strDiagnostics;
}

}  // namespace

BOOL JudgeReturn(RETCODE nRetCode, BOOL bAcceptNeedData, CDatabase* pdb, HSTMT hstmt) {
  // Messages kept from an earlier call are stale once another verdict falls.
  if (nRetCode != SQL_SUCCESS_WITH_INFO && pdb != nullptr) pdb->m_keptInfo.bKept = FALSE;
  switch (nRetCode) {
    case SQL_SUCCESS:
    case SQL_NO_DATA_FOUND:
      return TRUE;
    case SQL_SUCCESS_WITH_INFO:
      if (DatabaseTracing() && pdb != nullptr) {
        Trace("Warning: ODBC Success With Info, ");
        KeepInfo(*pdb, hstmt);
      }
      return TRUE;
    case SQL_NEED_DATA:
      return bAcceptNeedData;
    default:
      return FALSE;
  }
}

namespace {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The length of a password key at pos ("PWD" or "PASSWORD" in any case,
// starting a word, blanks allowed before its '=') up to and with the '=';
// 0 when none starts there. Driver messages echo connect strings inside
// sentences, so a key counts wherever it starts a word, not only after ';'.
int PasswordKeyLength(const char* s, int pos, int length) {
  if (pos > 0 && IsWordChar(s[pos - 1])) return 0;
  for (const char* key : {"PWD", "PASSWORD"}) {
    const int n = static_cast<int>(std::strlen(key));
    if (length - pos < n || strncasecmp(s + pos, key, static_cast<size_t>(n)) != 0) continue;
    int end = pos + n;
    while (end < length && (s[end] == ' ' || s[end] == '\t')) ++end;
    if (end < length && s[end] == '=') return end + 1 - pos;
  }
  return 0;
}

// Length of a connect-string value starting at pos: up to the next ';', a
// {braced} value (with "}}" standing for one brace) counting as one piece.
int ValueLength(const char* s, int pos, int length) {
  int end = pos;
  if (end < length && s[end] == '{') {
    for (++end; end < length; ++end) {
      if (s[end] != '}') continue;
      if (end + 1 < length && s[end + 1] == '}') {
        ++end;
      } else {
        ++end;
        break;
      }
    }
  }
  while (end < length && s[end] != ';') ++end;
  return end - pos;
}

}  // namespace

CString MaskPasswords(const CString& strConnect) {
  const char* s = strConnect.GetString();
  const int length = strConnect.GetLength();
  CString masked;
  int copied = 0;  // s[copied, pos) is still to be copied
  int pos = 0;
  while (pos < length) {
    const int nKey = PasswordKeyLength(s, pos, length);
    if (nKey == 0) {
      ++pos;
      continue;
    }
    masked += CString(s + copied, pos + nKey - copied);
    masked += "********";
    pos += nKey;
    pos += ValueLength(s, pos, length);
    copied = pos;
  }
  masked += CString(s + copied, length - copied);
  return masked;
}
