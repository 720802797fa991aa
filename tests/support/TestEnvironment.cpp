// Settings every test binary run shares: the clips the build synthesises live in the build
// tree, not next to the test binary.
#include <gtest/gtest.h>

#include "engine/audio/AudioClipLibrary.h"

namespace {
class QuillbarTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    qb::engine::AudioClipLibrary::global().setDirectory(std::string(QB_BINARY_DIR) + "/sounds");
  }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QuillbarTestEnvironment);
}  // namespace
