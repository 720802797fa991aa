# Third-party libraries, all from Debian packages (scripts/setup.sh installs them; the web
# build's come from cmake/WebDependencies.cmake).
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
else()
  find_package(glm REQUIRED)
  find_package(nlohmann_json REQUIRED)
  find_package(fmt REQUIRED)
  find_package(SQLite3 REQUIRED)
  pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
  find_path(CLI11_INCLUDE_DIR CLI/CLI.hpp REQUIRED)
endif()

# What every layer may use: the engine's headers speak these types.
add_library(qb_deps_engine INTERFACE)
target_link_libraries(qb_deps_engine INTERFACE glm::glm nlohmann_json::nlohmann_json fmt::fmt)
target_compile_definitions(qb_deps_engine INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)

# What only the engine's own sources see: physics, the preferences store and the save cipher.
# No engine header names their types, so nothing above the engine compiles against them.
add_library(qb_deps_engine_private INTERFACE)
target_link_libraries(qb_deps_engine_private INTERFACE SQLite::SQLite3 PkgConfig::NETTLE
                      PkgConfig::BULLET)

add_library(qb_deps_app INTERFACE)
target_include_directories(qb_deps_app SYSTEM INTERFACE ${CLI11_INCLUDE_DIR})
