#include "game/i18n/LangKeys.h"

namespace qb::game {

std::string plantShopNameKey(int n) { return "plant_shop_name" + std::to_string(n); }
std::string plantShopDescKey(int n) { return "plant_shop_desc" + std::to_string(n); }
int plantShopDescParams(int n) { return n >= 5 ? 2 : 1; }

const std::vector<LangKey>& langKeys() {
  static const std::vector<LangKey> keys = [] {
    std::vector<LangKey> k = {
        // Shared by several screens and the dialogs.
        {"ok"},
        {"buy"},
        {"gain"},
        {"back"},
        {"tip"},
        {"tip_title"},
        {"tip_needAdGet"},
        {"tip_needAdGetDouble"},
        {"costMoney", 1},
        {"costDiamond", 1},
        {"level"},
        {"level "},
        {"upLevel"},
        {"unLock"},
        {"free"},
        {"eventGift"},
        // Fight display and results.
        {"jidiHp"},
        {"curMonsterCount"},
        {"killCount"},
        {"waveCount"},
        {"gainMoney"},
        {"gainDiamond"},
        {"victory"},
        {"shaoDang"},
        {"nextLevel"},
        {"retry"},
        // Five-element wall.
        {"qiang_qinagHua"},
        {"qiang_adAdd"},
        {"qiang_asAdd"},
        {"qiang_moneyAdd"},
        {"qiang_tip"},
        {"qiang_metal"},
        {"qiang_wood"},
        {"qiang_water"},
        {"qiang_fire"},
        {"qiang_earth"},
        {"qiang_metal_desc"},
        {"qiang_wood_desc"},
        {"qiang_water_desc"},
        {"qiang_fire_desc"},
        {"qiang_earth_desc"},
        // Endless mode.
        {"wujin_mode"},
        {"wujin_maxKillCount"},
        {"wujin_maxWaveCount"},
        {"wujin_challengeCount"},
        {"wujin_jiandan"},
        {"wujin_kunnan"},
        // Main city.
        {"mainCity"},
        {"mainCity_tip"},
        {"build"},
        {"mainCity_lixianTip"},
        // Weapon shop.
        {"equip"},
        {"equipped"},
        {"plant_shop"},
        // Planting.
        {"plant"},
        {"plant_mine"},
        {"plant_tip1"},
        {"plant_tip2"},
        // Gifts.
        {"gift_title"},
        {"gift_blindBox1"},
        {"gift_blindBox2"},
        {"gift_blindBox3"},
        {"gift_tip"},
        {"gift_openTitle"},
        // Achievements.
        {"achv"},
        {"achv_killCount"},
        {"achv_passCount"},
        {"achv_fireCount"},
        {"achv_wqUpCount"},
        {"achv_qinagCount"},
        {"achv_plantCount"},
        {"achv_wjPassWaveCount"},
        {"achv_getMoneyCount"},
        {"achv_getDiamondCount"},
        {"achv_watchCount"},
        // Settings.
        {"setting"},
        {"music"},
        {"sound"},
        {"screenShake"},
        {"reducedMotion"},
        {"setting_tipText", 1},
        {"copyToQQ"},
        {"tip_copySuccess"},
        {"tip_copyFailed", 1},
        // The towers of the city panel's build list.
        {"tower_gift"},
        {"tower_achv"},
        {"tower_attack"},
        {"tower_endless"},
        {"tower_plant"},
        // The desktop build's sponsor break (its rewarded advertisement).
        {"ad_sponsorBreak"},
        {"ad_rewardIn", 1},
        {"ad_close"},
        // The question before the game closes.
        {"quit_ask"},
        // The title of the dialog that says what a price lacks.
        {"tip_notEnoughMoney"},
        {"tip_notEnoughDiamond"},
    };
    // The fight's overlay: start, pause and the endless record mark.
    for (const char* key : {"start", "pause_title", "resume", "backToCity", "newBest"})
      k.push_back({key});
    // The results' next goal, what a purchase still lacks, and the first-time guide.
    for (const LangKey& g : std::vector<LangKey>{
             {"goal_title", 0},         {"goal_level", 2},
             {"goal_wall", 2},          {"goal_weapon", 1},
             {"goal_dps", 2},           {"goal_go", 0},
             {"missingMoney", 1},       {"missingDiamond", 1},
             {"goal_tipBuy", 0},        {"goal_tipFarm", 0},
             {"goal_tipAim", 0},        {"guide_aim", 0},
             {"guide_start", 0},        {"guide_tower", 0},
             {"guide_buy", 0},          {"guide_skip", 0},
             {"guide_built_gift", 0},   {"guide_built_achv", 0},
             {"guide_built_attack", 0}, {"guide_built_endless", 0},
             {"guide_built_plant", 0},  {"shop_magazine", 1},
             {"city_baseHp", 2},        {"wall_helps", 1},
             {"wall_helpsNone", 0},     {"tower_desc_gift", 0},
             {"tower_desc_achv", 0},    {"tower_desc_attack", 0},
             {"tower_desc_endless", 0}, {"tower_desc_plant", 0},
             {"select_lockedLevel", 1}, {"select_nextOpens", 1},
             {"select_allCleared", 0},  {"cancel", 0},
             {"plant_tipFirstPlot", 0}, {"skill_name0", 0},
             {"skill_name1", 0},        {"skill_name2", 0},
             {"skill_name3", 0},        {"tower_shop", 0},
             {"tower_keep", 0},         {"ad_moneyGift", 1},
             {"ad_diamondGift", 1},     {"skill_whereFrom", 0},
             {"guide_skills", 0},
         })
      k.push_back(g);
    // The progress that cannot be saved: the banner, its reasons, and a refused purchase.
    k.push_back({"save_failed", 1});
    for (const char* key :
         {"save_reason_full", "save_reason_readonly", "save_reason_other", "save_refused"})
      k.push_back({key});
    return k;
  }();
  return keys;
}

}  // namespace qb::game
