/*
 * Turns a bad command line into a one-line refusal in three stages. addOptionChecks hangs
 * validators and needs/excludes rules on the registered options, parseCommandLine runs CLI11,
 * which applies them, and checkOptions then handles what needs more than the text of one option.
 * That last stage fills common.config and common.language, and loads the content only when an
 * option depends on it. The validators share one convention: an empty string accepts the value,
 * anything else is the complaint.
 */
#include "app/OptionCheck.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "game/battle/StateLink.h"
#include "game/content/Content.h"
#include "game/i18n/LanguageType.h"
#include "game/state/BattleTypes.h"

namespace qb::app {
namespace {
namespace fs = std::filesystem;

// The whole text must be one number: strtod stops at the first character it cannot use, so "5x"
// leaves end on the x and is refused. "1e3" passes as 1000, while "1e999" overflows to infinity
// and fails the isfinite test.
std::optional<double> number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != 0 || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string languageList() {
  std::string names;
  for (game::LanguageType t : game::kAllLanguageTypes) {
    if (!names.empty()) names += ", ";
    names += game::languageTypeName(t);
  }
  return names;
}

// Null both when the running program has no such option and when it has one that was not typed, so
// callers need not tell the two apart.
const CLI::Option* given(const CLI::App& app, const char* name) {
  const CLI::Option* o = app.get_option_no_throw(name);
  return o && o->count() > 0 ? o : nullptr;
}

bool flagGiven(const CLI::App& app, const char* name) { return given(app, name) != nullptr; }

// Levels, weapons and weapon levels exist only in the content, so they are checked on it.
bool checkAgainstContent(const CLI::App& app, std::string& error) {
  const CLI::Option* level = given(app, "--level");
  const CLI::Option* weapon = given(app, "--weapon");
  const CLI::Option* weaponLevel = given(app, "--weapon-level");
  const bool endless = flagGiven(app, "--endless");
  // Without any of these options the content is not loaded here at all, so a broken content folder
  // is not reported by this check.
  if (!level && !weapon && !weaponLevel && !endless) return true;
  std::string why;
  std::optional<game::Content> content = game::Content::load(game::Content::defaultDir(), why);
  if (!content) {
    error = "cannot check the options against the content: " + why;
    return false;
  }
  auto hasLevel = [&](int id) {
    return std::any_of(content->levels.begin(), content->levels.end(),
                       [id](const game::LevelDef& l) { return l.id == id; });
  };
  if (level) {
    const int id = level->as<int>();
    int count = 0;
    // Adds 0 or 1 per level, leaving out the endless one: with levels 1, 2, 3 and the endless
    // level the refusal reads "1..3".
    for (const game::LevelDef& l : content->levels) count += l.id != game::kEndlessLevelId;
    // The endless level's id is refused even though the content may hold it; that run is asked for
    // with --endless, which the message then offers.
    if (id == game::kEndlessLevelId || !hasLevel(id)) {
      error = fmt::format("--level {}: not a level of the game (1..{}{})", id, count,
                          hasLevel(game::kEndlessLevelId) ? ", or --endless" : "");
      return false;
    }
  }
  if (endless && !hasLevel(game::kEndlessLevelId)) {
    error = "--endless: the game's content has no endless level";
    return false;
  }
  // With --weapon-level alone, the level is judged against the weapon a default PlayerSetup
  // carries.
  const int weaponId = weapon ? weapon->as<int>() : game::link::PlayerSetup{}.weaponId;
  const auto def = std::find_if(content->weapons.begin(), content->weapons.end(),
                                [weaponId](const game::WeaponDef& w) { return w.id == weaponId; });
  if (def == content->weapons.end()) {
    std::string ids;
    for (const game::WeaponDef& w : content->weapons)
      ids += (ids.empty() ? "" : ", ") + fmt::format("{}", w.id);
    error = fmt::format("--weapon {}: not a weapon of the game ({})", weaponId, ids);
    return false;
  }
  if (weaponLevel) {
    const int lv = weaponLevel->as<int>();
    // The upper bound belongs to the chosen weapon. The option's own check only knows 1..1000, so
    // for a weapon whose maxLevel is 20, a 21 gets through parsing and is refused here.
    if (lv < 1 || lv > def->maxLevel) {
      error =
          fmt::format("--weapon-level {}: weapon {} has levels 1..{}", lv, weaponId, def->maxLevel);
      return false;
    }
  }
  return true;
}

// Keeps a refusal to one line: "a\nb\n" becomes "a b", inner breaks turned to spaces and the
// trailing one dropped.
std::string oneLine(std::string s) {
  std::replace(s.begin(), s.end(), '\n', ' ');
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
}  // namespace

// Both bounds are allowed values. They are captured by copy because the validator is kept by the
// option and runs long after this call has returned.
CLI::Validator finiteIn(double lo, double hi) {
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        const auto v = number(text);
        if (!v || *v < lo || *v > hi) return fmt::format("must be a number from {} to {}", lo, hi);
        return {};
      },
      fmt::format("NUMBER in [{} - {}]", lo, hi));
}

CLI::Validator wholeIn(long long lo, long long hi) {
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so a value left by an
        // earlier call would refuse a good number.
        errno = 0;
        const long long v = std::strtoll(text.c_str(), &end, 10);
        // "1.5" stops at the point and is refused as trailing text. A number too large for long
        // long comes back clamped to the limit, which could equal hi, so errno is tested as well
        // as the range.
        if (text.empty() || end == text.c_str() || *end != 0 || errno != 0 || v < lo || v > hi)
          return fmt::format("must be a whole number from {} to {}", lo, hi);
        return {};
      },
      fmt::format("INT in [{} - {}]", lo, hi));
}

CLI::Validator unsignedNumber() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // Limits the length, not the value: 20 digits is as long as the largest 64-bit unsigned
        // number, 18446744073709551615. A sign, a space or a point fails the digit test.
        if (text.empty() || text.size() > 20 ||
            !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
          return "must be a whole number from 0 up";
        return {};
      },
      "");
}

CLI::Validator languageName() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // The same lookup that checkOptions uses later, so both accept exactly the same names.
        if (!game::languageTypeFromName(text))
          return "not a language of the game (" + languageList() + ")";
        return {};
      },
      "LANGUAGE");
}

CLI::Validator usableFolder() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (text.empty()) return "an empty folder name";
        std::error_code ec;
        fs::path p = fs::absolute(text, ec);
        if (ec) return "not a folder name: " + ec.message();
        // A path that exists is settled here, as a folder or a refusal; the steps below are for
        // one that has yet to be made.
        if (fs::exists(p, ec)) return fs::is_directory(p, ec) ? "" : "not a folder";
        // The folder is made at the start; its nearest existing parent must allow that.
        while (p.has_parent_path() && p != p.parent_path() && !fs::exists(p, ec))
          p = p.parent_path();
        // With only /a present, /a/b/c has been walked up to /a/b and then /a. The root is its own
        // parent, which is why the loop also compares p with its parent. What it stops on can
        // still be a plain file.
        if (!fs::is_directory(p, ec)) return "cannot be made: " + p.string() + " is not a folder";
        // Making an entry in a folder takes both write and search permission on it.
        if (::access(p.c_str(), W_OK | X_OK) != 0)
          return "cannot be made: " + p.string() + " is not writable";
        return {};
      },
      "FOLDER");
}

CLI::Validator scriptFile() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::error_code ec;
        // "-" is tested before the disk is asked, so a file of that name has to be given as "./-".
        // Folders, pipes and devices are not regular files and are refused.
        if (text == "-" || fs::is_regular_file(text, ec)) return {};
        return "no such file (\"-\" reads standard input)";
      },
      "FILE");
}

CLI::Validator writableFile() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (text.empty()) return "an empty file name";
        std::error_code ec;
        const fs::path p = fs::absolute(text, ec);
        if (ec) return "not a file name: " + ec.message();
        if (fs::is_directory(p, ec)) return "a folder, not a file";
        const fs::path parent = p.parent_path();
        if (!fs::is_directory(parent, ec)) return "no folder " + parent.string();
        // The folder is tested because the file may not exist yet; nothing is created or opened
        // here.
        if (::access(parent.c_str(), W_OK | X_OK) != 0) return parent.string() + " is not writable";
        return {};
      },
      "FILE");
}

CLI::Validator nonEmpty(const std::string& what) {
  return CLI::Validator(
      [](std::string& text) -> std::string { return text.empty() ? "an empty value" : ""; }, what);
}

void addOptionChecks(CLI::App& app) {
  // One week in seconds, 604800.
  constexpr double kLongestRun = 7 * 24 * 3600.0;
  const std::pair<const char*, CLI::Validator> checks[] = {
      {"--data-dir", usableFolder()},
      {"--config", nonEmpty("FILE")},
      {"--lang", languageName()},
      {"--seed", unsignedNumber()},
      {"--endless-start", wholeIn(0, 100)},
      {"--max-seconds", finiteIn(0, kLongestRun)},
      {"--aim", finiteIn(0, 1)},
      {"--weapon-level", wholeIn(1, 1000)},
      {"--wall-level", wholeIn(0, 1000)},
      {"--city-level", wholeIn(0, 1000)},
      {"--skill-stock", wholeIn(0, 9999)},
      {"--screenshot", writableFile()},
      {"--seconds", finiteIn(0, 3600)},
      {"--width", wholeIn(kMinPictureSide, kMaxPictureSide)},
      {"--height", wholeIn(kMinPictureSide, kMaxPictureSide)},
      {"--trace", writableFile()},
      {"--quit-after", finiteIn(0, kLongestRun)},
      {"--script", scriptFile()},
  };
  // The table covers the options of several modes, so names that are not registered are passed
  // over; a misspelt name here would be skipped just as quietly.
  for (const auto& [name, check] : checks)
    if (CLI::Option* o = app.get_option_no_throw(name)) o->check(check);
  // An endless run has no level or difficulty, and only it has a start level: a value that
  // would be ignored is refused instead.
  if (CLI::Option* endless = app.get_option_no_throw("--endless")) {
    // CLI11 records an exclusion on both options, so the order on the command line does not
    // matter. needs below works one way: --endless is fine without --endless-start.
    for (const char* name : {"--level", "--difficulty"})
      if (CLI::Option* o = app.get_option_no_throw(name)) endless->excludes(o);
    if (CLI::Option* start = app.get_option_no_throw("--endless-start")) start->needs(endless);
  }
  // The bot's tuning and the simulation's options mean something only without a window, and
  // the window's own only in it.
  CLI::Option* headless = app.get_option_no_throw("--headless");
  // Either pointer may be null when its mode is not registered, hence the tests before each use
  // below.
  CLI::Option* shot = app.get_option_no_throw("--screenshot");
  if (headless)
    for (const char* name : {"--max-seconds", "--aim", "--no-skills", "--through-results"})
      if (CLI::Option* o = app.get_option_no_throw(name)) o->needs(headless);
  // The window plays these too; a screenshot has its own fight.
  if (shot)
    for (const char* name : {"--autoplay", "--endless", "--fast"})
      if (CLI::Option* o = app.get_option_no_throw(name)) o->excludes(shot);
  for (const char* name : {"--trace", "--quit-after"})
    if (CLI::Option* o = app.get_option_no_throw(name))
      for (CLI::Option* mode : {headless, shot})
        if (mode) o->excludes(mode);
}

bool checkOptions(const CLI::App& app, CommonOptions& common, std::string& error) {
  // CLI11 runs no check on an empty value; an empty --data-dir would mean the default folder.
  for (const char* name :
       {"--data-dir", "--config", "--lang", "--screenshot", "--trace", "--script", "--panel"})
    if (const CLI::Option* o = given(app, name))
      for (const std::string& r : o->results())
        if (r.empty()) {
          error = std::string(name) + ": an empty value";
          return false;
        }
  std::string why;
  // Located on every successful parse, whatever the mode, and left in common so that later steps
  // can reuse it instead of reading the file again.
  common.config = game::GameConfig::locate(common.configPath, why);
  if (!common.config) {
    error = common.configPath.empty() ? "the configuration: " + why
                                      : "--config " + common.configPath + ": " + why;
    return false;
  }
  // Cleared first, so that a second call with no --lang does not keep the language of the one
  // before.
  common.language.reset();
  if (!common.lang.empty()) {
    common.language = game::languageTypeFromName(common.lang);
    if (!common.language) {  // the option's own check refuses it first; kept for callers
      error = "--lang " + common.lang + ": not a language of the game (" + languageList() + ")";
      return false;
    }
  }
  // Last, so a bad configuration or language is reported before any content is loaded. By now
  // common is filled in, even if this step refuses.
  return checkAgainstContent(app, error);
}

// Help, all-help and version arrive as exceptions derived from ParseError, so their handlers must
// stay above the general one; below it, --help would be reported as a refused command line.
// exitCode is written only when the result is false.
bool parseCommandLine(CLI::App& app, int argc, char** argv, int& exitCode) {
  try {
    app.parse(argc, argv);
    return true;
  } catch (const CLI::CallForHelp& e) {
    exitCode = app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    exitCode = app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    exitCode = app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "Quillbar: %s (see --help)\n", oneLine(e.what()).c_str());
    exitCode = kBadOptionExit;
  }
  return false;
}

}  // namespace qb::app
