# Every C++ file that git tracks is formatted as .clang-format says (a dry run: nothing is
# written). Tables aligned by hand are fenced with "// clang-format off/on" in their files.
#   cmake -DCLANG_FORMAT=<program or empty> -DGIT=<program or empty> -DSOURCE=<tree>
#         -P CheckFormat.cmake
# Prints "Skipped: <reason>" and succeeds when it cannot judge (CTest shows the test as skipped).
cmake_minimum_required(VERSION 3.25)

if(NOT CLANG_FORMAT)
  message("Skipped: clang-format is not installed (tools/install-deps installs it)")
  return()
endif()
if(NOT GIT OR NOT EXISTS ${SOURCE}/.git)
  message("Skipped: ${SOURCE} is not a git checkout, so there is no list of tracked files")
  return()
endif()

execute_process(COMMAND ${GIT} ls-files -- "*.cpp" "*.h" WORKING_DIRECTORY ${SOURCE}
                OUTPUT_VARIABLE listed RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "git ls-files failed in ${SOURCE} (${result})")
endif()
string(REPLACE "\n" ";" files "${listed}")
list(FILTER files EXCLUDE REGEX "^$")
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "git lists no C++ file in ${SOURCE}")
endif()

execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror --style=file ${files}
                WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE result ERROR_VARIABLE report)
if(NOT result EQUAL 0)
  string(REGEX MATCHALL "[^\n]+: error: code should be clang-formatted" lines "${report}")
  set(unformatted "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error: .*" "" file "${line}")
    list(APPEND unformatted ${file})
  endforeach()
  list(REMOVE_DUPLICATES unformatted)
  list(JOIN unformatted "\n  " unformatted)
  message(NOTICE "${report}")
  message(FATAL_ERROR "Not formatted (run clang-format -i on them, or fence a table aligned by "
                      "hand with // clang-format off/on):\n  ${unformatted}")
endif()
message(STATUS "${count} files formatted")
