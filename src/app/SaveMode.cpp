// The save tool: the save entry's text to a record's JSON and back, and a look at (or a new
// record for) the save in a data folder, loaded exactly as the game loads it.
#include <cstdio>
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

std::string readStdin() {
  std::string s{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  auto notSpace = [](char c) { return c != ' ' && c != '\n' && c != '\r' && c != '\t'; };
  size_t b = 0, e = s.size();
  while (b < e && !notSpace(s[b])) ++b;
  while (e > b && !notSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

int fail(const char* what, const std::string& why) {
  std::fprintf(stderr, "save %s: %s\n", what, why.c_str());
  return 1;
}

struct SaveOptions {
  std::string key;
};

// The cipher of --key, else of the configuration.
std::optional<SaveCipher> cipherFor(const SaveOptions& o, const CommonOptions& common,
                                    std::string& error) {
  if (!o.key.empty()) return SaveCipher::create(o.key, error);
  auto config = GameConfig::locate(common.configPath, error);
  if (!config) return std::nullopt;
  return SaveCipher::create(config->saveCipherKey, error);
}

int decode(const SaveOptions& o, const CommonOptions& common) {
  std::string why;
  auto cipher = cipherFor(o, common, why);
  if (!cipher) return fail("decode", why);
  const std::string hex = readStdin();
  if (hex.empty()) return fail("decode", "no text on standard input");
  auto text = cipher->decrypt(hex, why);
  if (!text) return fail("decode", why);
  auto info = readSaveText(*text, why);
  if (!info) return fail("decode", "not a save record: " + why);
  std::printf("%s\n", writeSaveText(*info).c_str());
  return 0;
}

int encode(const SaveOptions& o, const CommonOptions& common) {
  std::string why;
  auto cipher = cipherFor(o, common, why);
  if (!cipher) return fail("encode", why);
  auto info = readSaveText(readStdin(), why);
  if (!info) return fail("encode", "not a save record: " + why);
  std::printf("%s\n", cipher->encrypt(writeSaveText(*info)).c_str());
  return 0;
}

int dump(const CommonOptions& common) {
  std::string why;
  auto start = GameStart::open(common, why);
  if (!start) return fail("dump", why);
  std::printf("%s\n", writeSaveText(*GameData::Instance().saveInfo).c_str());
  return 0;
}

int import(const CommonOptions& common) {
  std::string why;
  auto info = readSaveText(readStdin(), why);
  if (!info) return fail("import", "not a save record: " + why);
  auto start = GameStart::open(common, why);  // the current save becomes the previous
  if (!start) return fail("import", why);
  GameData& gd = GameData::Instance();
  *gd.saveInfo = std::move(*info);
  if (!gd.saveStore()->store(*gd.saveInfo)) return fail("import", start->preferences().lastError());
  return 0;
}
}  // namespace

ModeRunner addSaveMode(CLI::App& app, const CommonOptions& common) {
  auto* save = app.add_subcommand("save", "read and write the save entry");
  save->require_subcommand(1);
  save->fallthrough();
  auto opts = std::make_shared<SaveOptions>();
  auto* dec = save->add_subcommand("decode", "save entry text (hex) on stdin -> record JSON");
  auto* enc = save->add_subcommand("encode", "record JSON on stdin -> save entry text (hex)");
  auto* dmp = save->add_subcommand("dump", "print the save of --data-dir as the game loads it");
  auto* imp = save->add_subcommand("import", "store the record JSON on stdin in --data-dir");
  for (auto* s : {dec, enc}) s->add_option("--key", opts->key, "8-character cipher key string");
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
