# Writes OUTPUT, a C++ source that defines the bytes of INPUT as fdx::SYMBOL and their
# count as fdx::SIZE_SYMBOL.
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DSYMBOL=name -DSIZE_SYMBOL=name -P EmbedBytes.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR count "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes to a line; CMake's expressions have no counted repetition.
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
get_filename_component(source_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${source_name}; do not edit.\n"
  "#include <cstddef>\n\n"
  "namespace fdx {\n\n"
  "extern const unsigned char ${SYMBOL}[];\n"
  "extern const std::size_t ${SIZE_SYMBOL};\n\n"
  "const unsigned char ${SYMBOL}[] = {\n    ${bytes}\n};\n"
  "const std::size_t ${SIZE_SYMBOL} = ${count};\n\n"
  "} // namespace fdx\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
