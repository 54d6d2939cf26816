# tavmenu: the menu tool (hosted C++: toml++, iostreams, exceptions). It
# reaches menu files through the shell's menu file module on the host's DOS
# namespace.
if(NOT TARGET tavlo_menufile OR NOT TARGET tavlo_hostfs OR NOT TARGET tavlo_hostenv)
  message(STATUS "tools: tavmenu waits for the menu file module and the host services")
  return()
endif()
find_path(TOMLPLUSPLUS_INCLUDE_DIR NAMES toml++/toml.hpp toml++/toml.h)
if(NOT TOMLPLUSPLUS_INCLUDE_DIR)
  message(WARNING "tools: toml++ not found (Debian package libtomlplusplus-dev); tavmenu is not built")
  return()
endif()

add_library(tavmenu_lib STATIC
  ${CMAKE_CURRENT_LIST_DIR}/tavmenu_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tavmenu_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tavmenu_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tavmenu_dump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tavmenu_check.cpp)
target_include_directories(tavmenu_lib SYSTEM PUBLIC ${TOMLPLUSPLUS_INCLUDE_DIR})
target_link_libraries(tavmenu_lib PUBLIC tavlo_menufile tavlo_toolkit tavlo_hostfs tavlo_hostenv tavlo_core)

add_executable(tavmenu ${CMAKE_CURRENT_LIST_DIR}/tavmenu_main.cpp)
target_link_libraries(tavmenu PRIVATE tavmenu_lib)
