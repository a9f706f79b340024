# Tests of the simulated drives, disk discovery and the drive set (included by CMakeLists.txt).
qx_add_test(NAME simulated_drive_test SOURCES simulated_drive_test.cpp simulated_description_test.cpp
                                              simulated_device_io_test.cpp discovery_test.cpp)
# The shipped drives of sim/, next to the test program as the programs find their files.
add_custom_command(TARGET simulated_drive_test POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/sim
                           $<TARGET_FILE_DIR:simulated_drive_test>/sim)
qx_add_test(NAME discovery_wmi_test WIN32_ONLY SOURCES discovery_wmi_test.cpp)
