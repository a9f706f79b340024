add_library(qx_warnings INTERFACE)
target_compile_options(qx_warnings INTERFACE -Wall -Wextra)
if(WIN32)
  # mingw's inline wmemcpy (wchar.h), inlined at -O3 into std::wstring's copy of a short literal,
  # draws GCC 12's array-bounds and overread warnings on correct code; the native build keeps
  # both checks.
  target_compile_options(qx_warnings INTERFACE -Wno-array-bounds -Wno-stringop-overread)
endif()
# The test command builds with it: both builds stay at zero warnings.
option(QX_WERROR "Treat warnings as errors" OFF)
if(QX_WERROR)
  target_compile_options(qx_warnings INTERFACE -Werror)
endif()

if(WIN32)
  # A Windows user copies the .exe files and nothing else: no mingw DLLs may be needed.
  add_link_options(-static -static-libgcc -static-libstdc++ -municode)
else()
  set(QX_SANITIZER_COMPILE_OPTIONS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  set(QX_SANITIZER_LINK_OPTIONS -fsanitize=address,undefined)
  if(QX_SANITIZE)
    add_compile_options(${QX_SANITIZER_COMPILE_OPTIONS})
    add_link_options(${QX_SANITIZER_LINK_OPTIONS})
  endif()
endif()
