# The registry seam and the registry setting objects: natively on the in-memory registry, under
# Wine on it and on the real registry of the test prefix.
if(WIN32)
  set(registry_test_backend registry_test_backend_win.cpp)
else()
  set(registry_test_backend registry_test_backend_posix.cpp)
endif()
qx_add_test(NAME registry_test
            SOURCES registry_value_test.cpp registry_access_test.cpp registry_setting_test.cpp
                    registry_check_button_test.cpp registry_test_backend.cpp ${registry_test_backend})
