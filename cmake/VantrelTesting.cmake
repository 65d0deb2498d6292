# vantrel_fuzzer(<name> SOURCES <files...> LIBS <targets...>)
# A libFuzzer target, for the fuzz preset (clang, VANTREL_FUZZ).
function(vantrel_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# vantrel_gtest(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>])
# A GoogleTest executable whose every case shows up in CTest.
if(CMAKE_CROSSCOMPILING AND VANTREL_MINGW_THREADS STREQUAL "win32")
  # mingw-w64's win32 thread model, the program's, has no std::mutex, which
  # GoogleTest needs: the windows-tests preset (posix threads) builds and
  # runs these programs; this build makes the program and its drivers.
  function(vantrel_gtest name)
  endfunction()
  return()
endif()
if(CMAKE_CROSSCOMPILING)
  # Debian's GoogleTest sources, built for the target.
  # It defines GTest::gtest and GTest::gtest_main itself.
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

function(vantrel_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
  if(EMSCRIPTEN)
    # Run by Node: the WebAssembly inside the .js, and the exit code kept.
    target_link_options(${name} PRIVATE -sSINGLE_FILE=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
  endif()
  if(CMAKE_CROSSCOMPILING)
    # One process per program: each start under Wine costs more than the cases.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT 600)
  else()
    gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 30 PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT 120)
  endif()
endfunction()
