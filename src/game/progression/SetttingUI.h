#pragma once
// The settings panel: music and sound switches, the screen shake and reduced motion switches,
// the eight languages and the players' chat group with a copy button. A change is saved at
// once; a new language re-renders every panel on screen. A copy that does not reach the
// clipboard says so. While reduced motion is on, the shake switch shows off and takes no press
// (reduced motion turns the shake off anyway); it keeps its own choice for when it is off.
//
// The layout is SetttingUILayout beside it; bindParts() names the parts it binds.
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace qb::engine {
class Button;
class Image;
class Text;
}  // namespace qb::engine

namespace qb::game {

class OpenUI;

class SetttingUI : public engine::ComponentOf<SetttingUI> {
 public:
  engine::Ref<engine::Text> up_title;
  engine::Ref<engine::Button> up_closeButton;
  engine::Ref<engine::Text> panel1_musicLabel, panel1_audioLabel;
  engine::Ref<engine::Button> panel1_musicButton, panel1_audioButton;
  engine::Ref<engine::Image> panel1_musicButton_close, panel1_musicButton_open;
  engine::Ref<engine::Image> panel1_audioButton_close, panel1_audioButton_open;
  engine::Ref<engine::Text> motion_shakeLabel, motion_reducedLabel;
  engine::Ref<engine::Button> motion_shakeButton, motion_reducedButton;
  engine::Ref<engine::Image> motion_shakeButton_close, motion_shakeButton_open;
  engine::Ref<engine::Image> motion_reducedButton_close, motion_reducedButton_open;
  engine::Ref<engine::Text> panel2_tipText, panel2_copyButton2_text;
  engine::Ref<engine::Button> panel2_copyButton2;
  engine::Ref<OpenUI> openUi;
  std::vector<engine::Ref<engine::Button>> langButtonList;
  engine::Ref<engine::GameObject> openButton;  // the gear that shows this panel, city only
  glm::vec4 colorClose{0.45f, 0.47f, 0.52f, 1};
  glm::vec4 colorOpen{0.30f, 0.68f, 0.36f, 1};
  glm::vec4 colorSelect{1.0f, 0.784f, 0.239f, 1};
  glm::vec4 colorNormal{0.35f, 0.38f, 0.45f, 1};

  // Finds the layout's parts by name; false (and a line per part) when one is missing.
  bool bindParts();
  void render();
  void onMusic();
  void onAudio();
  void onShake();
  void onReducedMotion();
  void onLanguage(int i);
  void onCopy();

  void awake() override;
  void update() override;
};

}  // namespace qb::game
