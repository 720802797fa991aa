#pragma once
// The diagnostic log: ordinary and error lines, nothing more. Lines go to stderr (unless
// silenced) and to every installed sink, in the order they were written, on the game thread.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qb::engine {

enum class LogLevel { Info, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void info(std::string_view line);
  static void error(std::string_view line);
  // A line for whoever debugs (a save's text, a store's state): to every sink as an ordinary
  // line, and to stderr only when verbose, so the player's terminal stays quiet.
  static void detail(std::string_view line);
  template <class... A>
  static void infof(fmt::format_string<A...> f, A&&... a) {
    info(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void errorf(fmt::format_string<A...> f, A&&... a) {
    error(fmt::format(f, std::forward<A>(a)...));
  }

  // Returns an id for removeSink.
  static int addSink(Sink sink);
  static void removeSink(int id);
  // How many are installed: the test environment checks that a test leaves none behind.
  static size_t sinkCount();
  static void setEcho(bool toStderr);
  static bool echo();
  static void setVerbose(bool on);
};

// Collects lines while alive; tests read what the code under test logged. Past 2 × kMaxLines
// the oldest kMaxLines go (dropped() counts them), so a long run's capture stays bounded.
class LogCapture {
 public:
  static constexpr size_t kMaxLines = 10000;
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  bool containsError(std::string_view text) const;
  size_t count(std::string_view text) const;
  void clear() { lines_.clear(); }
  size_t dropped() const { return dropped_; }

 private:
  std::vector<Line> lines_;
  size_t dropped_ = 0;
  int id_;
};

}  // namespace qb::engine
