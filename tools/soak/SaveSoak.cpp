// The save path under kill -9: a writer process saves a numbered record as fast as it can and
// acknowledges each save that returned; it is killed at a random moment, and the store is
// then loaded as the game loads it. Every load must give the last acknowledged save or the
// one after it (in flight when the kill came), from the entry itself, with nothing set aside
// and no damage found. Prints one JSON line; exit 1 on the first load that breaks this.
//
//   qb_soak [--kills N] [--seconds S] [--dir D] [--seed X] [--max-wait-us U]
// Stops after N kills or S seconds, whichever comes first (defaults: 500 kills, no limit).
#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Preferences.h"
#include "game/state/GameConfig.h"
#include "game/state/SaveStore.h"
#include "game/state/StoreKeys.h"

using namespace qb;
namespace fs = std::filesystem;

namespace {
struct Options {
  long kills = 500;
  double seconds = 0;
  std::string dir;
  uint64_t seed = 1;
  long maxWaitUs = 20000;
};

// A record of a late game (a few kilobytes of text), numbered through its money.
game::SaveInfo record(int n) {
  game::SaveInfo s = game::SaveInfo::newGame();
  s.Money.set(n);
  s.Diamond.set(n / 3);
  for (int id = 2; id <= 30; ++id) {
    game::WqInfo& w = s.wqTa.wqList->emplace_back();
    w.id = id;
    w.unLock = 1;
    w.Level.set(id);
  }
  for (int l = 0; l < 20; ++l) {
    game::LevelInfo& li = s.levelInfoList->emplace_back();
    li.level = l;
    li.unLock = 6;
  }
  return s;
}

std::unique_ptr<engine::Preferences> openStore(const fs::path& file, const game::GameConfig& c,
                                               std::string& error) {
  return engine::Preferences::openChecked(file, game::storekeys::salvageOrder(c.saveEntryKey),
                                          error);
}

// The writer: runs until killed. Each acknowledgement is the 4-byte number of a save whose
// store() returned true.
[[noreturn]] void writer(const fs::path& file, const game::GameConfig& c, int ack) {
  std::string err;
  auto prefs = openStore(file, c, err);
  if (!prefs) {
    std::fprintf(stderr, "writer: %s\n", err.c_str());
    _exit(3);
  }
  game::SaveStore store(*prefs, *game::SaveCipher::create(c.saveCipherKey, err), c.saveEntryKey);
  auto loaded = store.load();
  int n = loaded.info ? loaded.info->Money.get() : 0;
  for (;;) {
    game::SaveInfo s = record(n + 1);
    if (!store.store(s)) {
      std::fprintf(stderr, "writer: a save failed: %s\n", prefs->lastError().c_str());
      _exit(4);
    }
    ++n;
    if (write(ack, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(5);
  }
}

int usage() {
  std::fprintf(stderr,
               "usage: qb_soak [--kills N] [--seconds S] [--dir D] [--seed X] "
               "[--max-wait-us U]\n");
  return 2;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return false;
    const char* v = argv[++i];
    char* end = nullptr;
    if (a == "--kills")
      o.kills = std::strtol(v, &end, 10);
    else if (a == "--seconds")
      o.seconds = std::strtod(v, &end);
    else if (a == "--dir")
      o.dir = v, end = const_cast<char*>(v) + std::strlen(v);
    else if (a == "--seed")
      o.seed = std::strtoull(v, &end, 10);
    else if (a == "--max-wait-us")
      o.maxWaitUs = std::strtol(v, &end, 10);
    else
      return false;
    if (!end || *end || o.kills < 1 || o.maxWaitUs < 1 || o.seconds < 0) return false;
  }
  return true;
}

// Starts a writer, kills it after `waitUs`, and gives the last save it acknowledged (or
// `last` when it acknowledged none); false if it stopped by itself.
bool killRound(const fs::path& file, const game::GameConfig& c, long waitUs, int& last, long& acked,
               std::string& failure) {
  int fds[2];
  if (pipe(fds) != 0) return (failure = "no pipe"), false;
  const pid_t pid = fork();
  if (pid < 0) return (failure = "no fork"), false;
  if (pid == 0) {
    close(fds[0]);
    writer(file, c, fds[1]);
  }
  close(fds[1]);
  usleep(static_cast<useconds_t>(waitUs));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  for (int n = 0; read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n); ++acked) last = n;
  close(fds[0]);
  if (WIFEXITED(status))
    failure = fmt::format("the writer stopped by itself (exit {})", WEXITSTATUS(status));
  return failure.empty();
}

// Loads the store as the game does; empty when it gave save `last` or `last` + 1 (in `got`)
// from the entry itself, with no error line and nothing set aside.
std::string checkLoad(const fs::path& file, const game::GameConfig& c, int last, int& got) {
  engine::LogCapture log;
  std::string err;
  auto prefs = openStore(file, c, err);
  if (!prefs) return err;
  game::SaveStore store(*prefs, *game::SaveCipher::create(c.saveCipherKey, err), c.saveEntryKey);
  auto loaded = store.load();
  got = loaded.info ? loaded.info->Money.get() : 0;
  if (got != last && got != last + 1)
    return fmt::format("loaded save {}, last acknowledged {}", got, last);
  if (loaded.info && loaded.source != game::SaveStore::Source::Entry)
    return fmt::format("the entry did not read ({})", loaded.problem);
  for (auto& line : log.lines())
    if (line.level == engine::LogLevel::Error) return line.text;
  for (const std::string& k : prefs->keys())
    if (k.find(game::storekeys::kAsideInfix) != std::string::npos) return "an entry was set aside";
  return {};
}
}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) return usage();
  engine::Log::setEcho(false);
  const bool ownDir = o.dir.empty();
  if (ownDir) {
    char tmpl[] = "/tmp/qb_soak_XXXXXX";
    if (!mkdtemp(tmpl)) return 2;
    o.dir = tmpl;
  }
  const fs::path file = engine::preferencesFile(o.dir);
  const game::GameConfig config;
  std::mt19937_64 rng(o.seed);
  std::uniform_int_distribution<long> wait(0, o.maxWaitUs);
  const auto t0 = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  };

  long kills = 0, inFlight = 0, acked = 0;
  int verified = 0;  // what the last load gave
  std::string failure;
  while (failure.empty() && kills < o.kills && (o.seconds <= 0 || elapsed() < o.seconds)) {
    engine::Random::seed(o.seed + static_cast<uint64_t>(kills));
    int last = verified, got = 0;
    if (!killRound(file, config, wait(rng), last, acked, failure)) break;
    ++kills;
    if (std::string why = checkLoad(file, config, last, got); !why.empty())
      failure = fmt::format("after kill {}: {}", kills, why);
    inFlight += got == last + 1;
    verified = got;
  }
  std::printf(
      "{\"kills\":%ld,\"acknowledged\":%ld,\"lastSave\":%d,\"inFlightKept\":%ld,"
      "\"seconds\":%.1f,\"ok\":%s}\n",
      kills, acked, verified, inFlight, elapsed(), failure.empty() ? "true" : "false");
  if (!failure.empty())
    std::fprintf(stderr, "qb_soak: %s (store in %s)\n", failure.c_str(), o.dir.c_str());
  else if (ownDir)
    fs::remove_all(o.dir);
  return failure.empty() ? 0 : 1;
}
