# Refuses an include that points up a layer. Run as
#   cmake -DSOURCE_DIR=<repo> -P cmake/CheckLayers.cmake
# It prints every offending include (file:line: include) and fails when there is one.
#
# The layers, bottom to top. A file may include its own layer and those below it; the
# engine's local stand-ins and window front end are libraries of their own that only the
# layers named for them may include. Tests count as the layer of the folder they mirror and
# may use the local stand-ins; tests/support serves every layer. Benchmarks count as the top.
set(_ranks platform=0 core=1 catalog=2 profile=3 services=4 character=5 show=6 screens=7 game=8 app=9 bench=9)

function(fs_rank folder out)
  set(_r -1)
  foreach(pair IN LISTS _ranks)
    string(REPLACE "=" ";" kv "${pair}")
    list(GET kv 0 k)
    list(GET kv 1 v)
    if(k STREQUAL folder)
      set(_r ${v})
    endif()
  endforeach()
  set(${out} ${_r} PARENT_SCOPE)
endfunction()

# "platform/local/x.h" -> platform/local ; "catalog/x.h" -> catalog
function(fs_unit path out)
  string(REGEX MATCH "^platform/(local|window)/" _sub "${path}")
  if(_sub)
    string(REGEX REPLACE "/$" "" _sub "${_sub}")
    set(${out} "${_sub}" PARENT_SCOPE)
    return()
  endif()
  string(REGEX MATCH "^[a-z_]+" _top "${path}")
  set(${out} "${_top}" PARENT_SCOPE)
endfunction()

# May code of unit `from` include unit `to`?
function(fs_allowed from to out)
  set(${out} FALSE PARENT_SCOPE)
  if(from STREQUAL to)
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  # Who may reach the stand-ins and the window.
  if(to STREQUAL "platform/local")
    if(from MATCHES "^(game|app|bench)$")
      set(${out} TRUE PARENT_SCOPE)
    endif()
    return()
  endif()
  if(to STREQUAL "platform/window")
    if(from MATCHES "^(app)$")
      set(${out} TRUE PARENT_SCOPE)
    endif()
    return()
  endif()
  if(from MATCHES "^platform/(local|window)$")
    if(to STREQUAL "platform")
      set(${out} TRUE PARENT_SCOPE)
    endif()
    return()
  endif()
  fs_rank(${from} rf)
  fs_rank(${to} rt)
  if(rt LESS 0)
    # Not a folder of ours (a system header written with quotes): no rule applies.
    set(${out} TRUE PARENT_SCOPE)
  elseif(rf GREATER_EQUAL rt)
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE _files RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp
     ${SOURCE_DIR}/core/*.h ${SOURCE_DIR}/core/*.cpp
     ${SOURCE_DIR}/catalog/*.h ${SOURCE_DIR}/catalog/*.cpp
     ${SOURCE_DIR}/profile/*.h ${SOURCE_DIR}/profile/*.cpp
     ${SOURCE_DIR}/services/*.h ${SOURCE_DIR}/services/*.cpp
     ${SOURCE_DIR}/character/*.h ${SOURCE_DIR}/character/*.cpp
     ${SOURCE_DIR}/show/*.h ${SOURCE_DIR}/show/*.cpp
     ${SOURCE_DIR}/screens/*.h ${SOURCE_DIR}/screens/*.cpp
     ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp
     ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp
     ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp
     ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp
     ${SOURCE_DIR}/fuzz/*.h ${SOURCE_DIR}/fuzz/*.cpp)

set(_bad 0)
foreach(f IN LISTS _files)
  if(f MATCHES "^tests/support/")
    continue()
  endif()
  if(f MATCHES "^tests/")
    string(REGEX REPLACE "^tests/" "" _mirrored "${f}")
    fs_unit("${_mirrored}" from)
  elseif(f MATCHES "^fuzz/")
    # Fuzz targets drive one reader each; they sit with the programs.
    set(from app)
  else()
    fs_unit("${f}" from)
  endif()
  file(STRINGS ${SOURCE_DIR}/${f} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS _lines)
    string(REGEX MATCH "\"[^\"]+\"" inc "${line}")
    string(REPLACE "\"" "" inc "${inc}")
    if(NOT inc MATCHES "/")
      continue()
    endif()
    if(inc MATCHES "^tests/")
      if(NOT f MATCHES "^tests/")
        message("${f}: ${line}  (only tests may include tests/)")
        math(EXPR _bad "${_bad} + 1")
      endif()
      continue()
    endif()
    fs_unit("${inc}" to)
    fs_allowed("${from}" "${to}" ok)
    # Any test may run its code over the local stand-ins.
    if(f MATCHES "^tests/" AND to STREQUAL "platform/local")
      set(ok TRUE)
    endif()
    if(NOT ok)
      message("${f}: ${line}  (${from} may not include ${to})")
      math(EXPR _bad "${_bad} + 1")
    endif()
  endforeach()
endforeach()

if(_bad GREATER 0)
  message(FATAL_ERROR "${_bad} include(s) point up a layer")
endif()
message(STATUS "layers: every include points down")
