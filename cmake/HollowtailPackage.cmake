# The Debian package (cpack -G DEB in a build configured for /usr; scripts/package.sh does it
# all). Its dependencies come from the shared libraries the programs and the module link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hollowtail)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Hollowtail developers <packages@hollowtail.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "squirrel's life in the forest, through summer and winter")
set(CPACK_PACKAGE_DESCRIPTION
    "A third-person 3D life simulation: you are a squirrel in a forest, through
summer and winter. Run, climb trunks, jump and glide from tree to tree. Gather
food into the hollows that are your homes, build nests, eat, drink and sleep.
Hunt and be hunted, raise a child, dig your stores out of the snow, follow
quests and earn achievements.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${HT_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The dejavu font is read at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
