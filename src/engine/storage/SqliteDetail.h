#pragma once
// SQLite pieces shared by the preferences store's files; nothing outside engine/storage uses
// them. SQLite itself stays in the sources.
#include <filesystem>
#include <string_view>

#include "engine/storage/Preferences.h"

namespace qb::engine::sqlitedetail {

// Binds without copying: the statement runs and resets before the view goes away.
void bindText(sqlite3_stmt* s, int i, std::string_view v);

// Resets a prepared statement and its bindings when it goes.
struct Reset {
  sqlite3_stmt* s;
  ~Reset();
};

// Finalizes a statement prepared for one use.
struct Statement {
  sqlite3_stmt* s = nullptr;
  ~Statement();
};

// The store's schema is not trusted to run functions of its own (a trigger or view that calls
// load_extension or writes), and the connection refuses writes that would damage the file.
void distrustSchema(sqlite3* db);

// SQLite's answer says the file is damaged.
bool isDamage(int rc);

// The first column of the statement's current row, as it lies.
Preferences::Entry columnEntry(sqlite3_stmt* s);

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix);

}  // namespace qb::engine::sqlitedetail
