#include "game/battle/FightFeedback.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/Monster.h"
#include "game/i18n/MyI18N.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

namespace {

constexpr float kNumberLife = 0.9f;
constexpr float kMergeWindow = 0.25f;  // a hit this soon after the last on a monster adds to it
constexpr float kNumberRise = 70;      // reference units over its life
constexpr float kCoinFlight = 0.7f;
constexpr float kEdgeTime = 0.45f;
constexpr float kShakeTime = 0.3f;
constexpr float kShakeSize = 0.12f;
constexpr float kBannerTime = 2.2f;
constexpr float kFlashTime = 0.09f;
constexpr float kBaseFlashTime = 0.5f;
constexpr glm::vec3 kFlashGlow{0.75f, 0.75f, 0.75f};
constexpr glm::vec3 kBaseGlow{0.8f, 0.05f, 0.02f};
constexpr glm::vec2 kBarSize{54, 7};
constexpr float kNumberSize = 26, kSkillNumberSize = 38;

GameObject& uiObject(const char* name, GameObject* parent, glm::vec2 size,
                     glm::vec2 anchor = {0.5f, 0.5f}) {
  GameObject& o = ui::createUiObject(name, parent);
  RectTransform& rt = ui::rectOf(o);
  rt.setAnchors(anchor, anchor);
  rt.setSizeDelta(size);
  return o;
}

void placeAt(GameObject& o, glm::vec2 px) { o.transform().setPosition({px.x, px.y, 0}); }

float canvasScale(const GameObject& o) {
  const Canvas* c = Canvas::of(o);
  return c ? c->scaleFactor() : 1.0f;
}

void setGlow(MeshRenderer& r, glm::vec3 emission) {
  Material m = r.material();
  m.emission = emission;
  r.setMaterial(m);
}

// A shake offset from the shake's own sequence: the game's generator is never drawn from.
float wobble(uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return static_cast<float>(s >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

}  // namespace

glm::vec4 FightFeedback::elementColor(WxType wx) {
  switch (wx) {
    case WxType::Metal:
      return {1.0f, 0.86f, 0.35f, 1};
    case WxType::Wood:
      return {0.5f, 0.95f, 0.35f, 1};
    case WxType::Water:
      return {0.4f, 0.78f, 1.0f, 1};
    case WxType::Fire:
      return {1.0f, 0.45f, 0.2f, 1};
    case WxType::Earth:
      return {0.9f, 0.66f, 0.38f, 1};
  }
  return glm::vec4(1);
}

bool FightFeedback::active() const {
  const Engine* e = Engine::currentOrNull();
  return root_ && e && e->sceneViewed();
}

void FightFeedback::awake() {
  const Engine* e = Engine::currentOrNull();
  if (e && e->sceneViewed()) build();
}

void FightFeedback::build() {
  Canvas& cv = ui::createCanvas("FeedbackCanvas");
  cv.sortOrder = -1;  // below the HUD and every panel
  GameObject& root = cv.gameObject();
  root_ = &root;

  // The red edge: one band along each side (every pixel of it costs a software renderer).
  struct Side {
    glm::vec2 min, max;
  };
  const Side sides[] = {{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}};
  constexpr float kEdgeWidth = 26;
  for (int i = 0; i < 4; ++i) {
    GameObject& o = ui::createUiObject("edge", &root);
    RectTransform& rt = ui::rectOf(o);
    rt.setAnchors(sides[i].min, sides[i].max);
    rt.setPivot({i == 3 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f});
    rt.setSizeDelta(i < 2 ? glm::vec2(0, kEdgeWidth) : glm::vec2(kEdgeWidth, 0));
    rt.setAnchoredPosition({0, 0});
    auto& img = o.addComponent<Image>();
    img.color = {0.9f, 0.05f, 0.02f, 0};
    img.raycastTarget = false;
    o.setActive(false);
    edge_.emplace_back(&img);
  }

  bars_.resize(kMaxBars);
  for (Bar& b : bars_) {
    GameObject& o = uiObject("hpBar", &root, kBarSize + glm::vec2(4, 4));
    auto& back = o.addComponent<Image>();
    back.color = {0.05f, 0.05f, 0.08f, 0.75f};
    back.raycastTarget = false;
    GameObject& f = uiObject("fill", &o, kBarSize);
    auto& fill = f.addComponent<Image>();
    fill.color = {0.35f, 0.9f, 0.3f, 1};
    fill.raycastTarget = false;
    o.setActive(false);
    b.obj = &o;
    b.fill = &fill;
  }

  numbers_.resize(kMaxNumbers);
  for (Number& n : numbers_) {
    // A dark copy under the number keeps it readable on sand and grass alike.
    GameObject& o = uiObject("damage", &root, {160, 48});
    auto& shadow = o.addComponent<Text>();
    shadow.bold = true;
    shadow.wrap = false;
    GameObject& top = uiObject("number", &o, {160, 48});
    ui::rectOf(top).setAnchoredPosition({-2, 2});
    auto& t = top.addComponent<Text>();
    t.bold = true;
    t.wrap = false;
    o.setActive(false);
    n.obj = &o;
    n.text = &t;
    n.shadow = &shadow;
  }

  coins_.resize(kMaxCoins);
  for (Coin& c : coins_) {
    GameObject& o = uiObject("coin", &root, {30, 30});
    o.addComponent<Image>("coin").raycastTarget = false;
    o.setActive(false);
    c.obj = &o;
  }

  // The banner on a dark band, so it reads over sea, sand and grass.
  GameObject& banner = uiObject("waveBanner", &root, {660, 86}, {0.5f, 0.72f});
  ui::rectOf(banner).setAnchoredPosition({0, 0});
  auto& band = banner.addComponent<Image>();
  band.raycastTarget = false;
  bannerBand_ = &band;
  GameObject& shade = uiObject("shadow", &banner, {660, 86});
  ui::rectOf(shade).setAnchoredPosition({3, -3});
  auto& st = shade.addComponent<Text>();
  bannerShadow_ = &st;
  GameObject& label = uiObject("text", &banner, {660, 86});
  auto& bt = label.addComponent<Text>();
  for (Text* t : {&st, &bt}) {
    t->fontSize = 64;
    t->bold = true;
    t->wrap = false;
  }
  banner.setActive(false);
  banner_ = &bt;

  // The pops live in the scene, so they fly from where the monster fell.
  GameObject& pops = Engine::current().createObject("DeathPops");
  chunks_.resize(kMaxChunks);
  for (Chunk& c : chunks_) {
    GameObject& o = Engine::current().createObject("chunk", &pops);
    c.mesh = &o.addComponent<MeshRenderer>(MeshShape::Box, Material{});
    o.setActive(false);
    c.obj = &o;
  }
}

void FightFeedback::onDestroy() {
  if (GameObject* s = shaken_.get()) s->transform().setLocalPosition(cameraRest_);
}

// ---- Health bars and hits -----------------------------------------------------------------

FightFeedback::Bar* FightFeedback::barOf(const Monster& m) {
  for (Bar& b : bars_)
    if (b.monster.get() == &m) return &b;
  return nullptr;
}

FightFeedback::Bar* FightFeedback::newBar(Monster& m) {
  for (Bar& b : bars_) {
    if (b.monster) continue;
    b.monster = &m;
    b.parts.clear();
    b.emission.clear();
    std::vector<MeshRenderer*> parts;
    m.gameObject().getComponentsInChildren(parts);
    for (MeshRenderer* r : parts) {
      b.parts.emplace_back(r);
      b.emission.push_back(r->material().emission);
    }
    b.top = 2;
    if (auto* col = m.getComponent<CapsuleCollider>())
      b.top = (col->center.y + col->height * 0.5f) * m.transform().localScale().y + 0.35f;
    b.flash = 0;
    b.obj->setActive(true);
    return &b;
  }
  return nullptr;
}

void FightFeedback::flashParts(Bar& b, bool on) {
  for (size_t i = 0; i < b.parts.size(); ++i)
    if (MeshRenderer* r = b.parts[i].get()) setGlow(*r, on ? kFlashGlow : b.emission[i]);
}

void FightFeedback::releaseBar(Bar& b) {
  if (b.flash > 0) flashParts(b, false);
  b.flash = 0;
  b.monster = nullptr;
  b.parts.clear();
  b.emission.clear();
  if (b.obj) b.obj->setActive(false);
}

void FightFeedback::monsterHit(Monster& m, int damage, bool skill, WxType wx) {
  if (!active()) return;
  Bar* b = barOf(m);
  if (!b) b = newBar(m);
  if (b) {
    if (b->flash <= 0) flashParts(*b, true);
    b->flash = kFlashTime;
  }

  const glm::vec3 top = m.transform().position() + glm::vec3(0, b ? b->top : 2.0f, 0);
  // A hit soon after the last one on the same monster adds to its number.
  Number* into = nullptr;
  for (Number& n : numbers_)
    if (n.age >= 0 && n.age < kMergeWindow && n.monster.get() == &m && n.big == skill) into = &n;
  if (!into)
    for (Number& n : numbers_)
      if (n.age < 0) {
        into = &n;
        n.value = 0;
        n.monster = &m;
        n.big = skill;
        // Spread side by side so numbers on neighbours do not print over each other.
        n.drift = static_cast<float>((&n - numbers_.data()) % 5 - 2) * 9.0f;
        n.obj->setActive(true);
        break;
      }
  if (!into) {
    // A full pool thins the crowd: the hit joins the youngest number of its kind.
    for (Number& n : numbers_)
      if (n.big == skill && (!into || n.age < into->age)) into = &n;
    if (!into) return;
  }
  into->at = top;
  into->age = 0;
  into->value += damage;
  Text& t = *into->text;
  t.text = fmt::format("{}", into->value);
  t.fontSize = skill ? kSkillNumberSize : kNumberSize;
  t.color = elementColor(wx);
  into->shadow->text = t.text;
}

void FightFeedback::monsterDied(Monster& m) {
  if (!active()) return;
  glm::vec3 at = m.transform().position();
  Bar* b = barOf(m);
  const float top = b ? b->top : 2.0f;
  // The monster's own two main colours.
  std::vector<MeshRenderer*> parts;
  m.gameObject().getComponentsInChildren(parts);
  glm::vec4 c0(1), c1(1);
  if (!parts.empty()) c0 = c1 = parts[0]->material().color;
  for (MeshRenderer* r : parts)
    if (r->material().color != c0) {
      c1 = r->material().color;
      break;
    }
  if (b) releaseBar(*b);
  const glm::vec3 mid = at + glm::vec3(0, top * 0.45f, 0);
  popAt(mid, c0, c1);

  // The kill money flies from the monster to the wallet.
  Camera* cam = Camera::main();
  if (!wallet || !cam || !wallet->activeInHierarchy()) return;
  const glm::vec3 p = cam->worldToScreenPoint(mid);
  if (p.z <= 0) return;
  for (Coin& c : coins_)
    if (c.age < 0) {
      c.age = 0;
      c.from = {p.x, p.y};
      c.obj->setActive(true);
      placeAt(*c.obj, c.from);
      break;
    }
}

void FightFeedback::popAt(const glm::vec3& at, const glm::vec4& c0, const glm::vec4& c1) {
  constexpr int kPieces = 12;
  for (int i = 0; i < kPieces && !chunks_.empty(); ++i) {
    // The oldest pieces give way when a crowd dies at once.
    Chunk& c = chunks_[nextChunk_];
    nextChunk_ = (nextChunk_ + 1) % chunks_.size();
    const float a = (static_cast<float>(i) + 0.5f * wobble(shakeSeed_)) * 6.2832f / kPieces;
    const float up = 3.5f + 2.5f * (wobble(shakeSeed_) + 1);
    const float out = 2.0f + 1.5f * (wobble(shakeSeed_) + 1);
    c.velocity = {std::cos(a) * out, up, std::sin(a) * out};
    c.spin = glm::vec3(wobble(shakeSeed_), wobble(shakeSeed_), wobble(shakeSeed_)) * 720.0f;
    c.size = 0.22f + 0.1f * (wobble(shakeSeed_) + 1);
    c.age = 0;
    const glm::vec3 col(i % 2 ? c1 : c0);
    c.mesh->setMaterial(Material{glm::vec4(col, 1), col * 0.35f});
    c.obj->transform().setPosition(at);
    c.obj->transform().setLocalScale(glm::vec3(c.size));
    c.obj->setActive(true);
  }
}

void FightFeedback::ageChunks(float dt) {
  constexpr float kLife = 0.75f, kGravity = 14.0f;
  for (Chunk& c : chunks_) {
    if (c.age < 0) continue;
    c.age += dt;
    if (c.age >= kLife) {
      c.age = -1;
      c.obj->setActive(false);
      continue;
    }
    Transform& t = c.obj->transform();
    glm::vec3 p = t.position() + c.velocity * dt;
    c.velocity.y -= kGravity * dt;
    if (p.y < 0.1f && c.velocity.y < 0) {  // a bounce on the ground, losing most of it
      p.y = 0.1f;
      c.velocity *= glm::vec3(0.5f, -0.3f, 0.5f);
    }
    t.setPosition(p);
    t.setLocalEulerAngles(c.spin * c.age);
    const float u = c.age / kLife;
    t.setLocalScale(glm::vec3(c.size * (u < 0.6f ? 1.0f : 1.0f - (u - 0.6f) / 0.4f)));
  }
}

// ---- The base, the waves ------------------------------------------------------------------

void FightFeedback::baseHit(GameObject* base) {
  if (!active()) return;
  edgeTime_ = kEdgeTime;
  for (auto& e : edge_)
    if (e) e->gameObject().setActive(true);
  if (base != base_.get()) {
    for (auto& [r, em] : baseParts_)
      if (r) setGlow(*r, em);
    baseParts_.clear();
    base_ = base;
    if (base) {
      std::vector<MeshRenderer*> parts;
      base->getComponentsInChildren(parts);
      for (MeshRenderer* r : parts) baseParts_.emplace_back(r, r->material().emission);
    }
  }
  baseFlash_ = kBaseFlashTime;
  for (auto& [r, em] : baseParts_)
    if (r) setGlow(*r, kBaseGlow);
  if (!GameData::Instance().motion().shakes()) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  if (shakeTime_ <= 0 || shaken_.get() != &cam->gameObject()) {
    if (GameObject* s = shaken_.get()) s->transform().setLocalPosition(cameraRest_);
    shaken_ = &cam->gameObject();
    cameraRest_ = cam->transform().localPosition();
  }
  shakeTime_ = kShakeTime;
}

void FightFeedback::waveStarted(int wave, int waves) {
  if (!active() || !banner_) return;
  const std::string label = MyI18N::Instance().getLang("waveCount");
  banner_->text =
      waves > 0 ? fmt::format("{} {}/{}", label, wave, waves) : fmt::format("{} {}", label, wave);
  if (bannerShadow_) bannerShadow_->text = banner_->text;
  bannerTime_ = kBannerTime;
  banner_->gameObject().parent()->setActive(true);
}

void FightFeedback::clear() {
  for (Bar& b : bars_) releaseBar(b);
  for (Number& n : numbers_) {
    n.age = -1;
    n.monster = nullptr;
    if (n.obj) n.obj->setActive(false);
  }
  for (Coin& c : coins_) {
    c.age = -1;
    if (c.obj) c.obj->setActive(false);
  }
  for (Chunk& c : chunks_) {
    c.age = -1;
    if (c.obj) c.obj->setActive(false);
  }
  edgeTime_ = 0;
  ageEdge(0);
  bannerTime_ = 0;
  ageBanner(0);
}

// ---- Every frame --------------------------------------------------------------------------

void FightFeedback::update() {
  if (!root_) return;
  const float dt = Time::deltaTime();
  placeBars();
  ageNumbers(dt);
  ageCoins(dt);
  ageEdge(dt);
  ageBanner(dt);
  ageChunks(dt);
  if (baseFlash_ > 0) {
    baseFlash_ -= dt;
    if (baseFlash_ <= 0)
      for (auto& [r, em] : baseParts_)
        if (r) setGlow(*r, em);
  }
  if (shakeTime_ > 0) {
    shakeTime_ -= dt;
    GameObject* s = shaken_.get();
    if (s && shakeTime_ > 0) {
      const float k = kShakeSize * shakeTime_ / kShakeTime;
      s->transform().setLocalPosition(cameraRest_ +
                                      glm::vec3(wobble(shakeSeed_), wobble(shakeSeed_), 0) * k);
    } else if (s) {
      s->transform().setLocalPosition(cameraRest_);
    }
  }
}

void FightFeedback::placeBars() {
  Camera* cam = Camera::main();
  const float dt = Time::deltaTime();
  for (Bar& b : bars_) {
    if (!b.monster) {
      if (b.obj && b.obj->activeSelf()) releaseBar(b);
      continue;
    }
    Monster& m = *b.monster;
    if (b.flash > 0) {
      b.flash -= dt;
      if (b.flash <= 0) flashParts(b, false);
    }
    if (m.gone() || !cam) {
      releaseBar(b);
      continue;
    }
    const glm::vec3 p = cam->worldToScreenPoint(m.transform().position() + glm::vec3(0, b.top, 0));
    if (p.z <= 0) {
      b.obj->setActive(false);
      continue;
    }
    b.obj->setActive(true);
    placeAt(*b.obj, {p.x, p.y});
    const float full = static_cast<float>(std::max(1, m.fullHp));
    const float f = std::clamp(static_cast<float>(m.Hp.get()) / full, 0.0f, 1.0f);
    if (Image* fill = b.fill.get()) {
      RectTransform& rt = ui::rectOf(fill->gameObject());
      rt.setSizeDelta({kBarSize.x * f, kBarSize.y});
      rt.setAnchoredPosition({-kBarSize.x * (1 - f) * 0.5f, 0});
      // Green to amber to red as it empties.
      fill->color =
          f > 0.5f ? glm::vec4(0.35f, 0.9f, 0.3f, 1)
                   : (f > 0.25f ? glm::vec4(1.0f, 0.75f, 0.2f, 1) : glm::vec4(1.0f, 0.3f, 0.2f, 1));
    }
  }
}

void FightFeedback::ageNumbers(float dt) {
  Camera* cam = Camera::main();
  const float scale = root_ ? canvasScale(*root_) : 1.0f;
  const bool calm = GameData::Instance().motion().reducedMotion;
  for (Number& n : numbers_) {
    if (n.age < 0) continue;
    n.age += dt;
    const glm::vec3 p = cam ? cam->worldToScreenPoint(n.at) : glm::vec3(0, 0, -1);
    if (n.age >= kNumberLife || p.z <= 0) {
      n.age = -1;
      n.monster = nullptr;
      n.obj->setActive(false);
      continue;
    }
    const float u = n.age / kNumberLife;
    placeAt(*n.obj, glm::vec2(p.x + n.drift * scale, p.y + (kNumberRise * u + 8) * scale));
    Text& t = *n.text;
    t.color.a = u < 0.55f ? 1.0f : 1.0f - (u - 0.55f) / 0.45f;
    // A short pop as it lands.
    const float base = n.big ? kSkillNumberSize : kNumberSize;
    t.fontSize = base * (u < 0.12f && !calm ? 1.0f + 0.35f * (1 - u / 0.12f) : 1.0f);
    Text& s = *n.shadow;
    s.fontSize = t.fontSize;
    s.color = {0.08f, 0.06f, 0.05f, t.color.a * 0.8f};
  }
}

void FightFeedback::ageCoins(float dt) {
  if (!wallet) return;
  const Rect r = ui::rectOf(*wallet).screenRect();
  const glm::vec2 to = (r.min + r.max) * 0.5f;
  for (Coin& c : coins_) {
    if (c.age < 0) continue;
    c.age += dt;
    if (c.age >= kCoinFlight) {
      c.age = -1;
      c.obj->setActive(false);
      continue;
    }
    const float u = c.age / kCoinFlight;
    const float e = u * u * (3 - 2 * u);
    glm::vec2 p = c.from + (to - c.from) * e;
    p.y += std::sin(u * 3.14159f) * 60.0f;  // a little arc
    placeAt(*c.obj, p);
  }
}

void FightFeedback::ageEdge(float dt) {
  if (edgeTime_ > 0) edgeTime_ -= dt;
  const float a = std::max(0.0f, edgeTime_) / kEdgeTime;
  for (auto& ref : edge_) {
    Image* e = ref.get();
    if (!e) continue;
    e->color.a = 0.6f * a;
    if (a <= 0 && e->gameObject().activeSelf()) e->gameObject().setActive(false);
  }
}

void FightFeedback::ageBanner(float dt) {
  Text* t = banner_.get();
  if (!t) return;
  GameObject* obj = t->gameObject().parent();
  if (bannerTime_ > 0) bannerTime_ -= dt;
  if (bannerTime_ <= 0) {
    if (obj && obj->activeSelf()) obj->setActive(false);
    return;
  }
  const float u = 1 - bannerTime_ / kBannerTime;
  const float a = u < 0.7f ? 1.0f : 1.0f - (u - 0.7f) / 0.3f;
  t->color = {1, 0.9f, 0.45f, a};
  // It zooms in as it comes, unless the player asked for less motion.
  const bool calm = GameData::Instance().motion().reducedMotion;
  t->fontSize = 64 * (u < 0.1f && !calm ? 0.7f + 3.0f * u : 1.0f);
  if (Text* s = bannerShadow_.get()) {
    s->color = {0.1f, 0.06f, 0.02f, 0.85f * a};
    s->fontSize = t->fontSize;
  }
  if (Image* b = bannerBand_.get()) b->color = {0.04f, 0.05f, 0.1f, 0.45f * a};
}

// ---- What is shown ------------------------------------------------------------------------

int FightFeedback::barsShown() const {
  int n = 0;
  for (const Bar& b : bars_) n += b.obj && b.obj->activeSelf() ? 1 : 0;
  return n;
}
int FightFeedback::numbersShown() const {
  int k = 0;
  for (const Number& n : numbers_) k += n.age >= 0 ? 1 : 0;
  return k;
}
int FightFeedback::numbersTotal() const {
  int k = 0;
  for (const Number& n : numbers_) k += n.age >= 0 ? n.value : 0;
  return k;
}
int FightFeedback::coinsShown() const {
  int k = 0;
  for (const Coin& c : coins_) k += c.age >= 0 ? 1 : 0;
  return k;
}
int FightFeedback::popsShown() const {
  int k = 0;
  for (const Chunk& c : chunks_) k += c.age >= 0 ? 1 : 0;
  return k;
}
const std::string& FightFeedback::bannerText() const {
  static const std::string none;
  return banner_ ? banner_->text : none;
}
std::string FightFeedback::describe() const {
  int flashing = 0;
  for (const Bar& b : bars_) flashing += b.monster && b.flash > 0 ? 1 : 0;
  std::string s = fmt::format("{} bars, {} flashing, {} numbers, {} coins, {} pop pieces",
                              barsShown(), flashing, numbersShown(), coinsShown(), popsShown());
  if (edgeShown()) s += ", base hit";
  if (bannerShown()) s += ", banner \"" + bannerText() + "\"";
  return s;
}

std::string FightFeedback::lastNumberText() const {
  const Number* best = nullptr;
  for (const Number& n : numbers_)
    if (n.age >= 0 && (!best || n.age <= best->age)) best = &n;
  return best ? best->text->text : std::string();
}

}  // namespace qb::game
