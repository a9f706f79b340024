# QXOptimizer as a whole program (sources in tests/e2e, on the automation library there).
if(WIN32)
  qx_add_test(NAME e2e_optimizer_program_test WIN32_ONLY
              SOURCES ${CMAKE_SOURCE_DIR}/tests/e2e/optimizer_program_test.cpp
                      service_test_backend.cpp service_test_backend_win.cpp
              LIBRARIES qx_test_automation
              RESOURCE_LOCK winver wine_services optimizer_settings qxoptimizer_mutex
              ARGS --qxoptimizer=$<TARGET_FILE:QXOptimizer> --runs=${CMAKE_BINARY_DIR}/tests/e2e/runs)
  add_dependencies(e2e_optimizer_program_test QXOptimizer)
endif()
# The optimiser on Windows 7, 8.1, 10 and 11, each with its services and default values.
if(WIN32)
  qx_add_test(NAME e2e_optimizer_today_test WIN32_ONLY
              SOURCES ${CMAKE_SOURCE_DIR}/tests/e2e/optimizer_today_test.cpp
              LIBRARIES qx_test_automation
              RESOURCE_LOCK winver wine_services optimizer_settings qxoptimizer_mutex
              ARGS --qxoptimizer=$<TARGET_FILE:QXOptimizer> --runs=${CMAKE_BINARY_DIR}/tests/e2e/runs)
  add_dependencies(e2e_optimizer_today_test QXOptimizer)
endif()
