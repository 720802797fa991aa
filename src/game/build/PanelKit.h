#pragma once
// The pieces every panel builder lays its panels out with: the interface palette of the art
// direction and small constructors for positioned objects, labels and pictures. Positions and
// sizes are canvas reference units (1280 x 720), anchored at the parent's centre unless given.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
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

glm::vec4 hexColor(uint32_t rgb);

engine::GameObject& node(const char* name, engine::GameObject& parent, glm::vec2 pos,
                         glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f});

engine::Text& label(const char* name, engine::GameObject& parent, glm::vec2 pos, glm::vec2 size,
                    float fontSize, glm::vec4 color = kBody,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter);

// A picture that lets taps through to what is beneath it.
engine::Image& picture(const char* name, engine::GameObject& parent, glm::vec2 pos, glm::vec2 size,
                       const char* pic, glm::vec4 color = {1, 1, 1, 1});

// A weapon's element tag (ElementTag): a pill in the element's colour with its name.
engine::GameObject& elementTag(engine::GameObject& parent, glm::vec2 pos, glm::vec2 size,
                               float fontSize, bool followsEquipped = false);

}  // namespace qb::game::kit
