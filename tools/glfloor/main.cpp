// The least any program drawing with OpenGL through SDL2 holds in memory: one window, one
// two-line shader, one triangle a frame, swapped until the given seconds are up. Measured
// beside the game (scripts/fight-memory.sh --floor) it shows what the driver itself keeps
// resident, whatever is drawn, and its start line and frame times (as the game logs them) show
// what any program pays on this driver before it draws anything of its own.
//   qb_gl_floor [SECONDS]
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/FrameTimes.h"
#include "platform/StartClock.h"

namespace {
const char* kVs =
    "#version 330 core\n"
    "void main() { gl_Position = vec4(float(gl_VertexID & 1), float(gl_VertexID >> 1), 0, 1); }";
const char* kFs =
    "#version 330 core\n"
    "out vec4 color;\n"
    "void main() { color = vec4(1, 0.5, 0, 1); }";
}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "qb_gl_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("qb_gl_floor", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "qb_gl_floor: %s\n", SDL_GetError());
    return 1;
  }
  const GLuint program = glCreateProgram();
  for (const auto& [stage, source] :
       {std::pair{GL_VERTEX_SHADER, kVs}, {GL_FRAGMENT_SHADER, kFs}}) {
    const GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    glAttachShader(program, s);
    glDeleteShader(s);
  }
  glLinkProgram(program);
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
  qb::platform::FrameTimes frames;
  bool first = true;
  bool quit = false;
  while (!quit && SDL_GetTicks64() < end) {
    const Uint64 began = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (SDL_PollEvent(&e)) quit = quit || e.type == SDL_QUIT;
    glClearColor(0.2f, 0.4f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    SDL_GL_SwapWindow(window);
    frames.add(static_cast<double>(SDL_GetPerformanceCounter() - began) /
               static_cast<double>(SDL_GetPerformanceFrequency()));
    if (first) {
      std::fprintf(stderr, "start: first frame %.0f ms after the process began\n",
                   qb::platform::msSinceProcessStart());
      first = false;
    }
    SDL_Delay(16);
  }
  std::fprintf(stderr, "%s\n", frames.summary().c_str());
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
