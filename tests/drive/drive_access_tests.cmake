# Tests of the simulated drives, disk discovery and the drive set (included by CMakeLists.txt).

# The shipped drives of sim/ and the flash chip table go next to the test programs, where the
# programs find their files. One target copies them, so that parallel links never race on them.
add_custom_target(drive_test_files
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/sim ${CMAKE_CURRENT_BINARY_DIR}/sim
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/drive/FlashData.dat
          ${CMAKE_SOURCE_DIR}/drive/WearData.dat ${CMAKE_SOURCE_DIR}/drive/UsbBridges.dat ${CMAKE_CURRENT_BINARY_DIR})
function(qx_copy_drive_files target)
  add_dependencies(${target} drive_test_files)
endfunction()

qx_add_test(NAME simulated_drive_test SOURCES simulated_drive_test.cpp simulated_description_test.cpp
                                              simulated_device_io_test.cpp discovery_test.cpp)
qx_add_test(NAME drive_set_test SOURCES drive_set_test.cpp)
# Winmgmt is stopped in a fresh prefix. A program that finds it start-pending, because another
# one is starting it, does not wait and fails: tests that enumerate through WMI take turns.
qx_add_test(NAME discovery_wmi_test WIN32_ONLY SOURCES discovery_wmi_test.cpp RESOURCE_LOCK wmi)
# Each of these decides once per process where the drives come from.
qx_add_test(NAME simulated_selection_test SOURCES simulated_selection_test.cpp)
qx_add_test(NAME drive_set_system_test SOURCES drive_set_system_test.cpp RESOURCE_LOCK wmi)
foreach(target simulated_drive_test drive_set_test simulated_selection_test)
  qx_copy_drive_files(${target})
endforeach()
