# A Debian package of the installed tree: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME protractor)
set(CPACK_PACKAGE_VENDOR "The Protractor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "measure the angle of a line against the horizontal")
# Debian wants the extended description in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Protractor measures angles on screen: pick two points with the mouse and it
marks them, joins them with a line and shows their pixel coordinates and the
angle of the line against the horizontal, in degrees or radians.")
set(CPACK_PACKAGE_CONTACT "${PROTRACTOR_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders as Debian has them, 0755, whatever the umask of whoever builds the package: a
# regular user's is 0002 on Debian 13, which would make them group-writable.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PROTRACTOR_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROTRACTOR_HOMEPAGE}")
# The libraries come from dpkg-shlibdeps. The readout is laid out for Liberation Sans Narrow,
# which fonts-liberation carries up to Debian 12 and fonts-liberation-sans-narrow from
# Debian 13 on: that one where it is installed, where the package lists offer it, or where
# the installed fonts-liberation lacks the face. The toolkit's own texts are designed for
# DejaVu Sans, for which any sans-serif may stand in. -DPROTRACTOR_NARROW_FACE_PACKAGE=NAME
# names the package outright.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(NOT PROTRACTOR_NARROW_FACE_PACKAGE)
    execute_process(COMMAND dpkg-query -W -f=\${db:Status-Status} fonts-liberation-sans-narrow
                    OUTPUT_VARIABLE narrow_face_status ERROR_QUIET)
    execute_process(COMMAND apt-cache show --no-all-versions fonts-liberation-sans-narrow
                    RESULT_VARIABLE narrow_face_not_offered OUTPUT_QUIET ERROR_QUIET)
    execute_process(COMMAND dpkg-query -L fonts-liberation
                    OUTPUT_VARIABLE liberation_files ERROR_QUIET)
    if(narrow_face_status STREQUAL "installed" OR narrow_face_not_offered STREQUAL "0"
       OR (liberation_files AND NOT liberation_files MATCHES "/LiberationSansNarrow-Regular\\.ttf"))
        set(PROTRACTOR_NARROW_FACE_PACKAGE fonts-liberation-sans-narrow)
    else()
        set(PROTRACTOR_NARROW_FACE_PACKAGE fonts-liberation)
    endif()
endif()
message(STATUS "The package depends on ${PROTRACTOR_NARROW_FACE_PACKAGE} for the narrow face")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${PROTRACTOR_NARROW_FACE_PACKAGE}")
# Qt's Wayland platform plugin, without which Qt draws through XWayland in a Wayland session:
# the window works there, but the compositor stretches it at a fractional scale and blurs
# the marks. A recommendation, as Debian's Qt recommends its own platform plugins: apt
# installs it by default, and a machine that only runs X sessions may leave it out.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, qt6-wayland")

# Reproducible: every time in the package is that of the last commit (SOURCE_DATE_EPOCH,
# which CPack honours), so two builds of one commit give the same file. Outside a git
# checkout the time is that of the changelog's release entry. A SOURCE_DATE_EPOCH given
# by whoever runs cpack wins.
execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                OUTPUT_VARIABLE PROTRACTOR_SOURCE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE git_failed ERROR_QUIET)
if(git_failed OR NOT PROTRACTOR_SOURCE_DATE MATCHES "^[0-9]+$")
    set(PROTRACTOR_SOURCE_DATE 1797379200) # Wed, 16 Dec 2026 00:00:00 +0000
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake.in
               ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
include(CPack)
