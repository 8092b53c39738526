# Run by `cmake --install`: the launchers in bin/ (links to the programs in lib/dovrane/) and
# the desktop entry, whose Exec names the installed launcher wherever the prefix lies.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${root}/bin")
foreach(program dovrane pikarro)
  file(REMOVE "${root}/bin/${program}")
  file(CREATE_LINK "../lib/dovrane/${program}" "${root}/bin/${program}" SYMBOLIC)
  message(STATUS "Installing: ${root}/bin/${program}")
endforeach()
# A path with characters the entry's Exec key reserves is quoted, those characters escaped
# (a percent sign doubled); the key's value escapes its backslashes once more.
set(DOVRANE_EXEC "${CMAKE_INSTALL_PREFIX}/bin/dovrane")
string(REPLACE "%" "%%" DOVRANE_EXEC "${DOVRANE_EXEC}")
if(NOT DOVRANE_EXEC MATCHES "^[A-Za-z0-9_./+-]+$")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" DOVRANE_EXEC "${DOVRANE_EXEC}")
  string(REPLACE "\\" "\\\\" DOVRANE_EXEC "${DOVRANE_EXEC}")
  set(DOVRANE_EXEC "\"${DOVRANE_EXEC}\"")
endif()
configure_file("${DOVRANE_DESKTOP_TEMPLATE}" "${root}/share/applications/dovrane.desktop" @ONLY)
message(STATUS "Installing: ${root}/share/applications/dovrane.desktop")
