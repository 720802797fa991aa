#pragma once
// Every picture the interface shows, drawn by code into one RGBA atlas. Every picture's place is
// laid out at start, but each is painted only once something asks for it (find()), so the
// first frame waits for the pictures it shows and no others; painting runs on the caller's
// thread. Names:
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
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <set>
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

// One painted picture: its pixels (RGBA, bottom row first) and where they go in the atlas.
struct PicturePixels {
  glm::ivec2 at{0};  // the lower left pixel in the atlas
  glm::ivec2 size{0};
  const uint8_t* rgba = nullptr;
};

class PictureAtlas {
 public:
  static constexpr int kSize = 1024;     // the width
  static constexpr int kMaxRows = 2048;  // the most rows there can be

  PictureAtlas();
  ~PictureAtlas();
  PictureAtlas(const PictureAtlas&) = delete;
  PictureAtlas& operator=(const PictureAtlas&) = delete;

  // Places every picture without painting any (well under a millisecond); regions() is whole.
  void layout(const PictureLooks& looks = {});
  // layout() and every picture painted into pixels(): the whole atlas at once.
  void paint(const PictureLooks& looks = {});
  // Paints each picture asked for by find() since the last call and hands it to `put` (the
  // renderer uploads it into its place); each picture is painted once.
  void paintPending(const std::function<void(const PicturePixels&)>& put);
  bool hasPending() const { return !pending_.empty(); }
  // Rows in use after layout(): the pictures' height rounded up to a power of two.
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // after paint()
  // The picture's place, and a note that it is to be painted; an unknown name finds "white".
  const PictureRegion& find(const std::string& name) const;
  bool has(const std::string& name) const { return regions_.count(name) > 0; }
  const std::map<std::string, PictureRegion>& regions() const { return regions_; }

 private:
  struct Job;
  struct Place {
    size_t job = 0;
    glm::ivec2 at{0};
  };
  std::vector<Job> jobs_;
  std::map<std::string, Place> places_;
  std::vector<uint8_t> pixels_;
  std::map<std::string, PictureRegion> regions_;
  // Drawing code holds the atlas const; what it asks for is only noted for the next paint.
  mutable std::set<std::string> pending_;
  std::set<std::string> painted_;
  int height_ = kSize;
};

}  // namespace qb::render
