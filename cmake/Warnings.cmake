function(fs_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
  # GCC 12's optimiser reports out-of-bounds copies inside std::string's operator+ that cannot
  # happen (more of them once the headers come precompiled); AddressSanitizer checks the real
  # bounds in the dev build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-array-bounds -Wno-restrict -Wno-stringop-overflow>)
  endif()
  if(FS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
