# Installation (cmake --install) and the Debian package (cpack -G DEB).
# <prefix>/bin/barvell1d finds its manual and example workshop in <prefix>/share/barvell1d.
install(TARGETS barvell1d RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(_share ${CMAKE_INSTALL_DATADIR}/barvell1d)
install(FILES ${PROJECT_BINARY_DIR}/help/opt1dhelp.pdf DESTINATION ${_share}/help)
install(FILES ${PROJECT_SOURCE_DIR}/examples/default.stk ${PROJECT_SOURCE_DIR}/examples/default.dst
              ${PROJECT_SOURCE_DIR}/examples/default.typ ${PROJECT_SOURCE_DIR}/examples/default.opt
        DESTINATION ${_share}/examples)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.barvell1d.Barvell1D.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/barvell1d.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/barvell1d.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/barvell1d-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME barvell1d.xml)

# The AppStream file shows the screenshots of docs/ where a web site publishes them.
set(BARVELL_METAINFO_WEB "")
if(BARVELL_HOMEPAGE)
  string(REGEX REPLACE "/+$" "" _site "${BARVELL_HOMEPAGE}")
  string(APPEND BARVELL_METAINFO_WEB "  <url type=\"homepage\">${_site}</url>\n  <screenshots>\n")
  foreach(_shot stocks-tab report-tab diagrams-view)
    string(APPEND BARVELL_METAINFO_WEB "    <screenshot><image>${_site}/screenshots/${_shot}.png</image></screenshot>\n")
  endforeach()
  string(APPEND BARVELL_METAINFO_WEB "  </screenshots>\n")
  install(FILES ${PROJECT_SOURCE_DIR}/docs/stocks-tab.png ${PROJECT_SOURCE_DIR}/docs/report-tab.png
                ${PROJECT_SOURCE_DIR}/docs/diagrams-view.png DESTINATION ${_share}/screenshots)
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/org.barvell1d.Barvell1D.metainfo.xml.in ${PROJECT_BINARY_DIR}/org.barvell1d.Barvell1D.metainfo.xml
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/org.barvell1d.Barvell1D.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page carries the version of the project.
configure_file(${PROJECT_SOURCE_DIR}/packaging/barvell1d.1 ${PROJECT_BINARY_DIR}/barvell1d.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/barvell1d.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian package: the dependencies come from the shared libraries the program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME barvell1d)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Barvell 1D developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cutting optimiser for bars, profiles, tubes and timber")
set(CPACK_PACKAGE_DESCRIPTION "Plans the cutting of linear stock with least waste or at the lowest price, \
with a cutting report, diagrams, labels, spreadsheet import and export and an unattended command-line run.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BARVELL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
