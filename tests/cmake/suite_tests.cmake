# Read by CTest as it starts (tests/CMakeLists.txt, fs_ctest_tests): one test per GoogleTest
# suite of FS_PROGRAM, the program run with --gtest_filter=<suite>.* and named
# <program>.<suite>; with FS_EACH_CASE one test per case, <program>.<suite>.<case>. FS_COSTS
# holds `regex=cost` pairs, the first whose regex matches a test's name giving its COST, so
# the longest start first where CTest has no times of its own yet. The tests are listed
# again whenever the program, this file or the one including it is newer than the list.
if(NOT EXISTS "${FS_PROGRAM}")
  add_test(${FS_PROGRAM_NAME}_NOT_BUILT ${FS_PROGRAM_NAME}_NOT_BUILT)
  return()
endif()
if(NOT EXISTS "${FS_LISTING}" OR "${FS_PROGRAM}" IS_NEWER_THAN "${FS_LISTING}" OR
   "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${FS_LISTING}" OR "${CMAKE_PARENT_LIST_FILE}" IS_NEWER_THAN "${FS_LISTING}")
  execute_process(COMMAND "${FS_PROGRAM}" --gtest_list_tests WORKING_DIRECTORY "${FS_WORKING_DIR}" TIMEOUT 60
                  RESULT_VARIABLE code OUTPUT_VARIABLE listed ERROR_VARIABLE said)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${FS_PROGRAM} --gtest_list_tests failed (${code}):\n${listed}${said}")
  endif()
  string(REPLACE "\n" ";" lines "${listed}")
  set(tests "")
  set(suite "")
  foreach(line IN LISTS lines)
    # A suite's line, "Suite." or "Instances/Suite.  # TypeParam = ...", then its cases
    # indented, "  Case" or "  Case/0  # GetParam() = ...".
    if(line MATCHES "^([^ #]+)\\.")
      set(suite "${CMAKE_MATCH_1}")
      if(FS_EACH_CASE)
        continue()
      endif()
      set(name "${FS_PROGRAM_NAME}.${suite}")
      set(filter "${suite}.*")
    elseif(FS_EACH_CASE AND suite AND line MATCHES "^  ([^ ]+)")
      set(name "${FS_PROGRAM_NAME}.${suite}.${CMAKE_MATCH_1}")
      set(filter "${suite}.${CMAKE_MATCH_1}")
    else()
      continue()
    endif()
    set(cost 0)
    foreach(pair IN LISTS FS_COSTS)
      string(REGEX REPLACE "=[0-9]+$" "" pattern "${pair}")
      string(REGEX REPLACE "^.*=" "" value "${pair}")
      if(name MATCHES "${pattern}")
        set(cost ${value})
        break()
      endif()
    endforeach()
    string(APPEND tests
      "add_test([==[${name}]==] [==[${FS_PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES LABELS ${FS_LABEL} COST ${cost}"
      " WORKING_DIRECTORY [==[${FS_WORKING_DIR}]==] ENVIRONMENT [==[${FS_ENVIRONMENT}]==])\n")
  endforeach()
  file(WRITE "${FS_LISTING}" "${tests}")
endif()
include("${FS_LISTING}")
