#pragma once
// Small device services over SDL: the clipboard, keeping the screen awake and the system's
// preferred languages.
#include <string>
#include <vector>

namespace qb::platform {

bool setClipboardText(const std::string& text);
std::string clipboardText();
// Stops the screen saver and display sleep for the rest of the run (or allows them again).
void keepScreenAwake(bool awake);
// The system's preferred locales, best first, as "language" or "language_COUNTRY"
// (e.g. "zh_CN", "ko"); empty when the system says nothing.
std::vector<std::string> preferredLocales();

}  // namespace qb::platform
