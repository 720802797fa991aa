#include "platform/SdlDevice.h"

#include <SDL2/SDL.h>

namespace qb::platform {

bool setClipboardText(const std::string& text) {
  // The clipboard needs the video subsystem; a headless run simply has none.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string clipboardText() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return {};
  char* t = SDL_GetClipboardText();
  std::string s = t ? t : "";
  SDL_free(t);
  return s;
}

void keepScreenAwake(bool awake) {
  if (awake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

std::vector<std::string> preferredLocales() {
  std::vector<std::string> out;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return out;
  for (SDL_Locale* l = list; l->language; ++l) {
    std::string s = l->language;
    if (l->country) s += std::string("_") + l->country;
    out.push_back(s);
  }
  SDL_free(list);
  return out;
}

}  // namespace qb::platform
