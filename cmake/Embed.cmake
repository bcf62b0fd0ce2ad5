# embed_file(<target> <input> <namespace> <symbol> [TEXT])
# Generates a source file that defines, in <namespace>, either
#   extern const std::array<std::uint8_t, N> <symbol>;   (bytes)
# or, with TEXT,
#   extern const std::string_view <symbol>;
# holding the file's content, and adds it to <target>.
function(embed_file target input namespace symbol)
  cmake_parse_arguments(EMBED "TEXT" "" "" ${ARGN})
  set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp")
  set(mode bytes)
  if(EMBED_TEXT)
    set(mode text)
  endif()
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DNAMESPACE=${namespace}
            -DSYMBOL=${symbol} -DMODE=${mode} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedScript.cmake
    DEPENDS "${input}" ${PROJECT_SOURCE_DIR}/cmake/EmbedScript.cmake
    COMMENT "Embedding ${input}")
  target_sources(${target} PRIVATE "${output}")
endfunction()
