/*
 * Shows achievements whose targets and diamond rewards grow with each level, and pays out those
 * that are met. awake() builds one cell per table entry and wires its button; render_one() redraws
 * a cell from the level and count kept in the save. A press goes to onClaim(), which notes the
 * current stage and offers a plain or doubled reward, and then to claim(), which checks again
 * before changing the save and the wallet. Drawing and claiming do nothing until a save is
 * present.
 */
#include "game/progression/AchvUI.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Parts.h"
#include "engine/core/Throttle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/MyI18N.h"
#include "game/progression/Common.h"
#include "game/progression/GiftUI.h"
#include "game/screens/MyTipUI.h"
#include "game/screens/OpenUI.h"
#include "game/state/Saturating.h"
#include "game/state/Wallet.h"

namespace qb::game {
using namespace qb::engine;

AchvBean::AchvBean(int i, std::string key, int data, int dataRate, int diamond, int diamondRate)
    : id(i), langId(std::move(key)) {
  Data.set(data);
  DataRate.set(dataRate);
  Diamond.set(diamond);
  DiamondRate.set(diamondRate);
}

// Grows by a constant factor per level: 10 with rate 2 gives 10, 20 and 40 for levels 0, 1 and 2.
// Working in double keeps high levels from overflowing an int.
double AchvBean::target(int level) const {
  return Data.get() * std::pow(static_cast<double>(DataRate.get()), level);
}
double AchvBean::reward(int level) const {
  return Diamond.get() * std::pow(static_cast<double>(DiamondRate.get()), level);
}

bool AchvCellPanel::bindParts() {
  bind::Parts b(gameObject(), "AchvCellPanel");
  b(title, "title")(rawImage, "rawImage")(rawImage_diamondText, "rawImage/diamondText");
  b(rateText, "rateText")(backImage, "backImage")(backImage_foreImage, "backImage/foreImage");
  b(button, "button")(button_text, "button/text");
  return b.complete();
}

void AchvCellPanel::awake() {
  if (gameObject().childCount() > 0) bindParts();
}

AchvUI::AchvUI() {
  using A = AchvId;
  // After the key come the first target and its growth factor, then the first diamond reward and
  // its growth factor.
  beanList = {{A::kKillCount, "achv_killCount", 10, 2, 5, 2},
              {A::kPassCount, "achv_passCount", 10, 2, 5, 2},
              {A::kFireCount, "achv_fireCount", 100, 2, 2, 2},
              {A::kWqUpCount, "achv_wqUpCount", 10, 2, 5, 2},
              {A::kQiangCount, "achv_qinagCount", 10, 2, 5, 2},
              {A::kPlantCount, "achv_plantCount", 10, 2, 5, 2},
              {A::kWjPassWaveCount, "achv_wjPassWaveCount", 10, 2, 5, 2},
              {A::kGetMoneyCount, "achv_getMoneyCount", 100, 2, 1, 2},
              {A::kGetDiamondCount, "achv_getDiamondCount", 100, 2, 4, 2},
              {A::kWatchCount, "achv_watchCount", 10, 2, 5, 2}};
}

// Returns a reference, so claim() changes the save itself through it. The save pointer is not
// tested here; callers do that first.
AchvInfo& AchvUI::getAchvInfoById(int id) {
  return GameData::Instance().saveInfo->achvTa.getAchvInfoById(id);
}

const AchvBean* AchvUI::getAchvBeanById(int id) const {
  for (const AchvBean& b : beanList)
    if (b.id == id) return &b;
  return nullptr;
}

AchvCellPanel* AchvUI::getAchvCellPanelById(int id) const {
  for (auto& c : cellList)
    if (c && c->id == id) return c.get();
  return nullptr;
}

bool AchvUI::bindParts() {
  bind::Parts b(gameObject(), "AchvUI");
  b(up_title, "up/title")(context, "Scroll View/Content")(achvCellTemplate, "templates/achvCell");
  return b.complete();
}

void AchvUI::awake() {
  GameObject& g = gameObject();
  bindParts();
  openUi = g.getComponent<OpenUI>();
  // The callbacks hold this Ref and test it before use, because they can be called long after
  // awake() has returned.
  Ref<AchvUI> self = this;
  if (openUi)
    openUi->onStartShow = [self] {
      if (self) self->render();
    };
  if (!context || !achvCellTemplate) {
    Log::error("AchvUI: no cell container or template");
    return;
  }
  for (const AchvBean& b : beanList) {
    GameObject& cell = Engine::current().instantiate(*achvCellTemplate, context.get());
    cell.setName(fmt::format("achv{}", b.id));
    cell.setActive(true);
    auto* p = cell.getComponent<AchvCellPanel>();
    // A cell without the panel component stays out of cellList, so it is neither wired nor
    // redrawn.
    if (!p) continue;
    p->id = b.id;
    const int id = b.id;
    if (p->button)
      p->button->addOnClick([self, id] {
        prog::click();
        if (self) self->onClaim(id);
      });
    cellList.emplace_back(p);
  }
  built_ = true;
  render();
}

void AchvUI::render() {
  if (!GameData::Instance().saveInfo) return;
  prog::put(up_title, MyI18N::Instance().getLang("achv"));
  for (auto& c : cellList)
    if (c) render_one(c->id);
}

void AchvUI::render_one(int id) {
  const AchvBean* b = getAchvBeanById(id);
  AchvCellPanel* c = getAchvCellPanelById(id);
  if (!b || !c || !GameData::Instance().saveInfo) return;
  const AchvInfo& info = getAchvInfoById(id);
  const int L = info.Level.get();
  const double T = b->target(L), R = b->reward(L);
  prog::put(c->title, MyI18N::Instance().getLang(b->langId));
  prog::put(c->rawImage_diamondText, fmt::format("x{}", GameData::formatNumber(R)));
  // The count is shown uncapped: 25 against a target of 20 reads "25/20", while the bar below
  // stops at full width.
  prog::put(c->rateText, fmt::format("{}/{}", info.Count.get(), GameData::truncate(T)));
  prog::put(c->button_text, MyI18N::Instance().getLang("gain"));
  // A target of zero or less counts as met, which also avoids dividing by zero.
  const double p = T > 0 ? info.Count.get() / T : 1;
  if (c->button) c->button->interactable = p >= 1;
  if (c->backImage_foreImage) {
    RectTransform& rt = ui::rectOf(c->backImage_foreImage->gameObject());
    rt.setSizeDelta({kBarWidth * static_cast<float>(std::clamp(p, 0.0, 1.0)), rt.sizeDelta().y});
  }
}

// The result is the level itself, which the caller hands back to claim() so that an outdated offer
// can be recognised.
std::optional<int> AchvUI::claimableStage(int id) const {
  const AchvBean* b = getAchvBeanById(id);
  if (!b || !GameData::Instance().saveInfo) return std::nullopt;
  const AchvInfo& info = getAchvInfoById(id);
  const int L = info.Level.get();
  if (b->target(L) > info.Count.get()) return std::nullopt;
  return L;
}

// Pays one stage and moves to the next. With rates of 2, a first target of 10 and a first reward
// of 5, level 1 and a count of 25 meet the target of 20: the claim pays 10, or 20 doubled, and
// leaves level 2 with a count of 5.
bool AchvUI::claim(int id, int stage, bool doubled) {
  const AchvBean* b = getAchvBeanById(id);
  if (!b || !GameData::Instance().saveInfo) return false;
  AchvInfo& info = getAchvInfoById(id);
  const int L = info.Level.get();
  const double T = b->target(L);
  // Offered for another stage (a claim in between), or the target is no longer met.
  if (L != stage || T > info.Count.get()) {
    Log::info("no!");
    render_one(id);
    return false;
  }
  const int64_t R = GameData::truncate(b->reward(L));
  // Doubling happens in 64 bits and the cap comes after it, so the cast to int at the payout
  // cannot overflow.
  const int64_t pay = std::min<int64_t>(doubled ? 2 * R : R, std::numeric_limits<int32_t>::max());
  info.Level.set(sat::add(L, 1));
  // Only the target is taken off; any surplus counts towards the next level.
  info.Count.add(-static_cast<int64_t>(GameData::truncate(T)));
  wallet::payout(0, static_cast<int>(pay));
  if (MyAudioController* a = MyAudioController::Instance.get()) a->PlayLevelUp2();
  // Plain or doubled, the reward window shows what was paid.
  if (GiftUI* gift = GameData::Instance().giftUi.get())
    gift->presentGrant("tip_title", -1, 0, static_cast<int>(pay));
  render_one(id);
  return true;
}

void AchvUI::onClaim(int id) {
  const std::optional<int> stage = claimableStage(id);
  if (!stage) {
    Log::info("no!");
    return;
  }
  // Both dialog callbacks carry the same stage. Once one has claimed, the level has moved on and
  // the other is refused, so one offer cannot pay twice.
  Ref<AchvUI> self = this;
  const int L = *stage;
  // The dialog's video button plays the video; its reward is the doubled claim itself.
  GameData::Instance().TipReward(
      "tip_title", "tip_needAdGetDouble",
      [self, id, L] {
        if (self) self->claim(id, L, false);
      },
      [self, id, L] {
        if (self) self->claim(id, L, true);
      });
}

void AchvUI::update() {
  if (!realTimeDue(refreshLastTime, kRefreshSeconds)) return;
  // A hidden panel is not redrawn on the timer; onStartShow brings it up to date when it opens.
  if (openUi && openUi->isShow) render();
}

}  // namespace qb::game
