# Installs the build into PREFIX and checks that the desktop pieces, the
# manual page, the completion and the file type are there.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(installed
    bin/boardlark
    bin/boardlark-window
    share/applications/boardlark.desktop
    share/icons/hicolor/scalable/apps/boardlark.svg
    share/man/man1/boardlark.1.gz
    share/bash-completion/completions/boardlark
    share/mime/packages/boardlark.xml
    share/metainfo/org.example.Boardlark.metainfo.xml
    share/doc/boardlark/copyright
    share/doc/boardlark/changelog.gz)
  if(NOT EXISTS "${PREFIX}/${installed}")
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()
file(STRINGS "${PREFIX}/share/applications/boardlark.desktop" entry)
foreach(line "Exec=boardlark window %F" "Icon=boardlark" "Type=Application"
    "MimeType=application/x-bbo-lin;")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "boardlark.desktop lacks ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
