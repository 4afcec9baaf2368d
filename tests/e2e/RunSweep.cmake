# Runs quorvel-host's sweep of editor faults on a copy of BOARD in the folder WORK: every editor
# call of the command failed in turn, each run checked (see quorvel-host --help). Fails when the
# sweep reports a run that broke a rule, and shows what it reported.
# Every run writes and flushes a few files: on a memory file system, when there is one, flushing
# costs nothing.
if(IS_DIRECTORY /dev/shm)
  get_filename_component(leaf "${WORK}" NAME)
  string(RANDOM LENGTH 8 tag)
  set(WORK "/dev/shm/quorvel-${leaf}-${tag}")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/config")
file(COPY "${BOARD}" DESTINATION "${WORK}")
get_filename_component(name "${BOARD}" NAME)
# The module's per-user files go to the test's folder, never the user's own.
set(ENV{XDG_CONFIG_HOME} "${WORK}/config")
execute_process(COMMAND "${HOST}" --sweep-calls --sweep-jobs ${JOBS} "${WORK}/${name}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "Sweep: [^\n]*" summary "${out}")
message("${summary}")
if(NOT status EQUAL 0)
  # The findings, at most 60 lines of them.
  string(REGEX MATCHALL "call [0-9]+ [^\n]*" findings "${out}")
  list(LENGTH findings count)
  if(count GREATER 60)
    list(SUBLIST findings 0 60 findings)
  endif()
  list(JOIN findings "\n" shown)
  file(REMOVE_RECURSE "${WORK}")
  message(FATAL_ERROR "the sweep ended with status ${status}:\n${shown}\n${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
