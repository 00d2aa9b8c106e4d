# What `cmake --install` puts in place and the Debian package `cpack -G DEB` makes of it
# (scripts/package.sh builds and packs): the two programs, the desktop entry and its icons,
# the AppStream description, the help texts, the manual pages made from the programs' --help,
# and the shell completions made from brenvolt-cli's table of commands.

set(BV_APP_ID io.github.brenvolt.Brenvolt)
set(BV_GENERATED ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${BV_GENERATED}/man ${BV_GENERATED}/completions ${BV_GENERATED}/doc)

# The manual pages, from what each program's --help prints (so they list every command and
# option the program has), compressed as Debian keeps them.
add_executable(brenvolt-manpage app/manpage_main.cpp)
target_link_libraries(brenvolt-manpage PRIVATE bv_cli Qt6::Core)
bv_program(brenvolt-manpage)
set(BV_MAN_PAGES)
foreach(program brenvolt brenvolt-cli)
  set(page ${BV_GENERATED}/man/${program}.1)
  add_custom_command(OUTPUT ${page} ${page}.gz
    COMMAND brenvolt-manpage ${program} $<TARGET_FILE:${program}> ${page}
    COMMAND gzip -9nf -k ${page}
    DEPENDS brenvolt-manpage ${program}
    COMMENT "Manual page ${program}(1)" VERBATIM)
  list(APPEND BV_MAN_PAGES ${page} ${page}.gz)
endforeach()

# The completion scripts, from brenvolt-cli itself.
set(BV_COMPLETIONS
  ${BV_GENERATED}/completions/brenvolt-cli
  ${BV_GENERATED}/completions/_brenvolt-cli
  ${BV_GENERATED}/completions/brenvolt-cli.fish)
add_custom_command(OUTPUT ${BV_COMPLETIONS}
  COMMAND sh -c "\"$1\" completion bash >\"$2\" && \"$1\" completion zsh >\"$3\" && \"$1\" completion fish >\"$4\""
    sh $<TARGET_FILE:brenvolt-cli> ${BV_COMPLETIONS}
  DEPENDS brenvolt-cli
  COMMENT "Shell completions of brenvolt-cli" VERBATIM)

# The package's change log, from the project's version.
configure_file(resources/debian/changelog.in ${BV_GENERATED}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${BV_GENERATED}/doc/changelog.gz
  COMMAND gzip -9nf -k ${BV_GENERATED}/doc/changelog
  DEPENDS ${BV_GENERATED}/doc/changelog VERBATIM)

add_custom_target(brenvolt-generated ALL
  DEPENDS ${BV_MAN_PAGES} ${BV_COMPLETIONS} ${BV_GENERATED}/doc/changelog.gz)

install(TARGETS brenvolt brenvolt-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The plain-text help of the import and export dialogs ("Help!"), with the help pages.
install(DIRECTORY resources/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brenvolt/help)
install(FILES resources/${BV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/${BV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/icons/brenvolt.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${BV_APP_ID}.svg)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES resources/icons/hicolor/${size}x${size}/brenvolt.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${BV_APP_ID}.png)
endforeach()
install(FILES ${BV_GENERATED}/man/brenvolt.1.gz ${BV_GENERATED}/man/brenvolt-cli.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${BV_GENERATED}/completions/brenvolt-cli
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${BV_GENERATED}/completions/_brenvolt-cli
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${BV_GENERATED}/completions/brenvolt-cli.fish
  DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
install(FILES resources/debian/copyright ${BV_GENERATED}/doc/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brenvolt)

# The Debian package: brenvolt_<version>_amd64.deb, its dependencies read from the shared
# libraries the programs link (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brenvolt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Brenvolt developers")
set(CPACK_PACKAGE_CONTACT "The Brenvolt developers <support@brenvolt.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal database of Internet locations (bookmarks)")
# The extended description, after the summary line that CPack puts first.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Brenvolt 2000 keeps bookmarks in an encrypted database of its own, with\n"
  "categories, ratings, keywords and site passwords. It imports bookmark\n"
  "files, comma-delimited files, Internet shortcuts and browser profiles,\n"
  "exports HTML site lists and text, validates links and prints reports.\n"
  "brenvolt-cli reaches the same database from the command line.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.brenvolt.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs open locations with xdg-open and the desktop's icons with the hicolor theme.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, hicolor-icon-theme")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
