#include "platform/core/ctime.h"

#include <string>
#include <vector>

namespace {

bool SameClock(const struct tm& a, const struct tm& b) {
  return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
         a.tm_hour == b.tm_hour && a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

bool InRange(const struct tm& t) {
  return t.tm_mon >= 0 && t.tm_mon < 12 && t.tm_mday >= 1 && t.tm_mday <= 31 && t.tm_hour >= 0 &&
         t.tm_hour < 24 && t.tm_min >= 0 && t.tm_min < 60 && t.tm_sec >= 0 && t.tm_sec < 60;
}

// Seconds since 1970 of a calendar time read as UTC (days from the civil date,
// counted in eras of 400 years).
time_t AsUtc(const struct tm& t) {
  long long y = t.tm_year + 1900LL;
  const long long m = t.tm_mon + 1;
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + t.tm_mday - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long long days = era * 146097 + doe - 719468;
  return static_cast<time_t>(days * 86400 + t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec);
}

}  // namespace

// mktime looks at the zone file again on every call, which costs more than
// a fetched row; the local offset from localtime_r gives the same answer
// wherever the clock time exists, and mktime decides the rest (components out
// of range, and the gap of a change to summer time).
CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
  struct tm t = {};
  t.tm_year = nYear - 1900;
  t.tm_mon = nMonth - 1;
  t.tm_mday = nDay;
  t.tm_hour = nHour;
  t.tm_min = nMin;
  t.tm_sec = nSec;
  t.tm_isdst = nDST;
  if (nDST < 0 && InRange(t)) {
    const time_t asUtc = AsUtc(t);
    struct tm local = {};
    if (localtime_r(&asUtc, &local) != nullptr) {
      const time_t candidate = asUtc - local.tm_gmtoff;
      if (localtime_r(&candidate, &local) != nullptr && SameClock(local, t)) {
        m_time = candidate;
        return;
      }
    }
  }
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
