#pragma once
// How the window paces and scales its frames. Defaults suit every machine: a cap at the
// display's refresh rate when vsync does not wait, and a 3D render scale chosen from measured
// frame times. $QUILLBAR_FRAME_CAP (frames a second; 0 the display's rate, -1 no cap) and
// $QUILLBAR_RENDER_SCALE (0.25..1; 0 automatic) and $QUILLBAR_ANTIALIAS (1 on, 0 off) override
// them.
#include <string>

namespace qb::platform {

struct DisplaySettings {
  int frameCap = 0;          // frames a second; 0: the display's refresh rate; < 0: none
  float renderScale = 0;     // share of the drawable the scene is drawn at; 0: automatic
  int fallbackRefresh = 60;  // when the display does not say its rate
  bool antialias = true;     // the scene's edges smoothed (one FXAA-style pass)
  // Set by an explicit choice: a software rasteriser then keeps the pass as asked.
  bool antialiasChosen = false;

  // The defaults with the environment's overrides; a value that does not parse is logged and
  // ignored.
  static DisplaySettings fromEnvironment();
  // Applies one override by name ("frameCap", "renderScale", "antialias"); false with a log line if
  // the text is not a valid value.
  bool set(const std::string& name, const std::string& text);
};

}  // namespace qb::platform
