# The web build (the "web" preset, through emscripten): every game folder, the headless runner
# and src/platform/web, compiled to WebAssembly. The desktop and SDL backends, the tests, tools
# and benchmarks stay native.

# No threads on the page: background work runs in slices between frames.
add_library(Threads::Threads INTERFACE IMPORTED)
# Header-only libraries from the machine are reached through a folder of their own: putting the
# machine's whole include folder on the path would shadow emscripten's C++ library.
set(VERBOSA_WEB_INCLUDE ${PROJECT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${VERBOSA_WEB_INCLUDE})
if(NOT EXISTS ${VERBOSA_WEB_INCLUDE}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${VERBOSA_WEB_INCLUDE}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
include_directories(SYSTEM ${VERBOSA_WEB_INCLUDE})

# The game throws and catches (a failing routine, bad files); emscripten's exceptions are off
# unless asked for.
add_compile_options(-fexceptions)
# libc++ 13 has the coroutine library only under <experimental/coroutine> (engine/Routine.h
# takes it from there); clang 14 warns on every routine about that header going away.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
add_compile_definitions(VERBOSA_APP_VERSION="${PROJECT_VERSION}")

add_subdirectory(src)
