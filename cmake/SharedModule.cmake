# quorvel_shared_module(TARGET EXPORTS BASE [SONAME NAME]): the set-up that every loadable module
# of the project shares (the module itself, the stand-in editor, the benchmark's floor editor).
# It is found by its plain name (no "lib"), and exports exactly what BASE.map (ELF version script)
# or BASE.def (Windows module definition, exported without the @N of 32-bit stdcall names) lists:
# everything else is hidden, the static libraries it links export nothing, and on Linux a symbol
# left undefined fails the link instead of the load.
function(quorvel_shared_module target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXPORTS;SONAME" "")
  if(NOT arg_EXPORTS)
    message(FATAL_ERROR "quorvel_shared_module(${target}): EXPORTS is required")
  endif()
  set_target_properties(${target} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden
                                             VISIBILITY_INLINES_HIDDEN ON)
  if(WIN32)
    target_sources(${target} PRIVATE ${arg_EXPORTS}.def)
    target_link_options(${target} PRIVATE -Wl,--kill-at)
  else()
    target_link_options(${target} PRIVATE -Wl,--version-script=${arg_EXPORTS}.map
                        -Wl,--exclude-libs,ALL -Wl,--no-undefined)
    if(arg_SONAME)
      target_link_options(${target} PRIVATE -Wl,-soname,${arg_SONAME})
    endif()
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${arg_EXPORTS}.map)
  endif()
endfunction()
