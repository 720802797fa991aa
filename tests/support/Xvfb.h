#pragma once
// A virtual X server for the window tests. Xvfb picks a free display itself (-displayfd), so
// tests running side by side never share a server nor trip over a stale lock.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace qb::test {

// Starts Xvfb with the given screen ("1280x720x24") and waits until it answers; returns its
// display (":N") and sets pid, or returns "" when no server came up within 20 s. `dir` holds
// the file the server writes its display number to.
std::string startXvfb(const std::string& screen, const std::filesystem::path& dir, pid_t& pid);

}  // namespace qb::test
