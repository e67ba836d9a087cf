# What keeps the build quick on a two-core machine.
#
# Precompiled headers: the heavy headers (nlohmann/json, glm and the standard library) are
# compiled once per build tree, in the lowest room of the engine, and every
# other library reuses that one precompiled header (same flags, so it can). The test
# programs share a second one that adds GoogleTest.
#
# Linking: mold when installed (scripts/install-deps.sh installs it), else the default.
option(FS_PCH "Precompile the heavy headers" ON)

set(FS_PCH_HEADERS
  <algorithm> <any> <functional> <map> <memory> <optional> <string> <string_view>
  <unordered_map> <vector> <coroutine>
  <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

set(FS_PCH_OWNER "")

# Gives `target` the shared precompiled header; the first library to ask makes it.
function(fs_speed_up target)
  if(NOT FS_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY FS_PCH_OWNER)
  if(NOT owner)
    target_precompile_headers(${target} PRIVATE ${FS_PCH_HEADERS})
    set_property(GLOBAL PROPERTY FS_PCH_OWNER ${target})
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
