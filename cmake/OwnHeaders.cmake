# The source tree's root, also when this file is included by the fuzz project.
get_filename_component(TONALIX_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# tonalix_own_headers(<target> <folder under src>): the target's headers are
# included as "<folder>/<Name>.h", and a target sees only its own headers and
# those of the libraries it links, so no layer can include a header of a layer
# above it. Each library gets an include folder of its own in the build tree
# that holds one link to its source folder.
function(tonalix_own_headers target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(CREATE_LINK ${TONALIX_SOURCE_ROOT}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
