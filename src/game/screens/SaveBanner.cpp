#include "game/screens/SaveBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/MyI18N.h"
#include "game/screens/PanelKit.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

SaveBanner& SaveBanner::addTo(GameObject& canvas) {
  return kit::node("saveBanner", canvas, {0, -100}, {820, 52}, {0.5f, 1})
      .addComponent<SaveBanner>();
}

std::string SaveBanner::textFor(const std::string& failure) {
  // SQLite and the system say it in English; the player reads it in their language.
  const bool full =
      failure.find("full") != std::string::npos || failure.find("No space") != std::string::npos;
  const bool readOnly = failure.find("read-only") != std::string::npos ||
                        failure.find("readonly") != std::string::npos ||
                        failure.find("reading only") != std::string::npos;
  const char* reason = full       ? "save_reason_full"
                       : readOnly ? "save_reason_readonly"
                                  : "save_reason_other";
  MyI18N& i18n = MyI18N::Instance();
  return i18n.getLang("save_failed", i18n.getLang(reason));
}

void SaveBanner::awake() {
  // A strip over the whole of the banner's rect that lets taps through to what is under it.
  const glm::vec2 size = ui::rectOf(gameObject()).sizeDelta();
  Image& bg =
      kit::picture("strip", gameObject(), {0, 0}, size, "button", {0.80f, 0.22f, 0.16f, 0.96f});
  GameObject& strip = bg.gameObject();
  Text& t = kit::label("text", strip, {0, 0}, {size.x - 32, size.y}, 24, kit::kTitle);
  t.shrinkToFit = true;
  strip.setActive(false);
  strip_ = &strip;
  label_ = &t;
}

void SaveBanner::update() {
  const std::string failure = GameData::Instance().saveFailure();
  GameObject* strip = strip_.get();
  if (!strip) return;
  if (failure.empty()) {
    if (strip->activeSelf()) strip->setActive(false);
    return;
  }
  // A purchase just refused says so for a few seconds, then the reason again.
  const GameData& gd = GameData::Instance();
  const double now = Time::realtimeSinceStartup();
  if (gd.refusedUnsaved != refused_) {
    refused_ = gd.refusedUnsaved;
    refusedAt_ = now;
  }
  const bool justRefused = refusedAt_ >= 0 && now - refusedAt_ < kRefusedSeconds;
  // Formed again while shown: the player may change the language meanwhile.
  if (Text* t = label_.get()) {
    std::string want = justRefused ? MyI18N::Instance().getLang("save_refused") : textFor(failure);
    if (t->text != want) t->text = std::move(want);
  }
  if (!strip->activeSelf()) strip->setActive(true);
}

bool SaveBanner::shown() const {
  const GameObject* strip = strip_.get();
  return strip && strip->activeSelf();
}

const std::string& SaveBanner::text() const {
  const Text* t = label_.get();
  return t ? t->text : empty_;
}

}  // namespace qb::game
