// Long runs in one process, for memory that grows with play: one endless fight of many
// simulated hours, then many level fights one after another, each through the public
// game::runAutoplay. Prints one JSON line with the resident memory at checkpoints and its peak.
//
//   qb_longrun [--endless-hours H] [--fights N]      (defaults: 8 hours, 1000 fights)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "game/automation/Autoplay.h"

namespace {
// Kilobytes of a /proc/self/status field: VmRSS now, VmHWM the peak so far.
long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(field);
  while (std::getline(in, line))
    if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
      return std::atol(line.c_str() + n + 1);
  return -1;
}

qb::game::AutoplayOptions strongPlayer() {
  qb::game::AutoplayOptions o;
  o.player.weaponLevel = 2000;
  o.player.wallLevel = 500;
  o.player.cityLevel = 10;
  for (int& s : o.player.skillStock) s = 100000;
  return o;
}
}  // namespace

int main(int argc, char** argv) {
  double hours = 8;
  long fights = 1000;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--endless-hours") == 0)
      hours = std::atof(argv[i + 1]);
    else if (std::strcmp(argv[i], "--fights") == 0)
      fights = std::atol(argv[i + 1]);
    else
      return std::fprintf(stderr, "usage: qb_longrun [--endless-hours H] [--fights N]\n"), 2;
  }
  qb::engine::Log::setEcho(false);
  const long rssStart = statusKb("VmRSS");

  long rssEndless = -1;
  std::string endless = "null";
  if (hours > 0) {
    qb::game::AutoplayOptions o = strongPlayer();
    o.endless = true;
    o.maxSeconds = hours * 3600;
    qb::game::AutoplayResult r = qb::game::runAutoplay(o);
    endless = r.toJson();
    rssEndless = statusKb("VmRSS");
  }
  const long peakEndless = statusKb("VmHWM");

  long rss100 = -1, rssAll = -1, wins = 0;
  for (long i = 0; i < fights; ++i) {
    qb::game::AutoplayOptions o = strongPlayer();
    o.level = 1 + static_cast<int>(i % 3);
    o.difficulty = 1 + static_cast<int>(i / 3 % 5);
    o.seed = static_cast<uint64_t>(i + 1);
    wins += qb::game::runAutoplay(o).result == "victory";
    if (i + 1 == 100) rss100 = statusKb("VmRSS");
  }
  rssAll = statusKb("VmRSS");
  std::printf(
      "{\"rssStartKb\":%ld,\"endlessHours\":%g,\"endless\":%s,\"rssAfterEndlessKb\":%ld,"
      "\"peakAfterEndlessKb\":%ld,\"fights\":%ld,\"victories\":%ld,\"rssAfter100FightsKb\":%ld,"
      "\"rssAfterAllFightsKb\":%ld,\"peakKb\":%ld}\n",
      rssStart, hours, endless.c_str(), rssEndless, peakEndless, fights, wins, rss100, rssAll,
      statusKb("VmHWM"));
  return 0;
}
