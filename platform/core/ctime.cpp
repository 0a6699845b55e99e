#include "platform/core/ctime.h"

#include <string>
#include <vector>

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
  struct tm t = {};
  t.tm_year = nYear - 1900;
  t.tm_mon = nMonth - 1;
  t.tm_mday = nDay;
  t.tm_hour = nHour;
  t.tm_min = nMin;
  t.tm_sec = nSec;
  t.tm_isdst = nDST;
  m_time = std::mktime(&t);
}

CTime CTime::GetCurrentTime() { return CTime(std::time(nullptr)); }

struct tm CTime::LocalTm() const {
  struct tm t = {};
  localtime_r(&m_time, &t);
  return t;
}

int CTime::GetYear() const { return LocalTm().tm_year + 1900; }
int CTime::GetMonth() const { return LocalTm().tm_mon + 1; }
int CTime::GetDay() const { return LocalTm().tm_mday; }
int CTime::GetHour() const { return LocalTm().tm_hour; }
int CTime::GetMinute() const { return LocalTm().tm_min; }
int CTime::GetSecond() const { return LocalTm().tm_sec; }
int CTime::GetDayOfWeek() const { return LocalTm().tm_wday + 1; }

namespace {
constexpr size_t kMaxFormatted = 1 << 20;  // far beyond any sane format: give up
}  // namespace

CString CTime::Format(LPCTSTR pszFormat) const {
  // strftime answers 0 both for "too small" and for an empty result; a trailing blank
  // makes every result non-empty, so 0 always means "grow".
  std::string format = std::string(pszFormat ? pszFormat : "") + " ";
  struct tm t = LocalTm();
  std::vector<char> text(128);
  for (; text.size() <= kMaxFormatted; text.resize(text.size() * 2)) {
    size_t n = std::strftime(text.data(), text.size(), format.c_str(), &t);
    if (n > 0) return CString(text.data(), static_cast<int>(n - 1));
  }
  return CString();
}
