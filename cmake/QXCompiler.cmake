add_library(qx_warnings INTERFACE)
target_compile_options(qx_warnings INTERFACE -Wall -Wextra)

if(WIN32)
  # A Windows user copies the .exe files and nothing else: no mingw DLLs may be needed.
  add_link_options(-static -static-libgcc -static-libstdc++ -municode)
elseif(QX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
