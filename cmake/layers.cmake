# One static library per folder of src/: lumarest_<layer>, built from
# src/<layer>/**/*.cpp. Its public include directory holds a single link,
# <layer> -> src/<layer>, so "<layer>/..." includes resolve only for the layer
# itself and the layers that link it.
set(LUMAREST_LAYER_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/layer_include)

function(lumarest_add_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCLUDE" "")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${layer}/*.cpp)
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  set(include_dir ${LUMAREST_LAYER_INCLUDE_ROOT}/${layer})
  file(MAKE_DIRECTORY ${include_dir})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${include_dir}/${layer} SYMBOLIC)
  add_library(lumarest_${layer} STATIC ${sources})
  target_include_directories(lumarest_${layer} PUBLIC ${include_dir})
endfunction()
