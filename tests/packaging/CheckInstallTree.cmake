# cmake -DBUILD_DIR=... -DPREFIX=... -DICON_SIZES=... -P CheckInstallTree.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

set(expected
  bin/vek02 bin/vek02-cli bin/vek02-sim
  share/applications/org.vek02.vek02.desktop
  share/metainfo/org.vek02.vek02.metainfo.xml
  share/man/man1/vek02.1.gz share/man/man1/vek02-cli.1.gz share/man/man1/vek02-sim.1.gz
  share/bash-completion/completions/vek02-cli
  share/doc/vek02/copyright share/doc/vek02/changelog.gz)
foreach(size IN LISTS ICON_SIZES)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/org.vek02.vek02.png)
endforeach()
set(missing)
foreach(file IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${file})
    list(APPEND missing ${file})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "missing from the install tree: ${missing}")
endif()

# The desktop entry names an executable and an icon that are installed.
file(STRINGS ${PREFIX}/share/applications/org.vek02.vek02.desktop entry)
foreach(key Exec=vek02 Icon=org.vek02.vek02)
  if(NOT key IN_LIST entry)
    message(FATAL_ERROR "the desktop entry has no ${key}")
  endif()
endforeach()
# The installed programs run: both answer --version without a display.
foreach(program vek02 vek02-cli)
  execute_process(COMMAND ${PREFIX}/bin/${program} --version RESULT_VARIABLE result OUTPUT_VARIABLE version)
  if(NOT result EQUAL 0 OR NOT version MATCHES "^${program} [0-9]")
    message(FATAL_ERROR "bin/${program} --version: ${result} ${version}")
  endif()
endforeach()
