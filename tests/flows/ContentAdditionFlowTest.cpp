// A weapon and a level added as content and texts only: the copied assets get one more entry in
// weapons.json and levels.json and their four texts in the nine tables, nothing else, and both
// show in the game a player opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/Wq.h"
#include "game/progression/ShopUI.h"
#include "game/screens/MainUI.h"
#include "game/state/GameData.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace qb::game {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

json readJson(const fs::path& p) { return json::parse(std::ifstream(p)); }
void writeJson(const fs::path& p, const json& j) { std::ofstream(p) << j.dump(1); }

// Appends `key=text` to the master table and `text` to each language's table.
void addText(const fs::path& lang, const std::string& key, const std::string& text) {
  for (const auto& e : fs::directory_iterator(lang)) {
    if (e.path().extension() != ".txt") continue;
    const bool master = e.path().stem() == "Lang";
    std::ofstream(e.path(), std::ios::app) << "\n" << (master ? key + "=" : "") << text << "\n";
  }
}

TEST(ContentAdditionFlow, AWeaponAndALevelAddedAsContentShowInTheShopAndTheSelection) {
  test::TempDir dir("content");
  const fs::path assets = dir / "assets";
  fs::copy(fs::path(QB_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);

  json weapons = readJson(assets / "content/weapons.json");
  json w = weapons["weapons"][6];
  const int weaponId = static_cast<int>(weapons["weapons"].size()) + 1;
  w["id"] = weaponId;
  w["name"] = "wq_name" + std::to_string(weaponId);
  w["memo"] = "wq_desc" + std::to_string(weaponId);
  w["money"] = 1234;
  weapons["weapons"].push_back(w);
  writeJson(assets / "content/weapons.json", weapons);

  json levels = readJson(assets / "content/levels.json");
  json l;
  int levelId = 0;
  for (const json& e : levels["levels"]) {
    if (e["id"].get<int>() > levelId) l = e;
    levelId = std::max(levelId, e["id"].get<int>());
  }
  ++levelId;
  l["id"] = levelId;
  l["angle"] = 345;
  l["name"] = "level_name" + std::to_string(levelId);
  l["memo"] = "level_desc" + std::to_string(levelId);
  l["look"] = {{"ground", "#2E6F8E"}, {"path", "#E8E0C8"}, {"near", {"coral"}}, {"far", {"pool"}}};
  levels["levels"].push_back(l);
  writeJson(assets / "content/levels.json", levels);

  addText(assets / "lang", w["name"], "Reef Lance");
  addText(assets / "lang", w["memo"], "A test weapon.");
  addText(assets / "lang", l["name"], "Coral Spire");
  addText(assets / "lang", l["memo"], "A test level.");

  test::SavedGameOptions o;
  o.assets = assets;
  o.lang = "English";
  auto h = test::GameHarness::savedGame(o);
  for (const auto& line : h->log().lines())
    EXPECT_EQ(line.text.find("no text"), std::string::npos) << line.text;

  // The shop lists the weapon under its name and sells it at its price.
  h->save().Money.set(100000);
  h->run(1.5);
  ASSERT_TRUE(h->tap("ta_商店").ok);
  h->run(1.0);
  ShopUI* shop = GameData::Instance().shopUI.get();
  ASSERT_TRUE(shop);
  wqPanel* cell = nullptr;
  for (auto& c : shop->wqPanelList)
    if (c && c->wq && c->wq->id == weaponId) cell = c.get();
  ASSERT_TRUE(cell);
  const std::string path = cell->gameObject().path();
  ASSERT_TRUE(h->driver().scrollTo(path).ok);
  EXPECT_EQ(h->text(path + "/nameText"), "Reef Lance");
  ASSERT_TRUE(h->press(path + "/upButton").ok);
  EXPECT_EQ(h->save().Money.get(), 100000 - 1234);
  ASSERT_TRUE(h->press(path + "/equipButton").ok);
  EXPECT_EQ(GameData::getEquipWqInfo()->id, weaponId);
  ASSERT_TRUE(h->press(shop->gameObject().path() + "/up/CloseButton").ok);
  h->run(1.0);

  // With every earlier level cleared, the selection walks on to the new one.
  auto& records = *h->save().levelInfoList;
  records.clear();
  for (int i = 0; i < levelId; ++i) {
    LevelInfo r;
    r.level = i;
    r.unLock = i + 1 < levelId ? 6 : 1;
    r.tzTimes = 5;
    records.push_back(r);
  }
  ASSERT_TRUE(h->press("Canvas/MainUI/start/startButton").ok);
  h->run(1.0);
  MainUI& ui = *GameData::Instance().MainUi;
  EXPECT_EQ(h->text(ui.select_titleText->gameObject().path()), "Coral Spire");
  EXPECT_FALSE(ui.nextButton->interactable);
  ASSERT_TRUE(h->press(ui.levelButton[0]->gameObject().path()).ok);
  h->run(2.0);
  EXPECT_EQ(GameData::Instance().gameStatus, GameStatus::Fight);
}

}  // namespace
}  // namespace qb::game
