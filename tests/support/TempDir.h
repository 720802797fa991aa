#pragma once
// A fresh folder of its own under the system's temporary directory. It goes, with everything in
// it, when the object does: also when a failed ASSERT leaves the test early.
#include <filesystem>
#include <string>
#include <string_view>

namespace qb::test {

class TempDir {
 public:
  // `tag` only makes a stray folder easy to trace back to its test.
  explicit TempDir(std::string_view tag = "qb");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::filesystem::path operator/(const std::filesystem::path& rel) const { return path / rel; }
  // Writes `bytes` as they stand to `rel`, making the folders on the way.
  void write(const std::filesystem::path& rel, std::string_view bytes) const;

  const std::filesystem::path path;
};

}  // namespace qb::test
