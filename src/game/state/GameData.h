#pragma once
// The one game-wide state object: the current save record, the top-level status, the base's
// hit points and monster cap, the registry of screens and controllers (weak handles that each
// component fills in its constructor), the panel stack, the time base and the economy rules.
// Game thread only; nothing here locks.
//
// Start-up: bindStorage(prefs, config) once, then loadData(). The periodic save calls
// saveData(). resetSaveInfo() starts a new game in place: saveInfo keeps its address, so a
// screen that holds a reference to *saveInfo sees the new record.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/state/CostInfo.h"
#include "game/state/DateTime.h"
#include "game/state/EconomySources.h"
#include "game/state/GameConfig.h"
#include "game/state/GameStatus.h"
#include "game/state/MaskedInt.h"
#include "game/state/MotionChoice.h"
#include "game/state/SaveInfo.h"
#include "game/state/SkillWrapper.h"
#include "game/state/WqDef.h"

namespace qb::engine {
class GameObject;
class Preferences;
}  // namespace qb::engine

namespace qb::game {

class WqController;
class FightController;
class JoyController;
class ShopUI;
class MyTipUI;
class MainUI;
class GiftUI;
class GuideUI;
class OpenUI;
class MainCityUI;
class QiangUI;
class SaveStore;

class GameData {
 public:
  // The single instance, created on first use.
  static GameData& Instance();
  // Replaces the instance by a fresh one, as at first use (tests and tools only).
  static void resetInstance();

  GameData();
  ~GameData();
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  std::optional<SaveInfo> saveInfo;  // absent until loadData
  int curLevel = 0;
  engine::Ref<WqController> wqController;
  engine::Ref<FightController> fightController;
  engine::Ref<JoyController> joyController;
  engine::Ref<ShopUI> shopUI;
  engine::Ref<MyTipUI> myTipUi;
  engine::Ref<MainUI> MainUi;
  engine::Ref<GiftUI> giftUi;
  engine::Ref<GuideUI> guideUi;
  std::string qqQun;                           // from the configuration
  std::vector<SkillWrapper> SkillWrappers;     // active skill effects; later entries win
  std::vector<engine::Ref<OpenUI>> openStack;  // open panels, top at back(); may repeat
  bool isOpenWin = false;
  engine::Ref<OpenUI> currOpenWin;
  engine::Ref<engine::GameObject> curSelectObj;
  engine::Ref<MainCityUI> mainCityUI;
  engine::Ref<QiangUI> QiangUi;
  GameStatus gameStatus = GameStatus::MianCity;
  bool isOpenAd = true;
  // The player paused the fight: game time stays frozen until they resume, whatever ends.
  bool playerPaused = false;
  // Purchases refused because they could not be saved (the save banner says so).
  int refusedUnsaved = 0;
  MaskedInt JidiHp{15, 0};    // the base's hit points in the current fight
  MaskedInt MaxCount{80, 0};  // base cap of live monsters

  // The key of the save entry in the preferences store (a build constant, "quillbarInfo").
  const std::string& SAVEKEY() const { return config_.saveEntryKey; }
  const GameConfig& config() const { return config_; }

  static const DateTime date2020;

  // --- Storage ------------------------------------------------------------------------
  // Binds the preferences store and the configuration (cipher key, entry key, qqQun).
  // False with a one-line reason for a refused cipher key. The store must outlive the use.
  bool bindStorage(engine::Preferences& prefs, const GameConfig& config, std::string& error);
  // The configuration of a game that is not saved (what bindStorage sets but the store).
  void useConfig(const GameConfig& config);
  // Forgets the store (before it closes); later saves log that nothing is bound.
  void unbindStorage();
  // A game that is not saved on purpose (a demo from the command line, a benchmark): its
  // periodic saves and payouts store nothing and say nothing, until a store is bound.
  void playUnsaved() { unsaved_ = true; }
  // Loads the save record, recovering from the previous good save when the entry is
  // unreadable, or starts a new game.
  void loadData();
  // Stores the record; save_lastTime becomes getNowSecond(). False when it could not be
  // saved: the reason is logged and kept in saveFailure() until a save succeeds.
  bool saveData();
  // Why the progress is not saved (the last save failed); empty when it is.
  std::string saveFailure() const;
  // A new game (in place).
  void resetSaveInfo();
  SaveStore* saveStore() const { return store_.get(); }
  // The player's screen motion choice, read from the store as it is bound.
  const MotionChoice& motion() const { return motion_; }
  // Takes the choice at once and stores it; false when it could not be stored (no store bound,
  // or the store refused it: that is logged), and the choice then holds for this run only.
  bool setMotion(const MotionChoice& m);

  // The save entry's text of a text, and back; the key is the 8-character key string.
  // Both give none with a short reason for a refused key (never "": stored, that would read
  // as no save at all); DesDecrypt also for a text that does not decipher.
  static std::optional<std::string> Encrypt_UTF8(std::string_view SourceText, std::string_view key,
                                                 std::string& error);
  static std::optional<std::string> DesDecrypt(std::string_view DecryptText, std::string_view sKey,
                                               std::string& error);

  // --- Time base: whole seconds since 2020-01-01 00:00, local wall clock -----------------
  // Truncated toward zero; saturates at the 32-bit limits (reached in 2088).
  static int date2Second(const DateTime& date);
  // date2Second of engine::dateClock().now().
  static int getNowSecond();
  // Whether today is a later calendar day than dateStr; true for "" and for a text that is
  // not a date.
  static bool calaIsNewDay(std::string_view dateStr);
  // "2021-03-04 05:06:07", "2021-3-4", "2021/03/04 5:06" and ISO "T" forms; none otherwise.
  static std::optional<DateTime> parseDate(std::string_view dateStr);
  // "yyyy-MM-dd HH:mm:ss", 24-hour clock.
  static std::string formatDateStr(const DateTime& dt);

  // --- Economy plug-ins --------------------------------------------------------------
  // The weapon controller and the wall panel plug themselves in next to their registry
  // fields; owner's destruction unplugs them. Without a wall panel the bonuses are
  // level/50 and level/100.
  void plugMainWeapon(const MainWeaponSource* source, const engine::Object* owner = nullptr);
  void plugWallBonus(const WallBonus* bonus, const engine::Object* owner = nullptr);
  const MainWeaponSource* mainWeapon() const;
  const WallBonus* wallBonus() const;

  // --- Economy rules (all read Instance()) ----------------------------------------------
  // Truncation below means toward zero, saturating at the 32-bit limits.
  // truncate(1.2^level × baseMoney).
  static int calaMoneyByLevel(int baseMoney, int level);
  // truncate(1.2^level × baseDiamond / 1000), never below 100.
  static int calaDiamondByLevel(int baseDiamond, int level);
  // truncate(4^curLevel × 100), never below 100.
  static int calaMainCityCost(int curLevel);
  // The price of the next growing slot when index slots are bought.
  static CostInfo getPlantKengPrice(int index);
  // The owned record of a weapon; null for no weapon, no list or no record.
  static WqInfo* getWqInfoByWq(const WqDef* wq);
  // The equipped record, else the first; null only for an empty list.
  static WqInfo* getEquipWqInfo();
  // The wall level of an element in the current record (0 without one).
  static int wallLevel(WxType wx);
  // Damage of one hit and seconds between shots of the current main weapon (the plugged
  // MainWeaponSource), or of the weapon given. The weapon must have a record.
  static int calaFinalAd();
  static int calaFinalAd(const WqDef& w);
  // The same at a given weapon level and wall level: what a purchase would make of it.
  static int calaFinalAd(const WqDef& w, int level, int wall);
  static float calaFinalAs();
  static float calaFinalAs(const WqDef& w);
  static float calaFinalAs(const WqDef& w, int level, int wall);
  // What the levels add, as the shop shows it; 0 without a record.
  static float calaUpAd(const WqDef& wq, const WqInfo* wqInfo);
  static float calaUpAs(const WqDef& wq, const WqInfo* wqInfo);
  // Raises an achievement counter by count (saturating), creating its record if needed.
  static void addAchvById(int id, int count);

  // --- Formatters ---------------------------------------------------------------------
  static std::string formatNumber(double num);
  static std::string formatNumber(float num);
  static std::string formatMoney(float num);
  static std::string formatPercent(float num);
  static std::string format2dec(float num);
  static std::string formatSeconds(double s);
  // Drop the fraction toward zero; beyond the 32-bit range saturate (NaN gives 0).
  static int truncate(double x);

  // --- Dialog forwarders ---------------------------------------------------------------
  // Each passes its arguments to the registered dialog (MyTipUI) and returns it, or logs and
  // returns null when no dialog is registered. Templates so that this header needs only the
  // dialog's name: they compile where MyTipUI is complete. "No cost" passes nullptr.
  template <class D = MyTipUI, class... A>
  D* Tip(const std::string& title, const std::string& content, A&&... rest) {
    D* ui = tipUi<D>();
    if (!ui) return nullptr;
    if constexpr (sizeof...(A) == 1)
      ui->Tip(title, content, nullptr, std::forward<A>(rest)...);
    else if constexpr (sizeof...(A) == 3)
      ui->TipBuy(title, content, std::forward<A>(rest)...);
    else
      ui->Tip(title, content, std::forward<A>(rest)...);
    return ui;
  }
  template <class D = MyTipUI, class Action, class AdAction>
  D* TipReward(const std::string& title, const std::string& content, Action&& action,
               AdAction&& adAction) {
    D* ui = tipUi<D>();
    if (ui)
      ui->TipReward(title, content, std::forward<Action>(action), std::forward<AdAction>(adAction));
    return ui;
  }

 private:
  template <class D>
  D* tipUi() {
    D* ui = myTipUi.get();
    if (!ui) logNoDialog();
    return ui;
  }
  static void logNoDialog();

  template <class I>
  struct Plug {
    const I* ptr = nullptr;
    std::weak_ptr<const void> token;
    bool owned = false;
    const I* get() const { return owned && token.expired() ? nullptr : ptr; }
  };

  GameConfig config_;
  std::unique_ptr<SaveStore> store_;
  bool unsaved_ = false;
  MotionChoice motion_;
  Plug<MainWeaponSource> mainWeapon_;
  Plug<WallBonus> wallBonus_;
};

}  // namespace qb::game
