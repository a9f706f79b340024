# Test wiring for both builds.
#
#   qx_add_test(NAME <name> SOURCES <files...>
#               [WIN32_ONLY]            only in the win32 build (Win32 calls, real Wine behaviour)
#               [RESOURCES]             link the program's resource script into the test
#               [LIBRARIES <libs...>]   more libraries (every product library and GoogleTest are always linked)
#               [RESOURCE_LOCK <locks>] e.g. winver for tests that change the Windows version
#               [FILE_SIZE_LIMIT <bytes>] no file the program writes grows past this, as on a full
#                                       disk: a write past it takes what fits, then fails
#               [ARGS <args...>])       passed to the test program
#
# Natively every GoogleTest case becomes its own ctest test. Under Wine one ctest test runs one
# test program: a Wine process per case would cost more than the parallelism gains.
option(QX_BUILD_TESTS "Build the tests" ON)
if(NOT QX_BUILD_TESTS)
  return()
endif()

enable_testing()
include(GoogleTest)

set(QX_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources (Debian package googletest)")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${QX_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# GoogleTest, GoogleMock and Boost's date-time are most of a test's compile time: their headers
# are compiled once, in this target, and every test reuses them (same flags, same libraries).
add_library(qx_test_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/test_pch.cpp)
# The win32 build is a release build, but the tests' own code needs no -O3: -Og builds it in the
# least time (-O0 compiles quicker still, but emits every inline function, and the links take
# three times as long). The product's libraries they link stay as they ship.
if(WIN32)
  set(QX_TEST_CODE_OPTIONS -Og)
endif()
foreach(target gtest gmock gtest_main gmock_main qx_test_pch)
  target_compile_options(${target} PRIVATE ${QX_TEST_CODE_OPTIONS})
endforeach()
target_link_libraries(qx_test_pch PRIVATE qx_monitor qx_drive_simulation GTest::gmock)
target_precompile_headers(qx_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>
                          <boost/date_time/posix_time/posix_time.hpp> <boost/lexical_cast.hpp>
                          <boost/make_shared.hpp> <string> <vector> <filesystem>)

if(WIN32)
  set(QX_WINE_RUN ${CMAKE_SOURCE_DIR}/tools/wine-run.sh)
  # The win32 tests run in several throwaway prefixes side by side, each with its own Xvfb display
  # and wineserver. A test whose windows, registry, services, named objects or clipboard another
  # test could see holds a whole prefix while it runs: ctest allots them (the resource
  # "wineprefixes", see wine_prefixes.json; the win32 test preset passes the file). The other
  # tests (portable code that opens no window and changes nothing of the prefix) run beside them
  # in the first prefix.
  set(QX_WINE_PREFIXES 3 CACHE STRING "Wine prefixes the win32 tests run in side by side")
  set(QX_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  set(QX_SHARED_WINEPREFIX ${QX_WINEPREFIX}/1)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QX_WINE_RUN} --prefix ${QX_SHARED_WINEPREFIX} --xvfb --)
  set(prefix_ids)
  # The first prefix is set up by Wine, the others are copies of it.
  add_test(NAME wine_prefix_setup_1 COMMAND ${QX_WINE_RUN} --prefix ${QX_SHARED_WINEPREFIX} --xvfb --init)
  set_tests_properties(wine_prefix_setup_1 PROPERTIES FIXTURES_SETUP "wine;wine_first")
  foreach(id RANGE 1 ${QX_WINE_PREFIXES})
    list(APPEND prefix_ids "{\"id\": \"${id}\", \"slots\": 1}")
    if(id GREATER 1)
      add_test(NAME wine_prefix_setup_${id}
               COMMAND ${QX_WINE_RUN} --prefix ${QX_WINEPREFIX}/${id} --copy-of ${QX_SHARED_WINEPREFIX} --xvfb --init)
      set_tests_properties(wine_prefix_setup_${id} PROPERTIES FIXTURES_SETUP wine FIXTURES_REQUIRED wine_first)
    endif()
    add_test(NAME wine_prefix_cleanup_${id} COMMAND ${QX_WINE_RUN} --prefix ${QX_WINEPREFIX}/${id} --kill)
    set_tests_properties(wine_prefix_cleanup_${id} PROPERTIES FIXTURES_CLEANUP wine)
  endforeach()
  list(JOIN prefix_ids ", " prefix_ids)
  file(WRITE ${CMAKE_BINARY_DIR}/wine_prefixes.json
       "{\"version\": {\"major\": 1, \"minor\": 0},\n \"local\": [{\"wineprefixes\": [${prefix_ids}]}]}\n")
endif()

function(qx_add_test)
  cmake_parse_arguments(T "WIN32_ONLY;NATIVE_ONLY;RESOURCES" "NAME;FILE_SIZE_LIMIT"
                        "SOURCES;LIBRARIES;RESOURCE_LOCK;ARGS;DEFINITIONS" ${ARGN})
  if((T_WIN32_ONLY AND NOT WIN32) OR (T_NATIVE_ONLY AND WIN32))
    return()
  endif()
  set(libraries qx_monitor qx_drive_simulation GTest::gmock ${T_LIBRARIES})
  if(QX_SANITIZED_TWINS)
    # The test's code is compiled once and linked twice: into the program with the product as it
    # is, and into NAME_sanitized with the product's sanitized twins.
    set(code ${T_NAME}_code)
    add_library(${code} OBJECT ${T_SOURCES})
    target_link_libraries(${code} PRIVATE qx_platform GTest::gmock)
    add_executable(${T_NAME})
    target_link_libraries(${T_NAME} PRIVATE ${code} ${libraries})
    qx_sanitized_twins(twins ${libraries})
    add_executable(${T_NAME}_sanitized)
    target_link_libraries(${T_NAME}_sanitized PRIVATE ${code} ${twins})
  else()
    set(code ${T_NAME})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${libraries})
  endif()
  target_precompile_headers(${code} REUSE_FROM qx_test_pch)
  target_compile_options(${code} PRIVATE ${QX_TEST_CODE_OPTIONS})
  target_compile_definitions(${code} PRIVATE ${T_DEFINITIONS})
  if(WIN32)
    target_sources(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/gtest_wmain.cpp)
    if(T_RESOURCES)
      target_link_libraries(${T_NAME} PRIVATE qx_resources)
    endif()
    # Win32-only tests (windows on the screen, real dialogs, the prefix's registry and services)
    # and tests that name a lock hold a prefix of their own while they run: what a lock's name
    # stands for (the Windows version, services, named objects, the clipboard) is the prefix's.
    if(T_WIN32_ONLY OR T_RESOURCES OR T_RESOURCE_LOCK)
      set(wine_run ${QX_WINE_RUN} --prefix ${QX_WINEPREFIX} --pool --xvfb)
      set(holds PROPERTIES RESOURCE_GROUPS wineprefixes:1)
    else()
      set(wine_run ${QX_WINE_RUN} --prefix ${QX_SHARED_WINEPREFIX} --xvfb)
      set(holds)
    endif()
    if(T_FILE_SIZE_LIMIT)
      list(APPEND wine_run --file-size-limit ${T_FILE_SIZE_LIMIT})
    endif()
    add_test(NAME ${T_NAME} COMMAND ${wine_run} -- $<TARGET_FILE:${T_NAME}> ${T_ARGS})
    set_tests_properties(${T_NAME} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300)
    if(holds)
      set_tests_properties(${T_NAME} ${holds})
    endif()
  else()
    # A case and its sanitized twin run side by side: every file a test writes is in a folder of
    # its own.
    set(programs ${T_NAME})
    set(locks ${T_RESOURCE_LOCK})
    if(QX_SANITIZED_TWINS)
      list(APPEND programs ${T_NAME}_sanitized)
    endif()
    foreach(program IN LISTS programs)
      target_link_libraries(${program} PRIVATE GTest::gmock_main)
      set(prefix)
      if(program MATCHES "_sanitized$")
        set(prefix TEST_PREFIX sanitized.)
      endif()
      if(T_FILE_SIZE_LIMIT)
        # The signal that would end the program at the limit is ignored, so that the write fails.
        add_test(NAME ${program} COMMAND sh -c "trap '' XFSZ && exec prlimit --fsize=${T_FILE_SIZE_LIMIT} \"$@\""
                                         sh $<TARGET_FILE:${program}> ${T_ARGS})
        set_tests_properties(${program} PROPERTIES TIMEOUT 300 RESOURCE_LOCK "${locks}")
      elseif(locks)
        gtest_discover_tests(${program} EXTRA_ARGS ${T_ARGS} DISCOVERY_MODE PRE_TEST ${prefix}
                             PROPERTIES RESOURCE_LOCK "${locks}")
      else()
        gtest_discover_tests(${program} EXTRA_ARGS ${T_ARGS} DISCOVERY_MODE PRE_TEST ${prefix})
      endif()
    endforeach()
  endif()
endfunction()
