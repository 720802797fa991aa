# The web build's libraries: the same ones, built for wasm from Debian's source packages into a
# sysroot by scripts/web/deps.sh (QB_WEB_SYSROOT); the header-only ones were copied in from the
# machine's own packages. Targets carry the desktop build's names so no layer knows the
# difference. Archives are named by full path: emcc would swap -lSDL2_mixer for its own port,
# which it tries to download.
if(NOT QB_WEB_SYSROOT)
  message(FATAL_ERROR "the web build needs -DQB_WEB_SYSROOT=<folder> (scripts/web/deps.sh)")
endif()
set(_qb_inc ${QB_WEB_SYSROOT}/include)
set(_qb_lib ${QB_WEB_SYSROOT}/lib)

function(qb_web_library name)
  cmake_parse_arguments(A "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${A_LIBS})
    list(APPEND libs ${_qb_lib}/lib${l}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_qb_inc};${A_INCLUDES}"
                        INTERFACE_LINK_LIBRARIES "${libs}"
                        INTERFACE_COMPILE_DEFINITIONS "${A_DEFINES}")
endfunction()

qb_web_library(glm::glm)
qb_web_library(nlohmann_json::nlohmann_json)
qb_web_library(fmt::fmt LIBS fmt)
qb_web_library(SQLite::SQLite3 LIBS sqlite3)
qb_web_library(PkgConfig::NETTLE LIBS nettle)
qb_web_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath
               INCLUDES ${_qb_inc}/bullet)
qb_web_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES ${_qb_inc}/SDL2)
qb_web_library(PkgConfig::SDL2_TTF LIBS SDL2_ttf freetype INCLUDES ${_qb_inc}/SDL2)
qb_web_library(PkgConfig::SDL2_MIXER LIBS SDL2_mixer INCLUDES ${_qb_inc}/SDL2)
qb_web_library(GTest::gtest LIBS gtest)
qb_web_library(GTest::gmock LIBS gmock)
qb_web_library(GTest::gtest_main LIBS gtest_main)
set(CLI11_INCLUDE_DIR ${_qb_inc})
set(STB_INCLUDE_DIR ${_qb_inc}/stb)
