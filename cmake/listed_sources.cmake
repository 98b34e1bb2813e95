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

# Prefixes each of `files` (relative to `folder`) with it, into `out`.
function(lumarest_in_folder folder out)
  set(paths "")
  foreach(file IN LISTS ARGN)
    list(APPEND paths ${folder}/${file})
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()
