/*
 * Runs shell commands for the tests and hands back their status, output or process id, and picks
 * the last matching line out of a log file.
 */
#include "support/Processes.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace qb::test {

bool have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

// The shell puts the command in the background and echoes $!, the id of that job, which is read
// back through the pipe; -1 means no number came.
pid_t spawn(const std::string& command) {
  FILE* p = popen((command + " >/dev/null 2>&1 & echo $!").c_str(), "r");
  if (!p) return -1;
  int pid = -1;
  if (std::fscanf(p, "%d", &pid) != 1) pid = -1;
  pclose(p);
  return pid;
}

std::string lastLine(const std::filesystem::path& file, const std::string& containing) {
  std::ifstream in(file);
  std::string line, last;
  while (std::getline(in, line))
    if (containing.empty() || line.find(containing) != std::string::npos) last = line;
  return last;
}

}  // namespace qb::test
