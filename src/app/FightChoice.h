#pragma once
// The fight a window or screenshot run opens straight into: --level N --difficulty D. The
// headless mode may own those two options already; then this reads them from there.
#include <CLI/CLI.hpp>
#include <memory>

namespace qb::app {

struct FightChoice {
  int level = 0;  // 0: no fight, the main city
  int difficulty = 1;
};

// Registers --level and --difficulty unless another mode did; call while building the app.
// The returned function reads the choice after parsing.
std::function<FightChoice()> addFightChoice(CLI::App& app);

}  // namespace qb::app
