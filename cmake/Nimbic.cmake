# Helpers shared by the subsystem, test, fuzz and bench folders.

# nimbic_library(name SOURCES ... LIBS ...): the static library of one subsystem.
function(nimbic_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# nimbic_test(name LABEL unit|gl|e2e SOURCES ... LIBS ...): a GoogleTest suite run by CTest.
# Tests run in game/bin unless WORKING_DIRECTORY is given, so "../assets/..." resolves.
# A ThreadSanitizer build builds and runs only the suites listed in NIMBIC_THREADED_TESTS, a PUC
# Lua build only those in NIMBIC_SCRIPT_ENGINE_TESTS.
# In the sanitizer build, gl suites run through tests/support/rerun-after-lsan-tracer-crash.sh.
function(nimbic_test name)
  cmake_parse_arguments(ARG "" "LABEL;WORKING_DIRECTORY;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/game/bin)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    NIMBIC_SOURCE_DIR="${CMAKE_SOURCE_DIR}" NIMBIC_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if((NIMBIC_TSAN AND NOT name IN_LIST NIMBIC_THREADED_TESTS) OR
     (NIMBIC_LUA STREQUAL "puc" AND NOT name IN_LIST NIMBIC_SCRIPT_ENGINE_TESTS))
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  if(NIMBIC_SANITIZE AND ARG_LABEL STREQUAL "gl")
    set_target_properties(${name} PROPERTIES
      CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/support/rerun-after-lsan-tracer-crash.sh)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY}
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT})
endfunction()

# nimbic_fuzz(name SOURCES ... LIBS ... [SECONDS n]): a libFuzzer target and a bounded CTest run
# of it over its seed corpus in fuzz/<name>/corpus. New inputs go to the build tree, never the source.
function(nimbic_fuzz name)
  cmake_parse_arguments(ARG "" "SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 30)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${work})
  add_test(NAME fuzz.${name}
    COMMAND ${name} -max_total_time=${ARG_SECONDS} -rss_limit_mb=4096 -timeout=10
            ${work} ${CMAKE_CURRENT_SOURCE_DIR}/${name}/corpus)
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()

# nimbic_bench(name SOURCES ... LIBS ...): a Google Benchmark executable run by ./nimbic bench.
function(nimbic_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  add_dependencies(benchmarks ${name})
endfunction()

# Adds every child folder of the current one that has a CMakeLists.txt: each subsystem keeps its
# own folder under tests/, fuzz/ and bench/.
function(nimbic_add_subsystem_folders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
