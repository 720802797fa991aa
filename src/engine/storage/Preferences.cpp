#include "engine/storage/Preferences.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdlib>
#include <system_error>

namespace qb::engine {
namespace {
// Binds without copying: the statement runs and resets before the view goes away.
void bindText(sqlite3_stmt* s, int i, std::string_view v) {
  sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
}

struct Reset {
  sqlite3_stmt* s;
  ~Reset() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};
}  // namespace

std::unique_ptr<Preferences> Preferences::open(const std::filesystem::path& file,
                                               std::string& error) {
  std::unique_ptr<Preferences> p(new Preferences());
  p->file_ = file;
  const std::string where = file.string();
  if (sqlite3_open_v2(where.c_str(), &p->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    error = fmt::format("cannot open the preferences store {}: {}", where,
                        p->db_ ? sqlite3_errmsg(p->db_) : "out of memory");
    return nullptr;
  }
  sqlite3_busy_timeout(p->db_, 2000);
  auto bad = [&](const char* what) {
    error = fmt::format("cannot use the preferences store {}: {}: {}", where, what,
                        sqlite3_errmsg(p->db_));
    return nullptr;
  };
  if (sqlite3_db_readonly(p->db_, "main") == 1) {
    error = fmt::format("the preferences store {} is read-only", where);
    return nullptr;
  }
  // journal_mode answers with the mode it got, which is not WAL when the folder is read-only.
  sqlite3_stmt* wal = nullptr;
  if (sqlite3_prepare_v2(p->db_, "PRAGMA journal_mode=WAL", -1, &wal, nullptr) != SQLITE_OK)
    return bad("journal mode");
  std::string mode;
  if (sqlite3_step(wal) == SQLITE_ROW)
    mode = reinterpret_cast<const char*>(sqlite3_column_text(wal, 0));
  sqlite3_finalize(wal);
  if (mode != "wal") return bad("cannot switch to the WAL journal");
  if (!p->exec("PRAGMA synchronous=NORMAL")) return bad("synchronous mode");
  if (!p->exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) "
               "WITHOUT ROWID"))
    return bad("cannot create its table");
  // A write that reaches the file now, rather than a surprise at the first save.
  if (!p->exec("BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('.probe', 1); "
               "DELETE FROM prefs WHERE key='.probe'; COMMIT")) {
    p->exec("ROLLBACK");
    return bad("cannot be written");
  }
  p->get_ = p->prepare("SELECT value FROM prefs WHERE key=?1");
  p->put_ = p->prepare(
      "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
      "ON CONFLICT(key) DO UPDATE SET value=excluded.value");
  p->del_ = p->prepare("DELETE FROM prefs WHERE key=?1");
  if (!p->get_ || !p->put_ || !p->del_) return bad("cannot prepare its statements");
  return p;
}

Preferences::~Preferences() {
  sqlite3_finalize(get_);
  sqlite3_finalize(put_);
  sqlite3_finalize(del_);
  sqlite3_close(db_);
}

bool Preferences::exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3_stmt* Preferences::prepare(const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
    return nullptr;
  return s;
}

bool Preferences::fail(const char* what) const {
  error_ = fmt::format("preferences store: {}: {}", what, sqlite3_errmsg(db_));
  return false;
}

bool Preferences::hasKey(std::string_view key) const {
  Reset r{get_};
  bindText(get_, 1, key);
  return sqlite3_step(get_) == SQLITE_ROW;
}

std::optional<std::string> Preferences::getString(std::string_view key) const {
  Reset r{get_};
  bindText(get_, 1, key);
  if (sqlite3_step(get_) != SQLITE_ROW || sqlite3_column_type(get_, 0) != SQLITE_TEXT)
    return std::nullopt;
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
}

std::optional<int64_t> Preferences::getInt(std::string_view key) const {
  Reset r{get_};
  bindText(get_, 1, key);
  if (sqlite3_step(get_) != SQLITE_ROW || sqlite3_column_type(get_, 0) != SQLITE_INTEGER)
    return std::nullopt;
  return sqlite3_column_int64(get_, 0);
}

bool Preferences::setString(std::string_view key, std::string_view value) {
  Reset r{put_};
  bindText(put_, 1, key);
  bindText(put_, 2, value);
  return sqlite3_step(put_) == SQLITE_DONE || fail("cannot write an entry");
}

bool Preferences::setInt(std::string_view key, int64_t value) {
  Reset r{put_};
  bindText(put_, 1, key);
  sqlite3_bind_int64(put_, 2, value);
  return sqlite3_step(put_) == SQLITE_DONE || fail("cannot write an entry");
}

bool Preferences::setStrings(
    const std::vector<std::pair<std::string_view, std::string_view>>& entries) {
  if (!exec("BEGIN IMMEDIATE")) return fail("cannot begin a write");
  for (auto& [k, v] : entries) {
    if (!setString(k, v)) {
      std::string why = error_;
      exec("ROLLBACK");
      error_ = why;
      return false;
    }
  }
  if (!exec("COMMIT")) {
    fail("cannot commit a write");
    exec("ROLLBACK");
    return false;
  }
  return true;
}

bool Preferences::deleteKey(std::string_view key) {
  Reset r{del_};
  bindText(del_, 1, key);
  return sqlite3_step(del_) == SQLITE_DONE || fail("cannot delete an entry");
}

bool Preferences::deleteAll() { return exec("DELETE FROM prefs") || fail("cannot clear"); }

std::vector<std::string> Preferences::keys() const {
  std::vector<std::string> out;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key FROM prefs ORDER BY key", -1, &s, nullptr) != SQLITE_OK)
    return out;
  while (sqlite3_step(s) == SQLITE_ROW)
    out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  sqlite3_finalize(s);
  return out;
}

std::filesystem::path resolveDataDir(const std::string& commandLineDir, std::string& error) {
  std::filesystem::path dir;
  if (!commandLineDir.empty()) {
    dir = commandLineDir;
  } else if (const char* env = std::getenv("QUILLBAR_DATA_DIR"); env && *env) {
    dir = env;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    dir = std::filesystem::path(xdg) / "quillbar";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = std::filesystem::path(home) / ".local" / "share" / "quillbar";
  } else {
    error = "no data folder: give --data-dir or set QUILLBAR_DATA_DIR";
    return {};
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    error = fmt::format("cannot create the data folder {}: {}", dir.string(),
                        ec ? ec.message() : "not a folder");
    return {};
  }
  return dir;
}

}  // namespace qb::engine
