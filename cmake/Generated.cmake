# Code and assets made at build time from the protocol schema in proto/.
#  - Sheet.proto → C++ classes in their own library (no project warnings on generated code),
#    included as "proto/Sheet.pb.h".
#  - assets/Sheets/*.textproto (readable text format) → build/<preset>/assets/Sheets/*.bytes.
set(KESTREL_PROTO_DIR ${CMAKE_SOURCE_DIR}/proto)
set(KESTREL_PROTO_OUT ${CMAKE_BINARY_DIR}/generated/sheets)
file(MAKE_DIRECTORY ${KESTREL_PROTO_OUT})

add_library(sheet_proto STATIC)
protobuf_generate(TARGET sheet_proto LANGUAGE cpp PROTOS ${KESTREL_PROTO_DIR}/Sheet.proto
  IMPORT_DIRS ${KESTREL_PROTO_DIR} PROTOC_OUT_DIR ${KESTREL_PROTO_OUT})
target_include_directories(sheet_proto SYSTEM PUBLIC ${KESTREL_PROTO_OUT})
target_link_libraries(sheet_proto PUBLIC protobuf::libprotobuf)
target_link_libraries(game PUBLIC sheet_proto)

# Each sheet source names its list message on its first line: "# proto-message: Sheet.LanguageList".
set(KESTREL_SHEET_OUTPUTS)
file(GLOB KESTREL_SHEET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Sheets/*.textproto)
foreach(source IN LISTS KESTREL_SHEET_SOURCES)
  get_filename_component(sheet ${source} NAME_WE)
  set(output ${CMAKE_BINARY_DIR}/assets/Sheets/${sheet}.bytes)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets/Sheets
    COMMAND ${CMAKE_COMMAND} -DPROTOC=$<TARGET_FILE:protobuf::protoc> -DPROTO_DIR=${KESTREL_PROTO_DIR}
            -DMESSAGE=Sheet.${sheet}List -DINPUT=${source} -DOUTPUT=${output}
            -P ${CMAKE_SOURCE_DIR}/cmake/EncodeSheet.cmake
    DEPENDS ${source} ${KESTREL_PROTO_DIR}/Sheet.proto ${CMAKE_SOURCE_DIR}/cmake/EncodeSheet.cmake
    COMMENT "Encoding sheet ${sheet}" VERBATIM)
  list(APPEND KESTREL_SHEET_OUTPUTS ${output})
endforeach()
add_custom_target(sheets ALL DEPENDS ${KESTREL_SHEET_OUTPUTS})
# Everything that runs the game needs the sheets; the game library is the earliest common target.
add_dependencies(game sheets)
