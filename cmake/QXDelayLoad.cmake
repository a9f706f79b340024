# Delay-loaded system DLLs: a program loads them only when it first calls one of their functions.
# "QXMonitor.exe /report" calls none of the window, shell and COM DLLs, and under Wine their
# set-up at start (user32's, comctl32's and oleaut32's above all) cost more than the report.
#
# GNU ld has no /DELAYLOAD: dlltool makes a delay import library (delay_import_library.sh), which
# linked before the plain import libraries takes every reference to their functions.
#
#   qx_delay_load_library(OUT_TARGET dll...)  an interface target that links the delay import
#                                             libraries of the DLLs
function(qx_delay_load_library out_target)
  string(REGEX REPLACE "g\\+\\+(-posix)?$" "" tool_prefix "${CMAKE_CXX_COMPILER}")
  set(script ${CMAKE_SOURCE_DIR}/cmake/delay_import_library.sh)
  set(folder ${CMAKE_BINARY_DIR}/delayload)
  file(MAKE_DIRECTORY ${folder})
  add_library(${out_target} INTERFACE)
  foreach(dll IN LISTS ARGN)
    unset(import_library)
    find_library(import_library NAMES lib${dll}.a REQUIRED NO_CACHE)
    set(delay_library ${folder}/lib${dll}_delayed.a)
    if(${import_library} IS_NEWER_THAN ${delay_library} OR ${script} IS_NEWER_THAN ${delay_library})
      execute_process(COMMAND sh ${script} ${dll} ${import_library} ${delay_library} ${tool_prefix}
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()
    target_link_libraries(${out_target} INTERFACE ${delay_library})
  endforeach()
endfunction()
