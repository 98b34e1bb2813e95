# One static library per folder of src/: lumarest_<layer>, built from the files
# src/<layer>/sources.cmake lists (LUMAREST_<LAYER>_SOURCES). Its public include directory holds a single link,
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

include(${CMAKE_CURRENT_LIST_DIR}/listed_sources.cmake)

function(lumarest_add_layer layer)
  string(TOUPPER ${layer} name)
  lumarest_source_lists(${PROJECT_SOURCE_DIR}/src/${layer} LUMAREST_${name}_SOURCES)
  lumarest_layer_include_dir(${layer} include_dir)
  add_library(lumarest_${layer} STATIC ${LUMAREST_${name}_SOURCES})
  target_include_directories(lumarest_${layer} PUBLIC ${include_dir})
endfunction()
