# Installation and the Debian package.
#
# The programs keep the files they read beside themselves (installation.ini, the main program's module, the
# network module, the editor that the program starts), so they live together in lib/tavo; bin holds links to them.
include(GNUInstallDirs)

option(TAVO_SYSTEM_CONFIG "Keep installation.ini in /etc/tavo, where a package leaves the office's edits alone" OFF)

set(program_folder lib/tavo)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
install(TARGETS TAVOApp Editor tavodb RUNTIME DESTINATION ${program_folder})
# The main program and the network module are the programs' own, loaded by their paths: in a folder of their
# own below lib/tavo, since CPack would otherwise have the package call ldconfig for a library right in a
# folder of lib.
install(TARGETS tavo-program tavo-download LIBRARY DESTINATION ${program_folder}/modules)

foreach(link IN ITEMS "tavo:TAVOApp" "tavo-editor:Editor" "tavodb:tavodb")
    string(REPLACE ":" ";" pair ${link})
    list(GET pair 0 name)
    list(GET pair 1 program)
    file(RELATIVE_PATH target /${CMAKE_INSTALL_BINDIR} /${program_folder}/${program})
    install(CODE "
        set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${name}\")
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        message(STATUS \"Installing: \${link}\")
        file(CREATE_LINK ${target} \${link} SYMBOLIC)")
endforeach()

if(TAVO_SYSTEM_CONFIG)
    install(FILES ${PROJECT_SOURCE_DIR}/installation.ini DESTINATION /etc/tavo)
    install(CODE "
        set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program_folder}/installation.ini\")
        message(STATUS \"Installing: \${link}\")
        file(CREATE_LINK /etc/tavo/installation.ini \${link} SYMBOLIC)")
else()
    install(FILES ${PROJECT_SOURCE_DIR}/installation.ini DESTINATION ${program_folder})
endif()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/database/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tavo/database)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavo/help)
install(FILES ${PROJECT_SOURCE_DIR}/icons/program.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME tavo.svg)
# The template editor is started by the main program, with the template to edit; by itself it has nothing to
# open, so it has no entry in the menu.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tavo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# A manual page for each command of bin, compressed as Debian's policy says.
foreach(page IN ITEMS tavo tavo-editor tavodb)
    execute_process(COMMAND gzip -9 -n -c ${CMAKE_CURRENT_LIST_DIR}/man/${page}.1
        OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/${page}.1.gz COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${PROJECT_BINARY_DIR}/packaging/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/man/${page}.1)
endforeach()

# What Debian asks of every package: the copyright and the changelog, compressed as its policy says, beside the
# administrator's README (the developers' one is the source tree's).
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog changelog_top LIMIT_COUNT 1)
string(REPLACE "." "\\." version_pattern ${CPACK_PACKAGE_VERSION})
if(NOT changelog_top MATCHES "^tavo \\(${version_pattern}\\) ")
    message(FATAL_ERROR "packaging/changelog begins with \"${changelog_top}\", not with version ${CPACK_PACKAGE_VERSION}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog)
execute_process(COMMAND gzip -9 -n -c ${CMAKE_CURRENT_LIST_DIR}/changelog
    OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/README.md ${CMAKE_CURRENT_LIST_DIR}/copyright
    ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavo)
set(CPACK_PACKAGE_VENDOR "ТАВО-Оценка")
set(CPACK_PACKAGE_CONTACT "ТАВО-Оценка <maintainers@tavo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Valuation of damage to a vehicle: inspection acts, repair cost, reports")
# Lines of at most 80 characters, as the package's description shows them.
set(CPACK_PACKAGE_DESCRIPTION "An expert values the damage to a vehicle: the inspection act, the calculation\n\
of the repair cost and the printed report. Workstations share one Firebird 3\n\
database. The interface is Russian.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)

# Loaded at run time, so dpkg-shlibdeps cannot see them: the database client, the window system's plug-in and
# Xlib for the keyboard layout. The SVG plug-in that draws the icons not drawn ahead is in libqt6svg6, which
# dpkg-shlibdeps adds already, since tavodb links its library.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfbclient2, qt6-qpa-plugins, libx11-6, fonts-dejavu-core")
# A report opens in the desktop's program for RTF, through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, fonts-liberation, breeze-icon-theme, xdg-utils, libreoffice-writer | abiword")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "firebird3.0-server, firebird3.0-utils")
if(TAVO_SYSTEM_CONFIG)
    file(WRITE ${PROJECT_BINARY_DIR}/packaging/conffiles "/etc/tavo/installation.ini\n")
    set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/packaging/conffiles)
endif()
include(CPack)
