# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install` installs.
# The libraries the program links come from dpkg-shlibdeps; the rest is named here. lintian
# accepts the package without an error or a warning (the test package.lintian).
set(CHIMERON_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})

# Who answers for the package, as "Name <address>". Set it to a real address when building a
# package for others; the default says plainly that there is none.
if(CHIMERON_EMAIL)
  set(default_maintainer "The Chimeron developers <${CHIMERON_EMAIL}>")
else()
  set(default_maintainer "The Chimeron developers <packages@chimeron.invalid>")
endif()
set(CHIMERON_MAINTAINER "${default_maintainer}" CACHE STRING "The package's maintainer, as Name <address>")

# What Debian wants beside the program: the licences in machine-readable form, the changelog and
# the manual page, the latter two compressed as dpkg would (-9, no name or time stamp).
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/copyright ${packaging_out}/copyright @ONLY)
configure_file(packaging/changelog.in ${packaging_out}/changelog @ONLY)
configure_file(packaging/chimeron.1 ${packaging_out}/chimeron.1 @ONLY)
foreach(name changelog chimeron.1)
  add_custom_command(OUTPUT ${packaging_out}/${name}.gz
                     COMMAND gzip -9nkf ${packaging_out}/${name}
                     DEPENDS ${packaging_out}/${name}
                     COMMENT "Compressing ${name}")
  list(APPEND packaging_files ${packaging_out}/${name}.gz)
endforeach()
add_custom_target(chimeron_packaging_files ALL DEPENDS ${packaging_files})
install(FILES ${packaging_out}/copyright ${packaging_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/chimeron)
install(FILES ${packaging_out}/chimeron.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# What lintian notes and the package does on purpose, each with its reason.
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
        RENAME chimeron)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chimeron)
set(CPACK_PACKAGE_VERSION ${CHIMERON_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "The Chimeron developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "alarm clock and reminder manager in the system tray")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Chimeron keeps a list of alarms, each with a date and time to the minute,\n"
    "a text, a repeat rule and reminders before and after, and opens an\n"
    "always-on-top alarm window with a sound when one is due.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CHIMERON_MAINTAINER}")
if(CHIMERON_WEB_SITE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CHIMERON_WEB_SITE})
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The desktop's opener, for the help, the first start's quick help and the event log; RealtimeKit,
# which grants the mixer's audio thread realtime scheduling, so that its short buffer is refilled
# in time however busy the machine gets.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, rtkit")

include(CPack)
