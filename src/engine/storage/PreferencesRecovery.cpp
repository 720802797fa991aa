// The start-up check of the preferences store and what it does with a damaged file: keep it
// aside as it was found, and go on in a fresh store with what still reads.
#include <fmt/format.h>
#include <sqlite3.h>

#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SqliteDetail.h"

namespace qb::engine {
using namespace sqlitedetail;

namespace {
std::string timeStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// quick_check on an open connection: empty when the file is sound, else its first complaint
// on one line (damaged set), or why it could not be checked.
std::string quickCheck(sqlite3* db, bool& damaged) {
  damaged = false;
  std::string why;
  Statement q;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &q.s, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
      auto* row = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
      std::string line = row ? row : "";
      if (line != "ok" && why.empty()) {
        // Its report runs over several lines; the log gets one.
        for (char& c : line)
          if (c == '\n' || c == '\r') c = ' ';
        if (line.starts_with("*** in database main *** ")) line.erase(0, 25);
        why = line;
        damaged = true;
      }
    }
  }
  if (rc != SQLITE_DONE && why.empty()) {
    why = sqlite3_errmsg(db);
    damaged = isDamage(rc);
  }
  return why;
}
}  // namespace

std::string Preferences::check(const std::filesystem::path& file, bool& damaged) {
  damaged = false;
  sqlite3* db = nullptr;
  const std::string where = file.string();
  // Read-only: closing a writer would checkpoint the journal into a file that may be damaged.
  if (sqlite3_open_v2(where.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    damaged = db && isDamage(sqlite3_errcode(db));
    sqlite3_close(db);
    return why;
  }
  sqlite3_busy_timeout(db, 2000);
  std::string why = quickCheck(db, damaged);
  sqlite3_close(db);
  return why;
}

std::string Preferences::checkOpen() const {
  bool damaged = false;
  std::string why = quickCheck(db_, damaged);
  if (damaged) {
    damaged_ = true;
    damage_ = why;
  }
  return why;
}

namespace {
using Saved = std::vector<std::pair<std::string, Preferences::Entry>>;

// What can still be read, key by key: a damaged page costs only the entries on it. Read-only,
// so that closing does not write the journal into the damaged file.
Saved salvage(const std::filesystem::path& file, const std::vector<std::string>& keys) {
  Saved saved;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    Statement get;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key=?1", -1, &get.s, nullptr) ==
        SQLITE_OK)
      for (const std::string& key : keys) {
        bindText(get.s, 1, key);
        if (sqlite3_step(get.s) == SQLITE_ROW) saved.emplace_back(key, columnEntry(get.s));
        sqlite3_reset(get.s);
        sqlite3_clear_bindings(get.s);
      }
  }
  sqlite3_close(db);
  return saved;
}

// Renames the file and its journal to <file>.damaged-<time>; empty, with a reason, on failure.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& why) {
  std::error_code ec;
  std::filesystem::path aside = withSuffix(file, ".damaged-" + timeStamp());
  for (int n = 2; std::filesystem::exists(aside, ec); ++n)
    aside = withSuffix(file, fmt::format(".damaged-{}-{}", timeStamp(), n));
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    why = fmt::format("cannot be moved aside: {}", ec.message());
    return {};
  }
  // Left under the old name, the journal would be replayed into the fresh store. An empty one
  // (the check's reader may have made it) holds nothing to keep.
  const auto wal = withSuffix(file, "-wal");
  if (std::filesystem::file_size(wal, ec) == 0 && !ec) std::filesystem::remove(wal, ec);
  if (std::filesystem::exists(wal, ec)) {
    std::filesystem::rename(wal, withSuffix(aside, "-wal"), ec);
    if (ec) {
      why = fmt::format("kept as {}, but its journal cannot be moved with it: {}", aside.string(),
                        ec.message());
      return {};
    }
  }
  std::filesystem::remove(withSuffix(file, "-shm"), ec);
  return aside;
}
}  // namespace

std::unique_ptr<Preferences> Preferences::openChecked(const std::filesystem::path& file,
                                                      const std::vector<std::string>& salvageKeys,
                                                      std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return open(file, error);
  bool damaged = false;
  const std::string why = check(file, damaged);
  if (!damaged) return open(file, error);

  const Saved saved = salvage(file, salvageKeys);
  std::string moveFailed;
  const std::filesystem::path aside = moveAside(file, moveFailed);
  if (aside.empty()) {
    error = fmt::format("the preferences store {} is damaged ({}) and {}", file.string(), why,
                        moveFailed);
    return nullptr;
  }
  auto fresh = open(file, error);
  if (!fresh) return nullptr;
  std::string names;
  bool ok = fresh->exec("BEGIN IMMEDIATE");
  for (auto& [key, entry] : saved) {
    ok = ok && fresh->setEntry(key, entry);
    names += names.empty() ? key : ", " + key;
  }
  ok = ok && fresh->exec("COMMIT");
  if (!ok) {
    error = fmt::format(
        "the preferences store {} is damaged ({}); kept as {}, but its entries cannot be copied "
        "into a fresh store: {}",
        file.string(), why, aside.string(), fresh->lastError());
    fresh->exec("ROLLBACK");
    return nullptr;
  }
  Log::errorf(
      "The preferences store is damaged ({}): kept as {}; going on with a fresh store holding {}",
      why, aside.filename().string(),
      names.empty() ? "nothing that could be read" : "what could be read: " + names);
  return fresh;
}

}  // namespace qb::engine
