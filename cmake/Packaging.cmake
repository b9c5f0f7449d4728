# Installation and the Debian package: `cpack -G DEB` in the build folder makes
# velmor_<version>_<arch>.deb with Velmor and Guncelle in /usr/bin, the desktop entry and icon,
# the delivered report layout, the translations and the user guide (docs/guide installs it) in
# /usr/share/velmor, the manual pages, and the licence (the copyright file, which names Debian's
# copy of the GPL 3) with the third-party notices in /usr/share/doc/velmor.
# Its library dependencies are read from the programs by dpkg-shlibdeps.
include(GNUInstallDirs)

set(VELMOR_PACKAGE_MAINTAINER "Kelvano <destek@kelvano.com.tr>" CACHE STRING "Maintainer field of the Debian package")
set(velmor_package_src ${CMAKE_SOURCE_DIR}/resources/package)
set(velmor_package_gen ${CMAKE_BINARY_DIR}/package)
set(velmor_datadir ${CMAKE_INSTALL_DATADIR}/velmor)
set(velmor_docdir ${CMAKE_INSTALL_DATADIR}/doc/velmor)

# Directories 0755 and files 0644 whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

foreach(program Velmor Guncelle)
  # Relocations resolved and made read-only at start, as Debian builds its programs.
  target_link_options(${program} PRIVATE -Wl,-z,relro,-z,now)
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/resources/Analiz.frf DESTINATION ${velmor_datadir})
install(FILES ${velmor_package_src}/velmor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${velmor_package_src}/velmor.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${velmor_package_src}/velmor.lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME velmor)

# The translations the build of translations/ makes; the programs look for them in
# share/velmor/translations.
get_target_property(velmor_qm_files velmor_translations VELMOR_QM_FILES)
install(FILES ${velmor_qm_files} DESTINATION ${velmor_datadir}/translations
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# Manual pages and the changelog, compressed as Debian expects (no name or time in the gzip header).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(velmor_compressed)
foreach(doc Velmor.1 Guncelle.1 changelog THIRD-PARTY-NOTICES)
  if(doc STREQUAL "changelog")
    configure_file(${velmor_package_src}/changelog.in ${velmor_package_gen}/changelog @ONLY)
  elseif(doc STREQUAL "THIRD-PARTY-NOTICES")
    configure_file(${CMAKE_SOURCE_DIR}/${doc} ${velmor_package_gen}/${doc} COPYONLY)
  else()
    configure_file(${velmor_package_src}/${doc} ${velmor_package_gen}/${doc} @ONLY)
  endif()
  add_custom_command(OUTPUT ${velmor_package_gen}/${doc}.gz
    COMMAND ${GZIP_PROGRAM} -9nc ${velmor_package_gen}/${doc} > ${velmor_package_gen}/${doc}.gz
    DEPENDS ${velmor_package_gen}/${doc}
    VERBATIM)
  list(APPEND velmor_compressed ${velmor_package_gen}/${doc}.gz)
endforeach()
add_custom_target(velmor_package_docs ALL DEPENDS ${velmor_compressed})
install(FILES ${velmor_package_gen}/Velmor.1.gz ${velmor_package_gen}/Guncelle.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${velmor_package_gen}/changelog.gz ${velmor_package_gen}/THIRD-PARTY-NOTICES.gz ${velmor_package_src}/copyright
  DESTINATION ${velmor_docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmor)
set(CPACK_PACKAGE_VENDOR Kelvano)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VELMOR_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal stock-portfolio bookkeeping")
set(CPACK_PACKAGE_DESCRIPTION "Velmor keeps the books of stock purchases and sales with their commissions,
the account balance and the lots held, and runs profit, loss and all-trades
analyses with a printable report. The user interface is Turkish, with an
English translation. The books are kept in a SQLite file or on a PostgreSQL
server. SQLite files are copied into a backups folder at every start.
Guncelle, the updater, is included.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY velmor)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VELMOR_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.kelvano.com.tr)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (the buttons "Evet", "Hayır", "Tamam" and the file dialog) in Turkish:
# qtbase_tr.qm, which Debian ships in qt6-translations-l10n.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
