#pragma once
// A headless engine with an event system and one canvas, and small builders for UI tests.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace qb::engine::uitest {

class UiTest : public ::testing::Test {
 protected:
  explicit UiTest(int w = 1280, int h = 720) {
    Screen::setSize(w, h);
    events = &engine.addSystem<EventSystem>(&engine);
    canvas = &ui::createCanvas();
  }
  ~UiTest() override { Screen::setSize(1280, 720); }

  GameObject& root() { return canvas->gameObject(); }

  // A UI object with an Image, centred at `pos` (reference units from the canvas centre).
  GameObject& box(const char* name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    GameObject& o = ui::createUiObject(name, parent ? parent : &root());
    auto& rt = ui::rectOf(o);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    o.addComponent<Image>();
    return o;
  }
  Button& button(const char* name, GameObject* parent, glm::vec2 pos, glm::vec2 size, int* clicks) {
    GameObject& o = box(name, parent, pos, size);
    auto& b = o.addComponent<Button>();
    b.addOnClick([clicks] { ++*clicks; });
    return b;
  }

  void frame() { engine.frame(1.0 / 60); }
  void click(glm::vec2 px, int id = 0) {
    events->pointerDown(id, px);
    events->pointerUp(id, px);
    frame();
  }

  Engine engine;
  EventSystem* events = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace qb::engine::uitest
