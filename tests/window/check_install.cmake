# Installs the build into PREFIX and checks that the desktop pieces are there.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(installed
    bin/boardlark
    share/applications/boardlark.desktop
    share/icons/hicolor/scalable/apps/boardlark.svg)
  if(NOT EXISTS "${PREFIX}/${installed}")
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()
file(STRINGS "${PREFIX}/share/applications/boardlark.desktop" entry)
foreach(line "Exec=boardlark" "Icon=boardlark" "Type=Application")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "boardlark.desktop lacks ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
