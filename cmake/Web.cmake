# The web build (emcmake, scripts/web.sh): single-threaded, no threads library, and the flags
# every object and the final link share.
add_library(Threads::Threads INTERFACE IMPORTED)
# Same rounding as the desktop build: no fused multiply-adds where the source has none.
add_compile_options(-ffp-contract=off)
# The save, content and language loaders report bad input by exception.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13 has the coroutine types only under std::experimental (engine/core/Routine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The game's link: WebGL 2, a growing heap, the packed files (assets, settings, sounds and
# fonts at fixed places: there is no /proc/self/exe to find them beside), IndexedDB for the
# save, and the page's glue (web/pre.js). SDL's JavaScript helpers that this emscripten leaves
# out unless told. The CJK font is packed as the few characters of the CJK languages' names
# (scripts/web.sh) where the font chain looks last; the page fetches the whole font for a CJK
# language only (web/page.js), into the folder the chain looks in first.
function(qb_web_game target)
  set(sounds ${QB_SOUNDS_DIR})
  set(font_dir /usr/share/fonts/truetype)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sENVIRONMENT=web
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
    "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config@/config"
    "SHELL:--preload-file ${sounds}@/sounds"
    "SHELL:--preload-file ${font_dir}/dejavu/DejaVuSans.ttf@${font_dir}/dejavu/DejaVuSans.ttf"
    "SHELL:--preload-file ${font_dir}/dejavu/DejaVuSans-Oblique.ttf@${font_dir}/dejavu/DejaVuSans-Oblique.ttf"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/wqy-microhei.ttc@${font_dir}/wqy-microhei.ttc"
    "SHELL:--exclude-file ${sounds}/lossless")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
endfunction()
