#pragma once
// The panels --panel opens before a screenshot, in one table: the option's help, the error
// for a name it does not know and the opening all read it, so a panel added to the table is
// offered, documented and opened at once.
#include <string>
#include <string_view>
#include <vector>

namespace qb::game {
struct GameWorld;
}

namespace qb::app {

struct PanelChoice {
  std::string_view name;
  // Opens only after --seconds have played: a panel of a running fight.
  bool late = false;
  // False when the world has nothing to open it with (no such panel, not in a fight).
  bool (*open)(game::GameWorld& world) = nullptr;
};

const std::vector<PanelChoice>& panelChoices();
// Nullptr for a name that is not in the table.
const PanelChoice* findPanel(std::string_view name);
// "wall, tip, ...; pause after --seconds of a fight": the table as the help and errors say it.
std::string panelList();
// Opens the named panel; one error line naming it (and, for an unknown name, the table) and
// false when it cannot.
bool openPanel(game::GameWorld& world, std::string_view name);

}  // namespace qb::app
