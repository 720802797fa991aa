#include "render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/device/Screen.h"
#include "engine/scene/RenderSettings.h"
#include "render/UiDrawer.h"

namespace qb::render {
namespace {
// Eight bytes at a time with a multiply-xorshift step: the frame's lists are a few hundred
// kilobytes, and a byte at a time cost more than the walk that filled them.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void word(uint64_t w) {
    h = (h ^ w) * 0x9e3779b97f4a7c15ull;
    h ^= h >> 32;
  }
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (; n >= 8; n -= 8, b += 8) {
      uint64_t w;
      std::memcpy(&w, b, 8);
      word(w);
    }
    if (n == 0) return;
    uint64_t w = 0;
    std::memcpy(&w, b, n);
    word(w ^ (uint64_t(n) << 56));
  }
  template <class T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
};
}  // namespace

void RenderSystem::render() {
  drew_ = false;
  if (!enabled) return;
  if (!skipUnchanged) {
    gather();
    draw();
    return;
  }
  const double now = engine_.time().realtime;
  // Sources of extra particles are not watched: their frames are gathered whole.
  const bool worldSame = billboardSources_.empty() && watch_.unchanged(engine_);
  // Nobody is playing and the world is as on show: interface motion and the camera's sway
  // wait for the next of a few draws a second, and nothing is gathered meanwhile.
  const bool idleWait = idleDrawInterval > 0 && now - lastDrawTime_ < idleDrawInterval;
  if (worldSame && idleWait && worldHash_ == lastWorldHash_) return;
  if (worldSame) {
    collectView(scene_.view);
    gatherUi();
  } else {
    gather();
  }
  const uint64_t world = worldHash_, ui = hashUi();
  // New glyphs only matter once some text is drawn with them.
  const bool newGlyphs = text_.dirty() && !ui_.vertices().empty();
  const bool same = world == lastWorldHash_ && ui == lastUiHash_ && !newGlyphs;
  if (same && viewDrift() < kMaxDriftPixels) return;
  if (idleWait && world == lastWorldHash_) return;
  lastWorldHash_ = world;
  lastUiHash_ = ui;
  lastDrawTime_ = now;
  draw();
}

void RenderSystem::drawFrame() {
  gather();
  draw();
  invalidate();
}

float RenderSystem::viewDrift() const {
  const SceneView& v = scene_.view;
  if (v.hasCamera != drawnView_.hasCamera) return 1e9f;
  if (!v.hasCamera) return 0;
  const glm::mat4 now = v.projection * v.view, then = drawnView_.projection * drawnView_.view;
  if (now == then) return 0;
  // The farthest any part's centre moved on screen since the frame on show, in pixels.
  const glm::vec2 half(0.5f * static_cast<float>(engine::Screen::width()),
                       0.5f * static_cast<float>(engine::Screen::height()));
  float drift = 0;
  for (const MeshDraw& d : scene_.meshes) {
    const glm::vec4 p(glm::vec3(d.model[3]), 1.0f);
    const glm::vec4 a = now * p, b = then * p;
    // Centres behind the camera or far off screen say little about what is on show.
    if (a.w < 0.3f || b.w < 0.3f) continue;
    const glm::vec2 na = glm::vec2(a) / a.w, nb = glm::vec2(b) / b.w;
    if (std::abs(na.x) > 2 || std::abs(na.y) > 2 || std::abs(nb.x) > 2 || std::abs(nb.y) > 2)
      continue;
    const glm::vec2 delta = (na - nb) * half;
    drift = std::max(drift, std::max(std::abs(delta.x), std::abs(delta.y)));
  }
  return drift;
}

void RenderSystem::gather() {
  collectScene(engine_, scene_, &watch_);
  billboards_ = scene_.billboards;
  for (auto& s : billboardSources_) s(billboards_);
  worldHash_ = hashWorld();
  gatherUi();
}

void RenderSystem::gatherUi() {
  ui_.clear();
  drawEngineUi(engine_, renderer_.pictures(), text_, ui_, uiItems_);
  for (auto& s : uiSources_) s(ui_, text_, renderer_.pictures());
}

void RenderSystem::draw() {
  renderer_.beginFrame(engine::Screen::width(), engine::Screen::height());
  renderer_.drawScene(scene_);
  renderer_.drawBillboards(billboards_, scene_.view);
  renderer_.endScene();
  renderer_.drawUi(ui_, text_);
  drawnView_ = scene_.view;
  drew_ = true;
}

uint64_t RenderSystem::hashWorld() const {
  Hasher h;
  // The scene-wide look (fog, light, sky) is plain numbers in static storage, padding zeroed.
  h.value(engine::RenderSettings::current());
  const SceneView& v = scene_.view;
  // The camera itself is compared by how far it moves things on screen (viewDrift).
  h.value(v.hasCamera);
  h.value(v.projection);
  h.value(v.toSun);
  h.value(v.sunColor);
  // Field by field: structs with padding would hash bytes nobody set.
  for (const MeshDraw& d : scene_.meshes) {
    h.value(d.model);
    h.value(d.material.color);
    const glm::vec3& e = d.material.emission;
    const float tail[4] = {e.x, e.y, e.z, static_cast<float>(d.shape) + (d.material.unlit ? 8 : 0)};
    h.value(tail);
  }
  for (const Billboard& b : billboards_) {
    h.value(b.position);
    h.value(b.size);
    h.value(b.color);
  }
  return h.h == 0 ? 1 : h.h;
}

uint64_t RenderSystem::hashUi() const {
  Hasher h;
  h.value(engine::Screen::width());
  h.value(engine::Screen::height());
  h.value(renderer_.renderScale());
  const auto& ui = ui_.vertices();
  static_assert(sizeof(UiVertex) == 13 * sizeof(float), "UiVertex is hashed as plain floats");
  h.bytes(ui.data(), ui.size() * sizeof(UiVertex));
  return h.h == 0 ? 1 : h.h;
}

}  // namespace qb::render
