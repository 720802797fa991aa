#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace qb::engine {
namespace {
struct LogState {
  // Start-up opens the saved game on a thread of its own beside the window; a sink may log.
  std::recursive_mutex lock;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool echo = true;
  bool verbose = false;
};
LogState& state() {
  static LogState s;
  return s;
}
void write(LogLevel level, std::string_view line, bool detail = false) {
  auto& s = state();
  std::lock_guard hold(s.lock);
  if (s.echo && (!detail || s.verbose)) {
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                 static_cast<int>(line.size()), line.data());
  }
  // Copy so a sink that removes itself does not invalidate the loop.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks) sink(level, line);
}
}  // namespace

void Log::info(std::string_view line) { write(LogLevel::Info, line); }
void Log::error(std::string_view line) { write(LogLevel::Error, line); }
void Log::detail(std::string_view line) { write(LogLevel::Info, line, true); }

int Log::addSink(Sink sink) {
  auto& s = state();
  std::lock_guard hold(s.lock);
  s.sinks.emplace_back(s.nextId, std::move(sink));
  return s.nextId++;
}

void Log::removeSink(int id) {
  std::lock_guard hold(state().lock);
  auto& sinks = state().sinks;
  std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
}

size_t Log::sinkCount() { return state().sinks.size(); }

void Log::setEcho(bool toStderr) { state().echo = toStderr; }
bool Log::echo() { return state().echo; }
void Log::setVerbose(bool on) { state().verbose = on; }

LogCapture::LogCapture()
    : id_(Log::addSink([this](LogLevel l, std::string_view t) {
        // A capture alive over hours of play keeps its newest lines, not all of them.
        if (lines_.size() >= 2 * kMaxLines) {
          // With 20000 lines held, the next one drops the oldest 10000 and leaves 10001. Cutting
          // in blocks avoids shifting the vector on every line.
          lines_.erase(lines_.begin(), lines_.begin() + kMaxLines);
          dropped_ += kMaxLines;
        }
        lines_.push_back({l, std::string(t)});
      })) {}

LogCapture::~LogCapture() { Log::removeSink(id_); }

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

bool LogCapture::containsError(std::string_view text) const {
  for (auto& l : lines_)
    if (l.level == LogLevel::Error && l.text.find(text) != std::string::npos) return true;
  return false;
}

// Counts lines, not occurrences: a line holding the text twice adds one.
size_t LogCapture::count(std::string_view text) const {
  size_t n = 0;
  for (auto& l : lines_)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace qb::engine
