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

# embed_png_rgba(<target> <input> <namespace> <symbol> <width> <height>)
# Decodes <input>, an 8-bit RGBA PNG of <width> x <height> pixels, when the
# target is built, and adds a source file that defines, in <namespace>,
#   extern const std::array<std::uint8_t, width * height * 4> <symbol>;
# holding its pixels, rows top to bottom, straight alpha.
function(embed_png_rgba target input namespace symbol width height)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND png_to_rgba "${input}" "${output}" ${namespace} ${symbol} ${width} ${height}
    DEPENDS "${input}" png_to_rgba
    COMMENT "Decoding ${input}")
  target_sources(${target} PRIVATE "${output}")
endfunction()
