#pragma once
// A label that shows one language key's text and follows a change of language within a
// second. For fixed captions that no screen redraws (the skill names on the skill bar).
#include <string>

#include "engine/core/Component.h"

namespace qb::game {

class LangText : public engine::ComponentOf<LangText> {
 public:
  static constexpr double kRefreshSeconds = 1.0;

  std::string key;

  void update() override;

 private:
  double refreshLastTime_ = -1;
};

}  // namespace qb::game
