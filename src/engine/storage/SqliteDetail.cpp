/*
 * Helpers over the SQLite C API that reset or finalize statements at scope exit, sort result
 * codes, and copy a row's value into an Entry that no longer depends on the statement.
 */
#include "engine/storage/SqliteDetail.h"

#include <sqlite3.h>

#include <string>

namespace qb::engine::sqlitedetail {

void bindText(sqlite3_stmt* s, int i, std::string_view v) {
  sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
}

Reset::~Reset() {
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
}

Statement::~Statement() { sqlite3_finalize(s); }

void distrustSchema(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

bool isDamage(int rc) {
  // The low byte of an extended result code is its primary code: 267 (SQLITE_CORRUPT_VTAB) becomes
  // 11, SQLITE_CORRUPT.
  rc &= 0xFF;
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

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
      // A zero-length blob comes back as a null pointer: bytes stays empty and the type still says
      // Blob.
      if (b) e.bytes.assign(b, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
      break;
    }
    default:
      e.type = T::Null;
  }
  return e;
}

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix) {
  std::filesystem::path out = p;
  // Appends to the name itself, where / would start a new component: a.sqlite and -wal give
  // a.sqlite-wal.
  out += std::string(suffix);
  return out;
}

}  // namespace qb::engine::sqlitedetail
