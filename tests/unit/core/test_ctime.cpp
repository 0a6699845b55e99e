#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/core/ctime.h"

namespace {

// Runs each test in a chosen time zone and puts the caller's zone back afterwards.
class CoreTime : public testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    m_hadTz = tz != nullptr;
    if (tz) m_savedTz = tz;
  }
  void TearDown() override {
    if (m_hadTz)
      setenv("TZ", m_savedTz.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  static void UseZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  bool m_hadTz = false;
  std::string m_savedTz;
};

constexpr const char* kUtc = "UTC0";
// POSIX rules, so no zone files are needed; the C runtime applies a summer-time rule only to
// recent years, so the old dates use a zone without one.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
constexpr const char* kTokyo = "JST-9";

TEST_F(CoreTime, RoundTripThroughCalendarComponents) {
  struct Case {
    const char* zone;
    int year, month, day, hour, minute, second;
    time_t expected;
    int dayOfWeek;  // 1 = Sunday
  };
  const Case cases[] = {
      {kUtc, 1965, 7, 4, 12, 30, 15, -141823785, 1},
      {kUtc, 2005, 1, 31, 23, 59, 59, 1107215999, 2},
      {kUtc, 1970, 1, 1, 0, 0, 0, 0, 5},
      {kUtc, 1969, 12, 31, 23, 59, 59, -1, 4},  // mktime's error value is a real time here
      {kUtc, 1901, 12, 14, 0, 0, 0, -2147472000, 7},
      {kUtc, 2040, 2, 29, 6, 7, 8, 2214108428, 4},
      {kTokyo, 1965, 7, 4, 12, 30, 15, -141823785 - 9 * 3600, 1},
      {kTokyo, 1970, 1, 1, 8, 59, 59, -1, 5},
      {kTokyo, 2005, 1, 31, 23, 59, 59, 1107215999 - 9 * 3600, 2},
      {kNewYork, 2005, 1, 31, 23, 59, 59, 1107215999 + 5 * 3600, 2},
      {kNewYork, 2005, 7, 1, 12, 0, 0, 1120219200 + 4 * 3600, 6},  // summer time
      {kNewYork, 1969, 12, 31, 23, 59, 59, -1 + 5 * 3600, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.year) + "-" +
                 std::to_string(c.month) + "-" + std::to_string(c.day));
    UseZone(c.zone);
    CTime t(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(c.expected, t.GetTime());
    CTime back(t.GetTime());
    EXPECT_EQ(c.year, back.GetYear());
    EXPECT_EQ(c.month, back.GetMonth());
    EXPECT_EQ(c.day, back.GetDay());
    EXPECT_EQ(c.hour, back.GetHour());
    EXPECT_EQ(c.minute, back.GetMinute());
    EXPECT_EQ(c.second, back.GetSecond());
    EXPECT_EQ(c.dayOfWeek, back.GetDayOfWeek());
  }
}

// The seconds of a local clock time as the C runtime gives them: the offset
// at that instant read as UTC where it checks, mktime otherwise.
time_t ByTheRuntime(int year, int month, int day, int hour, int minute, int second) {
  struct tm t = {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  struct tm probe = t;
  const time_t asUtc = timegm(&probe);
  struct tm local = {};
  localtime_r(&asUtc, &local);
  const time_t candidate = asUtc - local.tm_gmtoff;
  localtime_r(&candidate, &local);
  if (local.tm_year == t.tm_year && local.tm_mon == t.tm_mon && local.tm_mday == t.tm_mday &&
      local.tm_hour == t.tm_hour && local.tm_min == t.tm_min && local.tm_sec == t.tm_sec)
    return candidate;
  return std::mktime(&t);
}

// Every half hour of two years, each read twice (the second from the offsets
// kept by day), in zones with summer time, one changing at midnight both
// ways, and a zone file: the same seconds as the C runtime's, also on the
// days of the changes, in their gaps and in the hours shown twice.
TEST_F(CoreTime, DatesReadAsTheRuntimeReadsThem) {
  for (const char* zone : {kNewYork, "XST3XDT,M3.2.0/0,M11.1.0/0", "Europe/Berlin", kTokyo}) {
    SCOPED_TRACE(zone);
    UseZone(zone);
    for (int pass = 0; pass < 2; ++pass)
      for (int year : {2023, 2024})
        for (int month = 1; month <= 12; ++month)
          for (int day = 1; day <= 31; ++day)
            for (int half = 0; half < 48; ++half) {
              const int hour = half / 2, minute = half % 2 * 30;
              ASSERT_EQ(CTime(year, month, day, hour, minute, 5).GetTime(),
                        ByTheRuntime(year, month, day, hour, minute, 5))
                  << year << "-" << month << "-" << day << " " << hour << ":" << minute;
            }
  }
}

// A zone set and applied inside the process holds from the next date on,
// also between zones of the same names and offsets.
TEST_F(CoreTime, AZoneChangeIsHonoured) {
  struct Step {
    const char* zone;
    int year, month, day, hour;
  } steps[] = {
      {"Europe/Berlin", 1945, 6, 1, 12}, {"Europe/Paris", 1945, 6, 1, 12},
      {"Europe/Berlin", 1945, 6, 1, 12}, {kNewYork, 2005, 7, 1, 12},
      {kUtc, 2005, 7, 1, 12},            {kTokyo, 2005, 7, 1, 12},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.zone);
    UseZone(s.zone);
    EXPECT_EQ(CTime(s.year, s.month, s.day, s.hour, 0, 0).GetTime(),
              ByTheRuntime(s.year, s.month, s.day, s.hour, 0, 0));
  }
  UseZone("Europe/Berlin");
  const time_t berlin = CTime(1945, 6, 1, 12, 0, 0).GetTime();
  UseZone("Europe/Paris");
  EXPECT_NE(CTime(1945, 6, 1, 12, 0, 0).GetTime(), berlin);  // Berlin kept double summer time
}

TEST_F(CoreTime, SummerTimeFlagIsPassedOn) {
  UseZone(kNewYork);
  CTime standard(2005, 7, 1, 12, 0, 0, 0);
  CTime summer(2005, 7, 1, 12, 0, 0, 1);
  EXPECT_EQ(3600, standard.GetTime() - summer.GetTime());
}

TEST_F(CoreTime, Format) {
  UseZone(kUtc);
  CTime t(1965, 7, 4, 12, 30, 15);
  EXPECT_STREQ("1965-07-04 12:30:15", t.Format("%Y-%m-%d %H:%M:%S"));
  EXPECT_STREQ("", t.Format(""));
  std::string many;
  for (int i = 0; i < 100; ++i) many += "%Y/";
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += "1965/";
  EXPECT_EQ(expected, std::string(t.Format(many.c_str()).GetString()));
  CTime summer(2005, 7, 1, 12, 0, 0);
  UseZone(kNewYork);
  EXPECT_STREQ("08:00 EDT", summer.Format("%H:%M %Z"));  // shown in local time
}

TEST_F(CoreTime, DefaultNowAndComparisons) {
  EXPECT_EQ(0, CTime().GetTime());
  time_t before = std::time(nullptr);
  time_t now = CTime::GetCurrentTime().GetTime();
  EXPECT_GE(now, before);
  EXPECT_LE(now, std::time(nullptr));
  CTime a(10), b(20);
  EXPECT_TRUE(a < b && b > a && a <= b && b >= a && a != b && a == CTime(10));
  EXPECT_FALSE(a > b || a == b || b <= a);
}

}  // namespace
