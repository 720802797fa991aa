#pragma once
// The endless panel: the three endless records (best kills, best wave, runs) and the easy and
// hard starts. A start closes the panel and starts the run through the overlay, which slides
// the fight HUD in only when the run has started. Easy and hard share one set of records.
// The layout is WuJinUILayout beside it; bindParts() names the parts it binds.
#include "engine/core/Component.h"

namespace qb::engine {
class Button;
class Text;
}  // namespace qb::engine

namespace qb::game {

class OpenUI;

class WuJinUI : public engine::ComponentOf<WuJinUI> {
 public:
  static constexpr int kEasy = 0, kHard = 100;

  engine::Ref<engine::Text> up_title;
  engine::Ref<engine::Text> maxKillLabel, maxKillText, maxWaveLabel, maxWaveText, challengeLabel,
      challengeText;
  engine::Ref<engine::Button> button1, button2;
  engine::Ref<engine::Text> button1_text, button2_text;
  engine::Ref<OpenUI> openUi;

  void render();
  // False when the run could not start (the panel closes either way).
  bool startWuJin(int startLevel);

  // Finds the layout's parts by name; false (and a line per part) when one is missing.
  bool bindParts();
  void awake() override;
};

}  // namespace qb::game
