# Where everything goes on "cmake --install", and the Debian package made from it by CPack.
#   bin/veltra, bin/sondrik, bin/veltra-catsim   the programs and the emulated radio
#   bin/veltra-voice, share/veltra/vocabulary.tsv  the voice generator (installed by voice/)
#   share/veltra/wave/                           the voice (installed by voice/)
#   share/man/man1/                              veltra.1, sondrik.1, veltra-catsim.1,
#                                                veltra-voice.1
#   share/doc/veltra/                            the user guide, the README, copyright, changelog
#   share/applications/veltra.desktop            the desktop entry
#   share/icons/hicolor/scalable/apps/veltra.svg its icon
# The package is two: veltra (the programs, for one architecture) and veltra-voice-<language>
# (the recordings, for all), which veltra depends on.
# The panel finds the voice from its own folder (<prefix>/bin/../share/veltra/wave), so the
# installed tree may be moved as a whole.
include(GNUInstallDirs)

install(TARGETS veltra sondrik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The emulated radio goes by a name of its own once installed; stripped like the programs when
# the install strips (cmake --install --strip, and the package).
install(PROGRAMS $<TARGET_FILE:catsim> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME veltra-catsim)
# A stripping install also drops the compiler's .comment notes, which Debian leaves out.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  execute_process(COMMAND \"${CMAKE_STRIP}\" \"\${bin}/veltra-catsim\" COMMAND_ERROR_IS_FATAL ANY)
  foreach(program veltra sondrik veltra-catsim)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"\${bin}/\${program}\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()")

# Manual pages are installed compressed, as Debian keeps them.
find_program(GZIP gzip REQUIRED)
set(man_pages veltra sondrik veltra-catsim veltra-voice)
set(compressed)
foreach(page IN LISTS man_pages)
  set(source ${CMAKE_SOURCE_DIR}/docs/man/${page}.1)
  set(output ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${GZIP} -9nc ${source} > ${output}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND compressed ${output})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${compressed})
install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES docs/user-guide.md README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES docs/veltra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES docs/veltra.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Debian's copyright file and changelog, beside the guide. The package is native (its version
# has no Debian revision), so the changelog is changelog.gz, compressed with gzip -9n (no name
# or time stamp: the package builds the same every time).
set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND ${GZIP} -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${changelog})
install(FILES packaging/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/veltra-voice-${VELTRA_VOICE_LANGUAGE}
        COMPONENT voice)

# cpack -G DEB (run in the build folder) makes veltra_<version>_<arch>.deb and
# veltra-voice-<language>_<version>_all.deb.
set(CPACK_PACKAGE_NAME veltra)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}a")
set(CPACK_PACKAGE_VENDOR "veltra developers")
# A no-reply address: the project is reached through its repository, not by mail.
set(CPACK_PACKAGE_CONTACT "veltra developers <veltra-noreply@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_PANEL_PACKAGE_NAME veltra)
set(CPACK_COMPONENT_PANEL_DESCRIPTION
    "speaking front panel for Kenwood TS-series transceivers
veltra is a front panel for blind radio amateurs: it takes single-key commands,
sends Kenwood CAT commands to the radio's serial port and speaks every result
from recorded words, with the same state drawn in large type. sondrik finds the
radio's port and speed; veltra-catsim is an emulated radio for trying it out.")
# The libraries come from dpkg-shlibdeps; the font is opened by name, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(voice_package veltra-voice-${VELTRA_VOICE_LANGUAGE})
set(panel_depends "fonts-liberation | fonts-liberation2, python3")
if(VELTRA_VOICE)
  string(APPEND panel_depends ", ${voice_package} (= ${CPACK_PACKAGE_VERSION})")
endif()
set(CPACK_DEBIAN_PANEL_PACKAGE_DEPENDS "${panel_depends}")
set(CPACK_DEBIAN_PANEL_PACKAGE_SUGGESTS "libhamlib-utils")
# veltra-voice speaks the vocabulary with them; the installed voice and Morse need neither.
set(CPACK_DEBIAN_PANEL_PACKAGE_RECOMMENDS "espeak-ng, sox")

set(CPACK_DEBIAN_VOICE_PACKAGE_NAME ${voice_package})
set(CPACK_DEBIAN_VOICE_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_VOICE_PACKAGE_SOURCE veltra)
set(CPACK_DEBIAN_VOICE_PACKAGE_SHLIBDEPS OFF)
set(CPACK_COMPONENT_VOICE_DESCRIPTION
    "recorded voice of the veltra radio front panel (${VELTRA_VOICE_LANGUAGE})
The words the veltra front panel plays, recorded with espeak-ng from its
vocabulary in the language ${VELTRA_VOICE_LANGUAGE}.")
set(CPACK_STRIP_FILES ON)
include(CPack)
