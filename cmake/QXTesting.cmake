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
if(WIN32)
  # The win32 build is a release build, but the tests' own code needs no -O3: -O1 compiles it in
  # about 60% of the time. The product's libraries they link stay as they ship.
  set(QX_TEST_OPTIMIZATION -O1)
  foreach(target gtest gmock qx_test_pch)
    target_compile_options(${target} PRIVATE ${QX_TEST_OPTIMIZATION})
  endforeach()
endif()
target_link_libraries(qx_test_pch PRIVATE qx_monitor qx_drive_simulation GTest::gmock)
target_precompile_headers(qx_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>
                          <boost/date_time/posix_time/posix_time.hpp> <boost/lexical_cast.hpp>
                          <boost/make_shared.hpp> <string> <vector> <filesystem>)

if(WIN32)
  set(QX_WINE_RUN ${CMAKE_SOURCE_DIR}/tools/wine-run.sh)
  set(QX_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  # Every win32 test runs in the build's own throwaway prefix, on the run's own Xvfb display.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QX_WINE_RUN} --prefix ${QX_WINEPREFIX} --xvfb --)
  add_test(NAME wine_prefix_setup COMMAND ${QX_WINE_RUN} --prefix ${QX_WINEPREFIX} --xvfb --init)
  add_test(NAME wine_prefix_cleanup COMMAND ${QX_WINE_RUN} --prefix ${QX_WINEPREFIX} --kill)
  set_tests_properties(wine_prefix_setup PROPERTIES FIXTURES_SETUP wine)
  set_tests_properties(wine_prefix_cleanup PROPERTIES FIXTURES_CLEANUP wine)
endif()

function(qx_add_test)
  cmake_parse_arguments(T "WIN32_ONLY;RESOURCES" "NAME;FILE_SIZE_LIMIT" "SOURCES;LIBRARIES;RESOURCE_LOCK;ARGS" ${ARGN})
  if(T_WIN32_ONLY AND NOT WIN32)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE qx_monitor qx_drive_simulation GTest::gmock ${T_LIBRARIES})
  target_precompile_headers(${T_NAME} REUSE_FROM qx_test_pch)
  target_compile_options(${T_NAME} PRIVATE ${QX_TEST_OPTIMIZATION})
  if(WIN32)
    target_sources(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/gtest_wmain.cpp)
    if(T_RESOURCES)
      target_link_libraries(${T_NAME} PRIVATE qx_resources)
    endif()
    if(T_FILE_SIZE_LIMIT)
      add_test(NAME ${T_NAME} COMMAND ${QX_WINE_RUN} --prefix ${QX_WINEPREFIX} --xvfb
                                      --file-size-limit ${T_FILE_SIZE_LIMIT} -- $<TARGET_FILE:${T_NAME}> ${T_ARGS})
    else()
      add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${T_ARGS})
    endif()
    # All Wine tests share one Xvfb display without a window manager: every window opens at 0,0,
    # so windows of tests running side by side cover each other, and screenshots (which read the
    # screen) or clicks would see the other test's window. They take turns on the screen.
    set_tests_properties(${T_NAME} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300
                                              RESOURCE_LOCK "screen;${T_RESOURCE_LOCK}")
  else()
    target_link_libraries(${T_NAME} PRIVATE GTest::gmock_main)
    set(lock)
    if(T_RESOURCE_LOCK)
      set(lock PROPERTIES RESOURCE_LOCK "${T_RESOURCE_LOCK}")
    endif()
    if(T_FILE_SIZE_LIMIT)
      # The signal that would end the program at the limit is ignored, so that the write fails.
      add_test(NAME ${T_NAME} COMMAND sh -c "trap '' XFSZ && exec prlimit --fsize=${T_FILE_SIZE_LIMIT} \"$@\""
                                      sh $<TARGET_FILE:${T_NAME}> ${T_ARGS})
      set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 300 RESOURCE_LOCK "${T_RESOURCE_LOCK}")
    else()
      gtest_discover_tests(${T_NAME} EXTRA_ARGS ${T_ARGS} DISCOVERY_MODE PRE_TEST ${lock})
    endif()
  endif()
endfunction()
