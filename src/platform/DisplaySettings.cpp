/*
 * Turns override text, from the environment or from a caller by name, into checked display
 * settings. The text is converted to a number, tested against its setting's range, and stored only
 * if it passes; otherwise the field keeps what it had.
 */
#include "platform/DisplaySettings.h"

#include <cstdlib>
#include <exception>

#include "engine/core/Log.h"

namespace qb::platform {
namespace {
bool parse(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    // stod stops at the first character it cannot use, so "60fps" reads 2 of 5 characters and is
    // refused.
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}
}  // namespace

bool DisplaySettings::set(const std::string& name, const std::string& text) {
  double v = 0;
  const bool number = parse(text, v);
  // The range test comes first, so the cast to int stays defined; 59.5 is refused.
  if (name == "frameCap" && number && v >= -1 && v <= 1000 && v == static_cast<int>(v)) {
    frameCap = static_cast<int>(v);
    return true;
  }
  if (name == "renderScale" && number && (v == 0 || (v >= 0.25 && v <= 1))) {
    renderScale = static_cast<float>(v);
    return true;
  }
  if (name == "antialias" && number && (v == 0 || v == 1)) {
    antialias = v == 1;
    antialiasChosen = true;
    return true;
  }
  engine::Log::error("display: ignoring " + name + " \"" + text + "\"");
  return false;
}

DisplaySettings DisplaySettings::fromEnvironment() {
  DisplaySettings s;
  if (const char* v = std::getenv("QUILLBAR_FRAME_CAP"); v && *v) s.set("frameCap", v);
  if (const char* v = std::getenv("QUILLBAR_RENDER_SCALE"); v && *v) s.set("renderScale", v);
  if (const char* v = std::getenv("QUILLBAR_ANTIALIAS"); v && *v) s.set("antialias", v);
  return s;
}

}  // namespace qb::platform
