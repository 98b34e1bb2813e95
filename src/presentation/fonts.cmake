# The two font families the screens ask for, embedded as resources under :/fonts
# so that the program does not depend on what the machine has installed.
# Plus Jakarta Sans comes from npm (scripts/setup puts it in .deps/fonts);
# Inter from the Debian package fonts-inter.
set(LUMAREST_JAKARTA_DIR "${PROJECT_SOURCE_DIR}/.deps/fonts"
  CACHE PATH "Folder holding the PlusJakartaSans_*.ttf files")
set(LUMAREST_INTER_DIR "/usr/share/fonts/opentype/inter"
  CACHE PATH "Folder holding the Inter-*.otf files")

set(LUMAREST_FONT_FILES
  "${LUMAREST_JAKARTA_DIR}/PlusJakartaSans_700Bold.ttf"
  "${LUMAREST_JAKARTA_DIR}/PlusJakartaSans_800ExtraBold.ttf"
  "${LUMAREST_INTER_DIR}/Inter-Regular.otf"
  "${LUMAREST_INTER_DIR}/Inter-Medium.otf"
  "${LUMAREST_INTER_DIR}/Inter-SemiBold.otf"
  "${LUMAREST_INTER_DIR}/Inter-Bold.otf"
)

function(lumarest_embed_fonts target)
  set(copies "")
  foreach(font IN LISTS LUMAREST_FONT_FILES)
    if(NOT EXISTS "${font}")
      message(FATAL_ERROR
        "Missing font file ${font}.\n"
        "Run scripts/setup (it installs fonts-inter and fetches Plus Jakarta Sans into .deps/fonts), "
        "or point LUMAREST_JAKARTA_DIR / LUMAREST_INTER_DIR at folders holding these files.")
    endif()
    get_filename_component(name "${font}" NAME)
    set(copy "${CMAKE_CURRENT_BINARY_DIR}/fonts/${name}")
    add_custom_command(OUTPUT "${copy}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${font}" "${copy}"
      DEPENDS "${font}"
      COMMENT "Copying font ${name}")
    list(APPEND copies "${copy}")
  endforeach()
  qt_add_resources(${target} lumarest_fonts
    PREFIX /fonts
    BASE "${CMAKE_CURRENT_BINARY_DIR}/fonts"
    FILES ${copies})
endfunction()
