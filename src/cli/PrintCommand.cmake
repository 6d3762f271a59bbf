# The print command lays the card list out with the report engine (QtGui).
target_sources(vek02_cli_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PrintCommand.h ${CMAKE_CURRENT_LIST_DIR}/PrintCommand.cpp)
target_link_libraries(vek02_cli_lib PUBLIC vek02_report)
