# Every library comes from a Debian package that scripts/install-deps.sh installs.
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(glm REQUIRED)
find_package(PkgConfig REQUIRED)

# Recast/Detour ship neither a CMake config nor a .pc file: find the headers and the three
# libraries the navigation links, and wrap each in an imported target.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(_lib Recast Detour DetourCrowd)
  find_library(RECAST_${_lib}_LIBRARY ${_lib} REQUIRED)
  add_library(RecastNavigation::${_lib} UNKNOWN IMPORTED)
  set_target_properties(RecastNavigation::${_lib} PROPERTIES
    IMPORTED_LOCATION ${RECAST_${_lib}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endforeach()
set_property(TARGET RecastNavigation::DetourCrowd APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)
if(FS_BUILD_TESTS)
  find_package(GTest REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(FS_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
if(FS_BUILD_WINDOW)
  find_package(SDL2 CONFIG REQUIRED)
  find_package(SDL2_mixer CONFIG REQUIRED)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL)
  find_package(Freetype REQUIRED)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
  # The static imgui library holds its SDL2, OpenGL and FreeType backends, but its .pc file
  # names none of what they need.
  add_library(fs_imgui INTERFACE)
  target_link_libraries(fs_imgui INTERFACE PkgConfig::IMGUI SDL2::SDL2 Freetype::Freetype OpenGL::GL ${CMAKE_DL_LIBS})
endif()
