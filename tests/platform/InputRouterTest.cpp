#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/InputRouter.h"

using qb::platform::InputRouter;

namespace {
SDL_Event key(SDL_Keycode k, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  return e;
}
SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so only the member that matches the type may be filled in.
  if (type == SDL_MOUSEMOTION) {
    // The held left button makes this motion a drag; a test that wants hovering clears the state
    // afterwards.
    e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
  }
  return e;
}
}  // namespace

TEST(InputRouter, ArrowsAndWasdMakeAUnitJoystickValue) {
  InputRouter in;
  struct Case {
    std::vector<SDL_Keycode> held;
    glm::vec2 want;
  };
  const float d = 0.70710678f;
  const Case cases[] = {
      {{}, {0, 0}},
      {{SDLK_RIGHT}, {1, 0}},
      {{SDLK_a}, {-1, 0}},
      {{SDLK_w}, {0, 1}},
      {{SDLK_DOWN}, {0, -1}},
      {{SDLK_d, SDLK_w}, {d, d}},
      {{SDLK_LEFT, SDLK_RIGHT}, {0, 0}},
  };
  // Nothing is sent at rest, so the stick starts at zero and keeps what was sent last.
  glm::vec2 got(0);
  int sent = 0;
  in.joystick = [&](glm::vec2 v) {
    got = v;
    ++sent;
  };
  for (const auto& c : cases) {
    for (auto k : c.held) in.handle(key(k, true));
    in.endFrame();
    EXPECT_NEAR(got.x, c.want.x, 1e-5f);
    EXPECT_NEAR(got.y, c.want.y, 1e-5f);
    for (auto k : c.held) in.handle(key(k, false));
  }
  // A held key is sent every frame (a new fight centres the stick under it); at rest only the
  // release is sent, so the bot feeding the same stick keeps its aim.
  in.handle(key(SDLK_RIGHT, true));
  in.endFrame();
  const int before = sent;
  in.endFrame();
  in.endFrame();
  EXPECT_EQ(sent, before + 2);
  in.handle(key(SDLK_RIGHT, false));
  in.endFrame();
  in.endFrame();
  in.endFrame();
  EXPECT_EQ(sent, before + 3);
  EXPECT_EQ(got, glm::vec2(0));
}

// Window points become drawable pixels with y up, so a click lands where the UI draws.
TEST(InputRouter, MouseBecomesPointerZeroInScreenPixels) {
  InputRouter in;
  in.setGeometry({640, 360}, {1280, 720});  // a high-DPI window: two pixels per point
  std::vector<std::pair<char, glm::vec2>> seen;
  in.pointer.down = [&](int id, glm::vec2 p) {
    EXPECT_EQ(id, 0);
    seen.push_back({'d', p});
  };
  in.pointer.move = [&](int id, glm::vec2 p) {
    EXPECT_EQ(id, 0);
    seen.push_back({'m', p});
  };
  in.pointer.up = [&](int id, glm::vec2 p) {
    EXPECT_EQ(id, 0);
    seen.push_back({'u', p});
  };
  in.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  in.handle(mouse(SDL_MOUSEMOTION, 110, 20));
  in.handle(mouse(SDL_MOUSEBUTTONUP, 110, 300));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].first, 'd');
  // Twice (10, 20) is (20, 40), and flipping y in a 720 pixel height gives 720 - 40 = 680.
  EXPECT_EQ(seen[0].second, glm::vec2(20, 680));
  EXPECT_EQ(seen[1].second, glm::vec2(220, 680));
  EXPECT_EQ(seen[2].first, 'u');
  EXPECT_EQ(seen[2].second, glm::vec2(220, 120));
}

// The wheel scrolls what lies under the mouse, hovering or not, natural scrolling turned round.
TEST(InputRouter, TheWheelGoesWhereTheMouseStands) {
  InputRouter in;
  in.setGeometry({640, 360}, {1280, 720});
  std::vector<std::pair<glm::vec2, float>> seen;
  in.pointer.wheel = [&](glm::vec2 p, float lines) { seen.push_back({p, lines}); };
  SDL_Event hover = mouse(SDL_MOUSEMOTION, 100, 50);
  // With no button held this is a hover, which must still update the position the wheel uses.
  hover.motion.state = 0;
  in.handle(hover);
  struct Case {
    int y;
    Uint32 direction;
  };
  for (const Case c : {Case{2, SDL_MOUSEWHEEL_NORMAL}, Case{-1, SDL_MOUSEWHEEL_NORMAL},
                       Case{3, SDL_MOUSEWHEEL_FLIPPED}, Case{0, SDL_MOUSEWHEEL_NORMAL}}) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = c.y;
    e.wheel.direction = c.direction;
    in.handle(e);
  }
  ASSERT_EQ(seen.size(), 3u);  // a sideways turn (y 0) scrolls nothing
  EXPECT_EQ(seen[0].first, glm::vec2(200, 620));
  EXPECT_EQ(seen[0].second, 2.0f);
  EXPECT_EQ(seen[1].second, -1.0f);
  EXPECT_EQ(seen[2].second, -3.0f);
  // The window turned fullscreen (F11) while the mouse stood still: the wheel still goes where
  // the mouse stands in the new screen, not where it stood in the old one.
  in.setGeometry({1280, 720}, {1920, 1080});
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;
  in.handle(e);
  ASSERT_EQ(seen.size(), 4u);
  // The scale is now 1.5, so the point (100, 50) becomes x 150 and y 1080 - 75 = 1005.
  EXPECT_EQ(seen[3].first, glm::vec2(150, 1005));
}

TEST(InputRouter, TouchesGetTheirOwnPointerIds) {
  InputRouter in;
  in.setGeometry({1280, 720}, {1280, 720});
  std::vector<int> downs, ups;
  glm::vec2 last(0);
  in.pointer.down = [&](int id, glm::vec2 p) { downs.push_back(id), last = p; };
  in.pointer.up = [&](int id, glm::vec2) { ups.push_back(id); };
  // SDL gives finger positions as fractions of the window, so 0.25 across 1280 is 320 and 0.25
  // down 720 is 540 from the bottom.
  auto finger = [](Uint32 type, SDL_FingerID f, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = f, e.tfinger.x = x, e.tfinger.y = y;
    return e;
  };
  in.handle(finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
  EXPECT_EQ(last, glm::vec2(320, 540));
  in.handle(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
  in.handle(finger(SDL_FINGERUP, 7, 0.25f, 0.25f));
  in.handle(finger(SDL_FINGERUP, 9, 0.5f, 0.5f));
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_NE(downs[0], downs[1]);
  EXPECT_NE(downs[0], 0);  // pointer 0 is the mouse
  // The fingers lift in the order they landed, so equal lists mean each kept its id until release.
  EXPECT_EQ(ups, downs);
}
