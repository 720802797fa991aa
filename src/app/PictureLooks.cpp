#include "app/PictureLooks.h"

#include "game/world/models/Models.h"

namespace qb::app {

render::PictureLooks pictureLooks(const game::Content& content) {
  render::PictureLooks looks;
  looks.weapons.reserve(content.weapons.size());
  for (const game::WeaponDef& d : content.weapons)
    looks.weapons.push_back({d.png, game::models::elementColor(static_cast<int>(d.wx)),
                             static_cast<int>(d.kind), d.gatling, d.twoMuzzles});
  return looks;
}

}  // namespace qb::app
