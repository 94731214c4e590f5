# The Debian package: `cpack -G DEB` in the build folder, after
# `cmake --build build --target installable`. Its dependencies are computed
# by dpkg-shlibdeps from the programs' libraries; it recommends the fonts
# that config.ini maps PDF faces to (scripts/install-deps installs the same).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME folivex)
set(CPACK_PACKAGE_VENDOR "Folivex developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${FOLIVEX_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert PDF documents into HTML pages a browser can page through")
# CPack puts the summary above this text as the Description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Folivex turns each PDF into a folder of HTML pages: the horizontal text stays
real, selectable text placed over a background image of the page, and a frame
set adds a navigation bar, a page index and a bookmark tree made from the
PDF's outline.
.
The package holds the desktop program (folivex) and the command-line
converter (folivex-convert), which share their settings.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not found through the libraries: the CMaps and encodings Poppler needs for
# CJK documents, and Qt's display plugins for the window. libdeflate0 (the
# PNG writer's deflate) and liblcms2-2 (the images' ICC colour transforms)
# are named as well as found, so that they are never left out of the
# package's dependencies.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "poppler-data, libdeflate0, liblcms2-2")
if(TARGET folivex)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-qpa-plugins")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "fonts-liberation2, fonts-liberation, fonts-dejavu-core, fonts-lmodern, fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-wqy-microhei, fonts-nanum")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "www-browser")
include(CPack)
