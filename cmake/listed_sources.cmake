# Every source file is named in a list (a folder's sources.cmake or its
# target's own lines), so that the build file says what each target holds. A
# file on disk that no list names would quietly stay out of the build: the
# configuration fails instead, naming it.
#
#   lumarest_require_listed(FOLDER PATTERNS <globs, recursive> LISTED <files relative to FOLDER>)
#
# A subfolder with a sources.cmake of its own belongs to another target and is
# checked there.
function(lumarest_require_listed folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PATTERNS;LISTED")
  set(globs "")
  foreach(pattern IN LISTS arg_PATTERNS)
    list(APPEND globs ${folder}/${pattern})
  endforeach()
  file(GLOB_RECURSE on_disk RELATIVE ${folder} ${globs})
  file(GLOB_RECURSE own_lists RELATIVE ${folder} ${folder}/*/sources.cmake)
  foreach(own_list IN LISTS own_lists)
    get_filename_component(subfolder ${own_list} DIRECTORY)
    list(FILTER on_disk EXCLUDE REGEX "^${subfolder}/")
  endforeach()
  if(arg_LISTED)
    list(REMOVE_ITEM on_disk ${arg_LISTED})
  endif()
  if(on_disk)
    list(JOIN on_disk "\n  " unlisted)
    message(FATAL_ERROR "Files in ${folder} that no source list names (add them to its sources.cmake):\n  ${unlisted}")
  endif()
endfunction()

# Reads FOLDER/sources.cmake, checks that the lists it sets (named after
# FOLDER) name every .cpp file under it between them, and sets each list in the
# caller's scope with FOLDER in front of its files.
#
#   lumarest_source_lists(FOLDER <list variables>)
function(lumarest_source_lists folder)
  include(${folder}/sources.cmake)
  set(all "")
  foreach(name IN LISTS ARGN)
    list(APPEND all ${${name}})
  endforeach()
  lumarest_require_listed(${folder} PATTERNS *.cpp LISTED ${all})
  foreach(name IN LISTS ARGN)
    set(paths ${${name}})
    list(TRANSFORM paths PREPEND ${folder}/)
    set(${name} ${paths} PARENT_SCOPE)
  endforeach()
endfunction()
