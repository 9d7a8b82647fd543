# The metainfo's newest release and the manual page's header name the
# project's version (set once in CMakeLists.txt).
file(READ ${SOURCE}/desktop/io.github.tonalix.Tonalix.metainfo.xml metainfo)
string(REGEX MATCH "<releases>[ \t\r\n]*<release version=\"([^\"]+)\"" newest "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the metainfo's newest release is '${CMAKE_MATCH_1}', the project's version ${VERSION}")
endif()
file(STRINGS ${SOURCE}/docs/tonalix.1 header REGEX "^\\.TH ")
string(REGEX MATCH "\"Tonalix ([^\"]+)\"" named "${header}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the manual page names version '${CMAKE_MATCH_1}', the project's version ${VERSION}")
endif()
message(STATUS "metainfo and manual page: version ${VERSION}")
