#pragma once
// The calendar clock. The game's date rules (new day, days of use, restart-proof timers) read
// it through WallClock::Current(), never the system clock directly, so tests can set the date
// and move it forward or back. Durations inside a session run on the engine clock instead.

#include <cstdint>

namespace engine {

// A local calendar date and time, without a zone (what the phone shows on its clock).
// Ticks are 100-nanosecond units since midnight at the start of 1 January of year 1, which is
// the form persisted start instants use.
struct LocalDateTime {
  int year = 1;
  int month = 1;   // 1 to 12
  int day = 1;     // 1 to 31
  int hour = 0;    // 0 to 23
  int minute = 0;  // 0 to 59
  int second = 0;  // 0 to 59
  int64_t subSecondTicks = 0;  // 0 to 9,999,999

  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerDay = TicksPerSecond * 86'400;

  int64_t Ticks() const;
  static LocalDateTime FromTicks(int64_t ticks);
  int DayOfYear() const;  // 1 to 366
  bool IsValid() const;   // fields within the calendar (year 1 to 9999)
  LocalDateTime WithoutFraction() const;

  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

class WallClock {
 public:
  virtual ~WallClock() = default;

  // Seconds since 1970-01-01 00:00 UTC, with fraction.
  virtual double NowUnixSeconds() const = 0;
  virtual LocalDateTime NowLocal() const = 0;

  int64_t NowLocalTicks() const { return NowLocal().Ticks(); }

  // The clock the game reads: the system clock unless a test installed another one.
  static WallClock& Current();
  // Installs `clock` (not owned; nullptr restores the system clock). Tests use ScopedWallClock.
  static void SetCurrent(WallClock* clock);
};

class SystemWallClock final : public WallClock {
 public:
  double NowUnixSeconds() const override;
  LocalDateTime NowLocal() const override;
};

// A clock that stands still until told: local time is UTC plus a fixed offset.
class FakeWallClock final : public WallClock {
 public:
  explicit FakeWallClock(double unixSeconds = 1'700'000'000.0, int utcOffsetSeconds = 0)
      : unixSeconds_(unixSeconds), utcOffsetSeconds_(utcOffsetSeconds) {}

  double NowUnixSeconds() const override { return unixSeconds_; }
  LocalDateTime NowLocal() const override;

  void SetUnixSeconds(double unixSeconds) { unixSeconds_ = unixSeconds; }
  // Sets the clock so that local time reads `local`.
  void SetLocal(const LocalDateTime& local);
  void SetLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // Negative values set the clock back, as a player changing the phone's date does.
  void Advance(double seconds) { unixSeconds_ += seconds; }
  void SetUtcOffset(int seconds) { utcOffsetSeconds_ = seconds; }

 private:
  double unixSeconds_;
  int utcOffsetSeconds_;
};

// Installs a clock for the lifetime of the object (tests).
class ScopedWallClock {
 public:
  explicit ScopedWallClock(WallClock& clock);
  ~ScopedWallClock();
  ScopedWallClock(const ScopedWallClock&) = delete;
  ScopedWallClock& operator=(const ScopedWallClock&) = delete;

 private:
  WallClock* previous_;
};

}  // namespace engine
