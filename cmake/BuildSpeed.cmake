# What keeps the build quick on a two-core machine.
#
# Precompiled headers: the heavy headers (nlohmann/json, glm and the standard library) are
# compiled once per build tree for the engine's rooms and once for the layers above (their
# optimisation differs in the dev build, below), and every library reuses one of the two.
# The test programs share a third that adds GoogleTest.
#
# Linking: mold when installed (scripts/install-deps.sh installs it), else the default.
option(FS_PCH "Precompile the heavy headers" ON)

set(FS_PCH_HEADERS
  <algorithm> <any> <functional> <map> <memory> <optional> <string> <string_view>
  <unordered_map> <vector> <coroutine>
  <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# The engine's rooms are optimised (-O1) in the sanitizer build too, as the sanitizers' own
# documentation recommends: a whole show spends most of its time in them (the frame, ray
# casts and contacts, the scene's transforms) and runs several times slower unoptimised.
# The layers above and the tests stay unoptimised there: -O1 would double their compile
# time for little gain at run time, and they stay easy to step through in a debugger.
set(FS_DEBUG_OPTIMISE -O1 CACHE STRING "How the engine's rooms are optimised in a Debug build")

# Gives `target` the shared precompiled header; the first library to ask makes it.
# OPTIMISED: the target is an engine room, optimised in the sanitizer build as well; such
# targets share a precompiled header of their own (its flags must match).
function(fs_speed_up target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OPTIMISED" "" "")
  set(flavour PLAIN)
  if(arg_OPTIMISED AND FS_DEBUG_OPTIMISE)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:${FS_DEBUG_OPTIMISE}>)
    set(flavour OPTIMISED)
  endif()
  if(NOT FS_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY FS_PCH_OWNER_${flavour})
  if(NOT owner)
    target_precompile_headers(${target} PRIVATE ${FS_PCH_HEADERS})
    set_property(GLOBAL PROPERTY FS_PCH_OWNER_${flavour} ${target})
  else()
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()

# The same for test programs, with GoogleTest in the header.
function(fs_speed_up_test target)
  if(NOT FS_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY FS_TEST_PCH_OWNER)
  if(NOT owner)
    target_precompile_headers(${target} PRIVATE ${FS_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
    set_property(GLOBAL PROPERTY FS_TEST_PCH_OWNER ${target})
  else()
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()

find_program(FS_MOLD mold)
if(FS_MOLD)
  add_link_options(-fuse-ld=mold)
endif()
