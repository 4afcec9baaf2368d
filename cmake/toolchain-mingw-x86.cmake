# 32-bit Windows, the host's own architecture: builds Quorvel.dll as the host loads it, with every
# program of the build run under 32-bit Wine.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(QUORVEL_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake)

# Programs of the build (tests, the stand-in host) run through tools/wine-run, which keeps a Wine
# prefix inside the build tree and silences Wine's own diagnostics.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run --prefix
                                   ${CMAKE_BINARY_DIR}/wine-prefix)
