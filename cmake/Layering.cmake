# Layering that the build enforces. Each library of the module (one per folder) and each target of
# the stand-in host declares what it owns with quorvel_layer(); once every target exists,
# quorvel_check_layering() gives each of them a step that runs before its sources compile and
# refuses a quoted include of another folder of the project unless that folder (or that one
# contract header) belongs to a library the target links, directly or through the libraries it
# links publicly. The allowed set is read from the declared link dependencies, so a wrong-way
# include fails the build instead of linking quietly.

# The project's top-level folders whose headers are judged; includes of anything else (system
# headers, generated files beside a target) are not the check's business.
set(QUORVEL_LAYER_ROOTS platform ui runtime bindings pcb builder services host bench tests
    CACHE INTERNAL "")

# quorvel_layer(TARGET [FOLDER dir] [HEADERS files...]): TARGET owns the headers of FOLDER (default:
# the folder of the calling CMakeLists.txt, relative to the project), or, with HEADERS, exactly the
# listed headers (paths relative to the project). Its sources and the headers of its folder are
# checked.
function(quorvel_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "HEADERS")
  if(arg_HEADERS)
    set(owns ${arg_HEADERS})
    set(checked ${arg_HEADERS})
  else()
    if(NOT DEFINED arg_FOLDER)
      file(RELATIVE_PATH arg_FOLDER ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    if(arg_FOLDER STREQUAL "")
      set(owns "")  # the module's top: it owns no folder, it may only use what it links
      set(headers "")
    else()
      set(owns "${arg_FOLDER}/")
      file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
           ${PROJECT_SOURCE_DIR}/${arg_FOLDER}/*.h)
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(checked ${headers})
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(cpp|h)$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
      file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${source})
      list(APPEND checked ${source})
    endforeach()
  endif()
  list(REMOVE_DUPLICATES checked)
  set_target_properties(${target} PROPERTIES QUORVEL_LAYER_OWNS "${owns}"
                                             QUORVEL_LAYER_CHECKED "${checked}")
  set_property(GLOBAL APPEND PROPERTY QUORVEL_LAYERED_TARGETS ${target})
endfunction()

# What TARGET may include: what it owns and what every library it links owns, following the
# libraries that those link publicly. Link items that are no target (system libraries) and
# link-only items own nothing.
function(quorvel_layer_allowed target out)
  set(allowed "")
  set(seen "")
  set(queue ${target})
  get_target_property(direct ${target} LINK_LIBRARIES)
  if(direct)
    list(APPEND queue ${direct})
  endif()
  while(queue)
    list(POP_FRONT queue item)
    if(item MATCHES "^\\$<" OR NOT TARGET ${item} OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
      continue()
    endif()
    get_target_property(owns ${item} QUORVEL_LAYER_OWNS)
    if(owns)
      list(APPEND allowed ${owns})
    endif()
    get_target_property(public ${item} INTERFACE_LINK_LIBRARIES)
    if(public)
      list(APPEND queue ${public})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES allowed)
  set(${out} "${allowed}" PARENT_SCOPE)
endfunction()

# Gives every target declared with quorvel_layer() its check. Call once, after the last target.
function(quorvel_check_layering)
  get_property(targets GLOBAL PROPERTY QUORVEL_LAYERED_TARGETS)
  set(dir ${PROJECT_BINARY_DIR}/layering)
  foreach(target IN LISTS targets)
    quorvel_layer_allowed(${target} allowed)
    get_target_property(checked ${target} QUORVEL_LAYER_CHECKED)
    set(arguments ${dir}/${target}.cmake)
    file(CONFIGURE OUTPUT ${arguments} CONTENT
         "set(LAYER_TARGET \"${target}\")\nset(LAYER_ALLOWED \"${allowed}\")\nset(LAYER_ROOTS \"${QUORVEL_LAYER_ROOTS}\")\nset(LAYER_FILES \"${checked}\")\n")
    set(depends "")
    foreach(file IN LISTS checked)
      list(APPEND depends ${PROJECT_SOURCE_DIR}/${file})
    endforeach()
    add_custom_command(
      OUTPUT ${dir}/${target}.checked
      COMMAND ${CMAKE_COMMAND} -DLAYER_ARGUMENTS=${arguments} -DLAYER_SOURCE=${PROJECT_SOURCE_DIR}
              -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayering.cmake
      COMMAND ${CMAKE_COMMAND} -E touch ${dir}/${target}.checked
      DEPENDS ${depends} ${arguments} ${PROJECT_SOURCE_DIR}/cmake/CheckLayering.cmake
      COMMENT "Checking the includes of ${target} against its link dependencies"
      VERBATIM)
    add_custom_target(${target}_layering ALL DEPENDS ${dir}/${target}.checked)
    add_dependencies(${target} ${target}_layering)
  endforeach()
endfunction()
