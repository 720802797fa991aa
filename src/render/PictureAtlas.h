#pragma once
// Every picture the interface shows, drawn by code into one RGBA atlas at start. Names:
//   "white"            a plain square (tinted by the image colour; bars, fills, fades)
//   "panel"            dark slate panel with rounded corners, thin light border, title band
//   "button"           rounded button face (tinted by the image colour)
//   "circle", "ring"   a filled disc and a thick ring (reload ring, joystick)
//   "joystick_base", "joystick_knob"
//   "crosshair"        the aiming reticle
//   "coin", "diamond"  money and diamond icons
//   "skill_0".."skill_3"  damage boost, fire-rate boost, kill-money boost, area strike
//   the garden's plants: one per PlantLook ("plant_0".."plant_7" today)
//   "lock", "back", "close", "star", "heart"
//   the shop's weapons: one per WeaponLook, under its own name ("wq1".."wq24" today)
//   progression screens: "gift_box1".."gift_box3",
//   "switch_on", "switch_off", "ta_gift", "ta_achv", "ta_ad", "ta_monster", "ta_plant",
//   "city", "gear"
// An unknown name draws as "white", so a typo shows as a plain box rather than nothing.
// Pictures are stored bottom row first (GL order); uv rectangles index the atlas that way.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <vector>

#include "render/UiBatch.h"

namespace qb::render {

// What a weapon's shop picture shows, as its content describes the weapon: the renderer never
// guesses it from the weapon's number.
struct WeaponLook {
  std::string picture;  // the name it is painted under
  glm::vec4 color{1};   // the element's colour: the body, the orb and the dish wear it
  int kind = 0;         // gun 0, cannon 1, element 2, disrupt 3 (as the 3D models)
  bool gatling = false, twoMuzzles = false;
};

// What a plant kind's shop picture shows: the ripe plant of the garden.
struct PlantLook {
  enum class Form { Round, Tulip, Lotus };
  std::string picture;
  glm::vec4 fruit{1};
  int fruits = 1;  // as many as the ripe plant carries
  Form form = Form::Round;
};

// The pictures that follow the game's content, handed over before paint().
struct PictureLooks {
  std::vector<WeaponLook> weapons;
  std::vector<PlantLook> plants;
};

struct PictureRegion {
  UiRect uv;            // in the atlas, 0..1
  glm::ivec2 size{0};   // native size in pixels
  glm::vec4 border{0};  // nine-slice border in pixels: left, bottom, right, top (0: stretch)
};

class PictureAtlas {
 public:
  static constexpr int kSize = 1024;     // the width
  static constexpr int kMaxRows = 2048;  // the most rows there can be

  // Paints every picture. Cheap (a few milliseconds), done once at start.
  void paint(const PictureLooks& looks = {});
  // Rows in use after paint(): the pictures' height rounded up to a power of two.
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // kSize * height() * 4
  // Drops the pixels once uploaded (the regions stay); pixels() is empty afterwards.
  void releasePixels() { std::vector<uint8_t>().swap(pixels_); }
  const PictureRegion& find(const std::string& name) const;
  bool has(const std::string& name) const { return regions_.count(name) > 0; }
  const std::map<std::string, PictureRegion>& regions() const { return regions_; }

 private:
  std::vector<uint8_t> pixels_;
  std::map<std::string, PictureRegion> regions_;
  int height_ = kSize;
};

}  // namespace qb::render
