/*
 * Decides whether a line may be broken between two neighbouring characters, for text that wraps
 * without spaces. Two tables list characters barred from starting or ending a line, and a range
 * test picks out the scripts that can break at any character. The functions keep no state and look
 * at one pair at a time.
 */
#include "render/LineBreak.h"

#include <algorithm>
#include <iterator>

namespace qb::render::linebreak {
namespace {
constexpr char32_t kNoStart[] = {
    U'!',      U')',      U',',      U'.',      U':',      U';',      U'?',      U']',
    U'}',      U'%',      U'\u00BB', U'\u2019', U'\u201D', U'\u2026', U'\u2025',  // » ' " … ‥
    U'\u3001', U'\u3002', U'\u3009', U'\u300B', U'\u300D', U'\u300F', U'\u3011', U'\u3015',
    U'\u3017', U'\u3019', U'\u301B', U'\u301E', U'\u301F',  // 、。〉》」』】〕〗〙〛〞〟
    U'\u3005', U'\u303B', U'\u309D', U'\u309E', U'\u30FB', U'\u30FC', U'\u30FD', U'\u30FE',
    U'\u3041', U'\u3043', U'\u3045', U'\u3047', U'\u3049', U'\u3063', U'\u3083', U'\u3085',
    U'\u3087', U'\u308E', U'\u3095', U'\u3096',  // small hiragana
    U'\u30A1', U'\u30A3', U'\u30A5', U'\u30A7', U'\u30A9', U'\u30C3', U'\u30E3', U'\u30E5',
    U'\u30E7', U'\u30EE', U'\u30F5', U'\u30F6',  // small katakana
    U'\uFF01', U'\uFF09', U'\uFF0C', U'\uFF0E', U'\uFF1A', U'\uFF1B', U'\uFF1F', U'\uFF3D',
    U'\uFF5D', U'\uFF05', U'\uFF61', U'\uFF63', U'\uFF64',  // fullwidth closers
};
// Opening brackets and quotes stay with what follows, and currency signs with their amount.
constexpr char32_t kNoEnd[] = {
    U'(',      U'[',      U'{',      U'\u00AB', U'\u2018', U'\u201C', U'\u3008', U'\u300A',
    U'\u300C', U'\u300E', U'\u3010', U'\u3014', U'\u3016', U'\u3018', U'\u301A', U'\u301D',
    U'\uFF08', U'\uFF3B', U'\uFF5B', U'\uFF62', U'$',      U'\uFFE5', U'\uFF04',
};

bool in(const char32_t* first, const char32_t* last, char32_t c) {
  return std::find(first, last, c) != last;
}
}  // namespace

bool noStart(char32_t c) { return in(std::begin(kNoStart), std::end(kNoStart), c); }
bool noEnd(char32_t c) { return in(std::begin(kNoEnd), std::end(kNoEnd), c); }

// Hangul syllables (from U+AC00) lie outside these ranges, so two of them in a row get no break
// here.
bool breaksAround(char32_t c) {
  return (c >= 0x2E80 && c <= 0x303F)     // CJK radicals, symbols and punctuation
         || (c >= 0x3040 && c <= 0x30FF)  // kana
         || (c >= 0x3400 && c <= 0x4DBF)  // ideographs, extension A
         || (c >= 0x4E00 && c <= 0x9FFF)  // ideographs
         || (c >= 0xF900 && c <= 0xFAFF)  // compatibility ideographs
         || (c >= 0xFF00 && c <= 0xFF60)  // fullwidth forms
         || (c >= 0x20000 && c <= 0x3FFFF);
}

// The bans win over the script test: U+4E2D before U+3002 gives false, although both are in range.
// U+4E2D before 'a' gives true, as one side is enough. 'a' before a space gives false, so breaks
// at spaces between Latin words do not come from here.
bool allowedBetween(char32_t prev, char32_t next) {
  if (noStart(next) || noEnd(prev)) return false;
  return breaksAround(prev) || breaksAround(next);
}

}  // namespace qb::render::linebreak
