# The built-in string table is data (resources/strings/zh_CN.txt); a small
# host tool turns it into a C++ source at build time so that the program needs
# no file beside it to show its texts.
add_executable(stitchora_strgen ${CMAKE_SOURCE_DIR}/cmake/strgen.cpp)
set(STITCHORA_STRING_TABLE_INPUT ${CMAKE_SOURCE_DIR}/resources/strings/zh_CN.txt)
set(STITCHORA_STRING_TABLE_SOURCE ${CMAKE_BINARY_DIR}/generated/string_table_zh_CN.cpp)
add_custom_command(
  OUTPUT ${STITCHORA_STRING_TABLE_SOURCE}
  COMMAND stitchora_strgen ${STITCHORA_STRING_TABLE_INPUT} ${STITCHORA_STRING_TABLE_SOURCE}
  DEPENDS stitchora_strgen ${STITCHORA_STRING_TABLE_INPUT}
  COMMENT "Generating the built-in string table")
