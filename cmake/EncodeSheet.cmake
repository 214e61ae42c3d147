# cmake -DPROTOC=… -DPROTO_DIR=… -DMESSAGE=… -DINPUT=… -DOUTPUT=… -P EncodeSheet.cmake
# Runs `protoc --encode` with the text-format sheet on standard input; a bad source fails the build.
execute_process(
  COMMAND ${PROTOC} --proto_path=${PROTO_DIR} --encode=${MESSAGE} Sheet.proto
  INPUT_FILE ${INPUT} OUTPUT_FILE ${OUTPUT}.tmp ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT}.tmp)
  message(FATAL_ERROR "protoc could not encode ${INPUT} as ${MESSAGE}:\n${errors}")
endif()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
