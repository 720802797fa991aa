#include "engine/storage/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qb::engine {

namespace {
std::string sysError(int err) { return std::strerror(err); }

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};
}  // namespace

std::optional<std::string> readFileLimited(const std::filesystem::path& file, size_t maxBytes,
                                           std::string& error, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  const std::string where = file.string();
  // O_NONBLOCK: opening a FIFO with no writer must not wait; a regular file ignores it.
  Fd f{open(where.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (f.fd < 0) {
    error = fmt::format("cannot read {}: {}", where, sysError(errno));
    return std::nullopt;
  }
  struct stat st {};
  if (fstat(f.fd, &st) != 0) {
    error = fmt::format("cannot read {}: {}", where, sysError(errno));
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    error = fmt::format("cannot read {}: not a regular file", where);
    return std::nullopt;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    error = fmt::format("{} is larger than {} bytes ({} bytes)", where, maxBytes, st.st_size);
    if (tooLarge) *tooLarge = true;
    return std::nullopt;
  }
  std::string out;
  out.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  // Read one byte past the size seen: a file that grows meanwhile is still held to the limit.
  for (;;) {
    if (got == out.size()) {
      if (out.size() > maxBytes) {
        error = fmt::format("{} is larger than {} bytes", where, maxBytes);
        if (tooLarge) *tooLarge = true;
        return std::nullopt;
      }
      out.resize(out.size() + 4096);
    }
    const ssize_t n = read(f.fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = fmt::format("cannot read {}: {}", where, sysError(errno));
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  if (got > maxBytes) {
    error = fmt::format("{} is larger than {} bytes", where, maxBytes);
    if (tooLarge) *tooLarge = true;
    return std::nullopt;
  }
  return out;
}

namespace {
// Every byte to fd, or the errno of the write that failed (0 when all went).
int writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += static_cast<size_t>(n);
  }
  return 0;
}
}  // namespace

bool writeFileChecked(const std::filesystem::path& file, std::string_view bytes,
                      std::string& error) {
  const std::string where = file.string();
  const int fd = open(where.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = fmt::format("cannot write {}: {}", where, sysError(errno));
    return false;
  }
  if (const int err = writeAll(fd, bytes)) {
    close(fd);
    error = fmt::format("cannot write {}: {}", where, sysError(err));
    return false;
  }
  if (close(fd) != 0) {
    error = fmt::format("cannot write {}: close: {}", where, sysError(errno));
    return false;
  }
  return true;
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string& error) {
  const std::string where = file.string();
  const std::string temp = where + ".tmp";
  auto failed = [&](const char* what, int err) {
    error = fmt::format("cannot write {}: {}: {}", where, what, sysError(err));
    unlink(temp.c_str());
    return false;
  };
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return failed("cannot create the temporary file", errno);
  if (const int err = writeAll(fd, bytes)) {
    close(fd);
    return failed("write", err);
  }
  if (fsync(fd) != 0) {
    const int err = errno;
    close(fd);
    return failed("flush", err);
  }
  if (close(fd) != 0) return failed("close", errno);
  // The folder is not flushed: after a power cut the rename may be undone, which leaves the
  // previous file whole; the flush above is what keeps the new one from being torn.
  if (rename(temp.c_str(), where.c_str()) != 0) return failed("rename", errno);
  return true;
}

}  // namespace qb::engine
