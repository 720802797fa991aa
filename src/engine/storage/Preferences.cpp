/*
 * Keeps keyed values in one SQLite table, prefs, and picks the folder the data lives in. open()
 * takes a store through its journal mode, table, layout and a trial write before preparing the
 * statements that later reads and writes reuse; openReadOnly() prepares only the lookup. Writers
 * first pass writable(), which refuses a read-only or damaged store, then step a statement and
 * hand the outcome to written(), which records the journal's identity once a commit is through.
 * Failures go through fail(), which sets the error text and, on damage, the flag that stops
 * further writes. Batches wrap the single-entry writers in one transaction.
 */
#include "engine/storage/Preferences.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/SqliteDetail.h"

namespace qb::engine {
using namespace sqlitedetail;

namespace {
// The first column of the first row of sql ("" without a row); false, with SQLite's reason
// taken at the failing call, on an error.
bool firstText(sqlite3* db, const char* sql, std::string& out, std::string& why) {
  Statement q;
  int rc = sqlite3_prepare_v2(db, sql, -1, &q.s, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(q.s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    why = sqlite3_errmsg(db);
    return false;
  }
  // An SQL NULL gives a null pointer as well, so it reads as "" like a missing row. The text
  // belongs to the statement, hence the copy into out before q goes.
  auto* text = rc == SQLITE_ROW ? sqlite3_column_text(q.s, 0) : nullptr;
  out = text ? reinterpret_cast<const char*>(text) : "";
  return true;
}
}  // namespace

// p owns the handle from the start because SQLite usually hands one back even when opening fails;
// it has to be closed, and its message read, before p is dropped. Only a failed allocation leaves
// db_ null.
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
  // A call that meets another connection's lock retries for up to 2000 ms before it reports
  // SQLITE_BUSY.
  sqlite3_busy_timeout(p->db_, 2000);
  distrustSchema(p->db_);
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
  // SQLite may open a write-protected file read-only and still report success, so the flags asked
  // for prove nothing.
  if (sqlite3_db_readonly(p->db_, "main") == 1) {
    error = fmt::format("the preferences store {} is read-only", where);
    return nullptr;
  }
  // journal_mode answers with the mode it got, which is not WAL when the folder is read-only.
  std::string mode, columns, reason;
  if (!firstText(p->db_, "PRAGMA journal_mode=WAL", mode, reason))
    return bad("journal mode", reason);
  if (mode != "wal") return bad("journal mode", "cannot switch to the WAL journal");
  // With WAL, NORMAL syncs at checkpoints rather than at every commit: a power cut may lose the
  // latest commits but does not corrupt the store.
  if (!p->exec("PRAGMA synchronous=NORMAL")) return bad("synchronous mode", why());
  // value has no declared type, so SQLite converts nothing: text "12" stays text and integer 12
  // stays an integer, which getString and getInt depend on. IF NOT EXISTS accepts any prefs
  // already there, whatever its columns, so the layout is checked next.
  if (!p->exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) "
               "WITHOUT ROWID"))
    return bad("cannot create its table", why());
  // A file of another program (or another version) may hold a prefs table of its own.
  if (!firstText(p->db_,
                 "SELECT group_concat(name, ', ') FROM pragma_table_info('prefs') "
                 "WHERE (SELECT type FROM sqlite_master WHERE name='prefs')='table'",
                 columns, reason))
    return bad("cannot read its layout", reason);
  // A third column named time would give "key, value, time" and be refused. When prefs is a view
  // the query matches no rows, group_concat yields NULL and columns is empty.
  if (columns != "key, value")
    return bad("another layout", columns.empty()
                                     ? std::string("prefs is not a table")
                                     : fmt::format("table prefs has the columns {}", columns));
  // A write that reaches the file now, rather than a surprise at the first save.
  if (!p->exec("BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('.probe', 1); "
               "DELETE FROM prefs WHERE key='.probe'; COMMIT")) {
    reason = why();
    // A batch that fails after its BEGIN leaves the transaction open. If BEGIN itself failed, this
    // has nothing to undo and its result is ignored.
    p->exec("ROLLBACK");
    return bad("cannot be written", reason);
  }
  p->get_ = p->prepare("SELECT value FROM prefs WHERE key=?1");
  // Inserts or overwrites in one step, so writers need not look the key up first. The new value
  // replaces the old one's type too.
  p->put_ = p->prepare(
      "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
      "ON CONFLICT(key) DO UPDATE SET value=excluded.value");
  p->del_ = p->prepare("DELETE FROM prefs WHERE key=?1");
  if (!p->get_ || !p->put_ || !p->del_) return bad("cannot prepare its statements", why());
  noteJournal(file, p->journalId_);  // the probe started this store's journal
  return p;
}

std::unique_ptr<Preferences> Preferences::openReadOnly(const std::filesystem::path& file,
                                                       std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    error = fmt::format("there is no preferences store {}", file.string());
    return nullptr;
  }
  if (!std::filesystem::is_regular_file(file, ec)) {  // a FIFO would hang the reader
    error = fmt::format("the preferences store {} is not a regular file", file.string());
    return nullptr;
  }
  std::unique_ptr<Preferences> p;
  if (std::filesystem::exists(withSuffix(file, "-wal"), ec)) {
    p = connect(file, true, error);  // a running or interrupted game: its journal counts
  } else {
    // Nothing is being written: read the file as it lies, leaving no journal files behind.
    std::string uri = "file:";
    // Escapes the path for the URI, where a raw ? or # would end it and % would start an escape:
    // "my save" becomes "my%20save". The unsigned char keeps bytes from 0x80 on valid for isalnum
    // and two digits long.
    for (unsigned char c : file.string())
      uri += std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-'
                 ? std::string(1, static_cast<char>(c))
                 : fmt::format("%{:02X}", c);
    // immutable=1 turns off locking and change detection, so it belongs only in this branch, where
    // no -wal file was found.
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
    distrustSchema(p->db_);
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

// The statements go first, since sqlite3_close refuses a connection that still has any. Finalizing
// null does nothing, so a store whose opening stopped halfway is cleaned up here too.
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

// Returns false in every case, so callers can write "succeeded || fail(...)". Call it before any
// other SQLite call on db_, which could replace the message it reads.
bool Preferences::fail(const char* what, int rc) const {
  error_ = fmt::format("preferences store: {}: {}", what, sqlite3_errmsg(db_));
  if (isDamage(rc)) {
    damaged_ = true;
    damage_ = sqlite3_errmsg(db_);
  }
  return false;
}

// Passes ok through unchanged. If noteJournal cannot record the journal, journalId_ keeps its old
// value and the next committed write tries again.
bool Preferences::written(bool ok) {
  // Inside a transaction nothing has reached the journal yet; its commit says so.
  if (ok && sqlite3_get_autocommit(db_)) noteJournal(file_, journalId_);
  return ok;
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

// True with an Absent entry means the key is not there; false means the lookup itself failed. The
// row is copied into out while the statement still stands on it.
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

// None covers a missing key, a value of another type and a failed read; only the last is logged.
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
  return written(rc == SQLITE_DONE || fail("cannot write an entry", rc));
}

bool Preferences::setInt(std::string_view key, int64_t value) {
  if (!writable()) return false;
  Reset r{put_};
  bindText(put_, 1, key);
  sqlite3_bind_int64(put_, 2, value);
  const int rc = sqlite3_step(put_);
  return written(rc == SQLITE_DONE || fail("cannot write an entry", rc));
}

// Absent deletes the key, so writing back an entry read earlier also restores its absence. Text
// and integers use their own setters; the remaining types are bound below.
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
  // SQLITE_STATIC means SQLite does not copy the blob, so value must stay unchanged until the step
  // below is done.
  if (value.type == T::Real)
    sqlite3_bind_double(put_, 2, value.real);
  else if (value.type == T::Blob)
    sqlite3_bind_blob(put_, 2, value.bytes.data(), static_cast<int>(value.bytes.size()),
                      SQLITE_STATIC);
  else
    sqlite3_bind_null(put_, 2);
  const int rc = sqlite3_step(put_);
  return written(rc == SQLITE_DONE || fail("cannot write an entry", rc));
}

// All entries are stored or none. With a repeated key the later value wins.
bool Preferences::setStrings(
    const std::vector<std::pair<std::string_view, std::string_view>>& entries) {
  return inOneWrite([&] {
    for (auto& [k, v] : entries)
      if (!setString(k, v)) return false;
    return true;
  });
}

bool Preferences::setEntries(const std::vector<std::pair<std::string_view, Entry>>& entries) {
  return inOneWrite([&] {
    for (auto& [k, v] : entries)
      if (!setEntry(k, v)) return false;
    return true;
  });
}

bool Preferences::inOneWrite(const std::function<bool()>& writes) {
  if (!writable()) return false;
  // IMMEDIATE takes the write lock here, so a busy store is reported before any entry is written.
  // SQLite refuses a BEGIN inside a transaction, so these batches cannot be nested.
  if (int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return fail("cannot begin a write", rc);
  bool ok = writes();
  if (ok) {
    // A commit that fails can leave the transaction open, so it takes the same rollback path as a
    // failed entry.
    if (int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK)
      ok = fail("cannot commit a write", rc);
  }
  if (!ok) {
    // The rollback's own outcome must not hide why the write failed.
    std::string why = error_;
    exec("ROLLBACK");
    error_ = why;
    return false;
  }
  return written(true);
}

// Deleting a key that is not there succeeds.
bool Preferences::deleteKey(std::string_view key) {
  if (!writable()) return false;
  Reset r{del_};
  bindText(del_, 1, key);
  const int rc = sqlite3_step(del_);
  return written(rc == SQLITE_DONE || fail("cannot delete an entry", rc));
}

bool Preferences::deleteAll() {
  if (!writable()) return false;
  const int rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
  return written(rc == SQLITE_OK || fail("cannot clear", rc));
}

// Keys come in byte order, so "B" sorts before "a". On an error the list holds what was read up to
// then, and error_ has the reason.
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

// The first non-empty source wins: command line, QUILLBAR_DATA_DIR, XDG_DATA_HOME, then HOME,
// where /h gives /h/.local/share/quillbar. If the chosen folder cannot be made, the later sources
// are not tried.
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
  // For a folder that already exists this returns false without an error, so ec is tested rather
  // than the result.
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    error = fmt::format("cannot create the data folder {}: {}", dir.string(),
                        ec ? ec.message() : "not a folder");
    return {};
  }
  return dir;
}

}  // namespace qb::engine
