# The layering check refuses a wrong-way include and accepts the ones the link dependencies allow.
# Each case copies the files that the build checks for one library into a scratch tree, plants an
# include at the end of one of them and runs the build's own check with that library's allowed set
# (as the build computed it from the declared link dependencies). The untouched copy must pass
# first, so that a check that refuses everything fails here too.
#   cmake -DARGUMENTS_DIR=<build>/layering -DSOURCE=<tree> -DSCRATCH=<dir> -DCHECK=<CheckLayering>
#         -P LayeringCheckTest.cmake
cmake_minimum_required(VERSION 3.25)

# clang-format off
# label | library | file the include is planted in | planted include | expected
set(cases
  "builder in pcb|quorvel_pcb|pcb/Board.cpp|builder/Upcblib.h|refused"
  "services in ui|quorvel_ui|ui/Forms.cpp|services/Rt_forms.h|refused"
  "services in the runtime|quorvel_runtime|runtime/RT_ServerImplementation.cpp|services/Rt_RecentExpressions.h|refused"
  "ui in bindings|quorvel_bindings|bindings/PcbApiBinding.cpp|ui/Forms.h|refused"
  "module header in a folder's header|quorvel_pcb|pcb/Board.h|runtime/Rt_Param.h|refused"
  "runtime internals in the host|quorvel_host_client|host/client/HostClient.cpp|runtime/Rt_Param.h|refused"
  "object model in the editor|gorvath_editor|host/editor/Records.cpp|pcb/Board.h|refused"
  "contract header in the host|quorvel_host_client|host/client/HostClient.cpp|runtime/RT_ClientServerInterface.h|accepted"
  "ui below the builder|quorvel_builder|builder/Upcblib.cpp|ui/Forms.h|accepted"
  "platform below pcb|quorvel_pcb|pcb/Board.cpp|platform/Files.h|accepted"
)
# clang-format on

set(failures 0)
function(run_check library tree out_result out_output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DLAYER_ARGUMENTS=${ARGUMENTS_DIR}/${library}.cmake
                          -DLAYER_SOURCE=${tree} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 label)
  list(GET fields 1 library)
  list(GET fields 2 planted_in)
  list(GET fields 3 planted)
  list(GET fields 4 expected)

  # The scratch copy of everything the build checks for the library.
  include(${ARGUMENTS_DIR}/${library}.cmake)
  string(MAKE_C_IDENTIFIER "${label}" name)
  set(tree ${SCRATCH}/${name})
  file(REMOVE_RECURSE ${tree})
  foreach(file IN LISTS LAYER_FILES)
    get_filename_component(folder ${tree}/${file} DIRECTORY)
    file(COPY ${SOURCE}/${file} DESTINATION ${folder})
  endforeach()
  if(NOT "${planted_in}" IN_LIST LAYER_FILES)
    message(SEND_ERROR "[${label}] ${planted_in} is not among the files checked for ${library}")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()

  run_check(${library} ${tree} result output)
  if(NOT result EQUAL 0)
    message(SEND_ERROR "[${label}] the untouched copy of ${library} is refused:\n${output}")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()

  file(READ ${tree}/${planted_in} text)
  string(REGEX MATCHALL "\n" breaks "${text}")
  list(LENGTH breaks line)
  math(EXPR line "${line} + 1")
  file(APPEND ${tree}/${planted_in} "#include \"${planted}\"\n")
  run_check(${library} ${tree} result output)

  if(expected STREQUAL "refused")
    set(where "${planted_in}:${line}: error: includes \"${planted}\", which ${library} does not link")
    string(FIND "${output}" "${where}" at)
    if(result EQUAL 0 OR at EQUAL -1)
      message(SEND_ERROR "[${label}] expected the check to refuse with\n  ${where}\n"
                         "got exit ${result}:\n${output}")
      math(EXPR failures "${failures} + 1")
    else()
      message(STATUS "[${label}] refused: ${where}")
    endif()
  elseif(NOT result EQUAL 0)
    message(SEND_ERROR "[${label}] expected the check to accept \"${planted}\", got:\n${output}")
    math(EXPR failures "${failures} + 1")
  else()
    message(STATUS "[${label}] accepted")
  endif()
endforeach()

list(LENGTH cases total)
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${total} layering cases failed")
endif()
