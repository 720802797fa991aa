#include "render/RenderSystem.h"

#include "engine/device/Screen.h"
#include "render/UiDrawer.h"

namespace qb::render {

void RenderSystem::render() {
  if (enabled) drawFrame();
}

void RenderSystem::drawFrame() {
  renderer_.beginFrame(engine::Screen::width(), engine::Screen::height());
  collectScene(engine_, scene_);
  renderer_.drawScene(scene_);
  billboards_ = scene_.billboards;
  for (auto& s : billboardSources_) s(billboards_);
  renderer_.drawBillboards(billboards_, scene_.view);
  renderer_.endScene();
  ui_.clear();
  drawEngineUi(engine_, renderer_.pictures(), text_, ui_, uiItems_);
  for (auto& s : uiSources_) s(ui_, text_, renderer_.pictures());
  renderer_.drawUi(ui_, text_);
}

}  // namespace qb::render
