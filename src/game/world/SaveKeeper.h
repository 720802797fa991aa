#pragma once
// The periodic save: every half second of real time it looks, and once more than 10 s have
// passed since its last save it stores the whole record, in every game status, fights
// included; the first save comes at the first look after 10 s of run time. A run without a
// bound store (autoplay, benchmarks, most tests) is left alone, so nothing logs every 10 s.
#include "engine/core/Component.h"

namespace qb::game {

class SaveKeeper : public engine::ComponentOf<SaveKeeper> {
 public:
  static constexpr double kLookSeconds = 0.5;
  static constexpr double kSaveSeconds = 10.0;

  double refreshLastTime = 0;
  double refreshLastTime2 = 0;
  int saves = 0;  // saves made by this keeper

  void update() override;
};

}  // namespace qb::game
