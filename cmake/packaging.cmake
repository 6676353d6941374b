# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install` installs.
# The libraries the program links come from dpkg-shlibdeps; the rest is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chimeron)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
set(CPACK_PACKAGE_VENDOR "The Chimeron developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "alarm clock and reminder manager in the system tray")
set(CPACK_PACKAGE_DESCRIPTION
    "Chimeron keeps a list of alarms, each with a date and time to the minute, a text, a repeat\n"
    "rule and reminders before and after, and opens an always-on-top alarm window with a sound\n"
    "when one is due.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

if(CHIMERON_EMAIL)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Chimeron developers <${CHIMERON_EMAIL}>")
else()
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Chimeron developers")
endif()
if(CHIMERON_WEB_SITE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CHIMERON_WEB_SITE})
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
