/*
 * Copies weapons and plants from the content into plain render structures, in content order,
 * resolving element colours and fruit shapes through the model code on the way.
 */
#include "app/PictureLooks.h"

#include "game/build/models/GardenModels.h"
#include "game/build/models/Models.h"

namespace qb::app {

render::PictureLooks pictureLooks(const game::Content& content) {
  render::PictureLooks looks;
  looks.weapons.reserve(content.weapons.size());
  for (const game::WeaponDef& d : content.weapons)
    looks.weapons.push_back({d.png, game::models::elementColor(static_cast<int>(d.wx)),
                             static_cast<int>(d.kind), d.gatling, d.twoMuzzles});
  for (const game::PlantDef& d : content.plants) {
    using Form = render::PlantLook::Form;
    const game::models::PlantFruit f = game::models::plantFruit(d.id);
    // Translated by name, not by cast, so the two enums may be ordered differently; a form other
    // than Tulip or Lotus becomes Round.
    const Form form = f.form == game::models::FruitForm::Tulip   ? Form::Tulip
                      : f.form == game::models::FruitForm::Lotus ? Form::Lotus
                                                                 : Form::Round;
    looks.plants.push_back({d.png, f.color, f.count, form});
  }
  return looks;
}

}  // namespace qb::app
