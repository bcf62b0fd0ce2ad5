# tolvark_target_flags(<target>...)
# How our own code is built, set on each target of ours: warnings as errors,
# source positions relative to the project root (fatal reports print them),
# hidden symbols, and in a TOLVARK_SANITIZE tree AddressSanitizer and UndefinedBehaviorSanitizer.
# The targets are also recorded for the check that every source file is built.
function(tolvark_target_flags)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror
                                             "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=")
    # GCC 12 reports false -Wrestrict overlaps in std::string at -O3.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(TOLVARK_SANITIZE)
      target_compile_options(${target} PRIVATE -fsanitize=address,undefined
                                               -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
      # Public: whatever links an instrumented library links the sanitizer run times.
      target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
    # The toolkit links executables with --export-dynamic: without hidden
    # visibility, the engine's libraries would bind to our (possibly
    # instrumented) copies of inline library functions.
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                               VISIBILITY_INLINES_HIDDEN ON)
    set_property(GLOBAL APPEND PROPERTY TOLVARK_TARGETS ${target})
  endforeach()
endfunction()
