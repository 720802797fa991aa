/*
 * Shows a timed card on a canvas of its own and reports to the listener how it ended. show()
 * builds the card, keeps it in one static Ref and reports the start; from then on the card's
 * update() or its Close button ends it through finish(), which reports once. isReady() and the
 * service's destructor consult the same Ref, so the limit of one card holds across all instances
 * of the service.
 */
#include "game/services/SponsorBreakAdService.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/MyI18N.h"
#include "game/services/MyAudioController.h"

namespace qb::game {
using namespace qb::engine;

namespace {
// Nothing here clears this after finish(): isReady() relies on the Ref reading as empty once the
// card's object is destroyed.
Ref<GameObject>& cardRoot() {
  // Never destroyed: the controller's service may ask for it while statics go at exit.
  static auto* r = new Ref<GameObject>();
  return *r;
}
constexpr const char* kCardName = "SponsorBreak";
}  // namespace

void SponsorBreakCard::update() {
  // Real time is needed because game time is frozen while a video plays; a countdown on game time
  // would stand still.
  const double left = kSeconds - (Time::realtimeSinceStartup() - startedAt);
  if (left <= 0) {
    finish(ShowResult::Finished);
    return;
  }
  if (Text* t = countdown.get())
    t->text = MyI18N::Instance().getLang("ad_rewardIn", static_cast<int>(std::ceil(left)));
}

void SponsorBreakCard::close() {
  // Close may be pressed after the time has run out but before update() notices. Judging by the
  // clock keeps the reward then: 5.0 seconds is Finished, 4.9 is Skipped.
  const bool over = Time::realtimeSinceStartup() - startedAt >= kSeconds;
  finish(over ? ShowResult::Finished : ShowResult::Skipped);
}

void SponsorBreakCard::finish(ShowResult r) {
  // Both update() and close() can get here for the same card; the flag lets only the first one
  // report.
  if (done_) return;
  done_ = true;
  // The listener and the id are copied out first, so the report does not depend on members of an
  // object already given up for destruction. The call comes last because the listener may run the
  // reward and other game code.
  AdListener* l = listener;
  const std::string id = placementId;
  destroy(gameObject());
  if (l) l->onAdFinish(id, r);
}

GameObject* SponsorBreakAdService::activeCard() { return cardRoot().get(); }

SponsorBreakAdService::~SponsorBreakAdService() {
  GameObject* card = cardRoot().get();
  if (!card) return;
  // Only a card reporting to this service's listener is taken down. Its listener is cleared before
  // destroy(), so a last update() or click has nobody to report to.
  if (auto* c = card->getComponent<SponsorBreakCard>(); c && c->listener == listener_) {
    c->listener = nullptr;
    destroy(*card);
  }
}

bool SponsorBreakAdService::isReady(const std::string&) {
  return Engine::currentOrNull() != nullptr && !cardRoot();
}

void SponsorBreakAdService::show(const std::string& placementId) {
  // A refusal is answered through onAdError, so the request waiting on this show is told instead
  // of staying pending.
  if (!isReady(placementId)) {
    if (listener_) listener_->onAdError("the sponsor break cannot be shown now");
    return;
  }
  Canvas& cv = ui::createCanvas(kCardName);
  cv.sortOrder = 100;
  GameObject& root = cv.gameObject();
  cardRoot() = &root;
  MyI18N& lang = MyI18N::Instance();
  // A veil over everything: the pointer stops here.
  GameObject& veil = ui::createUiObject("veil", &root);
  // Anchors in opposite corners with a size delta of zero stretch the veil over the whole canvas
  // at any resolution.
  ui::rectOf(veil).setAnchors({0, 0}, {1, 1});
  ui::rectOf(veil).setSizeDelta({0, 0});
  veil.addComponent<Image>().color = {0.05f, 0.07f, 0.12f, 0.82f};
  GameObject& card = ui::createUiObject("card", &root);
  ui::rectOf(card).setSizeDelta({560, 320});
  card.addComponent<Image>("panel").color = {0.106f, 0.133f, 0.188f, 0.96f};
  GameObject& title = ui::createUiObject("title", &card);
  ui::rectOf(title).setSizeDelta({520, 60});
  ui::rectOf(title).setAnchoredPosition({0, 125});
  auto& tt = title.addComponent<Text>(lang.getLang("ad_sponsorBreak"));
  tt.fontSize = 40;
  tt.bold = true;
  tt.color = {1, 1, 1, 1};
  GameObject& count = ui::createUiObject("countdown", &card);
  ui::rectOf(count).setSizeDelta({520, 50});
  ui::rectOf(count).setAnchoredPosition({0, 20});
  auto& ct = count.addComponent<Text>();
  ct.fontSize = 30;
  ct.color = {1.0f, 0.784f, 0.239f, 1};
  GameObject& close = ui::createUiObject("CloseButton", &card);
  ui::rectOf(close).setSizeDelta({220, 70});
  ui::rectOf(close).setAnchoredPosition({0, -95});
  close.addComponent<Image>("button").color = {0.35f, 0.38f, 0.45f, 1};
  auto& b = close.addComponent<Button>();
  GameObject& label = ui::createUiObject("text", &close);
  ui::rectOf(label).setSizeDelta({220, 70});
  auto& lt = label.addComponent<Text>(lang.getLang("ad_close"));
  lt.fontSize = 28;
  auto& c = root.addComponent<SponsorBreakCard>();
  c.listener = listener_;
  c.placementId = placementId;
  c.startedAt = Time::realtimeSinceStartup();
  c.countdown = &ct;
  // Filled in now so the card reads 5 from the start, before its first update().
  ct.text = lang.getLang("ad_rewardIn", static_cast<int>(SponsorBreakCard::kSeconds));
  Ref<SponsorBreakCard> ref = &c;
  b.addOnClick([ref] {
    click();
    if (ref) ref->close();
  });
  // Reported last, when the card is complete and activeCard() already returns it.
  if (listener_) listener_->onAdStart(placementId);
}

}  // namespace qb::game
