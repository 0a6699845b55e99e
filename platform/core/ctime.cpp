#include "platform/core/ctime.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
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

// The local offset of a clock time by the offset at that instant read as UTC,
// checked: 0 when the clock time does not exist that way (a gap, an
// ambiguous hour read from the wrong side), for mktime to decide.
bool LocalOffsetOf(const struct tm& t, time_t asUtc, time_t& when) {
  struct tm local = {};
  if (localtime_r(&asUtc, &local) == nullptr) return false;
  const time_t candidate = asUtc - local.tm_gmtoff;
  if (localtime_r(&candidate, &local) == nullptr || !SameClock(local, t)) return false;
  when = candidate;
  return true;
}

// Whether a calendar date exists (February 30 does not: mktime moves it on).
bool DayExists(const struct tm& t) {
  static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.tm_mday > kDays[t.tm_mon]) return false;
  if (t.tm_mon != 1 || t.tm_mday < 29) return true;
  const long long y = t.tm_year + 1900LL;
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The zone in force, followed without reading the environment on every
// call: its names and offsets as tzset left them, and the TZ entry of the
// environment (setenv and unsetenv put a new entry or a new array there). A
// TZ that changed is applied (tzset, as mktime does) before anything is learnt.
class ZoneWatch {
 public:
  // FALSE once when the zone may have changed since the last call.
  bool Unchanged() {
    if (SameEnvironment() && SameNames()) return true;
    Read();
    return false;
  }

 private:
  bool SameEnvironment() const {
    if (environ != m_environment || m_environment == nullptr) return false;
    if (m_nTzEntry >= 0) return m_environment[m_nTzEntry] == m_pszTzEntry;
    return m_environment[m_nEntries] == nullptr;  // a TZ added would be there
  }
  bool SameNames() const {
    return m_names[0] == tzname[0] && m_names[1] == tzname[1] && m_lOffset == timezone &&
           m_nDaylight == daylight;
  }
  void Read() {
    const bool bHadTz = m_bHasTz;
    const std::string strBefore = m_strTz;
    m_environment = environ;
    m_nTzEntry = -1;
    m_pszTzEntry = nullptr;
    m_nEntries = 0;
    for (; m_environment != nullptr && m_environment[m_nEntries] != nullptr; ++m_nEntries)
      if (std::strncmp(m_environment[m_nEntries], "TZ=", 3) == 0) {
        m_nTzEntry = m_nEntries;
        m_pszTzEntry = m_environment[m_nEntries];
      }
    m_bHasTz = m_pszTzEntry != nullptr;
    m_strTz = m_bHasTz ? m_pszTzEntry + 3 : "";
    if (m_bRead && (bHadTz != m_bHasTz || strBefore != m_strTz)) tzset();
    m_bRead = true;
    m_names[0] = tzname[0];
    m_names[1] = tzname[1];
    m_lOffset = timezone;
    m_nDaylight = daylight;
  }

  bool m_bRead = false;
  char** m_environment = nullptr;
  long m_nEntries = 0;
  long m_nTzEntry = -1;  // the TZ entry's place in the environment; -1: none
  const char* m_pszTzEntry = nullptr;
  bool m_bHasTz = false;
  std::string m_strTz;  // its value, copied
  const char* m_names[2] = {nullptr, nullptr};
  long m_lOffset = 0;
  int m_nDaylight = 0;
};

// The local offset of whole days without a change of offset, so that a date
// costs no call into the C runtime's zone code (two a date otherwise, a sixth
// of a scan of the albums). Direct-mapped by day, with a slot for every day of
// any 89 years in a row: with 4,096 slots the 2,100 dates of 50 years met 923
// times a date of another year in their slot, and the scan spent a quarter of
// its time learning them again. Emptied when the zone changes.
class DayOffsets {
 public:
  DayOffsets() { Clear(); }
  // The offset of day nDay (days since 1970 of the local date), if known.
  bool Find(long long nDay, long& lOffset) {
    if (!m_zone.Unchanged()) {
      Clear();
      return false;
    }
    const Entry& e = m_entries[Slot(nDay)];
    if (e.nDay != nDay) return false;
    lOffset = e.lOffset;
    return true;
  }
  // Notes the day's offset when it holds from its first second to its last.
  void Learn(long long nDay) {
    if (!Fits(nDay)) return;
    const time_t start = static_cast<time_t>(nDay * 86400);
    struct tm first = {};
    if (gmtime_r(&start, &first) == nullptr) return;
    struct tm last = first;
    last.tm_hour = 23;
    last.tm_min = 59;
    last.tm_sec = 59;
    time_t atFirst = 0, atLast = 0;
    if (!LocalOffsetOf(first, start, atFirst) || !LocalOffsetOf(last, start + 86399, atLast))
      return;
    if (atLast - atFirst != 86399) return;  // the offset changes within the day
    // Nor just outside it, where a change back would show its clocks twice.
    const long lOffset = static_cast<long>(start - atFirst);
    if (OffsetAt(atFirst - kMargin) != lOffset || OffsetAt(atLast + kMargin) != lOffset) return;
    if (!Fits(lOffset)) return;
    m_entries[Slot(nDay)] = {static_cast<std::int32_t>(nDay), static_cast<std::int32_t>(lOffset)};
  }

 private:
  struct Entry {  // 8 bytes: the years 1 to 9999 and every offset fit
    std::int32_t nDay;
    std::int32_t lOffset;
  };
  static constexpr size_t kSlots = 32768;
  static constexpr time_t kMargin = 3 * 3600;  // more than any change of offset
  static constexpr long kNoOffset = -(1L << 30);
  static constexpr std::int32_t kNoDay = INT32_MIN;
  static long OffsetAt(time_t when) {
    struct tm local = {};
    return localtime_r(&when, &local) != nullptr ? local.tm_gmtoff : kNoOffset;
  }
  static bool Fits(long long n) { return n > kNoDay && n <= INT32_MAX; }
  static size_t Slot(long long nDay) { return static_cast<size_t>(nDay) & (kSlots - 1); }
  void Clear() {
    for (Entry& e : m_entries) e.nDay = kNoDay;
  }

  ZoneWatch m_zone;
  std::vector<Entry> m_entries = std::vector<Entry>(kSlots);
};

DayOffsets& TheDayOffsets() {
  thread_local std::unique_ptr<DayOffsets> pOffsets = std::make_unique<DayOffsets>();
  return *pOffsets;
}

}  // namespace

// mktime looks at the zone file again on every call, which costs more than
// a fetched row; the local offset from localtime_r gives the same answer
// wherever the clock time exists, and mktime decides the rest (components out
// of range, and the gap of a change to summer time). A day without a change
// of offset gives every clock time in it one answer, which is kept.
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
    const long long nDays = (asUtc >= 0 ? asUtc : asUtc - 86399) / 86400;
    long lOffset = 0;
    DayOffsets& days = TheDayOffsets();
    if (DayExists(t) && days.Find(nDays, lOffset)) {
      m_time = asUtc - lOffset;
      return;
    }
    if (LocalOffsetOf(t, asUtc, m_time)) {
      if (DayExists(t)) days.Learn(nDays);
      return;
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
