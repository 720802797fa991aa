#pragma once
// The language service: every text the player sees is looked up here by key.
//
// Nine text resources under "lang/": the master table "Lang" (key=text per line) and one table
// per LanguageType, named like it, holding line n's text for the key of master line n. Lines
// are cut at every CR and LF, empty pieces are dropped and nothing is trimmed. A table whose
// line count differs from the master's is not used; that language then shows the master texts.
// The player's choice lives under "LanguageType" in the language store; until there is one the
// device's language decides and nothing is written.
//
// Texts with parameters are composite formats: "{0}".."{3}" stand for the parameters and
// "{{" / "}}" for single braces. A text that does not fit its parameters is shown unformatted,
// with an error line, and so is one with a field wider than 256 or a width taken from a
// parameter. A key no table holds is shown as the key. Empty and repeated master keys and a
// byte order mark past the start of a resource are logged (the mark is dropped). Game thread
// only.
#include <fmt/args.h>
#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/device/SystemLanguage.h"
#include "game/i18n/LanguageStore.h"
#include "game/i18n/LanguageType.h"
#include "game/state/StoreKeys.h"

namespace qb::game {

class MyI18N {
 public:
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Dict = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

  static constexpr std::string_view kPreferenceKey = storekeys::kLanguage;

  // Built on first use from the installed language store and device language.
  static MyI18N& Instance();
  // Drops the instance so the next Instance() builds a fresh one (a new game harness).
  static void resetInstance();

  MyI18N(std::shared_ptr<LanguageStore> store,
         std::shared_ptr<const engine::SystemLanguage> device);
  MyI18N(const MyI18N&) = delete;
  MyI18N& operator=(const MyI18N&) = delete;

  LanguageType currLanguage = LanguageType::Chinese;
  Dict currLanguageDict;
  std::map<LanguageType, Dict> languageTypeDict;  // only the tables that loaded correctly
  Dict langDict;                                  // the master texts
  std::vector<std::string> keys;                  // master keys in line order

  std::string getLang(std::string_view key) const;
  template <class... P>
  requires(sizeof...(P) >= 1 && sizeof...(P) <= 4) std::string
      getLang(std::string_view key, const P&... p)
  const {
    auto it = currLanguageDict.find(key);
    if (it == currLanguageDict.end()) return std::string(key);
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    (pushArg(args, p), ...);
    return format(key, it->second, args);
  }

  void change(LanguageType type);
  void change(int type);

  // The lines of the text resource "lang/<name>".
  static std::vector<std::string> readFile(std::string_view name);
  void readFileAndPut(LanguageType type, const std::vector<std::string>& key);
  // Sets currLanguage from the device's language; changes nothing else.
  void getDefault();

  // The line rule on its own: cut at CR and LF, drop empty pieces, keep the rest as it is.
  static std::vector<std::string> cutLines(std::string_view text);

 private:
  template <class T>
  static void pushArg(fmt::dynamic_format_arg_store<fmt::format_context>& args, const T& v) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
      args.push_back(std::string_view(v));
    else
      args.push_back(v);
  }
  static std::string format(std::string_view key, const std::string& text,
                            const fmt::dynamic_format_arg_store<fmt::format_context>& args);
  const Dict& tableFor(LanguageType type) const;

  std::shared_ptr<LanguageStore> store_;
  std::shared_ptr<const engine::SystemLanguage> device_;
};

}  // namespace qb::game
