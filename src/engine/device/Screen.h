#pragma once
// The screen (window drawable) size in pixels. The platform layer sets it on start and on
// every resize; headless runs keep the landscape default. Screen-space points everywhere in the
// engine are pixels with the origin at the bottom-left corner and y up.
namespace qb::engine {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static void setSize(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
  }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
};

}  // namespace qb::engine
