// What every test binary run shares. The clips the build synthesises live in the build tree,
// not next to the test binary. And each test leaves the process as it found it: after every
// test the services, the game's singletons, the clocks and the generator go back to their
// start, so the whole suite passes in one process in any order (scripts/test.sh runs it
// shuffled). What cannot be put back from here, an engine or a log sink that outlived its
// test, fails that test by name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Clipboard.h"
#include "engine/device/Screen.h"
#include "engine/device/ScreenSleep.h"
#include "engine/device/SystemLanguage.h"
#include "engine/resources/Resources.h"
#include "engine/scene/RenderSettings.h"
#include "engine/ui/PictureRegistry.h"
#include "game/i18n/LanguageStore.h"
#include "game/i18n/MyI18N.h"
#include "game/services/MyAdController.h"
#include "game/state/GameData.h"

namespace {
using namespace qb;

const std::filesystem::path kSounds = std::string(QB_BINARY_DIR) + "/sounds";

void resetProcessState() {
  engine::Service<engine::AudioBackend>::reset();
  engine::Service<engine::Clipboard>::reset();
  engine::Service<engine::ScreenSleep>::reset();
  engine::Service<engine::SystemLanguage>::reset();
  engine::Service<game::LanguageStore>::reset();
  game::GameData::resetInstance();
  game::MyI18N::resetInstance();
  game::MyAdController::resetInstance();
  engine::setDateClock(nullptr);
  engine::Random::seed(1);
  engine::Log::setEcho(true);
  engine::Resources::setRoot({});
  engine::Resources::setConfiguredRoot({});
  engine::RenderSettings::current() = engine::RenderSettings{};
  engine::PictureRegistry::instance().clear();
  engine::Screen::setSize(1280, 720);
  // Setting the folder drops the clips read so far; keep them when nothing moved it.
  auto& clips = engine::AudioClipLibrary::global();
  if (clips.directory() != kSounds) clips.setDirectory(kSounds);
}

class ResetAfterEachTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    sinks_ = engine::Log::sinkCount();
    engine_ = engine::Engine::currentOrNull();
  }
  // End events reach listeners in reverse order, so this runs before the result is printed
  // and a failure here counts for the test that just ended.
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (engine::Log::sinkCount() != sinks_)
      ADD_FAILURE() << "the test left " << engine::Log::sinkCount() - sinks_
                    << " log sink(s) installed";
    if (engine::Engine::currentOrNull() != engine_)
      ADD_FAILURE() << "an engine the test made is still current after it";
    resetProcessState();
  }

 private:
  size_t sinks_ = 0;
  engine::Engine* engine_ = nullptr;
};

// The game counts a new day at local midnight (the daily bundle), and a headless run's date
// moves with simulated time: a test or a game it starts that ran across midnight would be paid
// a bundle nobody asked for. The whole run, its child games included, takes a zone where the
// clock now reads about noon.
void keepTheDayAwayFromMidnight() {
  std::time_t t = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&t, &utc);
  setenv("TZ", ("QBT" + std::to_string(utc.tm_hour - 12)).c_str(), 1);
  tzset();
}

class QuillbarTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    keepTheDayAwayFromMidnight();
    resetProcessState();
  }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QuillbarTestEnvironment);
const bool kListening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);
  return true;
}();
}  // namespace
