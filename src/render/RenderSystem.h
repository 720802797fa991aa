#pragma once
// The renderer as an engine system: in the frame's render phase it gathers the live scene,
// the particles and the interface and draws them into the current GL context. Callers that
// only step the simulation (a screenshot after simulated seconds) switch it off meanwhile.
// With skipUnchanged, a frame whose draw lists equal the last drawn one's is not drawn again
// (drewLastFrame() says so, and the window then keeps its picture instead of swapping); a
// camera that only turned so little that nothing moved by kMaxDriftPixels on screen since
// the frame on show counts as unchanged too. Whether a frame is due is decided before the
// scene is walked: a SceneWatch of the last walk says whether the world may have changed, and
// while the player is idle and the world stands still nothing is gathered between the idle
// draws.
#include <cstdint>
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

  static constexpr float kMaxDriftPixels = 0.5f;
  bool enabled = true;
  bool skipUnchanged = false;
  // With skipUnchanged and > 0 (the player is idle): while the world's draw lists stay the
  // same, frames whose only changes are the interface or the camera come at most this often.
  double idleDrawInterval = 0;
  void addUiSource(UiSource s) { uiSources_.push_back(std::move(s)); }
  void addBillboardSource(BillboardSource s) { billboardSources_.push_back(std::move(s)); }

  void render() override;
  // Draws one frame now, whatever `enabled` says.
  void drawFrame();

  // Whether the last render phase drew (false when switched off or skipped as unchanged).
  bool drewLastFrame() const { return drew_; }
  // Makes the next frame draw whatever it holds (the window was uncovered or resized).
  void invalidate() {
    lastWorldHash_ = lastUiHash_ = 0;
    watch_.forget();
  }

  // Gathers this frame's scene and interface (lastScene(), lastUi()) without drawing, and
  // whether they would draw what the frame on show does.
  void gather();
  bool sameAsDrawn() const { return worldHash_ == lastWorldHash_ && hashUi() == lastUiHash_; }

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
  SceneWatch watch_;
  // worldHash_: the scene as last gathered; last*: as last drawn.
  uint64_t worldHash_ = 0, lastWorldHash_ = 0, lastUiHash_ = 0;
  double lastDrawTime_ = -1e9;
  bool drew_ = false;

  // The interface's part of gather(), and the particles' extra sources.
  void gatherUi();
  void draw();
  uint64_t hashWorld() const;
  uint64_t hashUi() const;
  float viewDrift() const;
  SceneView drawnView_;
};

}  // namespace qb::render
