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

// Anything in the store but the one table of entries: another program's table, a trigger
// that could drop the saves or a view that stands in for the table. Such a store is kept
// aside like a damaged one.
std::string foreignSchema(sqlite3* db, bool& damaged) {
  Statement q;
  int rc = sqlite3_prepare_v2(db,
                              "SELECT type || ' ' || name FROM sqlite_master "
                              "WHERE NOT (type = 'table' AND name = 'prefs') LIMIT 1",
                              -1, &q.s, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(q.s);
  if (rc == SQLITE_ROW) {
    damaged = true;
    auto* what = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
    return fmt::format("it holds {}, which is none of the game's", what ? what : "something");
  }
  if (rc != SQLITE_DONE) {
    damaged = isDamage(rc);
    return sqlite3_errmsg(db);
  }
  return {};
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
  distrustSchema(db);
  std::string why = quickCheck(db, damaged);
  if (why.empty()) why = foreignSchema(db, damaged);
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
    distrustSchema(db);
    Statement get;
    // From the table only: a view of that name is no entry of ours.
    if (sqlite3_prepare_v2(db,
                           "SELECT value FROM prefs WHERE key=?1 AND "
                           "(SELECT type FROM sqlite_master WHERE name='prefs')='table'",
                           -1, &get.s, nullptr) == SQLITE_OK)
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

// A second name for a file (a hard link; a copy where the file system has none), so the
// original can be replaced while the kept one stays exactly as it was.
bool keepCopy(const std::filesystem::path& from, const std::filesystem::path& to,
              std::error_code& ec) {
  std::filesystem::create_hard_link(from, to, ec);
  if (!ec) return true;
  ec.clear();
  std::filesystem::copy_file(from, to, ec);
  return !ec;
}

// The salvaged store waiting to replace the damaged one: complete once it has this name.
std::filesystem::path salvagedFile(const std::filesystem::path& file) {
  return withSuffix(file, ".salvaged");
}

void removeWithJournal(const std::filesystem::path& f) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    std::filesystem::remove(withSuffix(f, suffix), ec);
}

// Puts a complete salvaged store in place of the damaged one: the damaged file and its journal
// are kept under <file>.damaged-<time> (second names, so they never go missing), then the
// journal is removed (it would be replayed into the fresh store) and the salvaged file renamed
// over the store. Each step can be repeated: a start after a kill here finishes it. Returns
// the name the damaged store is kept under (empty with why on failure).
std::filesystem::path install(const std::filesystem::path& file, std::string& why) {
  std::error_code ec;
  std::filesystem::path aside = withSuffix(file, ".damaged-" + timeStamp());
  for (int n = 2; std::filesystem::exists(aside, ec); ++n)
    aside = withSuffix(file, fmt::format(".damaged-{}-{}", timeStamp(), n));
  const auto wal = withSuffix(file, "-wal");
  if (std::filesystem::exists(file, ec) && !keepCopy(file, aside, ec)) {
    why = fmt::format("cannot be kept aside: {}", ec.message());
    return {};
  }
  // An empty journal (the check's reader may have made it) holds nothing to keep.
  if (std::filesystem::exists(wal, ec) && std::filesystem::file_size(wal, ec) > 0 &&
      !keepCopy(wal, withSuffix(aside, "-wal"), ec)) {
    why = fmt::format("kept as {}, but its journal cannot be kept with it: {}", aside.string(),
                      ec.message());
    return {};
  }
  std::filesystem::remove(wal, ec);
  std::filesystem::remove(withSuffix(file, "-shm"), ec);
  std::filesystem::rename(salvagedFile(file), file, ec);
  if (ec) {
    why = fmt::format("kept as {}, but the salvaged store cannot take its place: {}",
                      aside.string(), ec.message());
    return {};
  }
  return aside;
}

// Writes what was salvaged into a fresh store under a temporary name and, once it is all
// there and closed, gives it the name that says it is complete. False with why.
bool writeSalvaged(const std::filesystem::path& file, const Saved& saved, std::string& why) {
  const auto temp = withSuffix(file, ".salvage");
  removeWithJournal(temp);
  {
    auto fresh = Preferences::open(temp, why);
    if (!fresh) return false;
    std::vector<std::pair<std::string_view, Preferences::Entry>> all;
    for (auto& [key, entry] : saved) all.emplace_back(key, entry);
    if (!fresh->setEntries(all)) {
      why = fresh->lastError();
      return false;
    }
  }  // closed: its journal is folded into the file
  std::error_code ec;
  std::filesystem::rename(temp, salvagedFile(file), ec);
  if (ec) {
    why = fmt::format("the salvaged store cannot be completed: {}", ec.message());
    return false;
  }
  return true;
}
}  // namespace

std::unique_ptr<Preferences> Preferences::openChecked(const std::filesystem::path& file,
                                                      const std::vector<std::string>& salvageKeys,
                                                      std::string& error) {
  std::error_code ec;
  // A salvage that a kill interrupted after its fresh store was complete is finished first.
  if (std::filesystem::exists(salvagedFile(file), ec)) {
    std::string why;
    const auto aside = install(file, why);
    if (aside.empty()) {
      error = fmt::format("the preferences store {} was being salvaged and {}", file.string(), why);
      return nullptr;
    }
    Log::errorf(
        "An interrupted salvage of the preferences store is finished: the damaged store "
        "is kept as {}",
        aside.filename().string());
  }
  removeWithJournal(withSuffix(file, ".salvage"));  // an unfinished one holds nothing needed
  // Another store's journal would be replayed into this one by the check itself.
  {
    std::string why;
    const auto stray = setStrayJournalAside(file, why);
    if (!why.empty()) {
      error = fmt::format("the preferences store {}: {}", file.string(), why);
      return nullptr;
    }
    // Nothing of this store's is lost by it: its own journal is recorded before its first save
    // (after the open's probe), so an unrecorded one holds another store's writes or the
    // probe alone.
    if (!stray.empty())
      Log::infof(
          "The journal beside the preferences store is another store's: kept as {}, "
          "not replayed",
          stray.filename().string());
  }
  if (!std::filesystem::exists(file, ec)) return open(file, error);
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = fmt::format("the preferences store {} is not a regular file", file.string());
    return nullptr;
  }
  bool damaged = false;
  const std::string why = check(file, damaged);
  if (!damaged) return open(file, error);

  const Saved saved = salvage(file, salvageKeys);
  std::string failed;
  if (!writeSalvaged(file, saved, failed)) {
    error = fmt::format(
        "the preferences store {} is damaged ({}), and what still reads cannot be copied into a "
        "fresh store: {}",
        file.string(), why, failed);
    return nullptr;
  }
  const std::filesystem::path aside = install(file, failed);
  if (aside.empty()) {
    error =
        fmt::format("the preferences store {} is damaged ({}) and {}", file.string(), why, failed);
    return nullptr;
  }
  auto fresh = open(file, error);
  if (!fresh) return nullptr;
  std::string names;
  for (auto& [key, entry] : saved) names += names.empty() ? key : ", " + key;
  Log::errorf(
      "The preferences store is damaged ({}): kept as {}; going on with a fresh store holding {}",
      why, aside.filename().string(),
      names.empty() ? "nothing that could be read" : "what could be read: " + names);
  return fresh;
}

}  // namespace qb::engine
