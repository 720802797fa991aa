#pragma once
// Turns the engine's UI draw list into the renderer's batch: pictures (nine-sliced where the
// atlas gives a border), the three fill methods, rotation and scale through the item's
// corners, scroll clipping, and text through the glyph atlas (italic and bold included).
// Also registers every atlas picture's native size with the PictureRegistry.
#include <vector>

#include "engine/ui/UiDraw.h"
#include "render/PictureAtlas.h"
#include "render/TextLayout.h"
#include "render/UiBatch.h"

namespace qb::engine {
class Engine;
}

namespace qb::render {

void registerPictures(const PictureAtlas& atlas);

// Appends one item.
void drawUiItem(const engine::UiDrawItem& item, const PictureAtlas& atlas, TextLayout& text,
                UiBatch& batch);

// Every canvas of the engine, in draw order.
void drawEngineUi(const engine::Engine& engine, const PictureAtlas& atlas, TextLayout& text,
                  UiBatch& batch, std::vector<engine::UiDrawItem>& scratch);

}  // namespace qb::render
