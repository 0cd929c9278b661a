# slide_rule_install_gzipped(<file> DESTINATION <dir> [RENAME <name>])
#
# Installs <file> compressed as <dir>/<name>.gz (<name> defaults to the file's
# own name). Debian wants manual pages and changelogs compressed with
# gzip -9n: -n leaves the time stamp and the name out of the header, so that
# the same source gives the same bytes.
find_program(SLIDE_RULE_GZIP gzip REQUIRED)

function(slide_rule_install_gzipped file)
  cmake_parse_arguments(ARG "" "DESTINATION;RENAME" "" ${ARGN})
  if(NOT ARG_DESTINATION OR ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "slide_rule_install_gzipped(${file} DESTINATION <dir> [RENAME <name>])")
  endif()
  get_filename_component(source ${file} ABSOLUTE)
  get_filename_component(name ${file} NAME)
  if(ARG_RENAME)
    set(name ${ARG_RENAME})
  endif()
  # One folder per destination keeps equal names apart.
  string(MAKE_C_IDENTIFIER "${ARG_DESTINATION}/${name}" id)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${id})
  add_custom_command(OUTPUT ${folder}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${folder}/${name}
    COMMAND ${SLIDE_RULE_GZIP} -9nf ${folder}/${name}
    DEPENDS ${source}
    COMMENT "Compressing ${name}")
  add_custom_target(gzip_${id} ALL DEPENDS ${folder}/${name}.gz)
  install(FILES ${folder}/${name}.gz DESTINATION ${ARG_DESTINATION})
endfunction()
