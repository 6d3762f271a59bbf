# vek02-cli sync: the readers of a folder brought up to date over several buses at once.
target_sources(vek02_cli_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PortSync.h ${CMAKE_CURRENT_LIST_DIR}/PortSync.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SiteSync.h ${CMAKE_CURRENT_LIST_DIR}/SiteSync.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SyncCommand.h ${CMAKE_CURRENT_LIST_DIR}/SyncCommand.cpp
)
