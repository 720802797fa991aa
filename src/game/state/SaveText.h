#pragma once
// The stored text of a SaveInfo: compact JSON, keys in the order of each record's fields().
// Reading starts from freshly constructed records (their presets), overwrites each field whose
// key is present and ignores keys no record declares. Anything else is a parse failure with a
// one-line reason: malformed JSON, a value of the wrong kind, or a number that is not a
// 32-bit integer.
#include <optional>
#include <string>
#include <string_view>

#include "game/state/SaveInfo.h"

namespace qb::game {

std::string writeSaveText(const SaveInfo& s);
void writeSaveText(const SaveInfo& s, std::string& out);

std::optional<SaveInfo> readSaveText(std::string_view text, std::string& error);

}  // namespace qb::game
