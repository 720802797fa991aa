#pragma once
// Reading and writing whole files the way the game's own files need: a read takes only a
// regular file no larger than its limit (a FIFO or /dev/zero is refused at once, not read
// forever), and a write goes through a temporary file, flushed and renamed into place, so a
// crash or a full disk leaves the old file or the new one, never half of one.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qb::engine {

// The bytes of a regular file of at most maxBytes; none with a one-line reason otherwise
// (tooLarge set when the only fault is its size).
std::optional<std::string> readFileLimited(const std::filesystem::path& file, size_t maxBytes,
                                           std::string& error, bool* tooLarge = nullptr);
// Writes bytes as the whole of file in place (a path the caller names, which may be a device
// or a pipe), checking every write and the close. False with a one-line reason.
bool writeFileChecked(const std::filesystem::path& file, std::string_view bytes,
                      std::string& error);
// Writes bytes as the whole of file: <file>.tmp written, flushed to the disk and renamed over
// file. False with a one-line reason (the old file is then intact and the temporary one gone).
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string& error);

}  // namespace qb::engine
