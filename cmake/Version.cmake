# The program's version, set once by project() above: a generated header
# holds it for every library (target Tonalix::Version), and the about box,
# the caption, --version, the package and the metainfo check all take it
# from there.
#
#   version/Version.h       TONALIX_VERSION "4.0", TONALIX_PROGRAM_TITLE
#                           "Tonalix 4.0"; changes only with the version
#   version/BuildVersion.h  TONALIX_BUILD_VERSION: the version and the
#                           commit the build was made from ("4.0 (git
#                           62fd0c0)"); only the command line includes it, so
#                           a new commit recompiles nothing else
set(TONALIX_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

set(TONALIX_GIT_COMMIT "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${CMAKE_SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=7 HEAD
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                  OUTPUT_VARIABLE TONALIX_GIT_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  # A new commit configures again, so the build version names it. The files
  # that move with a commit: HEAD, and the branch it points at (when the
  # branch is not only in packed-refs).
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path HEAD
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                  OUTPUT_VARIABLE head_file OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND ${GIT_EXECUTABLE} symbolic-ref -q HEAD
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                  OUTPUT_VARIABLE branch_ref OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(ref_file "")
  if(branch_ref)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path ${branch_ref}
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                    OUTPUT_VARIABLE ref_file OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  foreach(f ${head_file} ${ref_file})
    if(EXISTS ${f})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${f})
    endif()
  endforeach()
endif()
if(TONALIX_GIT_COMMIT)
  set(TONALIX_BUILD_VERSION "${PROJECT_VERSION} (git ${TONALIX_GIT_COMMIT})")
else()
  set(TONALIX_BUILD_VERSION "${PROJECT_VERSION}")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/Version.h.in ${TONALIX_GENERATED_DIR}/version/Version.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildVersion.h.in ${TONALIX_GENERATED_DIR}/version/BuildVersion.h @ONLY)

add_library(tonalix_version INTERFACE)
add_library(Tonalix::Version ALIAS tonalix_version)
target_include_directories(tonalix_version INTERFACE ${TONALIX_GENERATED_DIR})
