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

# A folder's library, linked PUBLIC to the libraries it uses. With QX_SANITIZED_TWINS it has a twin,
# NAME_sanitized, built under the sanitizers from the same sources and linked to the twins of the
# same libraries: the tests are compiled once and linked against both (see qx_add_test).
function(qx_add_folder_library target)
  add_library(${target} STATIC)
  qx_add_folder_sources(${target})
  target_link_libraries(${target} PUBLIC ${ARGN})
  if(QX_SANITIZED_TWINS)
    add_library(${target}_sanitized STATIC)
    qx_add_folder_sources(${target}_sanitized)
    qx_sanitized_twins(twins ${ARGN})
    target_link_libraries(${target}_sanitized PUBLIC ${twins})
    target_compile_options(${target}_sanitized PRIVATE ${QX_SANITIZER_COMPILE_OPTIONS})
    target_link_options(${target}_sanitized INTERFACE ${QX_SANITIZER_LINK_OPTIONS})
  endif()
endfunction()

# The names of the libraries to link for the sanitized twin of a target: each folder library's
# twin in its place.
set(QX_FOLDER_LIBRARIES qx_util qx_drive qx_drive_simulation qx_status qx_core qx_analysis qx_monitor qx_optimizer)
function(qx_sanitized_twins result)
  set(names)
  foreach(name IN LISTS ARGN)
    if(name IN_LIST QX_FOLDER_LIBRARIES)
      list(APPEND names ${name}_sanitized)
    else()
      list(APPEND names ${name})
    endif()
  endforeach()
  set(${result} ${names} PARENT_SCOPE)
endfunction()

# The test command builds with -DCMAKE_UNITY_BUILD=ON: a target's files are compiled in batches,
# which halves the build. A file that defines the same file-local names as a sibling of its target
# (each drive family's status tables have one shape and one set of names) keeps a translation
# unit of its own.
function(qx_own_translation_unit)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# The link graph of the folder libraries, one line per library: "name: what it links" (both its
# own and its users' lists, as CMake holds them). The layering test reads it and fails on a
# cycle. Written at the end of the configuration, when every library has its links.
function(qx_write_link_graph file)
  set(lines)
  foreach(target IN LISTS QX_FOLDER_LIBRARIES ITEMS qx_platform qx_resources qx_automation)
    if(TARGET ${target})
      get_target_property(type ${target} TYPE)
      set(links)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(links ${target} LINK_LIBRARIES)
      endif()
      get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
      foreach(list links interface)
        if(NOT ${list})
          set(${list})
        endif()
      endforeach()
      list(APPEND links ${interface})
      list(JOIN links " " links)
      string(APPEND lines "${target}: ${links}\n")
    endif()
  endforeach()
  file(WRITE ${file} "${lines}")
endfunction()
