// The language tables as a player's edited or damaged files would give them: the input, cut
// at each NUL byte, is the master table and then the tables of the languages in enumeration
// order (pieces past the input are missing files). The first byte picks the stored language.
// The service must come up, show every key in every language with any parameters, and keep
// the tables aligned with the master keys.
// Run: build-fuzz/tools/fuzz/qb_fuzz_lang -max_len=4096 [corpus folder]
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/SystemLanguage.h"
#include "engine/resources/Resources.h"
#include "game/i18n/LanguageStore.h"
#include "game/i18n/MyI18N.h"

using namespace qb::game;
namespace fs = std::filesystem;

namespace {
// One folder per process (the fuzzer's -jobs run separate processes), removed at exit.
struct Folder {
  Folder() : path(fs::temp_directory_path() / ("qb_fuzz_lang_" + std::to_string(::getpid()))) {
    qb::engine::Log::setEcho(false);
    fs::create_directories(path / "lang");
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  const fs::path path;
};

const fs::path& root() {
  static const Folder folder;
  return folder.path;
}

void put(std::string_view name, const std::string_view* bytes) {
  const fs::path file = root() / "lang" / (std::string(name) + ".txt");
  if (!bytes) {
    fs::remove(file);
    return;
  }
  std::ofstream(file, std::ios::binary)
      .write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  qb::engine::Resources::ScopedRoot scoped(root());
  const int stored = data[0] % (kLanguageTypeCount + 2) - 1;  // -1 none, 8 out of range
  std::vector<std::string_view> pieces;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  while (pieces.size() <= kAllLanguageTypes.size()) {
    const size_t cut = rest.find('\0');
    pieces.push_back(rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  put("Lang", &pieces[0]);
  for (size_t i = 0; i < kAllLanguageTypes.size(); ++i)
    put(languageTypeName(kAllLanguageTypes[i]), i + 1 < pieces.size() ? &pieces[i + 1] : nullptr);

  auto store = std::make_shared<MemoryLanguageStore>();
  if (stored >= 0) store->setInt(std::string(MyI18N::kPreferenceKey), stored);
  MyI18N i18n(store, std::make_shared<qb::engine::FixedSystemLanguage>("de-DE"));

  for (auto& [type, table] : i18n.languageTypeDict)
    for (auto& [key, text] : table)
      if (!i18n.langDict.contains(key)) std::abort();  // a table key the master lacks
  for (int t = -1; t <= kLanguageTypeCount; ++t) {
    if (t >= 0) i18n.change(t);
    size_t shown = 0;
    for (const std::string& key : i18n.keys) {
      if (++shown > 64) break;
      (void)i18n.getLang(key);
      (void)i18n.getLang(key, -7);
      (void)i18n.getLang(key, 1.5, "two");
      (void)i18n.getLang(key, 1, std::string("b"), 2.5, int64_t{1} << 40);
    }
    if (i18n.getLang("\x01no such key{0}", 3) != "\x01no such key{0}") std::abort();
  }
  return 0;
}
