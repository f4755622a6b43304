# The browser build's dependencies and page (included by CMakeLists.txt under emcmake).
# scripts/web/build-libs makes BR_WEB_PREFIX: SDL2, Bullet and SQLite compiled by emcc from
# Debian's source packages, and copies of the header-only libraries. Nothing of the host's
# include folder is on this build's path.
set(BR_WEB_PREFIX "" CACHE PATH "Folder with include/ and lib/ made by scripts/web/build-libs")
if(NOT EXISTS "${BR_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "BR_WEB_PREFIX (${BR_WEB_PREFIX}) has no web libraries: run `make web`")
endif()
option(BR_BUILD_TESTS "Build the test suite" OFF)
set(BR_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(BR_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# Desktop files that a *Web.cpp stands in for: the revenue post over cpp-httplib, the ICMP pinger.
set(BR_NATIVE_ONLY "platform/net/(HttpPost|Ping|PingSocket)\\.cpp$")

add_library(br_deps INTERFACE)
target_include_directories(br_deps SYSTEM INTERFACE
  ${BR_WEB_PREFIX}/include ${BR_WEB_PREFIX}/include/SDL2 ${BR_WEB_PREFIX}/include/bullet ${BR_WEB_PREFIX}/include/stb)
# spdlog and fmt as headers only; Debian's spdlog headers ask for an external fmt, which is the copy.
target_compile_definitions(br_deps INTERFACE FMT_HEADER_ONLY)
target_link_libraries(br_deps INTERFACE
  ${BR_WEB_PREFIX}/lib/libSDL2.a
  ${BR_WEB_PREFIX}/lib/libBulletDynamics.a ${BR_WEB_PREFIX}/lib/libBulletCollision.a ${BR_WEB_PREFIX}/lib/libLinearMath.a
  ${BR_WEB_PREFIX}/lib/libsqlite3.a)
set(BR_HTTP_LIBS "")

set(BR_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Folder with DejaVuSans.ttf and DejaVuSans-Bold.ttf")

# The game as a page: blueprint-racer.js/.wasm/.data beside web/index.html (copied by `make web`).
# WebGL2 only (an ES 3.0 context); memory grows on demand; the data package carries the assets
# at /assets and the two fonts where Font::Find looks first; the save folder is IndexedDB's.
function(br_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sEXIT_RUNTIME=0
    -lidbfs.js
    # SDL's audio backend calls these library helpers; emscripten's own SDL port would pull them in.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${BR_WEB_FONT_DIR}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "SHELL:--preload-file ${BR_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${asset_files} ${CMAKE_SOURCE_DIR}/web/page.js)
endfunction()

# The number-text seam as this toolchain compiles it, run under node by `make web-test`.
function(br_web_checks)
  add_executable(br_web_compat_check ${CMAKE_SOURCE_DIR}/tests/web/CompatCheck.cpp
                                     ${CMAKE_SOURCE_DIR}/platform/runtime/Compat.cpp)
  target_include_directories(br_web_compat_check PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(br_web_compat_check PROPERTIES SUFFIX ".js")
  target_link_options(br_web_compat_check PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1)
endfunction()
