/*
 * Turns characters into cropped alpha bitmaps with SDL_ttf, walking a chain of font files until
 * one has the character. The constructor opens every chain entry once to fill usable_, and the
 * other lookups skip entries that failed there. Glyph and metrics requests both go through font(),
 * which keeps the opened faces in fonts_ and resizes them in place. A returned font is therefore
 * at the right size just until the next request for the same face.
 */
#include "platform/TtfGlyphSource.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"

namespace qb::platform {
namespace {
const char* kFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/wqy",
                           "/usr/share/fonts/truetype", "/usr/local/share/fonts"};

// The environment's directory comes first, but a file absent there is still looked for in the
// system directories. An empty result means not found, which font() treats as a face that cannot
// open, without logging it.
std::string findFont(const std::string& file) {
  if (const char* dir = std::getenv("QUILLBAR_FONT_DIR")) {
    const auto p = std::filesystem::path(dir) / file;
    if (std::filesystem::exists(p)) return p.string();
  }
  for (const char* d : kFontDirs) {
    const auto p = std::filesystem::path(d) / file;
    if (std::filesystem::exists(p)) return p.string();
  }
  return {};
}
}  // namespace

TtfGlyphSource::Chain TtfGlyphSource::defaultChain() {
  return {{findFont("DejaVuSans.ttf"), findFont("DejaVuSans-Oblique.ttf")},
          {findFont("wqy-microhei.ttc"), ""}};
}

// SDL_ttf may already be running for another user, so ttfStarted_ records whether this object has
// to shut it down.
TtfGlyphSource::TtfGlyphSource(Chain chain) : chain_(std::move(chain)) {
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      engine::Log::error(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
      return;
    }
    ttfStarted_ = true;
  }
  usable_.assign(chain_.size(), false);
  // The size 16 is just for the probe, since font() changes it later. The upright face alone
  // decides: an entry whose regular file fails is skipped for italic too.
  for (size_t i = 0; i < chain_.size(); ++i) usable_[i] = font(i, 16, false) != nullptr;
  if (openFonts() == 0) engine::Log::error("text: no font of the chain could be opened");
}

TtfGlyphSource::~TtfGlyphSource() {
  // Faces are closed before TTF_Quit, which must not run while they are still in use.
  for (auto& [k, face] : fonts_)
    if (face.font) TTF_CloseFont(face.font);
  if (ttfStarted_) TTF_Quit();
}

int TtfGlyphSource::openFonts() const {
  int n = 0;
  for (bool u : usable_) n += u ? 1 : 0;
  return n;
}

// Upright and italic have separate entries even when they share a file, because the slant is a
// style set on the opened font.
TTF_Font* TtfGlyphSource::font(size_t index, int px, bool italic) {
  const auto key = std::make_pair(index, italic);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    const auto& [regular, oblique] = chain_[index];
    const bool ownOblique = italic && !oblique.empty();
    const std::string& path = ownOblique ? oblique : regular;
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), px);
    if (!f && !path.empty())
      engine::Log::error("text: cannot open font " + path + ": " + TTF_GetError());
    if (f && italic && !ownOblique) TTF_SetFontStyle(f, TTF_STYLE_ITALIC);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failed open is stored as well, so the file is not tried or reported again for each
    // character.
    it = fonts_.emplace(key, Face{f, px}).first;
  }
  Face& face = it->second;
  if (face.font && face.pixelSize != px) {
    if (TTF_SetFontSize(face.font, px) != 0) {
      engine::Log::error(std::string("text: cannot set a font's size: ") + TTF_GetError());
      return nullptr;
    }
    // Updated only after the resize succeeds, so a failed one is tried again at the next request.
    face.pixelSize = px;
  }
  return face.font;
}

std::optional<render::GlyphBitmap> TtfGlyphSource::glyph(char32_t cp, int px, bool italic) {
  px = std::clamp(px, 4, 256);
  for (size_t i = 0; i < chain_.size(); ++i) {
    if (!usable_[i]) continue;
    TTF_Font* f = font(i, px, italic);
    if (!f || !TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) continue;
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0)
      continue;
    render::GlyphBitmap g;
    g.advance = advance;
    // Blanks carry an advance but no bitmap; 0x3000 is the ideographic space.
    if (cp == U' ' || cp == U'\t' || cp == 0x3000) return g;
    SDL_Surface* s =
        TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    // If rendering fails the advance is still returned, so the text keeps its spacing.
    if (!s) return g;
    // RGBA32 fixes the byte order in memory whatever the machine's endianness, so alpha is at
    // offset 3 of each pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return g;
    // The rendered surface spans the font's full line height; keep only the inked rows and
    // columns so the atlas stays small, and remember where they sat.
    const int ascent = TTF_FontAscent(f);
    // The bounds start inverted; if no pixel has ink, x1 stays -1 and the bitmap remains 0 x 0.
    int x0 = rgba->w, x1 = -1, y0 = rgba->h, y1 = -1;
    SDL_LockSurface(rgba);
    auto alphaAt = [&](int x, int y) {
      return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    };
    for (int y = 0; y < rgba->h; ++y)
      for (int x = 0; x < rgba->w; ++x)
        if (alphaAt(x, y)) {
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    if (x1 >= x0) {
      g.width = x1 - x0 + 1;
      g.height = y1 - y0 + 1;
      // A negative minx shifts the crop left of the pen: minx -2 with ink from column 0 gives -2,
      // while minx 1 with ink from column 1 gives 1. For the top, ascent 15 and first inked row 4
      // give 11.
      g.bearingX = std::min(minx, 0) + x0;
      g.top = ascent - y0;
      g.alpha.resize(static_cast<size_t>(g.width * g.height));
      for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
          g.alpha[static_cast<size_t>(y * g.width + x)] = alphaAt(x0 + x, y0 + y);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return g;
  }
#ifdef __EMSCRIPTEN__
  // The browser build leaves the large CJK font out of the first download (it packs only the
  // CJK characters of the code itself: the languages' own names and a few others): a CJK
  // language's text, many characters with no glyph, asks the page for the font, which
  // fetches it and starts the game again with it, the save written first.
  constexpr size_t kMissingCjkForFont = 16;
  const bool cjk = (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
                   (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
  // A set, so a repeated character counts once; the sixteenth different one triggers the request.
  if (cjk) missingCjk_.insert(cp);
  if (cjk && !askedForFont_ && missingCjk_.size() >= kMissingCjkForFont) {
    askedForFont_ = true;
    engine::Log::info("text: asking the page for the CJK font");
    EM_ASM({
      if (Module["qbNeedsFont"]) Module["qbNeedsFont"]("cjk");
    });
  }
#endif
  return std::nullopt;
}

render::FontMetrics TtfGlyphSource::metrics(int px) {
  px = std::clamp(px, 4, 256);
  // Looked up by the clamped size, so 300 and 256 share one entry.
  if (auto it = metrics_.find(px); it != metrics_.end()) return it->second;
  render::FontMetrics m;
  // The tallest font of the chain sets the line, so mixed scripts never overlap.
  for (size_t i = 0; i < chain_.size(); ++i) {
    if (!usable_[i]) continue;
    if (TTF_Font* f = font(i, px, false)) {
      m.ascent = std::max(m.ascent, TTF_FontAscent(f));
      // Descents are negative, so the minimum is the deepest: -4 and -6 give -6.
      m.descent = std::min(m.descent, TTF_FontDescent(f));
      m.lineSkip = std::max(m.lineSkip, TTF_FontLineSkip(f));
    }
  }
  metrics_[px] = m;
  return m;
}

}  // namespace qb::platform
