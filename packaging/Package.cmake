# The binary Debian package, made by CPack's DEB generator from exactly what
# `cmake --install` installs, so every installed file joins it by itself.
# Name, version, maintainer and description come from the top-level
# CMakeLists.txt. build-package.sh makes the release tree it is built from.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SLIDE_RULE_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION ${SLIDE_RULE_LONG_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT ${SLIDE_RULE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
# Debian wants no debugging symbols in the binaries of a package.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_RELEASE ${SLIDE_RULE_PACKAGE_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages from dpkg-shlibdeps; the sheet's face is found
# through Fontconfig at run time, so no library names it. Printing needs a
# CUPS scheduler, here or on the network, but the sheet and its bitmap files
# do not.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-ipafont-gothic)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS cups)

include(CPack)
