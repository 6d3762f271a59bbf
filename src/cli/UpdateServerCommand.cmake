# update-server writes the update server's settings and keeps its password in
# the system's secret store.
target_sources(vek02_cli_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UpdateServerCommand.h ${CMAKE_CURRENT_LIST_DIR}/UpdateServerCommand.cpp)
target_link_libraries(vek02_cli_lib PUBLIC vek02_update)
