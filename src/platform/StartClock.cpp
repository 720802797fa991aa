#include "platform/StartClock.h"

#include <time.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace qb::platform {
namespace {
#ifndef __EMSCRIPTEN__
// The process's start on the boot clock in seconds, or a negative value when unknown.
double processStartSeconds() {
#ifdef __linux__
  std::ifstream in("/proc/self/stat");
  std::string stat;
  std::getline(in, stat);
  // The command name may hold spaces; the fields after it are plain numbers.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
#endif
  return -1;
}
#endif

const auto kFirstCall = std::chrono::steady_clock::now();
}  // namespace

double msSinceProcessStart() {
#ifdef __EMSCRIPTEN__
  // The page's own clock, from when its loading began.
  return emscripten_get_now();
#elif defined(__linux__)
  static const double start = processStartSeconds();
  timespec now{};
  if (start >= 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0)
    return (static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - start) * 1000.0;
#endif
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kFirstCall)
      .count();
}

}  // namespace qb::platform
