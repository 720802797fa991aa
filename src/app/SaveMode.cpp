// The save tool: the save entry's text to a record's JSON and back, and a look at (or a new
// record for) the save in a data folder, loaded exactly as the game loads it.
#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>

#include "app/Commands.h"
#include "app/GameStart.h"
#include "engine/storage/Preferences.h"
#include "game/state/GameConfig.h"
#include "game/state/GameData.h"
#include "game/state/SaveCipher.h"
#include "game/state/SaveStore.h"
#include "game/state/SaveText.h"

namespace qb::app {
namespace {
using namespace qb::game;

// Past this, standard input is no save: a record is a few kilobytes, its text twice that.
constexpr size_t kMaxInput = size_t{1} << 20;
constexpr int kTooLargeExit = 2;

// Standard input, trimmed; none when it runs past kMaxInput.
std::optional<std::string> readStdin() {
  std::string s;
  char buf[16384];
  while (std::cin.read(buf, sizeof buf) || std::cin.gcount() > 0) {
    s.append(buf, static_cast<size_t>(std::cin.gcount()));
    if (s.size() > kMaxInput) return std::nullopt;
  }
  auto notSpace = [](char c) { return c != ' ' && c != '\n' && c != '\r' && c != '\t'; };
  size_t b = 0, e = s.size();
  while (b < e && !notSpace(s[b])) ++b;
  while (e > b && !notSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

int fail(const char* what, const std::string& why, int code = 1) {
  std::fprintf(stderr, "save %s: %s\n", what, why.c_str());
  return code;
}

int tooLarge(const char* what) {
  return fail(what, fmt::format("standard input is larger than {} bytes", kMaxInput),
              kTooLargeExit);
}

// Prints a line on stdout and checks that it reached its file: a full disk is a failure,
// not an empty file and success.
int emit(const char* what, const std::string& text) {
  const bool ok = std::fputs(text.c_str(), stdout) >= 0 && std::fputc('\n', stdout) != EOF &&
                  std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (!ok) return fail(what, fmt::format("cannot write the output: {}", std::strerror(errno)));
  return 0;  // the close, which may report what the flush could not, is main's
}

struct SaveOptions {
  std::string key;
};

// The cipher of --key, else of the configuration.
std::optional<SaveCipher> cipherFor(const SaveOptions& o, const CommonOptions& common,
                                    std::string& error) {
  // A key on the command line wins before any configuration is looked for, so decode and encode
  // with --key work without one.
  if (!o.key.empty()) return SaveCipher::create(o.key, error);
  auto config = common.config ? common.config : GameConfig::locate(common.configPath, error);
  if (!config) return std::nullopt;
  return SaveCipher::create(config->saveCipherKey, error);
}

int decode(const SaveOptions& o, const CommonOptions& common) {
  std::string why;
  auto cipher = cipherFor(o, common, why);
  if (!cipher) return fail("decode", why);
  const auto input = readStdin();
  if (!input) return tooLarge("decode");
  const std::string& hex = *input;
  if (hex.empty()) return fail("decode", "no text on standard input");
  auto text = cipher->decrypt(hex, why);
  if (!text) return fail("decode", why);
  auto info = readSaveText(*text, why);
  if (!info) return fail("decode", "not a save record: " + why);
  return emit("decode", writeSaveText(*info));
}

int encode(const SaveOptions& o, const CommonOptions& common) {
  std::string why;
  auto cipher = cipherFor(o, common, why);
  if (!cipher) return fail("encode", why);
  const auto input = readStdin();
  if (!input) return tooLarge("encode");
  auto info = readSaveText(*input, why);
  if (!info) return fail("encode", "not a save record: " + why);
  return emit("encode", cipher->encrypt(writeSaveText(*info)));
}

// Only looks: the record the game would load, with what is wrong said on stderr. Setting an
// unreadable entry aside, or a damaged store, is left to the game's own start.
int dump(const CommonOptions& common) {
  std::string why;
  auto config = common.config ? common.config : GameConfig::locate(common.configPath, why);
  if (!config) return fail("dump", why);
  auto cipher = SaveCipher::create(config->saveCipherKey, why);
  if (!cipher) return fail("dump", why);
  const auto dir = engine::resolveDataDir(common.dataDir, why);
  if (dir.empty()) return fail("dump", why);
  const auto file = engine::preferencesFile(dir);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    std::fprintf(stderr, "save dump: no store in %s: a new game\n", dir.string().c_str());
    return emit("dump", writeSaveText(SaveInfo::newGame()));
  }
  auto prefs = engine::Preferences::openReadOnly(file, why);
  if (!prefs) return fail("dump", why);
  // Some damage reads as a missing entry; the check that the game's start makes finds it.
  std::string damage = prefs->checkOpen();
  SaveStore::Loaded loaded = SaveStore(*prefs, *cipher, config->saveEntryKey).peek();
  if (prefs->damaged())
    return fail("dump", fmt::format("the store is damaged ({}); the game sets it aside at its "
                                    "next start and keeps what still reads",
                                    damage.empty() ? loaded.problem : damage));
  if (!loaded.problem.empty()) std::fprintf(stderr, "save dump: %s\n", loaded.problem.c_str());
  if (loaded.source == SaveStore::Source::Previous)
    std::fprintf(stderr, "save dump: showing the previous good save, which the game recovers\n");
  else if (!loaded.info)
    std::fprintf(stderr, "save dump: no readable save: the game starts a new one\n");
  return emit("dump", writeSaveText(loaded.info ? *loaded.info : SaveInfo::newGame()));
}

int import(const CommonOptions& common) {
  std::string why;
  const auto input = readStdin();
  if (!input) return tooLarge("import");
  auto info = readSaveText(*input, why);
  if (!info) return fail("import", "not a save record: " + why);
  // Refused while a game holds the folder: its next save would undo the import.
  int code = 1;
  auto start = GameStart::open(common, why, &code);  // the current save becomes the previous
  if (!start) return fail("import", why, code);
  GameData& gd = GameData::Instance();
  *gd.saveInfo = std::move(*info);
  if (!gd.saveStore()->store(*gd.saveInfo)) return fail("import", start->preferences().lastError());
  return 0;
}
}  // namespace

// Registers the subcommands and returns the runner, which answers false when "save" was not given,
// leaving the command to another mode. The runner keeps a reference to common, which must outlive
// it.
ModeRunner addSaveMode(CLI::App& app, const CommonOptions& common) {
  auto* save = app.add_subcommand("save", "read and write the save entry");
  // Exactly one action is required, which is why the runner's last else can only mean import.
  save->require_subcommand(1);
  save->fallthrough();
  // Shared because the parser writes the key after this function has returned, and the runner's
  // copy of the pointer keeps it alive until then.
  auto opts = std::make_shared<SaveOptions>();
  auto* dec = save->add_subcommand("decode", "save entry text (hex) on stdin -> record JSON");
  auto* enc = save->add_subcommand("encode", "record JSON on stdin -> save entry text (hex)");
  auto* dmp = save->add_subcommand("dump",
                                   "print the save of --data-dir as the game would load "
                                   "it, changing nothing");
  auto* imp = save->add_subcommand("import", "store the record JSON on stdin in --data-dir");
  // Tries the key by building a cipher from it, so a bad one is refused while the command line is
  // parsed. An empty string tells the parser that the value is valid.
  const CLI::Validator cipherKey(
      [](std::string& key) -> std::string {
        std::string why;
        return SaveCipher::create(key, why) ? std::string() : why;
      },
      "KEY");
  for (auto* s : {dec, enc})
    s->add_option("--key", opts->key, "8-character cipher key string")->check(cipherKey);
  for (auto* s : {dec, enc, dmp, imp}) s->fallthrough();
  return [=, &common](int& code) {
    if (!save->parsed()) return false;
    if (dec->parsed())
      code = decode(*opts, common);
    else if (enc->parsed())
      code = encode(*opts, common);
    else if (dmp->parsed())
      code = dump(common);
    else
      code = import(common);
    return true;
  };
}

}  // namespace qb::app
