# Boost is header-only here. Debian's headers are given as a SYSTEM include through a folder that
# holds only a link to them, so that mingw does not search the host's /usr/include and the
# warnings of Boost's own headers stay out of ours.
find_path(QX_BOOST_HEADERS boost/version.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(qx_boost_root ${CMAKE_BINARY_DIR}/boost-include)
file(MAKE_DIRECTORY ${qx_boost_root})
file(CREATE_LINK ${QX_BOOST_HEADERS}/boost ${qx_boost_root}/boost SYMBOLIC)
add_library(qx_boost INTERFACE)
target_include_directories(qx_boost SYSTEM INTERFACE ${qx_boost_root})
