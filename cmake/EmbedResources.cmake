# Writes the bytes of a compiled .res as a C++ array the Win32 stand-in reads.
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" len)
math(EXPR size "${len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}" "// Generated from ${IN}; do not edit.\n#include <cstddef>\n"
  "extern \"C\" __attribute__((visibility(\"default\"))) const unsigned char module_resources[] = {\n${bytes}\n};\n"
  "extern \"C\" __attribute__((visibility(\"default\"))) const std::size_t module_resources_size = ${size};\n")
