/*
 * Leads a new player through the first steps with a pointing hand, a text bubble and a skip
 * button. Each frame update() clears shownThisFrame_ and tries the steps in order: start, aim,
 * then skills and spending. The first to have something to show sets the flag and takes the hand;
 * a target given through pointAt() comes after them, and with no taker the hand is hidden.
 * Finished steps are bits in the save's guide field. Notices about newly built towers run beside
 * this on their own timer.
 */
#include "game/progression/GuideUI.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battle/JoyController.h"
#include "game/i18n/MyI18N.h"
#include "game/progression/Common.h"
#include "game/progression/MainCityUI.h"
#include "game/progression/QiangUI.h"
#include "game/progression/ShopUI.h"
#include "game/screens/MainUI.h"
#include "game/screens/OpenUI.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

namespace {
constexpr const char* kShopTower = "ta_商店";
constexpr const char* kWallTower = "ta_攻击";

// Null while there is no save, so callers test it before use.
SaveInfo* record() {
  return GameData::Instance().saveInfo ? &*GameData::Instance().saveInfo : nullptr;
}

// Any overlap with the screen is enough: a rect half past the edge counts, one that merely touches
// it does not.
bool shownOnScreen(const GameObject* o) {
  if (!o || !o->activeInHierarchy()) return false;
  const Rect r = ui::rectOf(*o).screenRect();
  return r.max.x > 0 && r.max.y > 0 && r.min.x < static_cast<float>(Screen::width()) &&
         r.min.y < static_cast<float>(Screen::height());
}

// Depth first, skipping inactive branches, so a hidden object of the same name does not stop the
// search from reaching an active one.
GameObject* activeNamed(GameObject& o, std::string_view name) {
  if (!o.activeInHierarchy()) return nullptr;
  if (o.name() == name) return &o;
  for (auto& c : o.children())
    if (GameObject* f = activeNamed(*c, name)) return f;
  return nullptr;
}

// Where a tower of the city shows on the screen, if it is shown.
std::optional<glm::vec2> towerOnScreen(const char* name) {
  GameObject* o = nullptr;
  for (auto& r : Engine::current().roots())
    if ((o = activeNamed(*r, name))) break;
  Camera* cam = Camera::main();
  if (!o || !o->activeInHierarchy() || !cam) return std::nullopt;
  glm::vec3 at = o->transform().position();
  if (auto* col = o->getComponent<Collider>()) at = o->transform().transformPoint(col->center);
  const glm::vec3 s = cam->worldToScreenPoint(at);
  // A point behind the camera can still project to plausible x and y, so depth has to rule it out.
  if (s.z <= 0) return std::nullopt;
  return glm::vec2(s.x, s.y);
}

// An open panel leaves gameStatus as it is, so the stack must be empty too.
bool inCityView() {
  const GameStatus s = GameData::Instance().gameStatus;
  return s == GameStatus::MianCity && GameData::Instance().openStack.empty();
}

bool wonAStage() {
  SaveInfo* s = record();
  if (!s || !s->levelInfoList) return false;
  for (const LevelInfo& r : *s->levelInfoList)
    if (r.unLock >= 2 || r.level > 0) return true;
  return false;
}
}  // namespace

GuideUI::GuideUI() { GameData::Instance().guideUi = this; }
// Only the base is copied: targets, timers and step state start from their defaults, and the copy
// becomes the registered guide.
GuideUI::GuideUI(const GuideUI& o) : ComponentOf(o) { GameData::Instance().guideUi = this; }

void GuideUI::awake() {
  GameObject& g = gameObject();
  auto text = [](GameObject* o) { return o ? o->getComponentInChildren<Text>(true) : nullptr; };
  GameObject* h = g.find("hand");
  hand = h ? h->getComponent<Image>() : nullptr;
  bubble = g.find("bubble");
  notice = g.find("notice");
  bubbleText = text(bubble.get());
  noticeText = text(notice.get());
  GameObject* sb = g.find("skipButton");
  skipButton = sb ? sb->getComponent<Button>() : nullptr;
  skipCaption = text(sb);
  if (!hand || !bubbleText || !noticeText || !skipButton) {
    Log::error("GuideUI: a child is missing");
    return;
  }
  Ref<GuideUI> self = this;
  skipButton->addOnClick([self] {
    prog::click();
    if (self) self->skip();
  });
  hide();
  notice->setActive(false);
}

// With no save every step counts as done, which keeps the guide quiet. The kSkipped bit is tested
// along with the step's own, so one skip finishes them all.
bool GuideUI::done(Step s) const {
  const SaveInfo* r = record();
  return !r || (r->guide & (s | kSkipped)) != 0;
}

void GuideUI::mark(Step s) {
  if (SaveInfo* r = record()) r->guide |= s;
}

void GuideUI::skip() {
  mark(kSkipped);
  hide();
  if (notice) notice->setActive(false);
}

// Holds one target, and a new call replaces the last. The seconds run from the call, even while a
// step has the hand, so a short request can lapse unseen.
void GuideUI::pointAt(Button& b, std::string line, double seconds) {
  pointed_ = &b;
  pointedLine_ = std::move(line);
  pointedUntil_ = Time::realtimeSinceStartup() + seconds;
}

RectTransform* GuideUI::root() const { return RectTransform::of(gameObject()); }

void GuideUI::hide() {
  showing_ = {};
  if (hand) hand->gameObject().setActive(false);
  if (bubble) bubble->setActive(false);
}

void GuideUI::pointTo(glm::vec2 screen, const std::string& line) {
  RectTransform* r = root();
  if (!r || !hand || !bubble) return;
  // Screen pixels become the root's local units, the ones the hand and bubble are placed in.
  const glm::vec2 at = r->screenToLocal(screen);
  const float t = static_cast<float>(Time::realtimeSinceStartup());
  hand->gameObject().setActive(true);
  // The fingertip taps at the point: the hand bobs down onto it.
  ui::rectOf(hand->gameObject()).setAnchoredPosition(at - glm::vec2(0, 6 + 6 * std::sin(t * 6)));
  bubble->setActive(!line.empty());
  if (bubbleText) bubbleText->text = line;
  // Above the point in the lower half of the screen, below it in the upper half, and kept on it.
  const Rect area = r->rect();
  // The margins are 8 units, but 70 at the top. With an area from -640 to 640 and a bubble 300
  // wide, x stays within -482 and 482. std::clamp needs its low bound no higher than its high one,
  // so the bubble must be at least 16 narrower and 78 shorter than the area.
  const glm::vec2 half = ui::rectOf(*bubble).size() * 0.5f;
  glm::vec2 p = at + glm::vec2(0, at.y < 0 ? 110 : -150);
  p.x = std::clamp(p.x, area.min.x + half.x + 8, area.max.x - half.x - 8);
  p.y = std::clamp(p.y, area.min.y + half.y + 8, area.max.y - half.y - 70);
  ui::rectOf(*bubble).setAnchoredPosition(p);
}

void GuideUI::update() {
  // pollTowers() dereferences the save without a test and relies on this check.
  if (!hand || !record()) return;
  shownThisFrame_ = false;
  showing_ = {};
  pollTowers();
  if (!done(kStart)) {
    stepStart();
  } else if (!done(kAim)) {
    stepAim();
  } else {
    // The skills step is in a fight and the spending one in the city: one waits not for the
    // other.
    stepSkills();
    if (!shownThisFrame_ && !done(kSpend)) stepSpend();
  }
  // Steps come first; an outside request shows only in frames they leave free, and only while its
  // button is active.
  if (!shownThisFrame_ && pointed_ && Time::realtimeSinceStartup() < pointedUntil_ &&
      pointed_->gameObject().activeInHierarchy()) {
    pointTo(ui::screenCenter(pointed_->gameObject()), pointedLine_);
    shownThisFrame_ = true;
  }
  if (!shownThisFrame_) hide();
  const bool noticeUp = notice && notice->activeSelf();
  if (noticeUp && Time::realtimeSinceStartup() > noticeUntil_) notice->setActive(false);
  skipButton->gameObject().setActive(!done(kSkipped) && (shownThisFrame_ || noticeUp));
  prog::put(skipCaption, MyI18N::Instance().getLang("guide_skip"));
}

void GuideUI::stepStart() {
  const GameStatus s = GameData::Instance().gameStatus;
  if (s != GameStatus::MianCity) {
    // Past the city by Start (or a fight opened some other way): the step has done its work.
    if (s == GameStatus::SelectLevel || s == GameStatus::Fight) mark(kStart);
    return;
  }
  MainUI* ui = GameData::Instance().MainUi.get();
  Button* start = ui ? ui->startButton.get() : nullptr;
  // A covered or off-screen button only pauses the step; it is not marked done.
  if (!inCityView() || !start || !shownOnScreen(&start->gameObject())) return;
  showing_ = kStart;
  shownThisFrame_ = true;
  pointTo(ui::screenCenter(start->gameObject()), MyI18N::Instance().getLang("guide_start"));
}

void GuideUI::stepAim() {
  GameData& gd = GameData::Instance();
  const GameStatus s = gd.gameStatus;
  if (s == GameStatus::GameOver_pre胜利 || s == GameStatus::GameOver_pre失败 ||
      s == GameStatus::GameOver_胜利 || s == GameStatus::GameOver_失败) {
    mark(kAim);  // shown through a whole fight: once is enough
    return;
  }
  JoyController* jc = gd.joyController.get();
  Joystick* stick = jc ? jc->joystick.get() : nullptr;
  if (s != GameStatus::Fight || !stick || !shownOnScreen(&stick->gameObject())) return;
  const double now = Time::realtimeSinceStartup();
  // Only time with the stick pushed past 0.3 counts, and it adds up over separate pushes. The cap
  // of 0.1 s a frame keeps a long gap since lastReal_, such as the time before the fight, from
  // finishing the step at once.
  if (stick->held() && glm::length(stick->value()) > 0.3f)
    aimHeld_ += static_cast<float>(std::clamp(now - lastReal_, 0.0, 0.1));
  lastReal_ = now;
  if (aimHeld_ >= kAimSeconds) {
    mark(kAim);
    // Lets stepSkills() hold its line back for a while after this one.
    aimDoneAt_ = now;
    return;
  }
  showing_ = kAim;
  shownThisFrame_ = true;
  const float t = static_cast<float>(Time::realtimeSinceStartup());
  const Rect r = ui::rectOf(stick->gameObject()).screenRect();
  const glm::vec2 c = (r.min + r.max) * 0.5f;
  // The hand sweeps 0.3 of the stick's width to each side: 60 pixels either way for a stick 200
  // wide, one sweep there and back in about 2.5 s.
  const float swing = 0.3f * (r.max.x - r.min.x) * std::sin(t * 2.5f);
  pointTo(c + glm::vec2(swing, 0), MyI18N::Instance().getLang("guide_aim"));
}

void GuideUI::stepSpend() {
  GameData& gd = GameData::Instance();
  if (!wonAStage()) return;
  const double now = Time::realtimeSinceStartup();
  // The goal is worked out at most twice a second. Until the panel has been seen, a changed goal
  // just moves the target; afterwards a change of kind, id or price is taken as the purchase and
  // ends the step.
  if (now - goalAt_ > 0.5) {
    const auto before = goal_;
    goal_ = bestbuy::nextGoal();
    goalAt_ = now;
    // The pointed-at purchase was made (the goal moved on) or there is nothing to point at.
    const bool bought = before && panelSeen_ &&
                        (!goal_ || goal_->kind != before->kind || goal_->id != before->id ||
                         goal_->price != before->price);
    if (!goal_ || bought) {
      mark(kSpend);
      return;
    }
  }
  if (!goal_) return;
  const bool wall = goal_->kind == DamageBuy::Wall;
  OpenUI* panel = nullptr;
  Button* buy = nullptr;
  if (wall) {
    QiangUI* q = gd.QiangUi.get();
    panel = q ? q->openUi.get() : nullptr;
    buy = q ? q->right_upButton.get() : nullptr;
  } else if (ShopUI* shop = gd.shopUI.get()) {
    panel = shop->openUi.get();
    wqPanel* cell = shop->cellOf(goal_->id);
    buy = cell ? cell->upButton.get() : nullptr;
    // Scrolls the goal's cell into view only until panelSeen_ is set below, so the player can
    // scroll freely afterwards.
    if (cell && panel && panel->isOpen() && !panelSeen_ && shop->scrollRect_主武器)
      shop->scrollRect_主武器->centreOn(cell->gameObject());
  }
  // Being open is not enough: the panel must be on top of the stack, or the hand would point at a
  // button under another panel.
  if (panel && panel->isOpen() && !gd.openStack.empty() && gd.openStack.back() == panel) {
    panelSeen_ = true;
    if (!buy || !buy->gameObject().activeInHierarchy()) return;
    showing_ = kSpend;
    shownThisFrame_ = true;
    pointTo(ui::screenCenter(buy->gameObject()), MyI18N::Instance().getLang("guide_buy"));
    return;
  }
  if (panelSeen_ && gd.openStack.empty()) {
    mark(kSpend);  // looked at and left: the guide does not insist
    return;
  }
  // With some other panel open, or outside the city, the step waits unmarked.
  if (!inCityView()) return;
  const auto at = towerOnScreen(wall ? kWallTower : kShopTower);
  if (!at) return;
  showing_ = kSpend;
  shownThisFrame_ = true;
  pointTo(*at, MyI18N::Instance().getLang("guide_tower"));
}

void GuideUI::stepSkills() {
  const SaveInfo* r = record();
  if (!r || (r->guide & kSkipped) != 0) return;
  // kSkills is marked as soon as the line first shows, so done(kSkills) would cut it off after one
  // frame. A negative skillsUntil_ means it has not started in this run; only then does the bit
  // end the step.
  if (skillsUntil_ < 0 && (r->guide & kSkills) != 0) return;  // done in an earlier run
  const double now = Time::realtimeSinceStartup();
  if (skillsUntil_ >= 0 && now >= skillsUntil_) return;
  if (GameData::Instance().gameStatus != GameStatus::Fight) return;
  if (!skillBar_) skillBar_ = Engine::current().find("Canvas/skillBar");
  GameObject* bar = skillBar_.get();
  if (!bar || !shownOnScreen(bar)) return;
  if (skillsUntil_ < 0) {
    // aimDoneAt_ is set only when the aim step ends by holding the stick, so the wait applies only
    // after that.
    if (aimDoneAt_ > 0 && now - aimDoneAt_ < kSkillsAfterAim) return;  // one line at a time
    mark(kSkills);  // shown once, even when the fight ends before its time is up
    // The deadline is fixed here and keeps running if the bar goes out of sight.
    skillsUntil_ = now + kSkillsSeconds;
  }
  showing_ = kSkills;
  shownThisFrame_ = true;
  pointTo(ui::screenCenter(*bar), MyI18N::Instance().getLang("guide_skills"));
}

void GuideUI::pollTowers() {
  SaveInfo* s = record();
  static const char* keys[5] = {"guide_built_gift", "guide_built_achv", "guide_built_attack",
                                "guide_built_endless", "guide_built_plant"};
  for (int i = 0; i < 5; ++i) {
    // A null pointer counts as not built. The index also picks the text, so keys must follow the
    // order of unLockOf().
    const int* u = MainCityUI::unLockOf(*s, i);
    const int now = u ? *u : 0;
    // Only a tower built while the game runs: one built before stays quiet.
    if (towers_[i] == 0 && now == 1 && !done(kSkipped) && notice && noticeText) {
      noticeText->text = MyI18N::Instance().getLang(keys[i]);
      notice->setActive(true);
      noticeUntil_ = Time::realtimeSinceStartup() + kNoticeSeconds;
    }
    // Stored even when no notice was raised, so a change is seen in one frame only and cannot
    // bring up a late notice.
    towers_[i] = now;
  }
}

}  // namespace qb::game
