// Draws real frames on SDL's offscreen driver (Mesa's software GL through EGL; no display).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/build/models/Models.h"
#include "platform/Display.h"
#include "render/PngWriter.h"

using namespace qb;
using namespace qb::engine;

namespace {
class RenderSmokeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::WindowOptions o;
    o.width = 960;
    o.height = 540;
    o.hidden = true;
    o.allowOffscreen = true;
    o.vsync = false;
    std::string error;
    display_ = platform::Display::open(o, &error).release();
    if (!display_) GTEST_FAIL() << "no offscreen GL context: " << error;
  }
  // Every test starts at the default screen size; these draw into the 960 x 540 display.
  void SetUp() override { Screen::setSize(960, 540); }
  // The display stays open until the process ends: closing it unloads Mesa's driver, whose
  // own allocations would then read as leaks of ours.
  struct Rgb {
    int r, g, b;
  };
  static Rgb at(const std::vector<uint8_t>& px, int w, int h, glm::vec2 screen) {
    // Screen points have y up; the captured rows run top to bottom.
    const int x = static_cast<int>(screen.x), y = h - 1 - static_cast<int>(screen.y);
    const uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
    return {p[0], p[1], p[2]};
  }
  static platform::Display* display_;
};
platform::Display* RenderSmokeTest::display_ = nullptr;

GameObject& fightCamera(Engine& e) {
  GameObject& cam = e.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 6, -10});
  cam.transform().lookAt({0, 0, 6});
  cam.addComponent<Camera>();
  return cam;
}
}  // namespace

// A fight-like frame: sea, path, monsters, a weapon in front of the camera, a particle burst
// and a crosshair picture on top. The frame is not blank, and each thing is where the scene
// puts it.
TEST(RenderSmoke, SoftwareRenderersAreToldFromTheirNames) {
  const std::pair<const char*, bool> names[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"Mesa DRI swrast", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"WebKit WebGL", false},
      {"", false},
  };
  for (const auto& [name, soft] : names)
    EXPECT_EQ(qb::render::Renderer::isSoftwareRenderer(name), soft) << name;
}

TEST_F(RenderSmokeTest, FightFrameShowsSceneWeaponAndCrosshairWhereTheSceneSays) {
  ASSERT_NE(display_, nullptr);
  Engine engine;
  GameObject& sun = engine.createObject("Sun");
  sun.transform().setEulerAngles({50, -30, 0});
  sun.addComponent<DirectionalLight>();
  GameObject& world = engine.createObject("World");
  game::models::buildIsland(world, 30);
  game::models::buildPath(world, {{0, 0, 14}, {2, 0, 8}, {0, 0, 2}}, 2);
  for (int i = 0; i < 5; ++i) {
    GameObject& m = engine.createObject("monster", &world);
    m.transform().setPosition({-4.0f + 2.0f * i, 0, 9});
    game::models::buildMonsterModel(m, {i});
  }
  // A pure red unlit marker: its pixel must land where the camera projects it.
  GameObject& marker = engine.createObject("marker", &world);
  marker.transform().setPosition({3, 1, 6});
  marker.transform().setLocalScale(glm::vec3(0.8f));
  marker.addComponent<MeshRenderer>(MeshShape::Box, Material{{1, 0, 0, 1}, {0, 0, 0}, true});
  GameObject& cam = fightCamera(engine);
  GameObject& weapon = engine.createObject("wq", &cam);
  weapon.transform().setLocalPosition({0.3f, -0.3f, 0.8f});
  game::models::buildWeaponModel(weapon, 0, 3, false, false);
  GameObject& fx = engine.createObject("hit", &world);
  fx.transform().setPosition({-2, 1, 9});
  auto& ps = fx.addComponent<ParticleSystem>();
  ps.startColor = {1, 0.4f, 0.2f, 1};
  ps.startSize = 0.5f;
  ps.emit(30);

  render::RenderSystem& rs = display_->attach(engine);
  glm::vec2 crosshairAt(200, 250);
  rs.addUiSource([&](render::UiBatch& b, render::TextLayout&, const render::PictureAtlas& pics) {
    const auto& r = pics.find("crosshair");
    b.quad({crosshairAt - 32.0f, crosshairAt + 32.0f}, r.uv, glm::vec4(1),
           render::UiTexture::Pictures);
  });
  const auto px = display_->capture(engine);
  const int w = display_->renderer().width(), h = display_->renderer().height();
  ASSERT_EQ(w, Screen::width());
  ASSERT_EQ(px.size(), static_cast<size_t>(w * h * 4));

  // Not blank: many distinct colours.
  std::set<uint32_t> colours;
  for (size_t i = 0; i < px.size(); i += 4 * 7)
    colours.insert((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3));
  EXPECT_GT(colours.size(), 50u);

  const glm::vec3 s = Camera::main()->worldToScreenPoint(marker.transform().position());
  const Rgb red = at(px, w, h, {s.x, s.y});
  EXPECT_GT(red.r, 200);
  EXPECT_LT(red.g, 60);

  // The weapon: the muzzle's projection is on the lower right, covered by dark barrel metal.
  GameObject* kou = weapon.find("model/kou");
  ASSERT_NE(kou, nullptr);
  const glm::vec3 k = Camera::main()->worldToScreenPoint(kou->transform().position() -
                                                         kou->transform().forward() * 0.05f);
  EXPECT_GT(k.x, w / 2.0f);
  EXPECT_LT(k.y, h / 2.0f);
  const Rgb barrel = at(px, w, h, {k.x, k.y});
  EXPECT_LT(barrel.r + barrel.g + barrel.b, 300);

  // The crosshair's white ring passes 20 px right of its centre.
  const Rgb ring = at(px, w, h, crosshairAt + glm::vec2(20, 0));
  EXPECT_GT(ring.r + ring.g + ring.b, 600);

  // Particles brighten the spot they burst at: the same frame without them is darker there,
  // and only there.
  EXPECT_GT(display_->renderer().stats().billboards, 0);
  ps.clear();
  const auto bare = display_->capture(engine);
  ASSERT_EQ(bare.size(), px.size());
  const glm::vec3 burst = Camera::main()->worldToScreenPoint(fx.transform().position());
  const glm::vec3 edge = Camera::main()->worldToScreenPoint(fx.transform().position() +
                                                            cam.transform().right() * 1.6f);
  const int reach = static_cast<int>(glm::length(glm::vec2(edge - burst))) + 1;
  ASSERT_GT(reach, 4);
  int brighter = 0, brighterElsewhere = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgb a = at(px, w, h, {x, y}), b = at(bare, w, h, {x, y});
      if (a.r + a.g + a.b <= b.r + b.g + b.b + 30) continue;
      const bool near = std::abs(x - burst.x) <= reach && std::abs(y - burst.y) <= reach;
      ++(near ? brighter : brighterElsewhere);
    }
  EXPECT_GT(brighter, 40);
  EXPECT_EQ(brighterElsewhere, 0);
}

// A slow machine draws the scene at fewer pixels: it is stretched over the whole drawable, in
// the same place, while the interface keeps every pixel (a thin ring stays crisp).
TEST_F(RenderSmokeTest, AScaledSceneFillsTheDrawableAndTheInterfaceStaysFullSize) {
  ASSERT_NE(display_, nullptr);
  Engine engine;
  engine.createObject("Sun").addComponent<DirectionalLight>();
  GameObject& world = engine.createObject("World");
  game::models::buildIsland(world, 30);
  GameObject& marker = engine.createObject("marker", &world);
  marker.transform().setPosition({-3, 1, 6});
  marker.addComponent<MeshRenderer>(MeshShape::Box, Material{{1, 0, 0, 1}, {0, 0, 0}, true});
  fightCamera(engine);
  const glm::vec2 crosshairAt(600, 300);
  display_->attach(engine).addUiSource(
      [&](render::UiBatch& b, render::TextLayout&, const render::PictureAtlas& pics) {
        b.quad({crosshairAt - 32.0f, crosshairAt + 32.0f}, pics.find("crosshair").uv, glm::vec4(1),
               render::UiTexture::Pictures);
      });
  render::Renderer& r = display_->renderer();
  const glm::vec3 before = Camera::main()->worldToScreenPoint(marker.transform().position());
  const auto full = display_->capture(engine);
  EXPECT_GT(at(full, r.width(), r.height(), {before.x, before.y}).r, 200);
  // Drawn where the marker went, and nothing left of the full-size frame before.
  marker.transform().setPosition({3, 1, 6});
  r.setRenderScale(0.5f);
  const auto half = display_->capture(engine);
  r.setRenderScale(1.0f);
  const int w = r.width(), h = r.height();
  EXPECT_EQ(r.sceneWidth(), w / 2);
  EXPECT_EQ(r.sceneHeight(), h / 2);
  ASSERT_EQ(half.size(), full.size());

  const glm::vec3 s = Camera::main()->worldToScreenPoint(marker.transform().position());
  const Rgb red = at(half, w, h, {s.x, s.y});
  EXPECT_GT(red.r, 200);
  EXPECT_LT(red.g, 60);
  EXPECT_LT(at(half, w, h, {before.x, before.y}).r, 200);
  const Rgb ring = at(half, w, h, crosshairAt + glm::vec2(20, 0));
  EXPECT_GT(ring.r + ring.g + ring.b, 600);
  // Otherwise the same picture, only softer: small differences on average.
  double diff = 0;
  for (size_t i = 0; i < full.size(); i += 4) diff += std::abs(full[i] - half[i]);
  EXPECT_LT(diff / (full.size() / 4), 6.0);
}

// A window that gives up the smoothing pass frees its target; taking the pass back builds it
// again and draws the very same picture as before.
TEST_F(RenderSmokeTest, SmoothingGivenUpAndTakenBackDrawsTheSamePicture) {
  ASSERT_NE(display_, nullptr);
  Engine engine;
  engine.createObject("Sun").addComponent<DirectionalLight>();
  game::models::buildIsland(engine.createObject("World"), 30);
  fightCamera(engine);
  render::Renderer& r = display_->renderer();
  r.setAntialias(true);
  const auto smoothed = display_->capture(engine);
  r.setAntialias(false);
  const auto sharp = display_->capture(engine);
  r.setAntialias(true);
  const auto again = display_->capture(engine);
  EXPECT_TRUE(r.antialias());
  EXPECT_NE(sharp, smoothed);
  EXPECT_EQ(again, smoothed);
}

// A window does not draw a frame that would show the same picture: same lists, or a camera
// that moved nothing by half a pixel. While the player is idle and the world stands still,
// the rest comes at most at the idle interval; anything moving in the world draws at once.
TEST_F(RenderSmokeTest, UnchangedFramesAreSkippedAndAnyVisibleChangeDraws) {
  ASSERT_NE(display_, nullptr);
  Engine engine;
  engine.createObject("Sun").addComponent<DirectionalLight>();
  GameObject& world = engine.createObject("World");
  game::models::buildIsland(world, 30);
  GameObject& box = engine.createObject("box", &world);
  box.transform().setPosition({0, 1, 6});
  box.addComponent<MeshRenderer>(MeshShape::Box, Material{{1, 0, 0, 1}, {0, 0, 0}, false});
  GameObject& cam = fightCamera(engine);
  render::RenderSystem& rs = display_->attach(engine);
  rs.skipUnchanged = true;
  auto drew = [&] {
    engine.frame(1.0 / 60.0);  // the render phase runs the system
    return rs.drewLastFrame();
  };
  EXPECT_TRUE(drew());
  EXPECT_FALSE(drew());
  box.transform().setPosition({0.01f, 1, 6});  // a part moved, however little
  EXPECT_TRUE(drew());
  EXPECT_FALSE(drew());
  const glm::vec3 e = cam.transform().eulerAngles();
  cam.transform().setEulerAngles(e + glm::vec3(0, 0.002f, 0));  // far below a pixel
  EXPECT_FALSE(drew());
  cam.transform().setEulerAngles(e + glm::vec3(0, 1.0f, 0));
  EXPECT_TRUE(drew());
  rs.invalidate();
  EXPECT_TRUE(drew());

  // Idle: the camera's slow turn waits for the interval, a moving part does not.
  rs.idleDrawInterval = 0.5;
  cam.transform().setEulerAngles(e + glm::vec3(0, 2.0f, 0));
  EXPECT_FALSE(drew());
  box.transform().setPosition({0.5f, 1, 6});
  EXPECT_TRUE(drew());
  cam.transform().setEulerAngles(e + glm::vec3(0, 3.0f, 0));
  EXPECT_FALSE(drew());
  rs.enabled = false;
  engine.run(0.6);  // the interval passes
  rs.enabled = true;
  EXPECT_TRUE(drew());
  rs.idleDrawInterval = 0;
  rs.skipUnchanged = false;
  EXPECT_TRUE(drew());
  EXPECT_TRUE(drew());
}

// Faces that come out clockwise on screen are the front faces: the mirror in the view
// matrix flips winding, and culling must keep the outside of a box, not its inside.
TEST_F(RenderSmokeTest, CullingKeepsOutsideFaces) {
  ASSERT_NE(display_, nullptr);
  Engine engine;
  fightCamera(engine);
  GameObject& box = engine.createObject("box");
  box.transform().setPosition({0, 0, 6});
  box.transform().setLocalScale(glm::vec3(3));
  // Lit from the camera side: the face the camera sees must be bright green, which only its
  // outward normal gives (a back face would show the far side's shading).
  box.addComponent<MeshRenderer>(MeshShape::Box, Material{{0, 1, 0, 1}, {0, 0, 0}, false});
  GameObject& sun = engine.createObject("Sun");
  sun.transform().lookAt(sun.transform().position() + glm::vec3(0, -0.6f, 1));
  sun.addComponent<DirectionalLight>();
  display_->attach(engine);
  const auto px = display_->capture(engine);
  const int w = display_->renderer().width(), h = display_->renderer().height();
  const glm::vec3 s = Camera::main()->worldToScreenPoint({0, 0, 6});
  const Rgb c = at(px, w, h, {s.x, s.y});
  EXPECT_GT(c.g, 150);
  EXPECT_LT(c.r, 80);
  EXPECT_GT(display_->renderer().stats().meshInstances, 0);
}

// A translucent mesh draws blended over what is behind it, with the mesh program (the sky is
// drawn between the opaque and the blended meshes).
TEST_F(RenderSmokeTest, TranslucentMeshesBlendOverTheScene) {
  ASSERT_NE(display_, nullptr);
  Engine engine;
  fightCamera(engine);
  GameObject& sun = engine.createObject("Sun");
  sun.transform().lookAt(sun.transform().position() + glm::vec3(0, -0.6f, 1));
  sun.addComponent<DirectionalLight>();
  GameObject& box = engine.createObject("box");
  box.transform().setPosition({0, 0, 6});
  box.transform().setLocalScale(glm::vec3(3));
  box.addComponent<MeshRenderer>(MeshShape::Box, Material{{1, 0, 0, 0.6f}, {0, 0, 0}, false});
  display_->attach(engine);
  const auto px = display_->capture(engine);
  const int w = display_->renderer().width(), h = display_->renderer().height();
  const glm::vec3 s = Camera::main()->worldToScreenPoint({0, 0, 6});
  const Rgb c = at(px, w, h, {s.x, s.y});
  // Red at 60 % over the pale sky: red stays high, green and blue keep under half the sky's.
  EXPECT_GT(c.r, 120) << c.r << " " << c.g << " " << c.b;
  EXPECT_LT(c.g, 120) << c.r << " " << c.g << " " << c.b;
  EXPECT_LT(c.b, 120) << c.r << " " << c.g << " " << c.b;
}

// Chinese, Japanese and Korean draw real glyphs from the font chain: every character inks
// pixels, no character is missing, and different characters give different shapes (a font
// without them would draw the same empty box for all).
TEST_F(RenderSmokeTest, CjkTextDrawsGlyphsNotBoxes) {
  ASSERT_NE(display_, nullptr);
  ASSERT_GT(display_->glyphs().openFonts(), 1);
  auto& glyphs = display_->glyphs();
  const char32_t chars[] = {U'中', U'文', U'日', U'本', U'語', U'한', U'국', U'어', U'é', U'ß'};
  std::set<std::string> shapes;
  for (char32_t c : chars) {
    for (bool italic : {false, true}) {
      auto g = glyphs.glyph(c, 28, italic);
      ASSERT_TRUE(g.has_value()) << static_cast<uint32_t>(c);
      EXPECT_GT(g->width, 4);
      int ink = 0;
      for (uint8_t a : g->alpha) ink += a > 128;
      EXPECT_GT(ink, 10);
      if (!italic) shapes.insert(std::string(g->alpha.begin(), g->alpha.end()));
    }
  }
  EXPECT_EQ(shapes.size(), std::size(chars));

  Engine engine;
  fightCamera(engine);
  render::RenderSystem& rs = display_->attach(engine);
  const std::string line = "中文 日本語 한국어";
  size_t quads = 0;
  rs.addUiSource([&](render::UiBatch& b, render::TextLayout& text, const render::PictureAtlas&) {
    render::TextStyle st;
    st.pixelSize = 32;
    st.color = {0, 0, 0, 1};
    quads = text.draw(b, line, {{20, 200}, {620, 260}}, st);
  });
  const int missingBefore = display_->text().missingGlyphs();
  const auto px = display_->capture(engine);
  EXPECT_EQ(quads, 8u);
  EXPECT_EQ(display_->text().missingGlyphs(), missingBefore);
  const int w = display_->renderer().width(), h = display_->renderer().height();
  int dark = 0;
  for (int y = 200; y < 260; ++y)
    for (int x = 20; x < 620; ++x) {
      const Rgb c = at(px, w, h, {x, y});
      dark += c.r + c.g + c.b < 150;
    }
  EXPECT_GT(dark, 400);
}

// A panel of interface pieces over the scene: titles and body text in all eight languages
// (one italic), icons, a dimmed button, a reload ring part-filled. Every character of every
// language has a glyph. The frame is kept as ui-smoke.png in the build folder for a look.
TEST_F(RenderSmokeTest, InterfaceInEightLanguagesDrawsEveryGlyph) {
  ASSERT_NE(display_, nullptr);
  Engine engine;
  fightCamera(engine);
  Canvas& canvas = ui::createCanvas();
  auto add = [&](const char* name, glm::vec2 pos, glm::vec2 size) -> GameObject& {
    GameObject& o = ui::createUiObject(name, &canvas.gameObject());
    ui::rectOf(o).setAnchoredPosition(pos);
    ui::rectOf(o).setSize(size);
    return o;
  };
  add("panel", {0, 0}, {760, 560}).addComponent<Image>("panel");
  const char* lines[] = {"English: Weapon shop", "中文：武器商店",           "Deutsch: Waffenladen",
                         "Español: Armería",     "Português: Loja de armas", "Français: Armurerie",
                         "日本語：武器屋",       "한국어: 무기 상점"};
  for (int i = 0; i < 8; ++i) {
    Text& t = add("line", {-20, 190 - 52.0f * i}, {620, 48}).addComponent<Text>(lines[i]);
    t.fontSize = 30;
    t.alignment = TextAlign::MiddleLeft;
    t.italic = i == 3;
    t.color = {0.9f, 0.92f, 0.95f, 1};
  }
  add("coin", {320, 190}, {56, 56}).addComponent<Image>("coin");
  add("diamond", {320, 120}, {56, 56}).addComponent<Image>("diamond");
  Image& ring = add("ring", {320, 20}, {90, 90}).addComponent<Image>("ring");
  ring.fillMethod = FillMethod::Radial360;
  ring.fillOrigin = FillOrigin::Top;
  ring.fillAmount = 0.625f;
  ring.color = {0.3f, 0.9f, 0.4f, 1};
  Image& button = add("button", {320, -120}, {150, 64}).addComponent<Image>("button");
  button.color = {0.5f, 0.5f, 0.5f, 0.6f};
  add("icon", {320, -200}, {64, 64}).addComponent<Image>("skill_1");

  const int missing = display_->text().missingGlyphs();
  const auto px = display_->capture(engine);
  EXPECT_EQ(display_->text().missingGlyphs(), missing);
  EXPECT_GT(display_->renderer().stats().uiTriangles, 200);
  render::writePng(std::string(QB_BINARY_DIR) + "/ui-smoke.png", display_->renderer().width(),
                   display_->renderer().height(), px);
}

// A hidden 320 x 180 offscreen display of the caller's own, which keeps it open to the end of
// the process like the suite's other display.
static platform::Display* openSmallDisplay(bool gles, std::string& error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::WindowOptions o;
  o.width = 320;
  o.height = 180;
  o.hidden = true;
  o.vsync = false;
  o.allowOffscreen = true;
  o.preferGles = gles;
  return platform::Display::open(o, &error).release();
}

// The same shaders build and draw on an OpenGL ES 3.0 context, as phones have.
TEST(RenderSmoke, ShadersBuildAndDrawOnGles3) {
  std::string error;
  static platform::Display* display = openSmallDisplay(true, error);
  ASSERT_NE(display, nullptr) << error;
  ASSERT_TRUE(display->window().gles());
  Engine engine;
  GameObject& cam = engine.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 2, -6});
  cam.transform().lookAt({0, 0, 0});
  cam.addComponent<Camera>();
  GameObject& box = engine.createObject("box");
  box.transform().setLocalScale(glm::vec3(2));
  box.addComponent<MeshRenderer>(MeshShape::Box, Material{{1, 0, 0, 1}, {0, 0, 0}, true});
  const auto px = display->capture(engine);
  const int w = display->renderer().width(), h = display->renderer().height();
  const uint8_t* centre = &px[static_cast<size_t>(((h / 2) * w + w / 2) * 4)];
  EXPECT_GT(centre[0], 200);
  EXPECT_LT(centre[1], 60);
}

// The glyph atlas starts with a quarter of its rows and doubles as glyphs fill it: text laid
// out before it grew draws the same after, its glyphs copied into the larger texture.
TEST(RenderSmoke, TextDrawnBeforeTheGlyphAtlasGrewDrawsTheSameAfter) {
  std::string error;
  // Its own display, so its atlas starts empty.
  static platform::Display* display = openSmallDisplay(false, error);
  ASSERT_NE(display, nullptr) << error;
  Screen::setSize(320, 180);
  Engine engine;
  GameObject& cam = engine.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<Camera>();
  int fillerSize = 0;  // 0: the label alone
  display->attach(engine).addUiSource(
      [&](render::UiBatch& b, render::TextLayout& text, const render::PictureAtlas&) {
        render::TextStyle label;
        label.pixelSize = 20;
        text.draw(b, "Quillbar 1234 WAVE", {{10, 60}, {310, 120}}, label);
        if (fillerSize == 0) return;
        render::TextStyle big;
        big.pixelSize = fillerSize;
        big.wrap = false;
        // Laid out, so its glyphs take rows, but clipped away.
        text.draw(b, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", {{0, 0}, {320, 180}},
                  big, {0, 0, 0, 0});
      });
  render::TextLayout& text = display->text();
  const auto before = display->capture(engine);
  ASSERT_EQ(text.atlasRows(), render::TextLayout::kFirstRows);
  for (fillerSize = 30; text.atlasRows() == render::TextLayout::kFirstRows; fillerSize += 6) {
    ASSERT_LT(fillerSize, 120) << "the atlas never grew";
    display->capture(engine);
  }
  EXPECT_LT(text.atlasRows(), render::TextLayout::kAtlasSize);  // grown, not started over
  fillerSize = 0;
  EXPECT_EQ(display->capture(engine), before);
}
