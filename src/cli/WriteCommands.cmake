# The commands that write into a reader run the application core's write operations.
target_sources(vek02_cli_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/WriteCommandSetup.h ${CMAKE_CURRENT_LIST_DIR}/WriteCommandSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WriteCommands.h
  ${CMAKE_CURRENT_LIST_DIR}/WriteCardCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeleteCardCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SetParamsCommand.cpp
)
