#pragma once
// A weapon definition, on each weapon model under the weapon holder. Its muzzles and spinning
// barrel are parts of its own model, bound by name when it is created. The fields the economy
// rules read (id, wx, Ad, As, adRate, asRate) come from WqDef.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/state/BattleTypes.h"
#include "game/state/MaskedInt.h"
#include "game/state/WqDef.h"

namespace qb::game {

class Wq : public engine::ComponentOf<Wq>, public WqDef {
 public:
  std::string name_;
  std::string memo;
  std::string png;
  std::string audioClip;
  engine::Ref<engine::GameObject> bullet;
  engine::Ref<engine::GameObject> kou;
  WqType1 wqType1 = WqType1::主;
  WqType2 wqType2 = WqType2::枪;
  MaskedInt Money;
  MaskedInt Diamond;
  float hd_换单时间 = 2;
  MaskedInt DanJia;
  int skill = 0;
  int maxLevel = 10;
  engine::Ref<engine::GameObject> 加特林枪管;
  engine::Ref<engine::GameObject> kou2;
  // Model paths of the parts above, relative to the weapon object.
  std::string kouPath = "kou";
  std::string kou2Path;
  std::string barrelPath;

  void awake() override;
  void onEnable() override;

 private:
  bool checked_ = false;
};

}  // namespace qb::game
