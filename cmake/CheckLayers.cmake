# cmake -DQB_SOURCE_DIR=<repo> [-DQB_STAMP=<file>] -P cmake/CheckLayers.cmake
# Fails, naming every offending line, when a source includes what its layer must not (see
# LayerCheck.cmake for the rule). On success it touches QB_STAMP.
if(NOT QB_SOURCE_DIR)
  message(FATAL_ERROR "QB_SOURCE_DIR is not set")
endif()

set(_window "^(SDL2?/|SDL[._]|GL/|GLES[0-9]*/|KHR/|epoxy/)")
set(_engine_private "^(bullet/|bt[A-Z]|Bullet[A-Z]|LinearMath/|sqlite3|nettle/)")
set(_above_engine "^(render|platform|app)/")

set(_faults "")
function(qb_check_layer glob forbidden why)
  file(GLOB_RECURSE files ${QB_SOURCE_DIR}/${glob})
  foreach(f IN LISTS files)
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        set(inc ${CMAKE_MATCH_1})
        if(inc MATCHES "${forbidden}")
          file(RELATIVE_PATH rel ${QB_SOURCE_DIR} ${f})
          list(APPEND _faults "${rel} includes ${inc}: ${why}")
        endif()
      endif()
    endforeach()
  endforeach()
  set(_faults ${_faults} PARENT_SCOPE)
endfunction()

set(_game_rule "game code never includes SDL, GL, Bullet, SQLite or nettle")
qb_check_layer("src/game/*" "${_window}|${_engine_private}" "${_game_rule}")
qb_check_layer("tests/game/*" "${_window}|${_engine_private}" "${_game_rule}, nor do its tests")
qb_check_layer("src/game/*" "${_above_engine}" "game code never includes the renderer, platform or app")
qb_check_layer("src/engine/*" "${_window}" "the engine never includes SDL or GL")
qb_check_layer("src/engine/*" "^game/|${_above_engine}" "the engine never includes the layers above it")
qb_check_layer("src/engine/*.h" "${_engine_private}"
               "engine headers never show Bullet, SQLite or nettle (only its sources link them)")
qb_check_layer("src/render/*" "^(platform|app|game)/|^SDL2?/|^SDL[._]"
               "the renderer sees the engine and GL only")
qb_check_layer("src/platform/*" "^(app|game)/" "the platform layer never includes the game or app")

# Inside the game, each folder includes only the folders before it in this list, so the
# fight never reaches into the screens and nothing below the session knows the bots.
set(_game_folders state i18n content services battle screens progression build session automation)
set(_above "")
list(REVERSE _game_folders)
foreach(folder IN LISTS _game_folders)
  if(_above)
    list(JOIN _above "|" _pattern)
    qb_check_layer("src/game/${folder}/*" "^game/(${_pattern})/"
                   "game/${folder} includes only the game folders below it (docs/ARCHITECTURE.md)")
  endif()
  list(APPEND _above ${folder})
endforeach()

if(_faults)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "Layer rule broken:\n  ${_text}")
endif()
if(QB_STAMP)
  file(TOUCH ${QB_STAMP})
endif()
