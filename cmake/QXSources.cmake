# Every folder of the core adds its sources by name, so adding a file needs no CMake edit:
#   name_win.cpp    the Win32 side of a seam or a Win32-only file: win32 build only
#   name_posix.cpp  the native stand-in of a seam: native build only
#   name_main.cpp   a program entry: never in a library (the folder's CMakeLists adds it)
#   other .cpp      portable: both builds
function(qx_add_folder_sources target)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(source IN LISTS sources)
    get_filename_component(name ${source} NAME_WE)
    if(name MATCHES "_main$")
      continue()
    elseif(name MATCHES "_win$")
      if(WIN32)
        target_sources(${target} PRIVATE ${source})
      endif()
    elseif(name MATCHES "_posix$")
      if(NOT WIN32)
        target_sources(${target} PRIVATE ${source})
      endif()
    else()
      target_sources(${target} PRIVATE ${source})
    endif()
  endforeach()
endfunction()

# The test command builds with -DCMAKE_UNITY_BUILD=ON: a target's files are compiled in batches,
# which halves the build. A file that defines the same file-local names as a sibling of its target
# (each drive family's status tables have one shape and one set of names) keeps a translation
# unit of its own.
function(qx_own_translation_unit)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
