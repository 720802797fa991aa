#include "engine/storage/FolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace qb::engine {

namespace {
class FileLock final : public FolderLock {
 public:
  explicit FileLock(int fd) : fd_(fd) {}
  ~FileLock() override { close(fd_); }  // the lock goes with the descriptor

 private:
  int fd_;
};

// flock belongs to the open file, so a dead holder's lock is gone with it and a second
// open in this same process is refused like another process's.
class FileLocker final : public FolderLocker {
 public:
  Result lock(const std::filesystem::path& dataDir) override {
    Result r;
    const std::string file = (dataDir / kFolderLockName).string();
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
      r.why =
          fmt::format("cannot lock the data folder {}: {}", dataDir.string(), std::strerror(errno));
      return r;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      char buf[32] = {};
      const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
      std::string holder = n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
      while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
      close(fd);
      if (err != EWOULDBLOCK) {
        r.why =
            fmt::format("cannot lock the data folder {}: {}", dataDir.string(), std::strerror(err));
        return r;
      }
      r.inUse = true;
      r.why = fmt::format("the data folder {} is in use by another game (process {})",
                          dataDir.string(), holder.empty() ? "unknown" : holder);
      return r;
    }
    // Who holds it, for the next one to be told; a failure here costs only that line.
    const std::string pid = fmt::format("{}\n", getpid());
    if (ftruncate(fd, 0) == 0) {
      [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
    r.lock = std::make_unique<FileLock>(fd);
    return r;
  }
};
}  // namespace

template <>
std::shared_ptr<FolderLocker> Service<FolderLocker>::makeDefault() {
  return std::make_shared<FileLocker>();
}

}  // namespace qb::engine
