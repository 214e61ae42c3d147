# Assets are copied beside the executable (build/<preset>/assets); generated assets land there too.
set(KESTREL_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
file(GLOB_RECURSE KESTREL_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(KESTREL_ASSET_STAMPS)
foreach(asset IN LISTS KESTREL_ASSET_FILES)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${asset})
  set(out ${KESTREL_ASSET_OUT}/${rel})
  add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${asset} ${out}
    DEPENDS ${asset} COMMENT "" VERBATIM)
  list(APPEND KESTREL_ASSET_STAMPS ${out})
endforeach()
add_custom_target(assets ALL DEPENDS ${KESTREL_ASSET_STAMPS})
add_dependencies(kestrel-factory assets)
