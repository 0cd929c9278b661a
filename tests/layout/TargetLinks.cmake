# The link graph of the tree, written at the end of the configuration for the
# test that holds it against include-map.txt: each target with its folder, the
# sources it lists and the targets of the tree it links.
#
#   target <name> <type> <folder>
#   source <path>        (relative to the top of the tree)
#   link <name>

function(slide_rule_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    slide_rule_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(slide_rule_write_target_links file)
  slide_rule_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(text "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    string(APPEND text "target ${target} ${type} ${folder}\n")

    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<" OR source MATCHES "-NOTFOUND$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
      cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${path} NORMALIZE generated)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${path} NORMALIZE ours)
      if(ours AND NOT generated)
        file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${path})
        string(APPEND text "source ${path}\n")
      endif()
    endforeach()

    # What it links itself and what it hands on to those that link it
    # ($<LINK_ONLY:x> is a static library's private link).
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(own ${target} LINK_LIBRARIES)
      list(APPEND links ${own})
    endif()
    get_target_property(handed ${target} INTERFACE_LINK_LIBRARIES)
    list(APPEND links ${handed})
    list(TRANSFORM links REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1")
    list(REMOVE_DUPLICATES links)
    foreach(link IN LISTS links)
      if(link IN_LIST targets)
        string(APPEND text "link ${link}\n")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
