# The window build: SDL2 platform layer and OpenGL renderer. Only these two libraries see SDL
# and GL; everything else stays headless.
if(NOT EMSCRIPTEN)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
  pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
else()
  # The browser's WebGL 2 through emscripten's GLES 3.0 headers.
  add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
endif()

qb_library(qb_render src/render)
target_link_libraries(qb_render PUBLIC qb_engine PRIVATE PkgConfig::EPOXY)
target_include_directories(qb_render SYSTEM PRIVATE ${STB_INCLUDE_DIR})

qb_library(qb_platform src/platform)
target_link_libraries(qb_platform PUBLIC qb_engine qb_render
                      PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_TTF PkgConfig::SDL2_MIXER)

# Where the built clips live; the synthesiser writes them there (tools/).
if(NOT QB_SOUNDS_DIR)
  set(QB_SOUNDS_DIR ${CMAKE_BINARY_DIR}/sounds)
endif()
target_compile_definitions(qb_platform PUBLIC QB_SOUNDS_DIR="${QB_SOUNDS_DIR}")
