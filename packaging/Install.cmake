# What `cmake --install` puts where (a normal Linux application layout):
#   bin/                      folivex-convert, folivex
#   share/folivex/            the program folder: images/ (navigation pictures
#                             and images/ui/), config.ini, tips.txt, manual/
#   share/applications/       folivex.desktop (opens PDF files)
#   share/icons/hicolor/      the application icon, 16 to 256 px and SVG
#   share/man/man1/           folivex-convert.1.gz, folivex.1.gz
#   share/doc/folivex/        copyright, changelog.gz
# platform::programFolder() finds share/folivex/ from the executable's
# <prefix>/bin/, so an installed copy runs from any prefix.
include(GNUInstallDirs)

# Installing (and CPack) copies what `installable` built and does not build
# the whole tree, tests and benchmarks included, first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(FOLIVEX_PACKAGE_MAINTAINER "Folivex developers <folivex@example.org>"
  CACHE STRING "Maintainer named in the Debian package and its changelog")
set(FOLIVEX_PROGRAM_FOLDER ${CMAKE_INSTALL_DATADIR}/folivex)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Programs.
install(TARGETS folivex-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET folivex)
  install(TARGETS folivex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  add_dependencies(folivex ui_images)
endif()

# The program folder: the pictures drawn at build time and the resources.
install(DIRECTORY ${CMAKE_BINARY_DIR}/images/ DESTINATION ${FOLIVEX_PROGRAM_FOLDER}/images
  FILES_MATCHING PATTERN "*.gif" PATTERN "*.png")
install(FILES resources/config.ini DESTINATION ${FOLIVEX_PROGRAM_FOLDER})
if(EXISTS ${CMAKE_SOURCE_DIR}/resources/tips.txt)
  install(FILES resources/tips.txt DESTINATION ${FOLIVEX_PROGRAM_FOLDER})
endif()
if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/resources/manual)
  install(DIRECTORY resources/manual DESTINATION ${FOLIVEX_PROGRAM_FOLDER})
endif()

# Desktop integration: the menu entry, which offers Folivex for PDF files,
# and the icon in the hicolor theme.
install(FILES packaging/folivex.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# What software centres list: the program's AppStream description.
install(FILES packaging/org.folivex.Folivex.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/images/ui/folivex-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME folivex.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/images/ui/folivex.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages: folivex-convert's is made from its --help by help2man (with
# an empty settings file, so that it shows the defaults, and the number of
# CPUs --help counts on the building machine put in words); the window's is
# written by hand. Both are installed compressed, as Debian wants them.
find_program(HELP2MAN help2man)
find_program(SED sed REQUIRED)
find_program(GZIP gzip REQUIRED)
set(MAN_FOLDER ${CMAKE_BINARY_DIR}/man)
set(MAN_PAGES ${MAN_FOLDER}/folivex.1.gz)
add_custom_command(OUTPUT ${MAN_FOLDER}/folivex.1.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/folivex.1 ${MAN_FOLDER}/folivex.1
  COMMAND ${GZIP} -9nf ${MAN_FOLDER}/folivex.1
  DEPENDS packaging/folivex.1 VERBATIM)
if(HELP2MAN)
  add_custom_command(OUTPUT ${MAN_FOLDER}/folivex-convert.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MAN_FOLDER}
    COMMAND ${HELP2MAN} --no-info --no-discard-stderr
      "--help-option=--settings=/dev/null --help"
      "--name=convert PDF documents into HTML pages a browser can page through"
      --include=${CMAKE_SOURCE_DIR}/packaging/folivex-convert.h2m
      --output=${MAN_FOLDER}/folivex-convert.1 $<TARGET_FILE:folivex-convert>
    COMMAND ${SED} -i "s/\\[[0-9][0-9]* usable CPUs/[the usable CPUs/" ${MAN_FOLDER}/folivex-convert.1
    COMMAND ${GZIP} -9nf ${MAN_FOLDER}/folivex-convert.1
    DEPENDS folivex-convert packaging/folivex-convert.h2m VERBATIM)
  list(APPEND MAN_PAGES ${MAN_FOLDER}/folivex-convert.1.gz)
else()
  message(WARNING "help2man not found (scripts/install-deps installs it): no man page for folivex-convert")
endif()
add_custom_target(man_pages ALL DEPENDS ${MAN_PAGES})
install(FILES ${MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian's documentation files.
set(DOC_FOLDER ${CMAKE_BINARY_DIR}/packaging/doc)
configure_file(packaging/changelog.in ${DOC_FOLDER}/changelog @ONLY)
add_custom_command(OUTPUT ${DOC_FOLDER}/changelog.gz
  COMMAND ${GZIP} -9nkf ${DOC_FOLDER}/changelog
  DEPENDS ${DOC_FOLDER}/changelog VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${DOC_FOLDER}/changelog.gz)
install(FILES packaging/copyright ${DOC_FOLDER}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/folivex)

# Everything the install copies, without the tests and benchmarks:
#   cmake --build build --target installable && cmake --install build
add_custom_target(installable DEPENDS folivex-convert navigation_images ui_images man_pages package_docs)
if(TARGET folivex)
  add_dependencies(installable folivex)
endif()
