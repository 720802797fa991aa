#pragma once
// The key-value preferences store: strings and integers that survive restarts, in one SQLite
// file (WAL journal, synchronous=NORMAL: every write is atomic and survives a crash of the
// program, and no fsync lands on the game thread). Game thread only.
// Failures are reported, never thrown: a write returns false and lastError() says why.
#include <cstdint>
#include <filesystem>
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
  // Opens or creates the store file and proves that it can be written; none, with a one-line
  // reason, if it cannot.
  static std::unique_ptr<Preferences> open(const std::filesystem::path& file, std::string& error);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  bool hasKey(std::string_view key) const;
  // Values of the other kind read as absent.
  std::optional<std::string> getString(std::string_view key) const;
  std::optional<int64_t> getInt(std::string_view key) const;
  bool setString(std::string_view key, std::string_view value);
  bool setInt(std::string_view key, int64_t value);
  // Several string entries in one transaction: all of them reach the file, or none.
  bool setStrings(const std::vector<std::pair<std::string_view, std::string_view>>& entries);
  bool deleteKey(std::string_view key);
  bool deleteAll();
  std::vector<std::string> keys() const;

  const std::string& lastError() const { return error_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  Preferences() = default;
  bool exec(const char* sql);
  bool fail(const char* what) const;
  sqlite3_stmt* prepare(const char* sql);

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  mutable std::string error_;
};

// The folder of the saved game: the command line's --data-dir, else $QUILLBAR_DATA_DIR, else
// $XDG_DATA_HOME/quillbar, else ~/.local/share/quillbar. Created when missing; empty with a
// one-line reason when it cannot be.
std::filesystem::path resolveDataDir(const std::string& commandLineDir, std::string& error);

// The store file inside a data folder.
inline std::filesystem::path preferencesFile(const std::filesystem::path& dataDir) {
  return dataDir / "preferences.sqlite";
}

}  // namespace qb::engine
