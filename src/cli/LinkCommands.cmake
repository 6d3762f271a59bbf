# The commands that talk to the bus run the application core's link operations.
target_sources(vek02_cli_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LinkOptions.h ${CMAKE_CURRENT_LIST_DIR}/LinkOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaitCountingTimers.h ${CMAKE_CURRENT_LIST_DIR}/WaitCountingTimers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LinkSession.h ${CMAKE_CURRENT_LIST_DIR}/LinkSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReaderCommandSetup.h ${CMAKE_CURRENT_LIST_DIR}/ReaderCommandSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LinkCommands.h
  ${CMAKE_CURRENT_LIST_DIR}/PortsCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScanCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReadCardsCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReadFunctionsCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GetParamsCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiffCommand.cpp
)
target_link_libraries(vek02_cli_lib PUBLIC vek02_core vek02_link vek02_files)
