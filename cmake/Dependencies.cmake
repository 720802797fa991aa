# Third-party libraries, all from Debian packages (scripts/setup.sh installs them).
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(fmt REQUIRED)
find_package(SQLite3 REQUIRED)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

add_library(qb_deps_engine INTERFACE)
target_link_libraries(qb_deps_engine INTERFACE glm::glm nlohmann_json::nlohmann_json fmt::fmt
                      SQLite::SQLite3 PkgConfig::NETTLE PkgConfig::BULLET)
target_compile_definitions(qb_deps_engine INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)

find_path(CLI11_INCLUDE_DIR CLI/CLI.hpp REQUIRED)
add_library(qb_deps_app INTERFACE)
target_include_directories(qb_deps_app SYSTEM INTERFACE ${CLI11_INCLUDE_DIR})
