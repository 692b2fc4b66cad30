# Installation, laid out as a distribution lays out a game:
#   bin/keywise, bin/kwcourse          what users start (bin/keywise links to the one in libexec)
#   libexec/keywise/                   keywise, practice and setup side by side: each starts the
#                                      others from its own directory
#   share/keywise/courses/NAME/        the courses, read-only (see course/CMakeLists.txt)
#   share/man/man1, share/man/man6     the manual pages
#   share/doc/keywise/                 the licence and the READMEs
include(GNUInstallDirs)
set(KEYWISE_LIBEXEC_DIR ${CMAKE_INSTALL_LIBEXECDIR}/keywise)
install(TARGETS keywise practice setup RUNTIME DESTINATION ${KEYWISE_LIBEXEC_DIR})
install(TARGETS kwcourse RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A relative link, so the installed tree works wherever it is unpacked.
file(RELATIVE_PATH keywise_link_target /${CMAKE_INSTALL_BINDIR} /${KEYWISE_LIBEXEC_DIR}/keywise)
install(CODE "
  set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/keywise\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(REMOVE \"\${link}\")
  file(CREATE_LINK ${keywise_link_target} \"\${link}\" SYMBOLIC)
  message(STATUS \"Installing: \${link} -> ${keywise_link_target}\")")

# Manual pages, compressed as Debian keeps them.
foreach(page keywise.6 kwcourse.1)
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
add_custom_target(manual_pages ALL DEPENDS ${keywise_manual_pages})

install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/doc/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/course/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME course.md)

# `cpack -G DEB` in a build configured with -DCMAKE_INSTALL_PREFIX=/usr makes the package.
set(CPACK_PACKAGE_NAME keywise)
set(CPACK_PACKAGE_VENDOR "The Keywise developers")
set(KEYWISE_MAINTAINER "Keywise developers <keywise@example.org>"
    CACHE STRING "The package's Maintainer field: the packager's name and address")
set(CPACK_PACKAGE_CONTACT ${KEYWISE_MAINTAINER})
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
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES TRUE)
include(CPack)
