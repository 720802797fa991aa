/*
 * Makes a uniquely named folder on construction and removes it with its contents on destruction;
 * write() fills it with files.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace qb::test {

namespace {
fs::path makeUnique(std::string_view tag) {
  std::string tmpl = (fs::temp_directory_path() / ("qb_" + std::string(tag) + "_XXXXXX")).string();
  // mkdtemp replaces the six X's inside tmpl itself, so the string returned below is the real
  // folder name.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder " + tmpl);
  return tmpl;
}
}  // namespace

TempDir::TempDir(std::string_view tag) : path(makeUnique(tag)) {}

TempDir::~TempDir() {
  // Tests take write permission away to provoke errors; give it back so the removal works.
  std::error_code ec;
  fs::permissions(path, fs::perms::owner_all, ec);
  // An entry gets its permissions back before increment() steps into it. Errors go to ec because a
  // destructor must not throw.
  for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, ec);
  }
  fs::remove_all(path, ec);
}

void TempDir::write(const fs::path& rel, std::string_view bytes) const {
  fs::create_directories((path / rel).parent_path());
  std::ofstream(path / rel, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace qb::test
