# The layer rule, checked before the engine and the game compile. Game code and its tests
# include no SDL, GL, Bullet, SQLite or nettle, and game code nothing of the renderer, the
# platform layer or the app; the engine includes no SDL, GL or game header, and its headers
# none of the libraries only its sources link (Bullet, SQLite, nettle); the renderer sees no
# SDL, platform or game, and the platform layer no game or app. The compiler already refuses a
# header that is not on a target's include path; this also catches those that sit in
# /usr/include for everyone (sqlite3.h, nettle/, GL/, SDL2/, bullet/). The check runs again
# whenever one of these sources changes.
file(GLOB_RECURSE _qb_layer_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/*
     ${CMAKE_SOURCE_DIR}/src/game/* ${CMAKE_SOURCE_DIR}/src/render/* ${CMAKE_SOURCE_DIR}/src/platform/*
     ${CMAKE_SOURCE_DIR}/tests/game/*)
set(_qb_layer_stamp ${CMAKE_BINARY_DIR}/layer-check.stamp)
add_custom_command(
  OUTPUT ${_qb_layer_stamp}
  COMMAND ${CMAKE_COMMAND} -DQB_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DQB_STAMP=${_qb_layer_stamp} -P
          ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
  DEPENDS ${_qb_layer_srcs} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
  COMMENT "Checking the layer rule")
add_custom_target(qb_layer_check DEPENDS ${_qb_layer_stamp})
add_dependencies(qb_engine qb_layer_check)
add_dependencies(qb_game qb_layer_check)
