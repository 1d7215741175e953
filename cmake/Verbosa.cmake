# Shared build helpers: one library target per source folder, one test binary per test folder.

if(VERBOSA_SANITIZE)
  add_compile_options(-fsanitize=${VERBOSA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VERBOSA_SANITIZE})
endif()

if(VERBOSA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VERBOSA_FUZZ needs clang (libFuzzer)")
  endif()
  # Coverage for libFuzzer everywhere; only the fuzz targets link its driver.
  add_compile_options(-fsanitize=fuzzer-no-link)
  if(VERBOSA_SANITIZE MATCHES "undefined")
    # Clang 14 cannot assemble coroutines built with coverage and the indirect-call type check
    # ("cannot represent a difference across sections"); that one check is left out.
    add_compile_options(-fno-sanitize=function)
    add_link_options(-fno-sanitize=function)
  endif()
endif()

function(verbosa_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                           -Wnull-dereference -Wimplicit-fallthrough)
  if(VERBOSA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(VERBOSA_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC's flow warnings misfire on sanitizer-instrumented standard library code (string copies
    # "overlapping" by 2^63 bytes, null checks the instrumentation adds). The Release build keeps
    # them as errors; these builds are for the runtime checks.
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-null-dereference -Wno-maybe-uninitialized
                                             -Wno-stringop-overflow -Wno-array-bounds)
  endif()
endfunction()

# verbosa_library(NAME [DEPS lib...] [PRIVATE_DEPS lib...])
# Builds every .cpp of the current folder into a static library; headers are included as "folder/File.h".
function(verbosa_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    verbosa_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# The headers nearly every test file includes, precompiled once (in verbosa_test_main) for all.
set(VERBOSA_TEST_PCH <gtest/gtest.h> <algorithm> <chrono> <filesystem> <fstream> <functional> <map>
                     <memory> <string> <vector>)

# verbosa_test_code(TARGET)
# How test code compiles (the test programs and their shared entry point, which also holds the
# precompiled header they all reuse). Test code is assertions around calls into the libraries,
# which keep their own optimisation: in the Release build -O1 compiles it in about three quarters
# of the time of -O3 (GCC 12's bounds and overlap warnings misfire at -O1 on inlined std::string
# code, so those are off here); under the sanitizers -O0, because instrumenting and then
# optimising every assertion macro doubled the compile time. The standard and GoogleTest headers
# every test file includes are parsed once.
function(verbosa_test_code target)
  target_compile_definitions(${target} PRIVATE VERBOSA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               VERBOSA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  verbosa_warnings(${target})
  if(VERBOSA_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  elseif(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${target} PRIVATE -O1)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow)
    endif()
  endif()
endfunction()

# verbosa_test(NAME [OWN_PCH] DEPS lib...)
# One GoogleTest binary from every .cpp of the current folder; each test case is its own CTest test.
# OWN_PCH: the program compiles with definitions of its own (a library's -D flags), which a shared
# precompiled header cannot have been built with.
function(verbosa_test name)
  cmake_parse_arguments(ARG "OWN_PCH" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} verbosa_test_main GTest::gtest GTest::gmock Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  verbosa_test_code(${name})
  if(ARG_OWN_PCH)
    target_precompile_headers(${name} PRIVATE ${VERBOSA_TEST_PCH})
  else()
    target_precompile_headers(${name} REUSE_FROM verbosa_test_main)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
  set_property(GLOBAL APPEND PROPERTY VERBOSA_TEST_PROGRAMS ${name})
endfunction()

# verbosa_test_under_tsan(NAME): a test program whose code shares data with other threads; its
# tests are labelled "tsan" as well as "unit", so `make tsan-test` runs them under ThreadSanitizer
# (the program must also be in the Makefile's TSAN_TARGETS). The label list is set by a CTest
# script read after the discovered tests, because a list does not survive the PROPERTIES argument
# of gtest_discover_tests.
function(verbosa_test_under_tsan name)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(WRITE ${script}
       "if(${name}_TESTS)\n"
       "  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"unit;tsan\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# verbosa_bench(NAME DEPS lib...)
function(verbosa_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE VERBOSA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  verbosa_warnings(${name})
endfunction()

# Adds every child folder of the current one that has a CMakeLists.txt, so a new subsystem
# only needs its own folder.
function(verbosa_add_child_folders)
  if(CMAKE_CURRENT_SOURCE_DIR STREQUAL "${PROJECT_SOURCE_DIR}/tests")
    add_subdirectory(support)
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    # src/app links whatever subsystems exist, so the top level adds it after everything else.
    if(child STREQUAL "app" AND CMAKE_CURRENT_SOURCE_DIR STREQUAL "${PROJECT_SOURCE_DIR}/src")
      continue()
    endif()
    # The test support library comes first: every test program reuses its precompiled header.
    if(child STREQUAL "support" AND CMAKE_CURRENT_SOURCE_DIR STREQUAL "${PROJECT_SOURCE_DIR}/tests")
      continue()
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
