# Read by CTest as it starts (tests/CMakeLists.txt, fs_suite_tests): one test per GoogleTest
# suite of FS_PROGRAM, the program run with --gtest_filter=<suite>.*, named
# <program>.<suite>. The suites are listed again whenever the program is newer than the list.
if(NOT EXISTS "${FS_PROGRAM}")
  add_test(${FS_PROGRAM_NAME}_NOT_BUILT ${FS_PROGRAM_NAME}_NOT_BUILT)
  return()
endif()
if(NOT EXISTS "${FS_LISTING}" OR "${FS_PROGRAM}" IS_NEWER_THAN "${FS_LISTING}" OR
   "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${FS_LISTING}")
  execute_process(COMMAND "${FS_PROGRAM}" --gtest_list_tests WORKING_DIRECTORY "${FS_WORKING_DIR}" TIMEOUT 60
                  RESULT_VARIABLE code OUTPUT_VARIABLE listed ERROR_VARIABLE said)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${FS_PROGRAM} --gtest_list_tests failed (${code}):\n${listed}${said}")
  endif()
  string(REPLACE "\n" ";" lines "${listed}")
  set(tests "")
  foreach(line IN LISTS lines)
    # A suite's line, "Suite." or "Instances/Suite.  # TypeParam = ...", then its cases indented.
    if(NOT line MATCHES "^([^ #]+)\\.")
      continue()
    endif()
    set(name "${FS_PROGRAM_NAME}.${CMAKE_MATCH_1}")
    string(APPEND tests
      "add_test([==[${name}]==] [==[${FS_PROGRAM}]==] [==[--gtest_filter=${CMAKE_MATCH_1}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES LABELS unit WORKING_DIRECTORY [==[${FS_WORKING_DIR}]==]"
      " ENVIRONMENT [==[${FS_ENVIRONMENT}]==])\n")
  endforeach()
  file(WRITE "${FS_LISTING}" "${tests}")
endif()
include("${FS_LISTING}")
