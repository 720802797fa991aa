#pragma once
// The key-value preferences store: strings and integers that survive restarts, in one SQLite
// file (WAL journal, synchronous=NORMAL: every write is atomic and survives a crash of the
// program, and no fsync lands on the game thread). Game thread only.
// Failures are reported, never thrown: a write returns false and lastError() says why. A read
// the store cannot answer (a damaged file, an I/O error) is an error too, never "absent".
// Once the store has answered that it is damaged, nothing more is written to it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qb::engine {

class Preferences {
 public:
  // The key open() writes and deletes again to prove the file can be written; nothing else
  // may use it.
  static constexpr std::string_view kProbeKey = ".probe";

  // One entry as it lies in the store, of whatever kind.
  struct Entry {
    enum class Type { Absent, Text, Integer, Real, Blob, Null };
    Type type = Type::Absent;
    std::string bytes;  // Text and Blob
    int64_t integer = 0;
    double real = 0;
  };

  // Opens or creates the store file and proves that it can be written; none, with a one-line
  // reason, if it cannot.
  static std::unique_ptr<Preferences> open(const std::filesystem::path& file, std::string& error);
  // As open(), after checking an existing file: quick_check, and nothing in it but the table
  // of entries (another table, a trigger or a view counts as damage). The entries of
  // salvageKeys that can still be read in a damaged file are copied, in that order, into a
  // fresh store under a temporary name; only once that is complete is the damaged file kept
  // aside (named with the time) and the fresh one put in its place, and one log line says so.
  // A kill at any point leaves either the damaged store, salvaged again at the next start, or
  // the complete fresh one, which the next start puts in place. A path that is not a regular
  // file is refused.
  static std::unique_ptr<Preferences> openChecked(const std::filesystem::path& file,
                                                  const std::vector<std::string>& salvageKeys,
                                                  std::string& error);
  // Opens an existing store to look only: no check, no probe, every write refused, and no
  // journal file left behind.
  static std::unique_ptr<Preferences> openReadOnly(const std::filesystem::path& file,
                                                   std::string& error);
  // Empty for a store that passes quick_check, else why it does not (or why it cannot be
  // checked: then locked is set when another writer holds it, which is no damage).
  static std::string check(const std::filesystem::path& file, bool& damaged);
  // quick_check of this store: empty when sound, else why not (a damaged store then takes no
  // more writes).
  std::string checkOpen() const;
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // False for an absent key, and for a store that cannot answer (lastError() says why).
  bool hasKey(std::string_view key) const;
  // Values of the other kind read as absent; so does a store that cannot answer, with an
  // error line and lastError(): use read() to tell them apart.
  std::optional<std::string> getString(std::string_view key) const;
  std::optional<int64_t> getInt(std::string_view key) const;
  // False, with lastError(), when the store cannot answer; an absent key is Type::Absent.
  bool read(std::string_view key, Entry& out) const;
  bool setString(std::string_view key, std::string_view value);
  bool setInt(std::string_view key, int64_t value);
  // Writes an entry of any kind as read() gave it (Absent deletes the key).
  bool setEntry(std::string_view key, const Entry& value);
  // Several string entries in one transaction: all of them reach the file, or none.
  bool setStrings(const std::vector<std::pair<std::string_view, std::string_view>>& entries);
  // Entries of any kind in one transaction: all of them reach the file, or none.
  bool setEntries(const std::vector<std::pair<std::string_view, Entry>>& entries);
  bool deleteKey(std::string_view key);
  bool deleteAll();
  std::vector<std::string> keys() const;

  // The store said its file is damaged; every later write is refused.
  bool damaged() const { return damaged_; }
  const std::string& lastError() const { return error_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  Preferences() = default;
  bool exec(const char* sql);
  bool fail(const char* what, int rc) const;
  bool writable() const;
  bool written(bool ok);
  // Runs the writes in one transaction: all of them are stored, or none.
  bool inOneWrite(const std::function<bool()>& writes);
  sqlite3_stmt* prepare(const char* sql);
  static std::unique_ptr<Preferences> connect(const std::filesystem::path& file, bool readOnly,
                                              std::string& error);

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  bool readOnly_ = false;
  mutable bool damaged_ = false;
  mutable std::string damage_;  // why the store said it is damaged
  mutable std::string error_;
  std::string journalId_;  // the journal's identity last recorded beside the store
};

// The journal (-wal) beside a store is replayed into it when it opens, whatever store wrote
// it. So the store's own journal's identity (the salts of its header, new each time the
// journal starts over) is kept in <store>-walid; a journal found at start whose identity is
// not the recorded one is another store's and is moved aside, not replayed. A store from
// before the record (no -walid) trusts its journal once.
// Records the journal's identity when it changed since id (updated); false when it could
// not be recorded.
bool noteJournal(const std::filesystem::path& store, std::string& id);
// Moves a journal that is not the store's own aside; the name it was kept under, or empty
// when there was nothing to move (why says why a move failed).
std::filesystem::path setStrayJournalAside(const std::filesystem::path& store, std::string& why);

// The folder of the saved game: the command line's --data-dir, else $QUILLBAR_DATA_DIR, else
// $XDG_DATA_HOME/quillbar, else ~/.local/share/quillbar. Created when missing; empty with a
// one-line reason when it cannot be.
std::filesystem::path resolveDataDir(const std::string& commandLineDir, std::string& error);

// The store file inside a data folder.
inline std::filesystem::path preferencesFile(const std::filesystem::path& dataDir) {
  return dataDir / "preferences.sqlite";
}

}  // namespace qb::engine
