# Writes lumarest-cli.1 from its template, with the COMANDOS section made from
# the program's own help: each command of `lumarest-cli --help`, its summary,
# and its usage as `lumarest-cli help COMMAND` prints it. A command added to
# the program is documented here without a change to this file.
#   cmake -DCLI=path/to/lumarest-cli -DTEMPLATE=lumarest-cli.1.in -DOUTPUT=lumarest-cli.1 -P cli_man_page.cmake
# The template's other @VARIABLES@ are filled by configure_file beforehand.

function(run_cli out)
  execute_process(COMMAND ${CLI} ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lumarest-cli ${ARGN} failed (${status})")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text as roff: backslashes and hyphens escaped, no line taken for a request.
function(roff_text out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

run_cli(help --help)
if(NOT help MATCHES "\nComandos:\n(.*)\n\nOpciones:")
  message(FATAL_ERROR "lumarest-cli --help has no \"Comandos:\" section")
endif()
string(REPLACE "\n" ";" command_lines "${CMAKE_MATCH_1}")

set(section "")
foreach(line IN LISTS command_lines)
  if(NOT line MATCHES "^  ([a-z][a-z_-]*)( +(.*))?$")
    message(FATAL_ERROR "Unexpected line in the commands of lumarest-cli --help: ${line}")
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(summary "${CMAKE_MATCH_3}")
  run_cli(usage help ${name})
  # The usage follows the summary line and a blank line, when there is a summary.
  if(summary)
    string(REGEX REPLACE "^[^\n]*\n\n" "" usage "${usage}")
  endif()
  string(STRIP "${usage}" usage)
  string(REGEX REPLACE "\n +" "\n" usage "${usage}")
  string(REGEX REPLACE "  +" " " usage "${usage}")
  roff_text(name "${name}")
  roff_text(summary "${summary}")
  roff_text(usage "${usage}")
  # An option and its value are never parted at the end of a line.
  string(REGEX REPLACE "(\\\\-\\\\-([a-z]|\\\\-)+) ([A-Z#])" "\\1\\\\ \\3" usage "${usage}")
  # Each line of the usage on a line of its own, continued four columns in.
  string(REPLACE "\n" "\n.ti -4n\n" usage "${usage}")
  string(APPEND section ".TP\n.B ${name}\n")
  if(summary)
    string(APPEND section "${summary}.\n")
  endif()
  string(APPEND section ".in +4n\n.ti -4n\n${usage}\n.in -4n\n")
endforeach()

file(READ "${TEMPLATE}" page)
set(marker ".\\\" The commands, from the program's help (cli_man_page.cmake).\n")
string(FIND "${page}" "${marker}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${TEMPLATE} lacks the line: ${marker}")
endif()
string(REPLACE "${marker}" "${section}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
