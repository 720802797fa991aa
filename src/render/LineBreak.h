#pragma once
// Where a line may break, by the rules readers of each script expect: after a space; between
// two Chinese or Japanese characters, but never before closing punctuation, a small kana or
// the long-vowel mark, nor after opening punctuation; never inside a run of Latin letters and
// digits ("2000-300/0" or "Gatling" stay whole). Korean breaks at spaces like Latin text.
// Text whose words are wider than the line still breaks, at the last character that fits.
namespace qb::render::linebreak {

// Characters that may not start a line (closing marks, small kana, the prolonged sound mark).
bool noStart(char32_t c);
// Characters that may not end a line (opening brackets and quotes).
bool noEnd(char32_t c);
// Ideographs, kana and their punctuation: a line may break on either side of one.
bool breaksAround(char32_t c);
// Whether a line may break between prev and next (neither a space: spaces are break points
// that the layout drops at the end of a line).
bool allowedBetween(char32_t prev, char32_t next);

}  // namespace qb::render::linebreak
