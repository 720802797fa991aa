/*
 * Answers the engine's clipboard, sleep and language requests with direct SDL calls, and
 * installSdlDevice() puts one object for each into the engine's service slots.
 */
#include "platform/SdlDevice.h"

#include <SDL2/SDL.h>

#include <memory>

namespace qb::platform {

std::string SdlClipboard::text() const {
  // The clipboard belongs to the video subsystem; without it there is nothing to read.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return {};
  char* t = SDL_GetClipboardText();
  std::string s = t ? t : "";
  // SDL hands over its own allocation, so it is freed once the text has been copied.
  SDL_free(t);
  return s;
}

void SdlClipboard::setText(std::string_view text) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(std::string(text).c_str());
}

void SdlScreenSleep::setSleepTimeout(int seconds) {
  timeout_ = seconds;
  if (seconds == kNeverSleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

std::string SdlSystemLanguage::locale() const {
  std::string tag;
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    if (list[0].language) {
      tag = list[0].language;
      // "zh" with "CN" gives "zh_CN"; a language without a country stays bare, as "en".
      if (list[0].country) tag += std::string("_") + list[0].country;
    }
    // The list and its strings are one block, so a single free releases them.
    SDL_free(list);
  }
  return tag.empty() ? engine::EnvironmentSystemLanguage().locale() : tag;
}

void installSdlDevice() {
  engine::Service<engine::Clipboard>::emplace<SdlClipboard>();
  engine::Service<engine::ScreenSleep>::emplace<SdlScreenSleep>();
  engine::Service<engine::SystemLanguage>::emplace<SdlSystemLanguage>();
}

}  // namespace qb::platform
