// CTime: a point in time as seconds since 1970 (negative before), shown in local time.
#pragma once

#include <ctime>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CTime {
 public:
  CTime() = default;  // the time value 0
  CTime(time_t t) : m_time(t) {}
  // Local calendar time through std::mktime; nDST: 1 summer time, 0 standard, -1 let the
  // C runtime decide. Out-of-range components are normalized the way mktime does.
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);

  static CTime GetCurrentTime();

  time_t GetTime() const { return m_time; }
  // Local calendar components (localtime_r).
  int GetYear() const;
  int GetMonth() const;  // 1..12
  int GetDay() const;    // 1..31
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday .. 7 = Saturday
  // Every local calendar component from one localtime_r (each Get above makes its own).
  struct tm LocalTm() const;

  // Local time through strftime.
  CString Format(LPCTSTR pszFormat) const;

  bool operator==(CTime t) const { return m_time == t.m_time; }
  bool operator!=(CTime t) const { return m_time != t.m_time; }
  bool operator<(CTime t) const { return m_time < t.m_time; }
  bool operator>(CTime t) const { return m_time > t.m_time; }
  bool operator<=(CTime t) const { return m_time <= t.m_time; }
  bool operator>=(CTime t) const { return m_time >= t.m_time; }

 private:
  time_t m_time = 0;
};
