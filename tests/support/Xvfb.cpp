/*
 * Starts a virtual X server, reads the display number it reports through a file and probes that
 * display until it answers or the time is up.
 */
#include "support/Xvfb.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "support/Processes.h"

namespace qb::test {

std::string startXvfb(const std::string& screen, const std::filesystem::path& dir, pid_t& pid) {
  pid = -1;
  const std::filesystem::path fdFile = dir / "xvfb-display";
  // A number left by an earlier server would otherwise be taken for the new one.
  std::filesystem::remove(fdFile);
  // exec makes the server take the shell's place, so pid is the server's own and a later kill
  // reaches it.
  pid = spawn("exec Xvfb -displayfd 3 -screen 0 " + screen + " -nolisten tcp 3>" + fdFile.string());
  if (pid <= 0) return "";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    std::ifstream in(fdFile);
    int number = -1;
    if (in >> number && number >= 0) {
      // Appended, not ":" + ...: g++ 12 warns falsely (restrict) on that concatenation.
      std::string display(1, ':');
      display += std::to_string(number);
      const std::string probe = "DISPLAY=" + display + " xdotool getmouselocation >/dev/null 2>&1";
      if (std::system(probe.c_str()) == 0) return display;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return "";
}

}  // namespace qb::test
