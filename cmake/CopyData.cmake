# Copies every file of SRC into DST. The data file "tonalix.dat" belongs to
# the user once it exists, so it is copied only when DST has none; the same
# default database is copied every time as "tonalix_default.dat", which the
# program starts with when the user's data file holds no database at all.
file(MAKE_DIRECTORY "${DST}")
file(GLOB items RELATIVE "${SRC}" "${SRC}/*")
foreach(item IN LISTS items)
  if(IS_DIRECTORY "${SRC}/${item}")
    continue()
  endif()
  string(TOLOWER "${item}" lower)
  if(lower STREQUAL "tonalix.dat")
    file(COPY_FILE "${SRC}/${item}" "${DST}/tonalix_default.dat" ONLY_IF_DIFFERENT)
    if(EXISTS "${DST}/${item}" OR IS_SYMLINK "${DST}/${item}")
      continue()
    endif()
  endif()
  file(COPY "${SRC}/${item}" DESTINATION "${DST}")
endforeach()
