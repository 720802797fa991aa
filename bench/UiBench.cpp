// UI pointer dispatch over a 500-element canvas: 33 panels of a title, an icon and a 3 x 2
// grid of buttons with labels, a header bar and a joystick. One iteration is a press, a move
// and a release (hit tests at the press and the release), with the input phase's canvas
// refresh and joystick report. The draw list walk the renderer makes each frame and the canvas
// refresh alone are measured too.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"

using namespace qb::engine;

namespace {
struct Scene {
  Engine engine;
  EventSystem* events;
  Canvas* canvas;
  int clicks = 0;
  size_t elements = 0;

  Scene() {
    events = &engine.addSystem<EventSystem>(&engine);
    canvas = &ui::createCanvas();
    ++elements;
    for (int p = 0; p < 33; ++p) {
      GameObject& panel = node("panel", canvas->gameObject(),
                               {-500 + (p % 10) * 110.0f, -250 + (p / 10) * 120.0f}, {100, 110});
      node("title", panel, {0, 45}, {100, 20}).addComponent<Text>("Panel");
      GameObject& grid = node("grid", panel, {0, -10}, {96, 64});
      auto& g = grid.addComponent<GridLayout>();
      g.cellSize = {30, 30};
      g.spacing = {3, 3};
      g.columns = 3;
      for (int b = 0; b < 6; ++b) {
        GameObject& btn = node("b", grid, {0, 0}, {30, 30});
        btn.addComponent<Button>().addOnClick([this] { ++clicks; });
        node("t", btn, {0, 0}, {30, 30}).addComponent<Text>("9");
      }
    }
    // A header bar: money text with its coin icon; with the root, 500 elements in all.
    GameObject& header = node("header", canvas->gameObject(), {0, 330}, {1280, 60});
    node("title", header, {-500, 0}, {200, 40}).addComponent<Text>("$1234");
    node("coin", header, {-620, 0}, {40, 40});
    GameObject& joy = node("joy", canvas->gameObject(), {-560, -300}, {100, 100});
    joy.addComponent<Joystick>().addOnValue([](glm::vec2) {});
    engine.frame(1.0 / 60);
  }
  GameObject& node(const char* name, GameObject& parent, glm::vec2 pos, glm::vec2 size) {
    GameObject& o = ui::createUiObject(name, &parent);
    ui::rectOf(o).setSizeDelta(size);
    ui::rectOf(o).setAnchoredPosition(pos);
    if (std::string_view(name) != "t" && std::string_view(name) != "title") o.addComponent<Image>();
    ++elements;
    return o;
  }
};

void BM_UiPointerDispatch(benchmark::State& state) {
  Scene s;
  // Press points spread over the buttons, the panels' gaps and empty screen.
  std::vector<glm::vec2> points;
  for (int i = 0; i < 64; ++i) points.emplace_back(100 + (i * 197) % 1100, 80 + (i * 131) % 600);
  size_t i = 0;
  for (auto _ : state) {
    const glm::vec2 p = points[i++ % points.size()];
    s.events->pointerDown(0, p);
    s.events->pointerMove(0, p + glm::vec2(2, 1));
    s.events->pointerUp(0, p + glm::vec2(2, 1));
    s.events->input();
  }
  state.counters["elements"] = static_cast<double>(s.elements);
  state.counters["clicks"] = s.clicks;
}
BENCHMARK(BM_UiPointerDispatch)->Unit(benchmark::kMicrosecond);

void BM_UiDrawList(benchmark::State& state) {
  Scene s;
  std::vector<UiDrawItem> items;
  for (auto _ : state) {
    items.clear();
    ui::collectDrawList(*s.canvas, items);
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMicrosecond);

// The canvas refresh the input phase runs every frame over the 33 grids: with nothing
// changed (a fight's hidden panels), and with one button toggled in one grid each frame.
void BM_CanvasRefresh(benchmark::State& state) {
  Scene s;
  const bool toggle = state.range(0) != 0;
  GameObject* cell = s.canvas->gameObject().child(0)->child(1)->child(0);
  for (auto _ : state) {
    if (toggle) cell->setActive(!cell->activeSelf());
    s.canvas->refresh();
  }
  state.counters["grids"] = 33;
}
BENCHMARK(BM_CanvasRefresh)->ArgName("toggled")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}  // namespace
