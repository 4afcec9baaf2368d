# Writes the recording fake editor's exports that record and exchange in the one common way, each
# with the parameter list of its contract type, so that no parameter list is written out again for
# the fake (the contract header is the one place that has them):
#
#   include(FakeEditorExports.cmake)
#   quorvel_generate_fake_editor_exports(OUTPUT file.inc CONTRACT header BY_HAND names...)
#
# Every PcbApi function of the contract that is not named in BY_HAND gets an export that logs the
# call and answers from the script in FakeEditor.h:
#   Exchange("PcbApi_X", mode, handle, key, {by-value arguments}, pointer arguments...)
# where mode is the parameter "mode" (qmGet for a function without one), handle its ObjectHandle
# parameter, key its one other by-value parameter (NoKey without one). A function that does not fit
# (no handle, more than one other by-value parameter) stops the configuration: name it in BY_HAND
# and write it in FakeEditor.cpp.
function(quorvel_generate_fake_editor_exports)
  cmake_parse_arguments(ARG "" "OUTPUT;CONTRACT" "BY_HAND" ${ARGN})
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${ARG_CONTRACT} ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
  file(READ ${ARG_CONTRACT} contract)
  # One logical line per declaration: no comments, no line continuations, blanks folded.
  string(REGEX REPLACE "//[^\n]*" "" contract "${contract}")
  string(REPLACE "\\\n" " " contract "${contract}")
  # Parameter macros of the contract, expanded where they stand in a parameter list.
  string(REGEX MATCHALL "#define QV_[A-Z_]+_PARAMETERS[^\n]*" macros "${contract}")
  string(REGEX REPLACE "[ \t\n]+" " " contract "${contract}")

  file(RELATIVE_PATH contractName ${PROJECT_SOURCE_DIR} ${ARG_CONTRACT})
  set(text "// Generated from ${contractName} by FakeEditorExports.cmake; do not edit.\n")
  string(REGEX MATCHALL "using PcbApi_[A-Za-z0-9_]+_Proc = [A-Za-z0-9_:]+ ?\\(QV_STDCALL ?\\*\\) ?\\([^;]*\\)"
         procs "${contract}")
  set(generated 0)
  foreach(proc IN LISTS procs)
    if(NOT proc MATCHES "^using (PcbApi_[A-Za-z0-9_]+)_Proc = ([A-Za-z0-9_:]+) ?\\(QV_STDCALL ?\\*\\) ?\\((.*)\\)$")
      message(FATAL_ERROR "${ARG_CONTRACT}: cannot read the declaration '${proc}'")
    endif()
    set(name ${CMAKE_MATCH_1})
    set(result ${CMAKE_MATCH_2})
    set(params "${CMAKE_MATCH_3}")
    if(name IN_LIST ARG_BY_HAND)
      continue()
    endif()
    foreach(macro IN LISTS macros)
      if(macro MATCHES "^#define (QV_[A-Z_]+_PARAMETERS)(.*)$")
        string(REPLACE "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" params "${params}")
      endif()
    endforeach()
    string(REPLACE "," ";" params "${params}")

    set(declared "")
    set(scalars "")
    set(fields "")
    set(mode qmGet)
    set(handle "")
    set(others "")
    foreach(param IN LISTS params)
      string(STRIP "${param}" param)
      if(NOT param MATCHES "^(.*[^A-Za-z0-9_])([A-Za-z0-9_]+)$")
        message(FATAL_ERROR "${ARG_CONTRACT}: ${name}: cannot read the parameter '${param}'")
      endif()
      set(parameter ${CMAKE_MATCH_2})
      string(STRIP "${CMAKE_MATCH_1}" type)
      string(REGEX REPLACE " *\\* *" "*" type "${type}")
      list(APPEND declared "${type} ${parameter}")
      if(type MATCHES "\\*")
        list(APPEND fields ${parameter})
      else()
        list(APPEND scalars "static_cast<int64_t>(${parameter})")
        if(parameter STREQUAL "mode" AND type STREQUAL "QueryMode")
          set(mode mode)
        elseif(type STREQUAL "ObjectHandle" AND NOT handle)
          set(handle ${parameter})
        else()
          list(APPEND others ${parameter})
        endif()
      endif()
    endforeach()
    list(LENGTH others count)
    if(NOT handle OR count GREATER 1)
      message(FATAL_ERROR "${name} does not record in the common way (one ObjectHandle, at most "
                          "one other by-value parameter besides the mode): name it in BY_HAND and "
                          "write it in FakeEditor.cpp")
    endif()
    set(key NoKey)
    if(count EQUAL 1)
      set(key ${others})
    endif()

    list(JOIN declared ", " declared)
    list(JOIN scalars ", " scalars)
    set(call "Exchange(\"${name}\", ${mode}, ${handle}, ${key}, {${scalars}}")
    if(fields)
      list(JOIN fields ", " fields)
      string(APPEND call ", ${fields}")
    endif()
    if(result STREQUAL "void")
      set(body "  ${call});")
    else()
      set(body "  return ${call});")
    endif()
    string(APPEND text "\nextern \"C\" QV_EXPORT ${result} QV_STDCALL ${name}(${declared}) {\n"
                       "${body}\n}\n")
    math(EXPR generated "${generated} + 1")
  endforeach()
  list(LENGTH procs total)
  if(generated EQUAL 0 OR total EQUAL 0)
    message(FATAL_ERROR "${ARG_CONTRACT}: no PcbApi function types found")
  endif()
  file(CONFIGURE OUTPUT ${ARG_OUTPUT} CONTENT "${text}" @ONLY)
endfunction()
