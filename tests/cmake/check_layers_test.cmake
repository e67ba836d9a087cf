# The layer check refuses an include that points up in every form, naming its file and line.
#   cmake -DSOURCE_DIR=<repo> -DWORK=<scratch folder> -P tests/cmake/check_layers_test.cmake
# Each case plants one include in a scratch copy of the code and expects the check to fail
# with `file:line:` of the planted line; the unchanged copy must pass.
cmake_minimum_required(VERSION 3.25)

set(_code platform core catalog profile services character show screens game app bench tests fuzz)
file(REMOVE_RECURSE "${WORK}")
foreach(dir IN LISTS _code)
  file(COPY "${SOURCE_DIR}/${dir}" DESTINATION "${WORK}" FILES_MATCHING PATTERN "*.h" PATTERN "*.cpp")
endforeach()

function(run_check out_code out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK} -P ${SOURCE_DIR}/cmake/CheckLayers.cmake
                  RESULT_VARIABLE code OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${out_code} ${code} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

run_check(code text)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the unchanged copy fails the check:\n${text}")
endif()

# file | the line planted (after the file's first line, so it is line 2) | what the message says
set(_cases
  "catalog/item.cpp|#include \"show/map_manager.h\"|catalog may not include show"
  "catalog/item.cpp|#include <show/map_manager.h>|catalog may not include show"
  "catalog/item.cpp|#include \"../show/map_manager.h\"|catalog may not include show"
  "catalog/item.cpp|  #  include   <screens/ui_manager.h>|catalog may not include screens"
  "platform/system/log.cpp|#include \"platform/engine/scene.h\"|platform/system may not include platform/engine"
  "platform/engine/tween.cpp|#include \"../ui/ui.h\"|platform/engine may not include platform/ui"
  "platform/physics/physics.cpp|#include <platform/navigation/navigation.h>|platform/physics may not include platform/navigation"
  "platform/engine/scene.cpp|#include \"core/notification_center.h\"|the engine knows nothing of the game"
  "screens/ui_manager.cpp|#include \"platform/local/local_ad_network.h\"|only the programs and the set-up of a run"
  "game/bootstrap.cpp|#include <platform/window/window.h>|only the programs use the window"
  "tests/catalog/catalog_records_test.cpp|#include \"show/map_manager.h\"|catalog may not include show")

set(_failed 0)
foreach(case IN LISTS _cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 planted)
  list(GET parts 2 expected)
  if(NOT EXISTS "${WORK}/${file}")
    message(SEND_ERROR "case file ${file} is gone: pick another for \"${planted}\"")
    math(EXPR _failed "${_failed} + 1")
    continue()
  endif()
  file(READ "${WORK}/${file}" original)
  string(FIND "${original}" "\n" eol)
  string(SUBSTRING "${original}" 0 ${eol} first)
  math(EXPR rest_at "${eol} + 1")
  string(SUBSTRING "${original}" ${rest_at} -1 rest)
  file(WRITE "${WORK}/${file}" "${first}\n${planted}\n${rest}")
  run_check(code text)
  file(WRITE "${WORK}/${file}" "${original}")
  string(STRIP "${planted}" shown)
  if(code EQUAL 0)
    message(SEND_ERROR "${file}: `${planted}` passed the check")
    math(EXPR _failed "${_failed} + 1")
  elseif(NOT text MATCHES "${file}:2: ")
    message(SEND_ERROR "${file}: `${planted}` failed without naming ${file}:2:\n${text}")
    math(EXPR _failed "${_failed} + 1")
  else()
    string(FIND "${text}" "${expected}" at)
    if(at LESS 0)
      message(SEND_ERROR "${file}: `${planted}` failed without saying \"${expected}\":\n${text}")
      math(EXPR _failed "${_failed} + 1")
    endif()
  endif()
endforeach()
if(_failed GREATER 0)
  message(FATAL_ERROR "${_failed} planted include(s) not refused as they should be")
endif()
message(STATUS "every planted include was refused with its file and line")
