# `make package`: tonalix_<version>_<arch>.deb through CPack's DEB generator,
# from the same install rules as `make install`, with the prefix /usr:
#   /usr/lib/tonalix/         the program, its data files and the marker that
#                             makes it keep the user's data in ~/.config/tonalix
#   /usr/bin/tonalix          a link to it
#   /usr/share/applications, icons, metainfo, man/man1
#   /usr/share/doc/tonalix/   copyright (machine-readable) and changelog.gz
# Depends: the shared libraries the program links (dpkg-shlibdeps), the
# FluidSynth library it loads at run time (shlibdeps cannot see that one),
# the SoundFont it plays with, the font its windows are laid out for and the
# music font of the notation.

set(TONALIX_PACKAGE_MAINTAINER "Tonalix developers <tonalix@packages.invalid>"
    CACHE STRING "Maintainer field of the Debian package (name <address>)")

# The release the metainfo names for this version is the package's date.
file(READ ${CMAKE_SOURCE_DIR}/desktop/io.github.tonalix.Tonalix.metainfo.xml metainfo)
string(REGEX MATCH "<release version=\"${PROJECT_VERSION}\" date=\"([0-9-]+)\"" release "${metainfo}")
if(NOT release)
  message(FATAL_ERROR "desktop/io.github.tonalix.Tonalix.metainfo.xml has no <release> for version ${PROJECT_VERSION}")
endif()
set(release_day ${CMAKE_MATCH_1})
execute_process(COMMAND date -u -R -d ${release_day} OUTPUT_VARIABLE TONALIX_RELEASE_DATE
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE date_failed)
if(date_failed)
  message(FATAL_ERROR "date cannot read the release day ${release_day}")
endif()

# The package's own documents, compressed as Debian keeps them. They are
# installed only into the package (component "debian"), not by `make install`.
set(debian_doc ${CMAKE_BINARY_DIR}/debian-doc)
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in ${debian_doc}/changelog @ONLY)
add_custom_command(OUTPUT ${debian_doc}/changelog.gz
  COMMAND ${TONALIX_GZIP} -9 -n -c ${debian_doc}/changelog > ${debian_doc}/changelog.gz
  DEPENDS ${debian_doc}/changelog
  COMMENT "Compressing the package's changelog")
add_custom_target(debian_doc ALL DEPENDS ${debian_doc}/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright ${debian_doc}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tonalix COMPONENT debian EXCLUDE_FROM_ALL)

# The FluidSynth library by its package.
get_filename_component(fluidsynth_real ${TONALIX_FLUIDSYNTH_FILE} REALPATH)
execute_process(COMMAND dpkg-query -S ${fluidsynth_real} OUTPUT_VARIABLE fluidsynth_owner
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
string(REGEX MATCH "^[^:,]+" fluidsynth_package "${fluidsynth_owner}")
if(NOT fluidsynth_package)
  set(fluidsynth_package libfluidsynth3)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tonalix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tonalix developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT ${TONALIX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TONALIX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "${fluidsynth_package}, timgm6mb-soundfont | fluid-soundfont-gm, fonts-liberation, lilypond-fonts")
# Qt's own dialogs speak German with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fluid-soundfont-gm, vmpk | jack-keyboard")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "music-theory workbench: chords and scales on a piano keyboard")
# The synopsis comes first by itself; CPack indents these lines and marks
# the empty one as a paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tonalix shows the chords and scales of an editable English and German
database on a three-octave keyboard with LEDs, at any root and inversion.
Keys lit by hand, with the mouse or from a MIDI keyboard, are named as
chords at once, and the solve window lists every chord and scale they form.

Everything can be played through FluidSynth with a General MIDI SoundFont,
saved as a Standard MIDI File or a Fasttracker 2 pattern, kept in eight
memory slots and played in play orders of your own.")
# The program is stripped; its data files beside it are not touched.
set(CPACK_STRIP_FILES TRUE)
# Everything `make install` installs, and the package's own documents.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};Tonalix;Unspecified;/"
    "${CMAKE_BINARY_DIR};Tonalix;debian;/")
set(CPACK_OUTPUT_FILE_PREFIX "")
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
