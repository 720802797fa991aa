#pragma once
// What the tests that run the built game as a separate process share: finding a tool,
// starting a command in the background, reading a command's output or the last line of a
// log, and polling.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace qb::test {

// Whether a program of that name is on the PATH.
bool have(const char* tool);
// Starts a shell command in the background (its output to nowhere) and returns its process id,
// or -1.
pid_t spawn(const std::string& command);
// What a shell command writes to its standard output.
std::string output(const std::string& command);
// The last line of a file, or of those lines that contain `containing`; "" when none.
std::string lastLine(const std::filesystem::path& file, const std::string& containing = "");

// Polls every 100 ms until the predicate holds or the time is up.
template <class F>
bool within(std::chrono::seconds limit, F ok) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (ok()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

}  // namespace qb::test
