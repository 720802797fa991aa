/*
 * Runs a skill button with its cooldown and stock, and the indicator that times the effect. A
 * click takes one from the stock and records the effect in the wrapper list shared through link,
 * where other code, such as a monster's kill money, reads it. The indicator counts down on its own
 * and, when done, calls back into the skill to remove that entry. Skill and SmallSkill each keep a
 * curAmount that falls from 1 to 0 at bit per second and drives an image's fill.
 */
#include "game/battle/Skill.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Parts.h"
#include "engine/core/Throttle.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/FightController.h"
#include "game/battle/SkillHint.h"
#include "game/battle/SkillMove.h"
#include "game/battle/SmallSkill.h"
#include "game/battle/StateLink.h"

namespace qb::game {
using namespace qb::engine;

namespace {
void setFill(Ref<Image>& img, float f) {
  if (img) img->fillAmount = f;
}
}  // namespace

bool Skill::bindParts() {
  bind::Parts b(gameObject(), "Skill");
  b(image1, "icon")(image2, "frame")(imageMask, "mask")(text, "count");
  // The object "locked" serves twice: its text shows the seconds left and its button catches taps
  // while the skill is locked.
  b(secondsText, "locked")(lockedCatcher, "locked");
  button = getComponent<Button>();
  auto textsUnder = [&b](const char* path, std::vector<Ref<Text>>& out) {
    out.clear();
    if (GameObject* o = b.find<GameObject>(path))
      for (auto& c : o->children())
        if (Text* t = c->getComponent<Text>()) out.emplace_back(t);
  };
  textsUnder("mask/badge", countOutline);
  textsUnder("mask/secondsOutline", secondsOutline);
  return b.complete();
}

void Skill::awake() { bindParts(); }

void Skill::start() {
  setFill(imageMask, 1);
  if (button) {
    button->interactable = false;
    // Keeps a repeated start from adding the click handlers again, which would spend two uses on
    // one tap.
    if (!hooked_) {
      hooked_ = true;
      Ref<Skill> self(this);
      button->addOnClick([self] {
        if (self) self->onClick();
      });
      if (Button* catcher = lockedCatcher.get())
        catcher->addOnClick([self] {
          if (self) self->shake();
        });
    }
  }
  showLockState();
}

void Skill::update() {
  // The cooldown runs only while isHave is set, which render does once it sees stock. When
  // curAmount reaches zero the button opens, and a value below zero stops the count.
  if (isHave && curAmount >= 0) {
    curAmount -= bit * Time::deltaTime();
    setFill(imageMask, curAmount);
    if (curAmount <= 0 && button) button->interactable = true;
  }
  if (realTimeDue(refreshLastTime, 0.5) && link::status() == GameStatus::Fight) render();
  showLockState();
}

int Skill::cooldownSeconds() const {
  if (!isHave || curAmount <= 0 || bit <= 0 || (button && button->interactable)) return 0;
  // With curAmount 0.5 and bit 0.1 this gives 5. The small subtraction keeps float error just
  // above 5 from showing as 6.
  return static_cast<int>(std::ceil(curAmount / bit - 1e-4f));
}

void Skill::showLockState() {
  const bool locked = !button || !button->interactable;
  // The catcher is on exactly while the button is locked, so a tap then reaches shake instead of
  // onClick.
  if (Button* catcher = lockedCatcher.get()) catcher->setEnabled(locked);
  const int s = cooldownSeconds();
  const std::string secs = s > 0 ? std::to_string(s) : std::string();
  if (Text* t = secondsText.get()) t->text = secs;
  for (auto& o : secondsOutline)
    if (o) o->text = secs;
}

void Skill::shake() {
  if (hint && link::skillStock(id) <= 0) hint->show();
  // A second shake would take the displaced position as its start and leave the button off its
  // place.
  if (shaking()) return;
  Transform& t = transform();
  // A few quick swings that die away, ending where the button stood.
  auto offset = [](float p) { return glm::vec3(std::sin(p * 6.2832f * 4) * 7.0f * (1 - p), 0, 0); };
  Tween& tw = Engine::current().tweens().add(std::make_shared<OffsetTween>(
      gameObject().lifeToken(), [&t] { return t.localPosition(); },
      [&t](const glm::vec3& start, const glm::vec3& off) { t.setLocalPosition(start + off); },
      offset, 0.35f));
  shake_ = Engine::current().tweens().handleOf(tw);
}

void Skill::render() {
  int n = link::skillStock(id);
  if (n > 0) {
    isHave = true;
  } else {
    isHave = false;
    if (button) button->interactable = false;
    // With no stock the cooldown goes back to full, so newly gained stock has to wait through a
    // whole one.
    curAmount = 1;
    setFill(imageMask, 1);
  }
  if (text) text->text = std::to_string(n);
  for (auto& o : countOutline)
    if (o) o->text = std::to_string(n);
}

bool Skill::ready() const { return button && button->interactable && link::skillStock(id) > 0; }

// The result points into the shared list, so use it before an entry is added or removed. Null
// means no such effect is running.
SkillWrapper* Skill::getSkillWrapperById(int id) {
  for (auto& w : link::skillWrappers())
    if (w.id == id) return &w;
  return nullptr;
}

void Skill::onClick() {
  // Locked before any check, so a second tap cannot get in; update opens the button again after
  // the cooldown.
  if (button) button->interactable = false;
  int n = link::skillStock(id);
  if (n <= 0) return;
  // An effect ends only through its indicator; without one a use would last for ever.
  GameObject* tpl = smallSkillTemplate.get();
  if (!SmallSkill_ && !(tpl && tpl->getComponent<SmallSkill>())) {
    Log::errorf("skill {}: no indicator template", id);
    curAmount = 1;
    return;
  }
  // The stock is taken after the template check, so a use that cannot start costs nothing.
  link::setSkillStock(id, n - 1);
  if (id == SkillId::kStrike) boom();
  auto& ws = link::skillWrappers();
  if (!SmallSkill_) {
    // Drops entries left over without an indicator, so the new effect starts with a Count of 1.
    std::erase_if(ws, [this](const SkillWrapper& w) { return w.id == id; });
    SmallSkill* s = instantiate(*tpl, skillGrid.get()).getComponent<SmallSkill>();
    SmallSkill_ = s;
    s->skill = this;
    // Each indicator shows whose effect it times.
    if (s->icon) s->icon->picture = fmt::format("skill_{}", id);
    s->startAnim(duration);
    SkillWrapper w;
    w.id = id;
    w.Count.set(1);
    ws.push_back(w);
  } else if (SkillWrapper* w = getSkillWrapperById(id)) {
    // Using the skill again while its effect runs raises the Count and restarts the timer at full
    // duration; the remaining time is not added. The second use shows "x2".
    w->Count.set(w->Count.get() + 1);
    SmallSkill_->add(duration, w->Count.get());
  } else {
    // The effects were cleared while the indicator still ran: this use starts afresh.
    SkillWrapper fresh;
    fresh.id = id;
    fresh.Count.set(1);
    ws.push_back(fresh);
    SmallSkill_->startAnim(duration);
  }
  curAmount = 1;
}

// Starts one strike over every monster still in the live list. No damage is dealt here: it lands
// when a strike's collision reaches the monster.
void Skill::boom() {
  FightController* fc = link::fightController();
  GameObject* tpl = boomTemplate.get();
  if (!fc || !tpl) return;
  for (auto& m : fc->monsterInstanceList) {
    if (!m) continue;
    glm::vec3 p = m->transform().position() + boom_offset;
    GameObject& o = Engine::current().instantiate(*tpl, p, glm::quat(1, 0, 0, 0));
    if (auto* s = o.getComponent<SkillMove>()) s->target = &m->gameObject();
  }
}

void Skill::destorySmallSkill(SmallSkill& smallSkill) {
  effectEnded();
  destroy(smallSkill.gameObject());
}

// Removes the effect's entry and forgets the indicator, so the next click builds a new one.
void Skill::effectEnded() {
  auto& ws = link::skillWrappers();
  for (auto it = ws.begin(); it != ws.end(); ++it)
    if (it->id == id) {
      ws.erase(it);
      break;
    }
  SmallSkill_.reset();
}

bool SmallSkill::bindParts() {
  bind::Parts b(gameObject(), "SmallSkill");
  b(image, "ring")(text, "label")(icon, "icon");
  return b.complete();
}

void SmallSkill::awake() { bindParts(); }

void SmallSkill::update() {
  curAmount -= bit * Time::deltaTime();
  if (image) image->fillAmount = curAmount;
  Skill* s = skill.get();
  if (!s) return;
  // The ring goes when its time is up, or at once when the effect was cleared elsewhere.
  if (curAmount <= 0 || !Skill::getSkillWrapperById(s->id)) {
    // Cut before the indicator is destroyed, so its onDestroy finds no skill and does not end the
    // effect a second time.
    skill.reset();
    s->destorySmallSkill(*this);
  }
}

void SmallSkill::onDestroy() {
  // Taken away by anything else, it takes its effect along.
  if (Skill* s = skill.get()) {
    skill.reset();
    s->effectEnded();
  }
}

void SmallSkill::startAnim(int seconds) {
  curAmount = 1;
  // A duration of 8 gives 0.125 a second, so the ring empties in 8 seconds.
  bit = 1.0f / static_cast<float>(seconds);
  if (text) text->text.clear();
}

void SmallSkill::add(int seconds, int count) {
  curAmount = 1;
  bit = 1.0f / static_cast<float>(seconds);
  if (text) text->text = fmt::format("x{}", count);
}

}  // namespace qb::game
