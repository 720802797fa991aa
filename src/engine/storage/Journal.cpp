// Which journal belongs to which store: see noteJournal in Preferences.h.
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <ctime>
#include <system_error>

#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SqliteDetail.h"

namespace qb::engine {
using sqlitedetail::withSuffix;

namespace {
// The salts of a journal's header as hex; empty without a journal header.
std::string journalSalts(const std::filesystem::path& store) {
  const std::string wal = withSuffix(store, "-wal").string();
  const int fd = open(wal.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  unsigned char h[32];
  const ssize_t n = pread(fd, h, sizeof h, 0);
  close(fd);
  if (n != static_cast<ssize_t>(sizeof h)) return {};
  const bool magic = h[0] == 0x37 && h[1] == 0x7f && h[2] == 0x06 && (h[3] & 0xFE) == 0x82;
  if (!magic) return {};
  std::string out;
  for (int i = 16; i < 24; ++i) out += fmt::format("{:02x}", h[i]);
  return out;
}

std::filesystem::path idFile(const std::filesystem::path& store) {
  return withSuffix(store, "-walid");
}

// When the store's own journal starts over, its first salt grows by one (the second is new),
// and a kill may come before that is recorded: that journal is the store's too.
bool startedOverFrom(const std::string& salts, const std::string& recorded) {
  if (salts.size() != 16 || recorded.size() != 16) return false;
  uint32_t now = 0, was = 0;
  if (std::from_chars(salts.data(), salts.data() + 8, now, 16).ptr != salts.data() + 8 ||
      std::from_chars(recorded.data(), recorded.data() + 8, was, 16).ptr != recorded.data() + 8)
    return false;
  return now == static_cast<uint32_t>(was + 1);
}
}  // namespace

bool noteJournal(const std::filesystem::path& store, std::string& id) {
  const std::string salts = journalSalts(store);
  if (salts.empty() || salts == id) return true;
  std::string why;
  if (!writeFileAtomically(idFile(store), salts + "\n", why)) return false;
  id = salts;
  return true;
}

std::filesystem::path setStrayJournalAside(const std::filesystem::path& store, std::string& why) {
  const std::string salts = journalSalts(store);
  if (salts.empty()) return {};  // no journal, or one SQLite ignores itself
  std::string err;
  auto recorded = readFileLimited(idFile(store), 64, err);
  if (!recorded) return {};  // a store from before the record: its journal is trusted
  while (!recorded->empty() && (recorded->back() == '\n' || recorded->back() == ' '))
    recorded->pop_back();
  if (*recorded == salts || startedOverFrom(salts, *recorded)) return {};
  char stamp[32];
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const auto aside = withSuffix(store, fmt::format("-wal.stray-{}", stamp));
  std::error_code ec;
  std::filesystem::rename(withSuffix(store, "-wal"), aside, ec);
  if (ec) {
    why = fmt::format("a journal that is not the store's own cannot be moved aside: {}",
                      ec.message());
    return {};
  }
  std::filesystem::remove(withSuffix(store, "-shm"), ec);
  return aside;
}

}  // namespace qb::engine
