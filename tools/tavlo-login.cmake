# tavlo-login: the log-in entry (hosted C++). It reaches the private folder
# and the program folder through the host's DOS namespace.
add_library(tavlo_login_lib STATIC
  ${CMAKE_CURRENT_LIST_DIR}/tavlo_conf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tavlo_login_rules.cpp)

add_executable(tavlo-login ${CMAKE_CURRENT_LIST_DIR}/tavlo_login_main.cpp ${CMAKE_CURRENT_LIST_DIR}/tavlo_login_log.cpp)
target_link_libraries(tavlo-login PRIVATE tavlo_login_lib tavlo_log_fields tavlo_hostfs tavlo_core)
