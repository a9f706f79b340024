# The service seam: natively on the fake manager, under Wine also on the real one, with stand-in
# services the tests install (hence the lock: other tests install services of the same names).
if(WIN32)
  set(service_test_backend service_test_backend_win.cpp)
else()
  set(service_test_backend service_test_backend_posix.cpp)
endif()
qx_add_test(NAME service_test
            SOURCES service_control_test.cpp service_test_backend.cpp ${service_test_backend}
            RESOURCE_LOCK wine_services)
