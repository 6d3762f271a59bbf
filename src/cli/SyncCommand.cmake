# vek02-cli sync: the readers of a folder brought up to date over several buses at once.
target_sources(vek02_cli_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SyncCommand.h ${CMAKE_CURRENT_LIST_DIR}/SyncCommand.cpp
)
