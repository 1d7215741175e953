/*
 * Turns instants into calendar dates and back, and supplies the clock that callers read. Day
 * numbers link the two directions: dates become days since 1970, are shifted to days since year 1
 * and scaled to ticks, and FromTicks undoes this. One atomic pointer holds the installed clock,
 * with null meaning the system clock. The fake clock stores UTC seconds and derives local time
 * from its offset, through the same tick conversion.
 */
#include "engine/WallClock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian), and back.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Counts years from March, which puts 29 February at the very end, so a leap day shifts no other
  // month.
  y -= m <= 2 ? 1 : 0;
  // Integer division truncates toward zero; the -399 makes it round down, so year -1 falls in era
  // -1 and yoe stays within 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the March-based year: 1 March gives 0 and 1 April gives (153 + 2) / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  int64_t year;
  int month;
  int day;
};

Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Removes the leap days before dividing by 365. The last term matters on an era's final day:
  // 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year that began before them, hence the added 1.
  return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// 0001-01-01 counted from 1970-01-01.
constexpr int64_t kDaysFromYearOneToUnixEpoch = 719162;
constexpr int64_t kSecondsPerDay = 86'400;

LocalDateTime FromUnixLocalSeconds(double localSeconds) {
  // Floor keeps the fraction non-negative before 1970: -0.25 becomes second -1 plus 7,500,000
  // ticks.
  const double whole = std::floor(localSeconds);
  const int64_t seconds = static_cast<int64_t>(whole);
  int64_t fraction = std::llround((localSeconds - whole) * static_cast<double>(LocalDateTime::TicksPerSecond));
  // A fraction such as 0.99999999 rounds up to a full second; the cap keeps it from spilling into
  // the next one.
  fraction = std::min<int64_t>(fraction, LocalDateTime::TicksPerSecond - 1);
  int64_t ticks = (seconds + kDaysFromYearOneToUnixEpoch * kSecondsPerDay) * LocalDateTime::TicksPerSecond;
  return LocalDateTime::FromTicks(ticks + fraction);
}

std::atomic<WallClock*> gCurrent{nullptr};

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Doesn't check the fields. A day or hour past its range carries over, so hour 24 counts as
// midnight of the next day.
int64_t LocalDateTime::Ticks() const {
  const int64_t days = DaysFromCivil(year, month, day) + kDaysFromYearOneToUnixEpoch;
  const int64_t seconds = days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
  return seconds * TicksPerSecond + subSecondTicks;
}

LocalDateTime LocalDateTime::FromTicks(int64_t ticks) {
  int64_t days = ticks / TicksPerDay;
  int64_t rest = ticks % TicksPerDay;
  // Ticks before year 1 leave a negative remainder; borrowing a day makes the time of day count
  // forward from midnight. Tick -1 becomes the last tick of the day before.
  if (rest < 0) {
    rest += TicksPerDay;
    --days;
  }
  const Civil civil = CivilFromDays(days - kDaysFromYearOneToUnixEpoch);
  const int64_t secondOfDay = rest / TicksPerSecond;
  LocalDateTime result;
  result.year = static_cast<int>(civil.year);
  result.month = civil.month;
  result.day = civil.day;
  result.hour = static_cast<int>(secondOfDay / 3600);
  result.minute = static_cast<int>(secondOfDay / 60 % 60);
  result.second = static_cast<int>(secondOfDay % 60);
  result.subSecondTicks = rest % TicksPerSecond;
  return result;
}

int LocalDateTime::DayOfYear() const {
  return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

bool LocalDateTime::IsValid() const {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
         second >= 0 && second <= 59 && subSecondTicks >= 0 && subSecondTicks < TicksPerSecond;
}

LocalDateTime LocalDateTime::WithoutFraction() const {
  LocalDateTime copy = *this;
  copy.subSecondTicks = 0;
  return copy;
}

WallClock& WallClock::Current() {
  static SystemWallClock system;
  // Acquire pairs with the release in SetCurrent, so a thread that sees the new pointer also sees
  // the clock as it was set up before installation.
  WallClock* installed = gCurrent.load(std::memory_order_acquire);
  return installed ? *installed : system;
}

void WallClock::SetCurrent(WallClock* clock) { gCurrent.store(clock, std::memory_order_release); }

double SystemWallClock::NowUnixSeconds() const {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(now).count();
}

LocalDateTime SystemWallClock::NowLocal() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto fraction = now - std::chrono::system_clock::from_time_t(seconds);
  std::tm local{};
  {
    // std::localtime shares one buffer; keep readers from other threads out of it.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const std::tm* result = std::localtime(&seconds);
    // Copied under the lock, because the next call reuses the buffer. If the conversion fails,
    // local stays zeroed and the result has day 0, which IsValid rejects.
    if (result) local = *result;
  }
  LocalDateTime result;
  result.year = local.tm_year + 1900;
  result.month = local.tm_mon + 1;
  result.day = local.tm_mday;
  result.hour = local.tm_hour;
  result.minute = local.tm_min;
  result.second = std::min(local.tm_sec, 59);  // a leap second reads as :59
  const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(fraction).count() / 100;
  // to_time_t may round rather than truncate, which can make the fraction negative; the clamp
  // keeps it in range.
  result.subSecondTicks = std::clamp<int64_t>(ticks, 0, LocalDateTime::TicksPerSecond - 1);
  return result;
}

LocalDateTime FakeWallClock::NowLocal() const { return FromUnixLocalSeconds(unixSeconds_ + utcOffsetSeconds_); }

void FakeWallClock::SetLocal(const LocalDateTime& local) {
  // Subtracts as integers first: ticks since year 1 are too large for a double to hold each one
  // exactly.
  const int64_t unixTicks = local.Ticks() - kDaysFromYearOneToUnixEpoch * LocalDateTime::TicksPerDay;
  // The reverse of NowLocal, so the offset is taken off: local 01:00 on 1 January 1970 with an
  // offset of 3600 stores 0. A later SetUtcOffset therefore changes the local time read.
  unixSeconds_ = static_cast<double>(unixTicks) / static_cast<double>(LocalDateTime::TicksPerSecond) -
                 utcOffsetSeconds_;
}

void FakeWallClock::SetLocal(int year, int month, int day, int hour, int minute, int second) {
  SetLocal(LocalDateTime{year, month, day, hour, minute, second, 0});
}

// Reads the previous clock before replacing it. Nested scopes must end in reverse order, and the
// clock must outlive its scope, as just a pointer is kept.
ScopedWallClock::ScopedWallClock(WallClock& clock) : previous_(gCurrent.load()) { WallClock::SetCurrent(&clock); }

ScopedWallClock::~ScopedWallClock() { WallClock::SetCurrent(previous_); }

}  // namespace engine
