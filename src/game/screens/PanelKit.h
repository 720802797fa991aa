#pragma once
// The pieces every layout builds its screens with: the interface palette of the art direction,
// positioned objects, labels, pictures, buttons and the pop-up frame, each in one form with its
// style as a parameter. Positions and sizes are canvas reference units (1280 x 720), anchored at
// the parent's centre unless given.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qb::game::kit {

inline const glm::vec4 kTitle{1, 1, 1, 1};
inline const glm::vec4 kBody{0.86f, 0.88f, 0.92f, 1};
inline const glm::vec4 kGold{1.0f, 0.784f, 0.239f, 1};
inline const glm::vec4 kCyan{0.302f, 0.816f, 0.882f, 1};
inline const glm::vec4 kSlate{0.106f, 0.133f, 0.188f, 0.92f};
inline const glm::vec4 kGreen{0.30f, 0.68f, 0.36f, 1};
inline const glm::vec4 kBlue{0.25f, 0.55f, 0.85f, 1};
inline const glm::vec4 kOrange{0.85f, 0.55f, 0.20f, 1};
inline const glm::vec4 kGrey{0.35f, 0.38f, 0.45f, 1};
// A sheet inside a panel, and one cell of a list on it.
inline const glm::vec4 kSheet{0.16f, 0.19f, 0.26f, 1};
inline const glm::vec4 kCell{0.20f, 0.24f, 0.32f, 1};

// Where a pop-up waits, below the canvas, until its OpenUI slides it in.
inline constexpr glm::vec2 kOffScreen{0, -2000};

glm::vec4 hexColor(uint32_t rgb);

engine::GameObject& node(const char* name, engine::GameObject& parent, glm::vec2 pos,
                         glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f});

// Placed at a screen point now (pixels) and tied to an anchor of its parent, so a later resize
// keeps it at the same distance from that corner or edge.
engine::GameObject& nodeAtPixel(const char* name, engine::GameObject& parent, glm::vec2 px,
                                glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f});

engine::Text& label(const char* name, engine::GameObject& parent, glm::vec2 pos, glm::vec2 size,
                    float fontSize, glm::vec4 color = kBody,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter);

// A picture that lets taps through to what is beneath it.
engine::Image& picture(const char* name, engine::GameObject& parent, glm::vec2 pos, glm::vec2 size,
                       const char* pic, glm::vec4 color = {1, 1, 1, 1});

struct ButtonStyle {
  glm::vec4 tint = kBlue;
  float fontSize = 24;
  bool bold = false;
  // The caption "text" (the button's first child) is the button's size less this; none at all
  // without caption.
  glm::vec2 captionInset{0, 0};
  bool caption = true;
  glm::vec2 anchor{0.5f, 0.5f};
};
// The fight's buttons: bold captions, to read at a glance over the action.
inline ButtonStyle bold(glm::vec4 tint, float fontSize) { return {tint, fontSize, true}; }
// The spending screens' buttons: the caption kept clear of the edges, for the longer words of
// some languages.
inline ButtonStyle padded(glm::vec4 tint, float fontSize) {
  return {tint, fontSize, false, {12, 4}};
}
// A button that shows pictures instead of a caption.
inline ButtonStyle bare(glm::vec4 tint) { return {tint, 0, false, {12, 4}, false}; }

engine::Button& button(const char* name, engine::GameObject& parent, glm::vec2 pos, glm::vec2 size,
                       const ButtonStyle& style = {});
// The caption of a button made above; null for one made without.
engine::Text* caption(engine::Button& b);

struct ListStyle {
  bool backing = true;  // a faint shade behind the cells
  float spacing = 8, padding = 6;
};
// A vertical list: the view (a ScrollRect) and its "Content", laid out in cells of cellSize,
// `columns` wide; fit grows the content with its cells.
engine::GameObject& scrollList(engine::GameObject& parent, const char* name, glm::vec2 pos,
                               glm::vec2 size, glm::vec2 cellSize, int columns = 1, bool fit = true,
                               const ListStyle& style = {});

struct FrameStyle {
  float titleDrop = 32;  // the title bar's centre below the panel's top edge
  float titleSize = 32;
  bool closeButton = true;
};
// The fight's pop-ups (results, pause, endless) carry a larger title, without a close button
// where leaving is a choice of its own.
inline constexpr FrameStyle kFightFrame{36, 34, false};

// The frame every pop-up shares: the slate panel and its fade, and a title bar "up" holding
// "title" and, when asked for, "CloseButton". Returns the title bar.
engine::GameObject& panelFrame(engine::GameObject& panel, glm::vec2 size,
                               const FrameStyle& style = {});

// A pop-up on the canvas, built inactive so its screens wake only once it is laid out.
engine::GameObject& popup(engine::GameObject& canvas, const char* name);
// Adds the pop-up's OpenUI, puts it off screen and wakes it.
void finishPopup(engine::GameObject& panel);

}  // namespace qb::game::kit
