#include <gtest/gtest.h>

#include "game/i18n/LangText.h"
#include "game/i18n/MyI18N.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {

// The skill bar names its skills and follows a change of language within a second.
TEST(LangText, TheSkillButtonsCarryTheirNamesInTheLanguageChosen) {
  test::GameHarness h;
  h.run(0.1);
  const char* names[] = {"Power Boost", "Rapid Fire", "Coin Rush", "Star Strike"};
  for (int id = 0; id < 4; ++id)
    EXPECT_EQ(h.text("Canvas/skillBar/skill_" + std::to_string(id) + "/name/text"), names[id]);
  MyI18N::Instance().change(LanguageType::German);
  h.run(1.1);
  EXPECT_EQ(h.text("Canvas/skillBar/skill_0/name/text"), "Kraftschub");
  MyI18N::Instance().change(LanguageType::English);
}

}  // namespace
}  // namespace qb::game
