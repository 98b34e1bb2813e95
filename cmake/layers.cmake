# One static library per folder of src/: lumarest_<layer>, built from
# src/<layer>/**/*.cpp. Its public include directory holds a single link,
# <layer> -> src/<layer>, so "<layer>/..." includes resolve only for the layer
# itself and the layers that link it.
set(LUMAREST_LAYER_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/layer_include)

# Sets `out` to a directory that holds only the link <folder> -> src/<folder>:
# the include directory through which a target sees src/<folder> and nothing else.
function(lumarest_layer_include_dir folder out)
  set(include_dir ${LUMAREST_LAYER_INCLUDE_ROOT}/${folder})
  file(MAKE_DIRECTORY ${include_dir})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${include_dir}/${folder} SYMBOLIC)
  set(${out} ${include_dir} PARENT_SCOPE)
endfunction()

function(lumarest_add_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCLUDE" "")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${layer}/*.cpp)
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  lumarest_layer_include_dir(${layer} include_dir)
  add_library(lumarest_${layer} STATIC ${sources})
  target_include_directories(lumarest_${layer} PUBLIC ${include_dir})
endfunction()
