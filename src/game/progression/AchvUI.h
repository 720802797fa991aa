#pragma once
// The ten achievements and their staged diamond rewards. Target and reward double from one
// stage to the next. Cells render each time the panel opens and every second while it is
// shown, so progress made with the panel open becomes claimable at once. A claim pays through
// the wallet only while the stage it was offered for is still current and its target is met:
// a doubled claim whose video ends after a plain one cannot pay twice.
//
// The layout is AchvUILayout beside it; each bindParts() names the parts it binds.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/state/MaskedInt.h"

namespace qb::engine {
class Button;
class Image;
class Text;
}  // namespace qb::engine

namespace qb::game {

class OpenUI;
struct AchvInfo;

struct AchvBean {
  int id = 0;
  std::string langId;
  MaskedInt Data, DataRate, Diamond, DiamondRate;
  AchvBean(int id, std::string langId, int data, int dataRate, int diamond, int diamondRate);
  // The target and the reward at stage level, in double precision.
  double target(int level) const;
  double reward(int level) const;
};

class AchvCellPanel : public engine::ComponentOf<AchvCellPanel> {
 public:
  engine::Ref<engine::Text> title, rawImage_diamondText, rateText, button_text;
  engine::Ref<engine::Image> rawImage, backImage, backImage_foreImage;
  engine::Ref<engine::Button> button;
  int id = 0;
  // Finds the layout's parts by name; false (and a line per part) when one is missing.
  bool bindParts();
  void awake() override;
};

class AchvUI : public engine::ComponentOf<AchvUI> {
 public:
  static constexpr float kRefreshSeconds = 1.0f;
  static constexpr float kBarWidth = 360.0f;

  engine::Ref<engine::GameObject> context;
  engine::Ref<engine::GameObject> achvCellTemplate;
  std::vector<AchvBean> beanList;
  std::vector<engine::Ref<AchvCellPanel>> cellList;
  engine::Ref<engine::Text> up_title;
  engine::Ref<OpenUI> openUi;
  double refreshLastTime = 0;

  AchvUI();

  static AchvInfo& getAchvInfoById(int id);
  const AchvBean* getAchvBeanById(int id) const;
  AchvCellPanel* getAchvCellPanelById(int id) const;
  void render();
  void render_one(int id);
  void onClaim(int id);
  // The claims the dialog runs; each checks the stage and target it was offered for. True
  // when it paid.
  bool claim(int id, int stage, bool doubled);
  // The stage a claim offered now is for, or none while the target is not met.
  std::optional<int> claimableStage(int id) const;

  // Finds the layout's parts by name; false (and a line per part) when one is missing.
  bool bindParts();
  void awake() override;
  void update() override;

 private:
  bool built_ = false;
};

}  // namespace qb::game
