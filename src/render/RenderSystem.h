#pragma once
// The renderer as an engine system: in the frame's render phase it gathers the live scene,
// the particles and the interface and draws them into the current GL context. Callers that
// only step the simulation (a screenshot after simulated seconds) switch it off meanwhile.
#include <functional>

#include "engine/core/Engine.h"
#include "engine/ui/UiDraw.h"
#include "render/Renderer.h"
#include "render/SceneDrawList.h"
#include "render/TextLayout.h"
#include "render/UiBatch.h"

namespace qb::render {

class RenderSystem final : public engine::EngineSystem {
 public:
  // The engine's canvases are drawn every frame; a source adds more triangles after them.
  using UiSource = std::function<void(UiBatch&, TextLayout&, const PictureAtlas&)>;
  // Adds particle billboards for this frame.
  using BillboardSource = std::function<void(std::vector<Billboard>&)>;

  RenderSystem(engine::Engine& engine, Renderer& renderer, TextLayout& text)
      : engine_(engine), renderer_(renderer), text_(text) {}

  bool enabled = true;
  void addUiSource(UiSource s) { uiSources_.push_back(std::move(s)); }
  void addBillboardSource(BillboardSource s) { billboardSources_.push_back(std::move(s)); }

  void render() override;
  // Draws one frame now, whatever `enabled` says.
  void drawFrame();

  const SceneDrawList& lastScene() const { return scene_; }
  const UiBatch& lastUi() const { return ui_; }

 private:
  engine::Engine& engine_;
  Renderer& renderer_;
  TextLayout& text_;
  SceneDrawList scene_;
  std::vector<Billboard> billboards_;
  UiBatch ui_;
  std::vector<engine::UiDrawItem> uiItems_;
  std::vector<UiSource> uiSources_;
  std::vector<BillboardSource> billboardSources_;
};

}  // namespace qb::render
