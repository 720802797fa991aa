/*
 * Exercises MyI18N against small language folders written to a temporary directory. LangFolder
 * makes that directory the resources root, and Services supplies an in-memory store and a fixed
 * device language. Construction reads the master table Lang and the eight language tables,
 * matching them by line position, then picks the start language from the store or else the device.
 * getLang reads the current texts, and change() switches them and writes the store. Where a test
 * checks loading errors, its LogCapture has to exist before the MyI18N does.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/i18n/MyI18N.h"
#include "support/TempDir.h"

using namespace qb::game;
using qb::engine::FixedSystemLanguage;
using qb::engine::LogCapture;
using qb::engine::Resources;
namespace fs = std::filesystem;

namespace {
// A resources folder holding a master table and eight language tables, written per test.
class LangFolder {
 public:
  // The comma expression creates the lang folder before the root is switched to its parent. root_
  // is declared first, so it still exists when scoped_ is destroyed.
  LangFolder() : root_("lang"), scoped_((fs::create_directories(root_ / "lang"), root_.path)) {}
  void write(const std::string& name, const std::string& bytes) const {
    root_.write(fs::path("lang") / (name + ".txt"), bytes);
  }
  // Master "k=<English>" lines, and every language's text as "<Name>:<English>".
  void writeAll(const std::vector<std::pair<std::string, std::string>>& entries) const {
    // The order of entries is the contract here: line n of a language table belongs to line n of
    // the master. The name prefix lets a test see which table a text came from, as in "Korean:OK".
    std::string master;
    for (auto& [k, v] : entries) master += k + "=" + v + "\n";
    write("Lang", master);
    for (LanguageType t : kAllLanguageTypes) {
      std::string table;
      for (auto& [k, v] : entries) table += std::string(languageTypeName(t)) + ":" + v + "\n";
      write(std::string(languageTypeName(t)), table);
    }
  }

 private:
  qb::test::TempDir root_;
  Resources::ScopedRoot scoped_;
};

// Calling make() twice gives two objects over one store, which is how a test imitates a restart.
struct Services {
  std::shared_ptr<MemoryLanguageStore> store = std::make_shared<MemoryLanguageStore>();
  std::shared_ptr<FixedSystemLanguage> device = std::make_shared<FixedSystemLanguage>("en-US");
  MyI18N make() const { return MyI18N(store, device); }
};

// "level" and "level " differ only in the last blank, so trimming a key would merge them.
const std::vector<std::pair<std::string, std::string>> kSample = {
    {"ok", "OK"}, {"level", "Level"}, {"level ", "Level "}, {"costMoney", "Price: {0} coins"}};
}  // namespace

TEST(MyI18N, StartLanguageFromStoreElseDevice) {
  LangFolder dir;
  dir.writeAll(kSample);
  struct Case {
    std::string device;
    std::optional<int> stored;
    LanguageType expected;
  };
  const Case cases[] = {
      {"zh-Hant-TW", std::nullopt, LanguageType::Chinese},
      {"it-IT", std::nullopt, LanguageType::English},
      {"de_DE.UTF-8", std::nullopt, LanguageType::German},
      {"", std::nullopt, LanguageType::English},
      {"ko-KR", 5, LanguageType::French},
      {"ja", 0, LanguageType::English},
  };
  for (const Case& c : cases) {
    Services s;
    s.device->set(c.device);
    // This tests for presence, not for a nonzero value: a stored 0 is English and has to win over
    // the device's "ja".
    if (c.stored) s.store->setInt("LanguageType", *c.stored);
    MyI18N i18n(s.store, s.device);
    EXPECT_EQ(i18n.currLanguage, c.expected) << c.device;
    EXPECT_EQ(i18n.getLang("ok"), std::string(languageTypeName(c.expected)) + ":OK");
    // The device's choice is not remembered; only change() writes.
    EXPECT_EQ(s.store->getInt("LanguageType"), c.stored);
  }
}

TEST(MyI18N, StoredValueOutsideTheLanguagesFallsBackToTheDevice) {
  LangFolder dir;
  dir.writeAll(kSample);
  Services s;
  s.device->set("es-MX");
  // 9 lies past the last language, 7, so the value is logged and "es-MX" decides.
  s.store->setInt("LanguageType", 9);
  LogCapture log;
  MyI18N i18n = s.make();
  EXPECT_EQ(i18n.currLanguage, LanguageType::Spanish);
  EXPECT_EQ(i18n.getLang("ok"), "Spanish:OK");
  EXPECT_TRUE(log.containsError("LanguageType 9"));
}

// The text is the part between the first and the second "=", so "a=b=c" gives key a with text b
// and drops c. A line without "=" serves as both key and text. The mark is a separate literal
// because the hex escape would otherwise take in the following letter a as one more digit.
TEST(MyI18N, MasterLinesCutAtEveryEqualsSign) {
  LangFolder dir;
  // A byte order mark, a line with two "=", one without any, an empty text.
  dir.write("Lang",
            "\xEF\xBB\xBF"
            "a=b=c\nplain\nk=v\ne=\n");
  for (LanguageType t : kAllLanguageTypes)
    dir.write(std::string(languageTypeName(t)), "1\n2\n3\n4\n");
  LogCapture log;
  MyI18N i18n = Services().make();

  EXPECT_EQ(i18n.keys, (std::vector<std::string>{"a", "plain", "k", "e"}));
  EXPECT_EQ(i18n.langDict.at("a"), "b");
  EXPECT_EQ(i18n.langDict.at("plain"), "plain");
  EXPECT_EQ(i18n.langDict.at("e"), "");
  EXPECT_EQ(log.count("error , not contain '='.a=b=c"), 1u);
  EXPECT_EQ(log.count("error , not contain '='.plain"), 1u);
  EXPECT_EQ(log.count("error , not contain"), 2u);
  // The tables still line up with the four keys.
  EXPECT_EQ(i18n.languageTypeDict.size(), 8u);
  // k is the third master line, so it takes the third line of the English table.
  EXPECT_EQ(i18n.getLang("k"), "3");
}

TEST(MyI18N, LineEndsAndBlankLinesDoNotCount) {
  // CR, LF and CRLF all end a line and empty lines vanish, but blanks inside a line stay, as in "
  // z ".
  EXPECT_EQ(MyI18N::cutLines("x\r\n\r\ny\n\n z \r\r"), (std::vector<std::string>{"x", "y", " z "}));
  EXPECT_EQ(MyI18N::cutLines(""), std::vector<std::string>{});
  EXPECT_EQ(MyI18N::cutLines("\n\r\n"), std::vector<std::string>{});

  LangFolder dir;
  dir.writeAll(kSample);
  dir.write("Lang", "\r\nok=OK\r\n\r\nlevel=Level\r\nlevel =Level \r\n\r\ncostMoney=C {0}\r\n");
  // This mixes all three line ends and has none after the last line, yet still yields four lines
  // for the four keys.
  dir.write("Korean", "확인\r\n\r\n\n레벨\r레벨 \n가격: {0} 코인");
  Services s;
  s.store->setInt("LanguageType", 7);
  LogCapture log;
  MyI18N i18n = s.make();
  EXPECT_FALSE(log.containsError("error"));
  EXPECT_EQ(i18n.keys.size(), 4u);
  EXPECT_EQ(i18n.getLang("level "), "레벨 ");  // not trimmed
  EXPECT_EQ(i18n.getLang("level"), "레벨");
  EXPECT_EQ(i18n.getLang("costMoney", 500), "가격: 500 코인");
}

TEST(MyI18N, TableWithWrongLineCountIsIgnored) {
  LangFolder dir;
  dir.writeAll(kSample);
  // German has five lines for four keys, Japanese has two and French has no file. Since texts are
  // matched by position, a wrong count would shift them, so the table is left out: 8 - 3 = 5
  // remain.
  dir.write("German", "a\nb\nc\nd\ne\n");  // one line too many
  dir.write("Japanese", "a\nb\n");
  fs::remove(Resources::root() / "lang/French.txt");
  LogCapture log;
  Services s;
  // 2 is German, so the start language itself is one whose table was refused.
  s.store->setInt("LanguageType", 2);
  MyI18N i18n = s.make();

  EXPECT_TRUE(log.containsError("error , German"));
  EXPECT_TRUE(log.containsError("error , Japanese"));
  EXPECT_TRUE(log.containsError("error , French"));
  EXPECT_FALSE(log.contains("error , Korean"));
  EXPECT_EQ(i18n.languageTypeDict.size(), 5u);
  EXPECT_FALSE(i18n.languageTypeDict.contains(LanguageType::German));
  // German shows the master texts.
  EXPECT_EQ(i18n.currLanguage, LanguageType::German);
  EXPECT_EQ(i18n.getLang("ok"), "OK");
  i18n.change(LanguageType::Korean);
  EXPECT_EQ(i18n.getLang("ok"), "Korean:OK");
  i18n.change(LanguageType::Japanese);
  // The change to Japanese is accepted without a table, and the master text is still formatted.
  EXPECT_EQ(i18n.getLang("costMoney", 3), "Price: 3 coins");
}

TEST(MyI18N, ChangeSwitchesTextsAndStoresTheValue) {
  LangFolder dir;
  dir.writeAll(kSample);
  Services s;
  MyI18N i18n = s.make();
  EXPECT_EQ(i18n.currLanguage, LanguageType::English);

  i18n.change(LanguageType::Korean);
  EXPECT_EQ(s.store->getInt("LanguageType"), 7);
  EXPECT_EQ(i18n.currLanguage, LanguageType::Korean);
  EXPECT_EQ(i18n.getLang("ok"), "Korean:OK");

  i18n.change(2);
  EXPECT_EQ(s.store->getInt("LanguageType"), 2);
  EXPECT_EQ(i18n.getLang("level"), "German:Level");

  LogCapture log;
  // A number outside 0 to 7 is refused before anything changes: one error line each, with the
  // language and the stored value kept.
  i18n.change(8);
  i18n.change(-1);
  EXPECT_EQ(log.count("error , no language"), 2u);
  EXPECT_EQ(i18n.currLanguage, LanguageType::German);
  EXPECT_EQ(s.store->getInt("LanguageType"), 2);

  // The next start comes back in the stored language.
  EXPECT_EQ(s.make().currLanguage, LanguageType::German);
}

TEST(MyI18N, MissingKeyIsShownAsTheKeyInEveryForm) {
  LangFolder dir;
  dir.writeAll(kSample);
  MyI18N i18n = Services().make();
  LogCapture log;
  // "x{0}" and "{" would be filled in or rejected if a missing key went through the formatter.
  // They come back unchanged and nothing is logged.
  for (const char* key : {"nope", "x{0}", "{"}) {
    EXPECT_EQ(i18n.getLang(key), key);
    EXPECT_EQ(i18n.getLang(key, 1), key);
    EXPECT_EQ(i18n.getLang(key, 1, "b"), key);
    EXPECT_EQ(i18n.getLang(key, 1, "b", 2.5), key);
    EXPECT_EQ(i18n.getLang(key, 1, "b", 2.5, std::string("d")), key);
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST(MyI18N, ParametersFillCompositeFormats) {
  LangFolder dir;
  dir.write("Lang",
            "one=Price: {0}\n"
            "two={1} before {0}\n"
            "four={3}{2}{1}{0}\n"
            "braces={{{0}}} and {{ }}\n"
            "twice={0}-{0}\n"
            "plain=No {0} here\n"
            "padded=[{0:>3}] [{1:.2f}]\n");
  MyI18N i18n = Services().make();
  // The capture starts after construction because this folder holds only the master, and the eight
  // absent tables would add error lines of their own.
  LogCapture log;
  EXPECT_EQ(i18n.getLang("one", 1200), "Price: 1200");
  EXPECT_EQ(i18n.getLang("one", -7), "Price: -7");
  EXPECT_EQ(i18n.getLang("one", 1.5), "Price: 1.5");
  EXPECT_EQ(i18n.getLang("one", int64_t{123456789012}), "Price: 123456789012");
  EXPECT_EQ(i18n.getLang("one", std::string_view("00:10:00")), "Price: 00:10:00");
  EXPECT_EQ(i18n.getLang("two", "200-400", std::string("x")), "x before 200-400");
  EXPECT_EQ(i18n.getLang("four", 1, 2, 3, 4), "4321");
  // "{{" and "}}" stand for single braces, so "{{{0}}}" reads as a brace, the parameter 7 and a
  // brace.
  EXPECT_EQ(i18n.getLang("braces", 7), "{7} and { }");
  EXPECT_EQ(i18n.getLang("twice", "a"), "a-a");
  EXPECT_EQ(i18n.getLang("two", 1, 2, 3), "2 before 1");  // extra parameters are unused
  EXPECT_EQ(i18n.getLang("padded", 7, 2.5), "[  7] [2.50]");
  // Without parameters the text is shown as written.
  EXPECT_EQ(i18n.getLang("plain"), "No {0} here");
  EXPECT_TRUE(log.lines().empty());
}

TEST(MyI18N, MalformedTextIsShownUnformattedWithAnErrorLine) {
  LangFolder dir;
  dir.write("Lang",
            "gap=Wave {1}\n"
            "stray=Close } brace\n"
            "open=Open {0\n"
            "lone=Lone { brace\n"
            "named=Hi {name}\n"
            "badSpec={0:Q}\n"
            "huge=[{0:100000000}]\n"
            "hugePrecision={0:.100000000f}\n"
            "wide=Wide {0:>2000000000}\n"
            "precise=Exact {0:.99999}\n"
            "fromParameter={0:{0}}\n");
  MyI18N i18n = Services().make();
  // The cases cover an index without a parameter, unbalanced braces, a named field, an unknown
  // format type, and widths or precisions that are too large. fromParameter takes its width from
  // the value; it is refused even though 5 would be small, so a parameter cannot set the size of
  // the output.
  for (const char* key : {"gap", "stray", "open", "lone", "named", "badSpec", "huge",
                          "hugePrecision", "wide", "precise", "fromParameter"}) {
    // A new capture for each key keeps the count of one line from including earlier keys.
    LogCapture log;
    std::string shown;
    EXPECT_NO_THROW(shown = i18n.getLang(key, 5));
    EXPECT_EQ(shown, i18n.langDict.at(key)) << key;
    ASSERT_EQ(log.lines().size(), 1u) << key;
    EXPECT_EQ(log.lines()[0].level, qb::engine::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(std::string("'") + key + "'"), std::string::npos);
  }
}

TEST(MyI18N, WidthsUpToTheCapStillFormat) {
  LangFolder dir;
  dir.write("Lang", "pad=[{0:>256}]\nzero={0:03}\n");
  MyI18N i18n = Services().make();
  LogCapture log;
  // 256 padded characters plus the two square brackets make 258.
  EXPECT_EQ(i18n.getLang("pad", 7).size(), 258u);
  EXPECT_EQ(i18n.getLang("zero", 7), "007");
  EXPECT_TRUE(log.lines().empty());
}

TEST(MyI18N, EmptyAndRepeatedKeysAndInnerByteOrderMarksAreLogged) {
  LangFolder dir;
  // Keeping the mark in its own string stops its last hex escape from absorbing the a or c that
  // follows.
  const std::string bom = "\xEF\xBB\xBF";
  dir.write("Lang", bom + "a=1\n=nothing\nb=2\na=3\n" + bom + "c=4\n");
  LogCapture log;
  MyI18N i18n = Services().make();
  EXPECT_TRUE(log.containsError("empty key on line 2 of Lang"));
  EXPECT_TRUE(log.containsError("key 'a' repeated on line 4 of Lang"));
  EXPECT_TRUE(log.containsError("a byte order mark inside lang/Lang on line 5"));
  EXPECT_EQ(log.count("byte order mark"), 1u);  // the leading one is expected
  // Every line keeps its place; the mark does not become part of the key.
  EXPECT_EQ(i18n.keys, (std::vector<std::string>{"a", "", "b", "a", "c"}));
  // The later of two lines with the same key wins in langDict, while keys holds both so that
  // positions in the tables do not shift.
  EXPECT_EQ(i18n.langDict.at("a"), "3");
  EXPECT_EQ(i18n.langDict.at("c"), "4");
}

TEST(MyI18N, MissingResourcesShowKeysWithoutFailing) {
  LangFolder dir;  // empty lang folder
  LogCapture log;
  MyI18N i18n = Services().make();
  EXPECT_TRUE(i18n.keys.empty());
  EXPECT_EQ(i18n.getLang("ok"), "ok");
  // With no master every key is unknown, so the parameter is dropped and the key is shown.
  EXPECT_EQ(i18n.getLang("costMoney", 5), "costMoney");
  EXPECT_TRUE(log.containsError("lang/Lang"));
}

TEST(MyI18N, InstanceIsBuiltOnceFromTheInstalledServices) {
  LangFolder dir;
  dir.writeAll(kSample);
  auto store = std::make_shared<MemoryLanguageStore>();
  store->setInt("LanguageType", 6);
  qb::engine::Service<LanguageStore>::install(store);
  qb::engine::Service<qb::engine::SystemLanguage>::emplace<FixedSystemLanguage>("ko");
  // Any instance left from earlier has to go after the services are installed, so that the next
  // Instance() call builds from these.
  MyI18N::resetInstance();

  MyI18N& first = MyI18N::Instance();
  EXPECT_EQ(&first, &MyI18N::Instance());
  // The stored 6 is Japanese and wins over the device's "ko".
  EXPECT_EQ(first.currLanguage, LanguageType::Japanese);
  first.change(LanguageType::Portuguese);
  EXPECT_EQ(store->getInt("LanguageType"), 4);

  // Writing the store directly does not go through change(), so the new value is picked up by
  // building the instance again.
  store->setInt("LanguageType", 1);
  MyI18N::resetInstance();
  EXPECT_EQ(MyI18N::Instance().getLang("ok"), "Chinese:OK");

  // The instance and both services are process-wide, so they are cleared for the tests that
  // follow.
  MyI18N::resetInstance();
  qb::engine::Service<LanguageStore>::reset();
  qb::engine::Service<qb::engine::SystemLanguage>::reset();
}
