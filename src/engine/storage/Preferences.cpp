#include "engine/storage/Preferences.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"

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

struct Statement {
  sqlite3_stmt* s = nullptr;
  ~Statement() { sqlite3_finalize(s); }
};

bool isDamage(int rc) {
  rc &= 0xFF;
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// The answer of the statement's current row, as it lies.
Preferences::Entry columnEntry(sqlite3_stmt* s) {
  using T = Preferences::Entry::Type;
  Preferences::Entry e;
  switch (sqlite3_column_type(s, 0)) {
    case SQLITE_TEXT:
      e.type = T::Text;
      e.bytes.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                     static_cast<size_t>(sqlite3_column_bytes(s, 0)));
      break;
    case SQLITE_INTEGER:
      e.type = T::Integer;
      e.integer = sqlite3_column_int64(s, 0);
      break;
    case SQLITE_FLOAT:
      e.type = T::Real;
      e.real = sqlite3_column_double(s, 0);
      break;
    case SQLITE_BLOB: {
      e.type = T::Blob;
      auto* b = static_cast<const char*>(sqlite3_column_blob(s, 0));
      if (b) e.bytes.assign(b, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
      break;
    }
    default:
      e.type = T::Null;
  }
  return e;
}

std::string timeStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix) {
  std::filesystem::path out = p;
  out += std::string(suffix);
  return out;
}
}  // namespace

std::unique_ptr<Preferences> Preferences::connect(const std::filesystem::path& file, bool readOnly,
                                                  std::string& error) {
  std::unique_ptr<Preferences> p(new Preferences());
  p->file_ = file;
  p->readOnly_ = readOnly;
  const std::string where = file.string();
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(where.c_str(), &p->db_, flags, nullptr) != SQLITE_OK) {
    error = fmt::format("cannot open the preferences store {}: {}", where,
                        p->db_ ? sqlite3_errmsg(p->db_) : "out of memory");
    return nullptr;
  }
  sqlite3_busy_timeout(p->db_, 2000);
  return p;
}

std::unique_ptr<Preferences> Preferences::open(const std::filesystem::path& file,
                                               std::string& error) {
  auto p = connect(file, false, error);
  if (!p) return nullptr;
  const std::string where = file.string();
  // The reason is taken at the failing call: a later rollback would replace it.
  auto bad = [&](const char* what, std::string why) {
    error = fmt::format("cannot use the preferences store {}: {}: {}", where, what, why);
    return nullptr;
  };
  auto why = [&] { return std::string(sqlite3_errmsg(p->db_)); };
  if (sqlite3_db_readonly(p->db_, "main") == 1) {
    error = fmt::format("the preferences store {} is read-only", where);
    return nullptr;
  }
  // journal_mode answers with the mode it got, which is not WAL when the folder is read-only.
  {
    Statement wal;
    if (sqlite3_prepare_v2(p->db_, "PRAGMA journal_mode=WAL", -1, &wal.s, nullptr) != SQLITE_OK)
      return bad("journal mode", why());
    std::string mode;
    int rc = sqlite3_step(wal.s);
    if (rc == SQLITE_ROW) {
      auto* m = reinterpret_cast<const char*>(sqlite3_column_text(wal.s, 0));
      mode = m ? m : "";
    } else if (rc != SQLITE_DONE) {
      return bad("journal mode", why());
    }
    if (mode != "wal") return bad("journal mode", "cannot switch to the WAL journal");
  }
  if (!p->exec("PRAGMA synchronous=NORMAL")) return bad("synchronous mode", why());
  if (!p->exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) "
               "WITHOUT ROWID"))
    return bad("cannot create its table", why());
  // A file of another program (or another version) may hold a prefs table of its own.
  {
    Statement cols;
    if (sqlite3_prepare_v2(p->db_,
                           "SELECT group_concat(name, ', ') FROM pragma_table_info('prefs') "
                           "WHERE (SELECT type FROM sqlite_master WHERE name='prefs')='table'",
                           -1, &cols.s, nullptr) != SQLITE_OK)
      return bad("cannot read its layout", why());
    int rc = sqlite3_step(cols.s);
    if (rc != SQLITE_ROW) return bad("cannot read its layout", why());
    auto* c = reinterpret_cast<const char*>(sqlite3_column_text(cols.s, 0));
    std::string columns = c ? c : "";
    if (columns != "key, value")
      return bad("another layout", columns.empty()
                                       ? std::string("prefs is not a table")
                                       : fmt::format("table prefs has the columns {}", columns));
  }
  // A write that reaches the file now, rather than a surprise at the first save.
  if (!p->exec("BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('.probe', 1); "
               "DELETE FROM prefs WHERE key='.probe'; COMMIT")) {
    std::string reason = why();
    p->exec("ROLLBACK");
    return bad("cannot be written", reason);
  }
  p->get_ = p->prepare("SELECT value FROM prefs WHERE key=?1");
  p->put_ = p->prepare(
      "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
      "ON CONFLICT(key) DO UPDATE SET value=excluded.value");
  p->del_ = p->prepare("DELETE FROM prefs WHERE key=?1");
  if (!p->get_ || !p->put_ || !p->del_) return bad("cannot prepare its statements", why());
  return p;
}

std::unique_ptr<Preferences> Preferences::openReadOnly(const std::filesystem::path& file,
                                                       std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    error = fmt::format("there is no preferences store {}", file.string());
    return nullptr;
  }
  std::unique_ptr<Preferences> p;
  if (std::filesystem::exists(withSuffix(file, "-wal"), ec)) {
    p = connect(file, true, error);  // a running or interrupted game: its journal counts
  } else {
    // Nothing is being written: read the file as it lies, leaving no journal files behind.
    std::string uri = "file:";
    for (unsigned char c : file.string())
      uri += std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-'
                 ? std::string(1, static_cast<char>(c))
                 : fmt::format("%{:02X}", c);
    uri += "?immutable=1";
    p.reset(new Preferences());
    p->file_ = file;
    p->readOnly_ = true;
    if (sqlite3_open_v2(uri.c_str(), &p->db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
      error = fmt::format("cannot open the preferences store {}: {}", file.string(),
                          p->db_ ? sqlite3_errmsg(p->db_) : "out of memory");
      return nullptr;
    }
  }
  if (!p) return nullptr;
  p->get_ = p->prepare("SELECT value FROM prefs WHERE key=?1");
  if (!p->get_) {
    error = fmt::format("cannot read the preferences store {}: {}", file.string(),
                        sqlite3_errmsg(p->db_));
    return nullptr;
  }
  return p;
}

namespace {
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

std::unique_ptr<Preferences> Preferences::openChecked(const std::filesystem::path& file,
                                                      const std::vector<std::string>& salvageKeys,
                                                      std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return open(file, error);
  bool damaged = false;
  const std::string why = check(file, damaged);
  if (!damaged) return open(file, error);

  // What can still be read, key by key: a damaged page costs only the entries on it.
  std::vector<std::pair<std::string, Entry>> saved;
  {
    std::string ignored;
    if (auto old = connect(file, true, ignored)) {
      Statement get;
      if (sqlite3_prepare_v2(old->db_, "SELECT value FROM prefs WHERE key=?1", -1, &get.s,
                             nullptr) == SQLITE_OK)
        for (const std::string& key : salvageKeys) {
          bindText(get.s, 1, key);
          if (sqlite3_step(get.s) == SQLITE_ROW) saved.emplace_back(key, columnEntry(get.s));
          sqlite3_reset(get.s);
          sqlite3_clear_bindings(get.s);
        }
    }
  }

  std::filesystem::path aside = withSuffix(file, ".damaged-" + timeStamp());
  for (int n = 2; std::filesystem::exists(aside, ec); ++n)
    aside = withSuffix(file, fmt::format(".damaged-{}-{}", timeStamp(), n));
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    error = fmt::format("the preferences store {} is damaged ({}) and cannot be moved aside: {}",
                        file.string(), why, ec.message());
    return nullptr;
  }
  // The journal belongs to the kept file; the shared-memory index is rebuilt from it.
  // Left under the old name, it would be replayed into the fresh store. An empty one (the
  // check's reader may have made it) holds nothing to keep.
  if (std::filesystem::file_size(withSuffix(file, "-wal"), ec) == 0 && !ec)
    std::filesystem::remove(withSuffix(file, "-wal"), ec);
  if (std::filesystem::exists(withSuffix(file, "-wal"), ec)) {
    std::filesystem::rename(withSuffix(file, "-wal"), withSuffix(aside, "-wal"), ec);
    if (ec) {
      error = fmt::format(
          "the preferences store {} is damaged ({}); kept as {}, but its journal "
          "cannot be moved with it: {}",
          file.string(), why, aside.string(), ec.message());
      return nullptr;
    }
  }
  std::filesystem::remove(withSuffix(file, "-shm"), ec);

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
        "the preferences store {} is damaged ({}); kept as {}, but its entries "
        "cannot be copied into a fresh store: {}",
        file.string(), why, aside.string(), fresh->lastError());
    fresh->exec("ROLLBACK");
    return nullptr;
  }
  Log::errorf(
      "The preferences store is damaged ({}): kept as {}; going on with a fresh store "
      "holding {}",
      why, aside.filename().string(),
      names.empty() ? "nothing that could be read" : "what could be read: " + names);
  return fresh;
}

Preferences::~Preferences() {
  sqlite3_finalize(get_);
  sqlite3_finalize(put_);
  sqlite3_finalize(del_);
  sqlite3_close(db_);
}

bool Preferences::exec(const char* sql) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (isDamage(rc)) {
    damaged_ = true;
    damage_ = sqlite3_errmsg(db_);
  }
  return rc == SQLITE_OK;
}

sqlite3_stmt* Preferences::prepare(const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
    return nullptr;
  return s;
}

bool Preferences::fail(const char* what, int rc) const {
  error_ = fmt::format("preferences store: {}: {}", what, sqlite3_errmsg(db_));
  if (isDamage(rc)) {
    damaged_ = true;
    damage_ = sqlite3_errmsg(db_);
  }
  return false;
}

bool Preferences::writable() const {
  if (readOnly_) {
    error_ = "preferences store: opened for reading only";
    return false;
  }
  if (damaged_) {
    error_ = fmt::format("preferences store: it is damaged ({}); nothing more is written to it",
                         damage_);
    return false;
  }
  return true;
}

bool Preferences::read(std::string_view key, Entry& out) const {
  Reset r{get_};
  bindText(get_, 1, key);
  const int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) {
    out = columnEntry(get_);
    return true;
  }
  out = Entry{};
  if (rc == SQLITE_DONE) return true;
  return fail("cannot read an entry", rc);
}

bool Preferences::hasKey(std::string_view key) const {
  Entry e;
  return read(key, e) && e.type != Entry::Type::Absent;
}

std::optional<std::string> Preferences::getString(std::string_view key) const {
  Entry e;
  if (!read(key, e)) {
    Log::error(error_);
    return std::nullopt;
  }
  if (e.type != Entry::Type::Text) return std::nullopt;
  return std::move(e.bytes);
}

std::optional<int64_t> Preferences::getInt(std::string_view key) const {
  Entry e;
  if (!read(key, e)) {
    Log::error(error_);
    return std::nullopt;
  }
  if (e.type != Entry::Type::Integer) return std::nullopt;
  return e.integer;
}

bool Preferences::setString(std::string_view key, std::string_view value) {
  if (!writable()) return false;
  Reset r{put_};
  bindText(put_, 1, key);
  bindText(put_, 2, value);
  const int rc = sqlite3_step(put_);
  return rc == SQLITE_DONE || fail("cannot write an entry", rc);
}

bool Preferences::setInt(std::string_view key, int64_t value) {
  if (!writable()) return false;
  Reset r{put_};
  bindText(put_, 1, key);
  sqlite3_bind_int64(put_, 2, value);
  const int rc = sqlite3_step(put_);
  return rc == SQLITE_DONE || fail("cannot write an entry", rc);
}

bool Preferences::setEntry(std::string_view key, const Entry& value) {
  using T = Entry::Type;
  switch (value.type) {
    case T::Absent:
      return deleteKey(key);
    case T::Text:
      return setString(key, value.bytes);
    case T::Integer:
      return setInt(key, value.integer);
    default:
      break;
  }
  if (!writable()) return false;
  Reset r{put_};
  bindText(put_, 1, key);
  if (value.type == T::Real)
    sqlite3_bind_double(put_, 2, value.real);
  else if (value.type == T::Blob)
    sqlite3_bind_blob(put_, 2, value.bytes.data(), static_cast<int>(value.bytes.size()),
                      SQLITE_STATIC);
  else
    sqlite3_bind_null(put_, 2);
  const int rc = sqlite3_step(put_);
  return rc == SQLITE_DONE || fail("cannot write an entry", rc);
}

bool Preferences::setStrings(
    const std::vector<std::pair<std::string_view, std::string_view>>& entries) {
  if (!writable()) return false;
  if (int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return fail("cannot begin a write", rc);
  for (auto& [k, v] : entries) {
    if (!setString(k, v)) {
      std::string why = error_;
      exec("ROLLBACK");
      error_ = why;
      return false;
    }
  }
  if (int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    fail("cannot commit a write", rc);
    std::string why = error_;
    exec("ROLLBACK");
    error_ = why;
    return false;
  }
  return true;
}

bool Preferences::deleteKey(std::string_view key) {
  if (!writable()) return false;
  Reset r{del_};
  bindText(del_, 1, key);
  const int rc = sqlite3_step(del_);
  return rc == SQLITE_DONE || fail("cannot delete an entry", rc);
}

bool Preferences::deleteAll() {
  if (!writable()) return false;
  const int rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
  return rc == SQLITE_OK || fail("cannot clear", rc);
}

std::vector<std::string> Preferences::keys() const {
  std::vector<std::string> out;
  Statement s;
  int rc = sqlite3_prepare_v2(db_, "SELECT key FROM prefs ORDER BY key", -1, &s.s, nullptr);
  if (rc != SQLITE_OK) {
    fail("cannot list the entries", rc);
    return out;
  }
  while ((rc = sqlite3_step(s.s)) == SQLITE_ROW)
    out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.s, 0)));
  if (rc != SQLITE_DONE) fail("cannot list the entries", rc);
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
