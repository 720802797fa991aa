#pragma once
// The command line's checks, made before any mode runs so that every mode refuses the same
// values the same way: one line on stderr and exit status 2. What the text alone decides
// (numbers in range and finite, sizes, language names, folders) is a CLI11 check on the
// option; what the game's content decides (levels, weapons and their levels) and the
// configuration file are checked once after parsing.
#include <CLI/CLI.hpp>
#include <string>

#include "app/Commands.h"

namespace qb::app {

inline constexpr int kBadOptionExit = kExitBadRequest;
inline constexpr int kMinPictureSide = 16, kMaxPictureSide = 8192;

// A finite number in [lo, hi] ("nan", "inf" and trailing text are refused).
CLI::Validator finiteIn(double lo, double hi);
// A whole number in [lo, hi], for options read as text later (--skill-stock).
CLI::Validator wholeIn(long long lo, long long hi);
// Digits only: an unsigned option that would otherwise take "-1" as a huge number.
CLI::Validator unsignedNumber();
// One of the game's eight language names, any letter case.
CLI::Validator languageName();
// A folder that exists, or could be made where the nearest existing parent is writable.
CLI::Validator usableFolder();
// A file that can be written: its folder exists and is writable (--screenshot, --trace).
CLI::Validator writableFile();
// A file that exists, or "-" for standard input.
CLI::Validator scriptFile();
// Some text (an empty path would mean the working folder or nothing at all).
CLI::Validator nonEmpty(const std::string& what);

// Adds the checks above to every option of the modes by name (an option a mode lacks is
// skipped), and refuses options that the others make meaningless; call after the modes
// registered theirs, before parsing.
void addOptionChecks(CLI::App& app);

// After parsing: the configuration located and checked (common.config), the language
// (common.language) and, when a fight or player option was given, each checked against the
// content. False with one line naming the option in `error`.
bool checkOptions(const CLI::App& app, CommonOptions& common, std::string& error);

// CLI11's parse: true to go on; false with the exit code, after one line on stderr for a
// refused command line (help and version print as CLI11 prints them and exit 0).
bool parseCommandLine(CLI::App& app, int argc, char** argv, int& exitCode);

}  // namespace qb::app
