# The readers command loads the active folder with the file layer.
target_sources(vek02_cli_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ReadersCommand.h ${CMAKE_CURRENT_LIST_DIR}/ReadersCommand.cpp)
target_link_libraries(vek02_cli_lib PUBLIC vek02_files vek02_settings)
