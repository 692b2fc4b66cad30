# Installation, laid out as a distribution lays out a program of its education section:
#   bin/keywise, bin/kwcourse          what users start (bin/keywise links to the one in libexec)
#   libexec/keywise/                   keywise, practice and setup side by side: each starts the
#                                      others from its own directory
#   share/keywise/courses/NAME/        the courses, read-only (see course/CMakeLists.txt)
#   share/man/man1, share/man/fr/man6  the manual pages, in English and in French
#   share/locale/LANG/LC_MESSAGES/     the translations of the programs' texts (po/)
#   share/doc/keywise/                 the copyright file (with the licence), the changelog and
#                                      the READMEs
#   share/lintian/overrides/keywise    where lintian takes course files for documentation
include(GNUInstallDirs)
set(KEYWISE_LIBEXEC_DIR ${CMAKE_INSTALL_LIBEXECDIR}/keywise)
install(TARGETS keywise practice setup RUNTIME DESTINATION ${KEYWISE_LIBEXEC_DIR})
install(TARGETS kwcourse RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The compiler's notes (.comment) are left out of the installed programs, as Debian's strip does.
foreach(program keywise practice setup kwcourse)
  set(dir ${KEYWISE_LIBEXEC_DIR})
  if(program STREQUAL "kwcourse")
    set(dir ${CMAKE_INSTALL_BINDIR})
  endif()
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${dir}/${program}\" COMMAND_ERROR_IS_FATAL ANY)")
endforeach()
# A relative link, so the installed tree works wherever it is unpacked.
file(RELATIVE_PATH keywise_link_target /${CMAKE_INSTALL_BINDIR} /${KEYWISE_LIBEXEC_DIR}/keywise)
install(CODE "
  set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/keywise\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(REMOVE \"\${link}\")
  file(CREATE_LINK ${keywise_link_target} \"\${link}\" SYMBOLIC)
  message(STATUS \"Installing: \${link} -> ${keywise_link_target}\")")

# Manual pages, compressed as Debian keeps them.
foreach(page keywise.1 kwcourse.1)
  string(REGEX REPLACE ".*\\." "" section ${page})
  set(compressed ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/doc/${page} > ${compressed}
    DEPENDS ${CMAKE_SOURCE_DIR}/doc/${page}
    VERBATIM)
  list(APPEND keywise_manual_pages ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
# The French manual page, beside the English ones in man/fr/.
set(compressed ${CMAKE_BINARY_DIR}/man/fr/keywise.6.gz)
add_custom_command(
  OUTPUT ${compressed}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man/fr
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/doc/fr/keywise.6 > ${compressed}
  DEPENDS ${CMAKE_SOURCE_DIR}/doc/fr/keywise.6
  VERBATIM)
list(APPEND keywise_manual_pages ${compressed})
install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man6)
add_custom_target(manual_pages ALL DEPENDS ${keywise_manual_pages})

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/doc/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/course/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME course.md)

# `cpack -G DEB` in a build configured with -DCMAKE_INSTALL_PREFIX=/usr makes the package.
set(CPACK_PACKAGE_NAME keywise)
set(CPACK_PACKAGE_VENDOR "The Keywise developers")
# The Maintainer field names whoever makes the package: -DKEYWISE_MAINTAINER="Name <address>",
# else DEBFULLNAME and DEBEMAIL as Debian's own tools take them. Without one no package is made.
if(NOT KEYWISE_MAINTAINER AND DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(KEYWISE_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
set(KEYWISE_MAINTAINER "${KEYWISE_MAINTAINER}"
    CACHE STRING "The package's Maintainer field: the packager's name and address" FORCE)
if(KEYWISE_MAINTAINER AND NOT KEYWISE_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "KEYWISE_MAINTAINER must be \"Name <address>\", not \"${KEYWISE_MAINTAINER}\"")
endif()
set(CPACK_PACKAGE_CONTACT "${KEYWISE_MAINTAINER}")

# The changelog of the package, its entries signed by the maintainer; its newest entry must be
# the version built.
file(STRINGS ${CMAKE_SOURCE_DIR}/doc/changelog.in keywise_changelog_head LIMIT_COUNT 1)
if(NOT keywise_changelog_head MATCHES "^keywise \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "doc/changelog.in begins \"${keywise_changelog_head}\": its newest entry must "
                      "be version ${PROJECT_VERSION}")
endif()
configure_file(${CMAKE_SOURCE_DIR}/doc/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
set(keywise_changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(
  OUTPUT ${keywise_changelog}
  COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/doc/changelog > ${keywise_changelog}
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${keywise_changelog})
install(FILES ${keywise_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/doc/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME keywise)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "typing course for the text terminal")
# The extended description as Debian shows it: lines under 80 columns.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Keywise teaches touch typing in a text terminal. Short lessons lead to a\n"
       "typing race: you copy six lines of text while a chaser crawls after your\n"
       "cursor, every key is judged, and a results screen shows your points beside\n"
       "your last races. Several courses lead from the home row to the whole\n"
       "keyboard, numbers, program text and French; a journal keeps every race and\n"
       "shows your progress as charts. A paged tutorial explains the ideas behind\n"
       "word processing.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES TRUE)
include(CPack)
