# Tests of the simulated drives, disk discovery and the drive set (included by CMakeLists.txt).

# The shipped drives of sim/ and the flash chip table go next to the test program, where the
# programs find their files.
function(qx_copy_drive_files target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/sim $<TARGET_FILE_DIR:${target}>/sim
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/drive/FlashData.dat
            $<TARGET_FILE_DIR:${target}>)
endfunction()

qx_add_test(NAME simulated_drive_test SOURCES simulated_drive_test.cpp simulated_description_test.cpp
                                              simulated_device_io_test.cpp discovery_test.cpp)
qx_add_test(NAME drive_set_test SOURCES drive_set_test.cpp)
qx_add_test(NAME discovery_wmi_test WIN32_ONLY SOURCES discovery_wmi_test.cpp)
foreach(target simulated_drive_test drive_set_test)
  qx_copy_drive_files(${target})
endforeach()
