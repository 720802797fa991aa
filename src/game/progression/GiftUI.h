#pragma once
// The gift panel and the opened-gift window. The panel sells three boxes: a free one every
// eight hours and one each for money and diamonds. Every gift, wherever it comes from (the
// boxes, the reward offers, the offline reward, the special bundles), is paid at once through
// the wallet and then presented in the opened-gift window; a presentation that cannot show
// now (a fight, or the window already up) waits its turn and shows in the city.
//
// Special bundles, and what gives them (the choice is the game's own): "7" on the first start
// of each new calendar day after the first; "2" once all twelve levels are cleared (weapon 14
// and plant kinds 5 and 7); "3" once an endless run reaches wave kEndlessBundleWave (weapon
// 22); "1" from the diagnostics panel only. "6", "8" and "9" are there for callers to come.
//
// The layouts are GiftUILayout beside it; bindParts() names the parts it binds, the window's
// (a sibling on the canvas, "GiftOpenUI") among them.
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace qb::engine {
class Button;
class GridLayout;
class Image;
class Text;
}  // namespace qb::engine

namespace qb::game {

class OpenUI;

class GiftUI : public engine::ComponentOf<GiftUI> {
 public:
  static constexpr float kRefreshSeconds = 0.5f;
  static constexpr int kGrantingCells = 8;
  static constexpr int kEndlessBundleWave = 60;
  static constexpr int kBundleWeapon2 = 14, kBundleWeapon3 = 22;
  // The window's cell templates: the ones a box draws from, in cellList order (skills 1..4,
  // then money and diamonds twice), and the bundles' weapons and plants.
  static constexpr std::array<const char*, kGrantingCells> kGrantCellNames = {
      "skillCell1",   "skillCell2",    "skillCell3",   "skillCell4",
      "moneyCell300", "diamondCell20", "moneyCell888", "diamondCell100"};
  static constexpr std::array<const char*, 4> kBundleCellNames = {"wqCell14", "wqCell22",
                                                                  "plantCell5", "plantCell7"};

  engine::Ref<engine::Text> up_title;
  engine::Ref<engine::Button> up_closeButton;
  engine::Ref<engine::Text> rawImage1_text, rawImage1_upButton_text;
  engine::Ref<engine::Button> rawImage1_upButton;
  engine::Ref<engine::Text> rawImage2_text, rawImage2_upButton_moneyText;
  engine::Ref<engine::Button> rawImage2_upButton;
  engine::Ref<engine::Text> rawImage3_text, rawImage3_upButton_diamondText;
  engine::Ref<engine::Button> rawImage3_upButton;
  engine::Ref<engine::Text> tipText;
  engine::Ref<engine::Text> open_up_title, open_button1_text;
  engine::Ref<engine::Button> open_button1;
  engine::Ref<OpenUI> openUi;
  engine::Ref<OpenUI> openOpenUI;
  engine::Ref<engine::GameObject> open_grid;
  std::vector<engine::Ref<engine::GameObject>> cellList;  // skills 1..4, money, diamonds (2 each)
  engine::Ref<engine::GameObject> wqCell14, wqCell22, plantCell5, plantCell7;
  const int feeSecond = 28800;
  const int price1 = 1000;
  const int price2 = 500;
  double refreshLastTime = 0;
  double triggerLastTime = 0;

  GiftUI();
  GiftUI(const GiftUI& o);

  // Finds the layouts' parts by name; false (and a line per part) when one is missing.
  bool bindParts();
  void render();
  void render_button();
  void renderOpenWin();
  // Seconds until the free box is back: more than its period after a clock set back.
  int64_t freeWait() const;
  // The figure shown: freeWait() within 0 and the period.
  int freeRemaining() const;
  void onFreeBox();
  void onMoneyBox();
  void onDiamondBox();
  void onOk();

  void openGift(int type);
  // The money and diamond gifts of a video (the floating offers and the shortage dialogs).
  void openMoneyGitf();
  void openDiamondGitf();
  void openLixianGift(int money, int diamond);
  void openSpecialGift(const std::string& type);
  // What a video's money (or diamond) gift pays at city level L: (u + L + 4 (L div 5) + 1)
  // times 200 (or 4), u from 0 to 1.
  struct Range {
    int low = 0, high = 0;
  };
  static Range videoGift(int L, bool money);
  static int videoGiftAt(int L, bool money, double u);
  // The bundle triggers: the daily one, all levels cleared, the endless wave.
  void checkBundles();

  // What the window will show next, and how many are waiting.
  size_t pendingCount() const { return pending_.size(); }
  // Shows what was granted elsewhere and paid already (a harvest, an achievement): a skill
  // (-1: none), coins and diamonds. Its tiles, like every window's, carry their names, one a
  // kind with the amounts added up.
  void presentGrant(const std::string& titleKey, int skill, int money, int diamond);

  // A tile of the window: its template, its amount and its name.
  struct Cell {
    engine::Ref<engine::GameObject> templ;
    std::string text;     // empty: the template's own
    std::string nameKey;  // the tile's name, shown over it
  };
  // One tile a kind (by name) where both amounts are numbers, the amounts added up.
  static std::vector<Cell> merged(const std::vector<Cell>& cells);
  // The cells in the window now (their template names and texts).
  std::vector<std::pair<std::string, std::string>> shownCells() const;

  void awake() override;
  void update() override;

 private:
  static std::string boxCellName(int i);
  struct Showing {
    std::string title;
    std::vector<Cell> cells;
  };
  void present(Showing s);
  void tryShow();
  void showNow(const Showing& s);
  Cell moneyCell(int amount) const;
  Cell diamondCell(int amount) const;
  Cell skillCell(int index, int count) const;
  std::deque<Showing> pending_;
};

}  // namespace qb::game
