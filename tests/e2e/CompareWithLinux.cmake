# Runs a board through the Windows host (under the emulator) and through the Linux host, each on
# its own copy, and requires the two library documents to be identical byte for byte, and for a
# KiCad board the two KiCad libraries too, file by file.
#
#   cmake -DEMULATOR=a,b -DWINDOWS_HOST=exe -DLINUX_HOST=program -DBOARD=file -DWORK=dir -P ...
#
# Says "Skipped:" (which the test takes as skipped) when the Linux host has not been built, or when
# the emulator says (with 77) that this machine cannot run the Windows host.
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${LINUX_HOST}")
  message("Skipped: Linux host ${LINUX_HOST} not built: build the default preset first")
  return()
endif()
string(REPLACE "," ";" EMULATOR "${EMULATOR}")
get_filename_component(name "${BOARD}" NAME_WE)
get_filename_component(file "${BOARD}" NAME)
file(REMOVE_RECURSE "${WORK}")
foreach(side windows linux)
  file(MAKE_DIRECTORY "${WORK}/${side}")
  file(COPY "${BOARD}" DESTINATION "${WORK}/${side}")
endforeach()
execute_process(COMMAND ${EMULATOR} "${WINDOWS_HOST}" "${WORK}/windows/${file}"
                RESULT_VARIABLE windows_rc OUTPUT_VARIABLE windows_out ERROR_VARIABLE windows_out)
if(windows_rc EQUAL 77)
  message("Skipped: ${windows_out}")
  return()
endif()
execute_process(COMMAND "${LINUX_HOST}" "${WORK}/linux/${file}"
                RESULT_VARIABLE linux_rc OUTPUT_VARIABLE linux_out ERROR_VARIABLE linux_out)
if(NOT windows_rc EQUAL 0 OR NOT linux_rc EQUAL 0)
  message(FATAL_ERROR "host runs failed: Windows ${windows_rc}: ${windows_out}\nLinux ${linux_rc}: ${linux_out}")
endif()
foreach(side windows linux)
  if(NOT EXISTS "${WORK}/${side}/${name}.PcbLib")
    message(FATAL_ERROR "the ${side} host wrote no ${name}.PcbLib")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/windows/${name}.PcbLib"
                        "${WORK}/linux/${name}.PcbLib" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the libraries differ: ${WORK}/windows/${name}.PcbLib and ${WORK}/linux/${name}.PcbLib")
endif()
set(same "${name}.PcbLib")
if(IS_DIRECTORY "${WORK}/linux/${name}.pretty" OR IS_DIRECTORY "${WORK}/windows/${name}.pretty")
  file(GLOB windows_files RELATIVE "${WORK}/windows/${name}.pretty" "${WORK}/windows/${name}.pretty/*")
  file(GLOB linux_files RELATIVE "${WORK}/linux/${name}.pretty" "${WORK}/linux/${name}.pretty/*")
  if(NOT windows_files STREQUAL linux_files OR NOT linux_files)
    message(FATAL_ERROR "the KiCad libraries hold other files: Windows {${windows_files}}, Linux {${linux_files}}")
  endif()
  foreach(f ${linux_files})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/windows/${name}.pretty/${f}"
                            "${WORK}/linux/${name}.pretty/${f}" RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
      message(FATAL_ERROR "the KiCad libraries differ in ${f}: ${WORK}/windows/${name}.pretty and ${WORK}/linux/${name}.pretty")
    endif()
  endforeach()
  string(APPEND same " and ${name}.pretty")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "${same}: the same on Windows and Linux")
