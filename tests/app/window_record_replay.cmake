# A show recorded in the window by the autopilot (offscreen, real frame times, eight times as
# fast) and replayed headless gives the same show line. Each run is stopped after 200 s.
#
#   cmake -DGAME=<fashionshow> -DWORK=<scratch folder> -P window_record_replay.cmake
# The environment is the window tests' (SDL_VIDEODRIVER=offscreen, XDG_RUNTIME_DIR).
if(NOT GAME OR NOT WORK)
  message(FATAL_ERROR "GAME and WORK are needed")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/recorded" "${WORK}/replayed")

execute_process(COMMAND "${GAME}" --autopilot --shows 1 --speed 8 --seed 7 --data-dir "${WORK}/recorded"
                        --record "${WORK}/show.replay"
                TIMEOUT 200 RESULT_VARIABLE recordCode OUTPUT_VARIABLE recordOut ERROR_VARIABLE recordErr)
if(NOT recordCode EQUAL 0)
  message(FATAL_ERROR "the window's recording failed (${recordCode}):\n${recordErr}")
endif()
# Without a window the game runs headless: that would prove nothing here.
if(NOT recordOut MATCHES "fashionshow: window [0-9]+x[0-9]+")
  message(FATAL_ERROR "the recording did not run in the window:\n${recordOut}\n${recordErr}")
endif()

execute_process(COMMAND "${GAME}" --headless --replay "${WORK}/show.replay" --data-dir "${WORK}/replayed"
                TIMEOUT 200 RESULT_VARIABLE replayCode OUTPUT_VARIABLE replayOut ERROR_VARIABLE replayErr)
if(NOT replayCode EQUAL 0)
  message(FATAL_ERROR "the headless replay failed (${replayCode}):\n${replayErr}")
endif()

function(show_lines text out)
  string(REGEX MATCHALL "{\"show\":[^\n]*" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
show_lines("${recordOut}" recorded)
show_lines("${replayOut}" replayed)
list(LENGTH recorded count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the window's run printed ${count} show lines, not 1:\n${recordOut}")
endif()
if(NOT recorded STREQUAL replayed)
  message(FATAL_ERROR "the replay's show differs from the window's\nwindow: ${recorded}\nreplay: ${replayed}")
endif()
message(STATUS "the same show in the window and replayed headless: ${recorded}")
