#include "game/i18n/MyI18N.h"

#include <algorithm>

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

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// Wider fields are a content mistake: "{0:100000000}" would build a 100 MB text.
constexpr long kMaxFieldWidth = 256;

// Empty when every field's width and precision is at most kMaxFieldWidth and written in the
// text itself (a width taken from a parameter could be anything); else why not.
std::string oversizedField(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    size_t end = text.find('}', i);
    if (end == std::string_view::npos) return {};  // malformed: the formatter says so
    std::string_view field = text.substr(i + 1, end - i - 1);
    if (field.find('{') != std::string_view::npos) return "a field width taken from a parameter";
    size_t colon = field.find(':');
    if (colon != std::string_view::npos) {
      long run = 0;
      for (char c : field.substr(colon + 1)) {
        if (c >= '0' && c <= '9') {
          run = std::min(run * 10 + (c - '0'), kMaxFieldWidth + 1);
          if (run > kMaxFieldWidth) return fmt::format("a field wider than {}", kMaxFieldWidth);
        } else {
          run = 0;
        }
      }
    }
    i = end;
  }
  return {};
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
    // Both still take their line; only the last text of a repeated key can be shown.
    if (key.empty())
      Log::errorf("error , empty key on line {} of Lang: {}", keys.size() + 1, line);
    else if (langDict.contains(key))
      Log::errorf("error , key '{}' repeated on line {} of Lang; its last text is used", key,
                  keys.size() + 1);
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
  if (view.starts_with(kBom)) view.remove_prefix(3);
  if (view.find(kBom) == std::string_view::npos) return cutLines(view);
  // One further in comes from joined files; left in, it would become part of a key or text.
  std::vector<std::string> lines = cutLines(view);
  for (size_t n = 0; n < lines.size(); ++n) {
    for (size_t at; (at = lines[n].find(kBom)) != std::string::npos;) {
      Log::errorf("error , a byte order mark inside lang/{} on line {}; it is dropped", name,
                  n + 1);
      lines[n].erase(at, 3);
    }
  }
  std::erase_if(lines, [](const std::string& l) { return l.empty(); });
  return lines;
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
  if (std::string why = oversizedField(text); !why.empty()) {
    Log::errorf("error , text of '{}' does not fit its parameters ({}): {}", key, why, text);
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
