/*
 * Supplies the in-memory defaults for both services; each call builds a new object, owned by the
 * returned shared_ptr.
 */
#include "engine/device/HeadlessClipboard.h"
#include "engine/device/HeadlessScreenSleep.h"

namespace qb::engine {

template <>
std::shared_ptr<Clipboard> Service<Clipboard>::makeDefault() {
  return std::make_shared<HeadlessClipboard>();
}

template <>
std::shared_ptr<ScreenSleep> Service<ScreenSleep>::makeDefault() {
  return std::make_shared<HeadlessScreenSleep>();
}

}  // namespace qb::engine
