# Installation as a Linux desktop expects it, and the Debian package made
# from it. Included after every program's folder, so that a program built in
# any of them (tabula among them) is seen here.
#
# corvo and the seed data (help book, pictures, station database) are
# installed by their own folders into <datadir>/stormglass/nimbusrx, where
# the receiver looks for them (DataFolder).
include(GNUInstallDirs)

set(STORMGLASS_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
# The day this version's package description was last changed.
set(STORMGLASS_RELEASE_DATE 2026-12-15)

set(STORMGLASS_COMMAND_LINE_PROGRAMS corvo-decode sg-faxgen sg-telexgen sg-navtexgen sg-radiosim)
install(TARGETS ${STORMGLASS_COMMAND_LINE_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/man/corvo-decode.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The icons of both desktop programs, drawn from the windows' own art.
if(TARGET corvo_art)
  add_executable(sg_make_icons ${STORMGLASS_PACKAGING_DIR}/make_icons.cpp)
  target_link_libraries(sg_make_icons PRIVATE corvo_art stormglass::wx)
  set(hicolor ${PROJECT_BINARY_DIR}/packaging/hicolor)
  set(icon_sizes 16 32 48 64 128 256)
  set(desktop_icons)
  foreach(size IN LISTS icon_sizes)
    foreach(program corvo tabula)
      list(APPEND desktop_icons ${hicolor}/${size}x${size}/apps/org.stormglass.${program}.png)
    endforeach()
  endforeach()
  add_custom_command(OUTPUT ${desktop_icons}
    COMMAND sg_make_icons ${hicolor}
    DEPENDS sg_make_icons
    COMMENT "Drawing the desktop icons"
    VERBATIM)
  add_custom_target(sg_desktop_icons ALL DEPENDS ${desktop_icons})
endif()

# A desktop program: its binary, menu entry, icons and man page.
function(sg_install_desktop_program program)
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(id org.stormglass.${program})
  install(FILES ${STORMGLASS_PACKAGING_DIR}/${id}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${STORMGLASS_PACKAGING_DIR}/${id}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size IN LISTS icon_sizes)
    install(FILES ${hicolor}/${size}x${size}/apps/${id}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

if(TARGET corvo)
  sg_install_desktop_program(corvo)
  configure_file(${STORMGLASS_PACKAGING_DIR}/org.stormglass.corvo.metainfo.xml.in
    ${PROJECT_BINARY_DIR}/packaging/org.stormglass.corvo.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/org.stormglass.corvo.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
if(TARGET tabula)
  sg_install_desktop_program(tabula)
endif()

# Everything the installation takes, built in one go:
#   cmake --build <dir> --target stormglass_installed
add_custom_target(stormglass_installed)
add_dependencies(stormglass_installed ${STORMGLASS_COMMAND_LINE_PROGRAMS} corvo_help)
foreach(part corvo corvo_pictures sg_desktop_icons tabula)
  if(TARGET ${part})
    add_dependencies(stormglass_installed ${part})
  endif()
endforeach()

# The Debian package: `cpack -G DEB` in the build folder. Its files go under
# the build's own install prefix, which the receiver has compiled in as the
# place of its data: configure with -DCMAKE_INSTALL_PREFIX=/usr for a package
# of the distribution's kind (scripts/package-check.sh does).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stormglass)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "receiving station for HF weather fax, radio telex and NAVTEX")
set(CPACK_PACKAGE_DESCRIPTION
  "Stormglass decodes the marine and weather broadcasts a short-wave receiver
hears through the computer's audio input: weather-fax transmissions become
charts, radio telex and NAVTEX become text. Reception runs by hand, at the
next start tone, or unattended from a timetable with the radio tuned by the
program.
.
This package holds the receiver corvo, the schedule editor tabula, the
window-less decoder corvo-decode, test-signal generators and a receiver
simulator, with the help book and the station database.")
set(STORMGLASS_MAINTAINER "Stormglass maintainers <maintainers@stormglass.invalid>"
  CACHE STRING "The Debian package's maintainer")
set(CPACK_PACKAGE_CONTACT ${STORMGLASS_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${STORMGLASS_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
