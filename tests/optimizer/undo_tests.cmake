# The undo file: its exact text natively and under Wine; under Wine also imported with the
# prefix's own regedit over the real registry (and a stand-in service, hence the lock).
qx_add_test(NAME undo_test SOURCES undo_file_test.cpp)
qx_add_test(NAME undo_win32_test WIN32_ONLY
            SOURCES undo_import_win32_test.cpp registry_test_backend.cpp registry_test_backend_win.cpp
                    service_test_backend.cpp service_test_backend_win.cpp
            RESOURCE_LOCK wine_services)
