#pragma once
// Clocks behind Time. The frame clock gives real seconds since start; a headless run uses a
// ManualClock that Engine::frame(dt) advances, so throttles on real time behave as in a window.
// The date clock gives the device's local calendar time, separately injectable for tests.
#include <chrono>
#include <cstdint>
#include <memory>

namespace qb::engine {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double seconds() const = 0;
  // Manual clocks move by the frame's delta; real clocks ignore it.
  virtual void advance(double) {}
};

class ManualClock final : public Clock {
 public:
  double seconds() const override { return now_; }
  void advance(double dt) override { now_ += dt; }

 private:
  double now_ = 0;
};

class SteadyClock final : public Clock {
 public:
  SteadyClock() : start_(std::chrono::steady_clock::now()) {}
  double seconds() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

// A calendar time on the device's local clock, to the second.
struct LocalDateTime {
  int year = 2020, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  auto operator<=>(const LocalDateTime&) const = default;
};

class DateClock {
 public:
  virtual ~DateClock() = default;
  virtual LocalDateTime now() const = 0;
};

class SystemDateClock final : public DateClock {
 public:
  LocalDateTime now() const override;
};

class FixedDateClock final : public DateClock {
 public:
  explicit FixedDateClock(LocalDateTime t) : t_(t) {}
  LocalDateTime now() const override { return t_; }
  void set(LocalDateTime t) { t_ = t; }

 private:
  LocalDateTime t_;
};

// The date clock the game reads; the system clock unless a test or tool installs another.
DateClock& dateClock();
void setDateClock(std::shared_ptr<DateClock> clock);

}  // namespace qb::engine
