#pragma once
// One game per data folder. The first process to open a folder's saved game holds its lock
// until it closes; a second one is told who holds it and does not write. A lock whose
// holder died is free again (the system drops it with the process), so nothing goes stale.
// The desktop default locks a file in the folder; another platform (a browser with several
// tabs) installs its own FolderLocker through Service<FolderLocker>.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Service.h"

namespace qb::engine {

// Held while it lives.
class FolderLock {
 public:
  virtual ~FolderLock() = default;
};

class FolderLocker {
 public:
  struct Result {
    std::unique_ptr<FolderLock> lock;  // none when refused
    bool inUse = false;                // refused because another game holds the folder
    std::string why;                   // one line when refused
  };
  virtual ~FolderLocker() = default;
  virtual Result lock(const std::filesystem::path& dataDir) = 0;
};

// The lock file's name inside a data folder (it holds the holder's process id).
inline constexpr const char* kFolderLockName = "quillbar.lock";

template <>
std::shared_ptr<FolderLocker> Service<FolderLocker>::makeDefault();  // a file lock

}  // namespace qb::engine
