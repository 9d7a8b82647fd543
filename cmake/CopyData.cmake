# Copies every file of SRC into DST. The data file "tonalix.dat" belongs to
# the user once it exists, so it is copied only when DST has none.
file(MAKE_DIRECTORY "${DST}")
file(GLOB items RELATIVE "${SRC}" "${SRC}/*")
foreach(item IN LISTS items)
  if(IS_DIRECTORY "${SRC}/${item}")
    continue()
  endif()
  string(TOLOWER "${item}" lower)
  if(lower STREQUAL "tonalix.dat" AND EXISTS "${DST}/${item}")
    continue()
  endif()
  file(COPY "${SRC}/${item}" DESTINATION "${DST}")
endforeach()
