# Tests of the simulated drives and disk discovery (included by CMakeLists.txt).

qx_add_test(NAME simulated_drive_test SOURCES simulated_drive_test.cpp simulated_description_test.cpp
                                              simulated_device_io_test.cpp discovery_test.cpp)
# Winmgmt is stopped in a fresh prefix. A program that finds it start-pending, because another
# one is starting it, does not wait and fails: tests that enumerate through WMI take turns.
qx_add_test(NAME discovery_wmi_test WIN32_ONLY SOURCES discovery_wmi_test.cpp RESOURCE_LOCK wmi)
# It decides once per process where the drives come from.
qx_add_test(NAME simulated_selection_test SOURCES simulated_selection_test.cpp)
foreach(target simulated_drive_test simulated_selection_test)
  qx_copy_drive_files(${target})
endforeach()
