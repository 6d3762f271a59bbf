# vek02-cli plan ...: the site access plan.
target_sources(vek02_cli_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PlanCommandEntries.h ${CMAKE_CURRENT_LIST_DIR}/PlanCommandEntries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanCommands.h ${CMAKE_CURRENT_LIST_DIR}/PlanCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DoorReaderReads.h ${CMAKE_CURRENT_LIST_DIR}/DoorReaderReads.cpp
)
target_link_libraries(vek02_cli_lib PUBLIC vek02_plan)
