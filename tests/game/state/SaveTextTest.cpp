/*
 * Checks the JSON text of a save record in both directions. Written text is compared with an exact
 * string or with fragments of it, and the round-trip test writes a record, reads it back and
 * compares the whole. Values that have a key field beside them are stored as value xor key, so the
 * tests tell the stored pair apart from what get() returns. Absent lists are written as [], so the
 * text alone cannot tell them from empty ones.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/state/SaveText.h"

using namespace qb::game;

namespace {
// Every key of the layout, in order, for a freshly constructed record (no drawn keys).
constexpr const char* kConstructedText =
    R"({"name":"","playerId":"","login_lastTime":"","login_times":0,"save_lastTime":0,)"
    R"("music":1,"audio":1,"money":0,"moneyKey":0,"diamond":0,"diamondKey":0,)"
    R"("mainTa":{"level":0,"levelKey":0},"achvTa":{"unLock":0,"list":[]},)"
    R"("wqTa":{"unLock":0,"wqList":[]},)"
    R"("adTa":{"unLock":0,"level1":0,"level1Key":1,"level2":0,"level2Key":1,"level3":0,)"
    R"("level3Key":1,"level4":0,"level4Key":1},)"
    R"("giftTa":{"unLock":0,"level":0,"levelKey":1,"startTime":0,"moneyTimes":0},)"
    R"("monsterTa":{"unLock":0,"level":0,"levelKey":1,"maxKillCount":0,"maxKillCountKey":0,)"
    R"("maxWaveCount":0,"maxWaveCountKey":0,"challenge":0,"challengeKey":0},)"
    R"("plantTa":{"unLock":0,"level":0,"levelKey":1,"list":[],"maxCount":0,"maxCountKey":0},)"
    R"("levelInfoList":[],"wxFireLevel":0,"wxFireLevelKey":0,"wxMetalLevel":0,)"
    R"("wxMetalLevelKey":0,"wxWoodLevel":0,"wxWoodLevelKey":0,"wxWaterLevel":0,)"
    R"("wxWaterLevelKey":0,"wxEarthLevel":0,"wxEarthLevelKey":0,"skillCount1":0,)"
    R"("skillCount1Key":0,"skillCount2":0,"skillCount2Key":0,"skillCount3":0,)"
    R"("skillCount3Key":0,"skillCount4":0,"skillCount4Key":0,"shopLock":[],"plantPosRelId":[],)"
    R"("guide":-1})";

// Starts from newGame and sets values that strain the text form: quotes, a newline and multi-byte
// characters in the name, the largest 32-bit integer and a negative amount. wqList, levelInfoList
// and shopLock are dereferenced without a check, so newGame must leave those lists present.
SaveInfo richRecord() {
  SaveInfo s = SaveInfo::newGame();
  s.name = "Ünïcödé \"名字\"\n";
  s.login_lastTime = "2021-03-04 05:06:07";
  s.save_lastTime = 36000000;
  s.music = 0;
  s.Money.set(2147483647);
  s.Diamond.set(-5);
  s.mainTa.Level.set(7);
  s.achvTa.unLock = 1;
  for (int id = 0; id < AchvId::kCount; ++id) s.achvTa.getAchvInfoById(id).Count.set(id * 1000);
  for (int id = 2; id < 6; ++id) {
    WqInfo& w = s.wqTa.wqList->emplace_back();
    w.id = id;
    w.unLock = 1;
    w.Level.set(id * 3);
  }
  s.plantTa.unLock = 1;
  // newGame leaves this list absent, so emplace has to create it before anything can be pushed.
  s.plantTa.list.emplace().push_back({3, 100, 700});
  s.plantTa.MaxCount.set(4);
  for (int l = 0; l < 3; ++l) {
    LevelInfo& li = s.levelInfoList->emplace_back();
    li.level = l;
    li.unLock = l + 1;
    li.tzTimes = 5;
    li.Score3.set(l);
  }
  s.WxFireLevel.set(101);
  s.SkillCount4.set(9);
  (*s.shopLock)[2] = 1;
  s.plantPosRelId = std::vector<int32_t>{-1, 3, -1};
  return s;
}

// A failed read is recorded as a non-fatal failure with the parser's reason; the default record
// returned then lets the calling test run on without dereferencing an empty result.
SaveInfo read(std::string_view text) {
  std::string err;
  auto s = readSaveText(text, err);
  EXPECT_TRUE(s) << err;
  return s ? *s : SaveInfo{};
}
}  // namespace

TEST(SaveText, LayoutIsCompactAndInDeclaredOrder) {
  EXPECT_EQ(writeSaveText(SaveInfo{}), kConstructedText);
  WqInfo w;
  w.id = 1;
  w.unLock = 1;
  w.equip = 1;
  // Sets the raw pair instead of going through set(), so the text must show 512 and 513 as they
  // are and not the decoded 512 ^ 513 = 1.
  w.Level.setStored(512);
  w.Level.setStoredKey(513);
  SaveInfo s;
  s.wqTa.wqList.emplace().push_back(w);
  EXPECT_NE(writeSaveText(s).find(R"("wqList":[{"id":1,"unLock":1,"level":512,"levelKey":513,)"
                                  R"("equip":1}])"),
            std::string::npos);
  LevelInfo li;
  li.tzTimes = 5;
  // Set on purpose although it must not appear: the expected fragment goes from tzTimes straight
  // to score1.
  li.lastSdTime = {2024, 5, 6, 7, 8, 9, 10};
  s.levelInfoList.emplace().push_back(li);
  EXPECT_NE(writeSaveText(s).find(R"("levelInfoList":[{"level":0,"unLock":0,"tzTimes":5,)"
                                  R"("score1":0,"score1Key":0,"score2":0,)"),
            std::string::npos);
}

TEST(SaveText, RoundTripsANewGameAndARichRecord) {
  // A fixed seed makes the keys drawn for the new records the same on each run.
  qb::engine::Random::seed(3);
  SaveInfo fresh = SaveInfo::newGame();
  SaveInfo back = read(writeSaveText(fresh));
  // Absent lists read back present and empty; everything else is equal.
  EXPECT_TRUE(back.achvTa.list && back.achvTa.list->empty());
  EXPECT_TRUE(back.plantTa.list && back.plantTa.list->empty());
  EXPECT_TRUE(back.plantPosRelId && back.plantPosRelId->empty());
  fresh.achvTa.list.emplace();
  fresh.plantTa.list.emplace();
  fresh.plantPosRelId.emplace();
  EXPECT_EQ(back, fresh);

  SaveInfo rich = richRecord();
  rich.levelInfoList->front().lastSdTime = {2024, 1, 2, 3, 4, 5, 6};
  const std::string text = writeSaveText(rich);
  SaveInfo richBack = read(text);
  EXPECT_EQ(richBack.levelInfoList->front().lastSdTime, DateTime{});  // never stored
  // The time is not part of the text, so it is cleared here or the comparison below would fail on
  // it alone.
  rich.levelInfoList->front().lastSdTime = {};
  EXPECT_EQ(richBack, rich);
  // Writing the read record again must give the same bytes, which holds only if reading keeps the
  // stored numbers and their keys and draws no new keys.
  EXPECT_EQ(writeSaveText(richBack), text);
  EXPECT_EQ(richBack.Money.get(), 2147483647);
  EXPECT_EQ(richBack.name, "Ünïcödé \"名字\"\n");
}

TEST(SaveText, MissingKeysKeepPresetsAndUnknownKeysAreIgnored) {
  SaveInfo s =
      read(R"({"money":7,"wqTa":{"wqList":[{"id":3,"level":4}]},"adTa":{"level1Key":9},)"
           R"("giftTa":{},"extra":{"deep":[1,2,{"x":null}]},"music":null,"achvTa":{"bogus":1}})");
  EXPECT_EQ(s.Money.get(), 7);  // key field missing: constructor key 0
  ASSERT_TRUE(s.wqTa.wqList);
  EXPECT_EQ(s.wqTa.wqList->front().Level.get(), 4 ^ 1);  // WqInfo presets levelKey 1
  // Only the key was given, so the stored number stays 0 and the value is 0 ^ 9 = 9. Level2 keeps
  // both presets, 0 and 1, and so reads as 1.
  EXPECT_EQ(s.adTa.Level1.get(), 9);
  EXPECT_EQ(s.adTa.Level2.get(), 1);
  EXPECT_EQ(s.giftTa.Level.get(), 1);
  EXPECT_EQ(s.music, 1);  // null counts as missing
  // Naming the parent object does not create its list: a list whose key is missing stays absent,
  // while one written as [] would be present and empty.
  EXPECT_FALSE(s.achvTa.list);
  EXPECT_FALSE(s.levelInfoList);
  EXPECT_EQ(read("{}"), SaveInfo{});
}

TEST(SaveText, MalformedOrOutOfRangeTextIsAFailureWithAReason) {
  struct Case {
    // A view rather than a C string, so that the case with trailing zero bytes can carry them
    // within its length.
    std::string_view text;
    const char* reason;
  };
  // Byte positions count from 0: {"money":1 is 10 bytes long, so the text ends at byte 10, and in
  // {"money":x} the x is byte 9. The integer cases lie one past either end of the 32-bit range.
  const Case cases[] = {
      {"", "stops early (at byte 0)"},
      {"{\"money\":1", "stops early (at byte 10)"},
      {"{\"money\":1}} ", "bytes after the JSON text (at byte 11)"},
      {"{}{}", "bytes after the JSON text (at byte 2)"},
      {std::string_view("{}\0\0", 4), "bytes after the JSON text (at byte 2)"},
      {"{\"money\":x}", "not JSON text (at byte 9)"},
      {"[]", "not a JSON object"},
      {"\"text\"", "not a JSON object"},
      {R"({"money":2147483648})", "\"money\" is not a 32-bit integer"},
      {R"({"moneyKey":-2147483649})", "\"moneyKey\" is not a 32-bit integer"},
      {R"({"save_lastTime":1e20})", "\"save_lastTime\" is not a 32-bit integer"},
      {R"({"music":1.5})", "\"music\" is not a 32-bit integer"},
      {R"({"music":"1"})", "\"music\" is not a number"},
      {R"({"music":true})", "\"music\" is not a number"},
      {R"({"name":3})", "\"name\" is not a string"},
      {R"({"mainTa":[]})", "mainTa is not a JSON object"},
      {R"({"shopLock":{}})", "\"shopLock\" is not an array"},
      {R"({"shopLock":[1,99999999999]})", "\"shopLock\" is not a 32-bit integer"},
      {R"({"levelInfoList":[1]})", "levelInfoList is not a JSON object"},
      {R"({"plantTa":{"list":[{"id":"x"}]}})", "\"id\" is not a number"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_FALSE(readSaveText(c.text, err)) << c.text;
    // Searches for the reason inside the message, so the reader may put more text around it.
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.text << " -> " << err;
  }
}
