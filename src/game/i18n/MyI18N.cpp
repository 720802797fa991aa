#include "game/i18n/MyI18N.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace qb::game {
using engine::Log;

namespace {
std::unique_ptr<MyI18N>& instanceSlot() {
  static std::unique_ptr<MyI18N> i;
  return i;
}

std::vector<std::string> cutAt(std::string_view s, char sep) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == sep) {
      pieces.emplace_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return pieces;
}

// A field's width or precision is read from the table, or from a parameter when nested; one
// damaged line could ask for a text of gigabytes. Wider than three digits is refused.
bool asksForHugeField(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    const size_t colon = text.find(':', i), end = text.find('}', i);
    if (colon == std::string_view::npos || colon > end) continue;
    size_t digits = 0;
    for (size_t j = colon + 1; j < text.size() && text[j] != '}'; ++j) {
      if (text[j] == '{') return true;
      digits = (text[j] >= '0' && text[j] <= '9') ? digits + 1 : 0;
      if (digits > 3) return true;
    }
  }
  return false;
}
}  // namespace

MyI18N& MyI18N::Instance() {
  auto& slot = instanceSlot();
  if (!slot)
    slot = std::make_unique<MyI18N>(engine::Service<LanguageStore>::shared(),
                                    engine::Service<engine::SystemLanguage>::shared());
  return *slot;
}

void MyI18N::resetInstance() { instanceSlot().reset(); }

MyI18N::MyI18N(std::shared_ptr<LanguageStore> store,
               std::shared_ptr<const engine::SystemLanguage> device)
    : store_(std::move(store)), device_(std::move(device)) {
  currLanguage = LanguageType::Chinese;
  for (const std::string& line : readFile("Lang")) {
    std::vector<std::string> pieces = cutAt(line, '=');
    if (pieces.size() != 2) Log::error("error , not contain '='." + line);
    // A line without "=" still takes its place, so the language tables stay aligned; its key
    // is the whole line and so is its master text, as for a key no table holds.
    std::string key = pieces[0];
    std::string text = pieces.size() > 1 ? pieces[1] : pieces[0];
    keys.push_back(key);
    langDict[std::move(key)] = std::move(text);
  }
  for (LanguageType type : kAllLanguageTypes) readFileAndPut(type, keys);

  std::optional<int> stored = store_ ? store_->getInt(std::string(kPreferenceKey)) : std::nullopt;
  std::optional<LanguageType> chosen = stored ? languageTypeFromInt(*stored) : std::nullopt;
  if (chosen) {
    currLanguage = *chosen;
  } else {
    // A value outside the enumeration would index past the language buttons.
    if (stored) Log::errorf("error , stored LanguageType {} is no language", *stored);
    getDefault();
  }
  currLanguageDict = tableFor(currLanguage);
}

std::vector<std::string> MyI18N::cutLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
      if (i > start) lines.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return lines;
}

std::vector<std::string> MyI18N::readFile(std::string_view name) {
  std::optional<std::string> text = engine::Resources::readText("lang/" + std::string(name));
  if (!text) return {};
  std::string_view view(*text);
  // Editors on some systems put a byte order mark in front; it is not part of the first key.
  if (view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
  return cutLines(view);
}

void MyI18N::readFileAndPut(LanguageType type, const std::vector<std::string>& key) {
  std::vector<std::string> lines = readFile(languageTypeName(type));
  if (lines.size() != key.size()) {
    Log::error("error , " + std::string(languageTypeName(type)));
    return;
  }
  Dict table;
  for (size_t i = 0; i < key.size(); ++i) table[key[i]] = std::move(lines[i]);
  languageTypeDict[type] = std::move(table);
}

void MyI18N::getDefault() {
  currLanguage = languageTypeForLocale(device_ ? device_->locale() : std::string());
}

const MyI18N::Dict& MyI18N::tableFor(LanguageType type) const {
  auto it = languageTypeDict.find(type);
  return it != languageTypeDict.end() ? it->second : langDict;
}

void MyI18N::change(LanguageType type) {
  currLanguage = type;
  currLanguageDict = tableFor(type);
  if (store_) store_->setInt(std::string(kPreferenceKey), static_cast<int>(type));
}

void MyI18N::change(int type) {
  std::optional<LanguageType> t = languageTypeFromInt(type);
  if (!t) {
    Log::errorf("error , no language {}", type);
    return;
  }
  change(*t);
}

std::string MyI18N::getLang(std::string_view key) const {
  auto it = currLanguageDict.find(key);
  return it == currLanguageDict.end() ? std::string(key) : it->second;
}

std::string MyI18N::format(std::string_view key, const std::string& text,
                           const fmt::dynamic_format_arg_store<fmt::format_context>& args) {
  if (asksForHugeField(text)) {
    Log::errorf("error , text of '{}' does not fit its parameters (field too wide): {}", key, text);
    return text;
  }
  try {
    return fmt::vformat(text, args);
  } catch (const fmt::format_error& e) {
    Log::errorf("error , text of '{}' does not fit its parameters ({}): {}", key, e.what(), text);
    return text;
  }
}

}  // namespace qb::game
