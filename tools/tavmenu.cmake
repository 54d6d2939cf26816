# tavmenu: the menu tool (hosted C++: toml++, iostreams, exceptions). It
# reaches menu files through the shell's menu file module on the host's DOS
# namespace.
find_path(TOMLPLUSPLUS_INCLUDE_DIR NAMES toml++/toml.hpp toml++/toml.h)
if(NOT TOMLPLUSPLUS_INCLUDE_DIR)
  message(FATAL_ERROR "toml++ not found (Debian package libtomlplusplus-dev; make installs it): tavmenu needs it")
endif()

add_library(tavmenu_lib STATIC
  ${CMAKE_CURRENT_LIST_DIR}/tavmenu_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tavmenu_characters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tavmenu_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tavmenu_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tavmenu_dump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tavmenu_check.cpp)
target_include_directories(tavmenu_lib SYSTEM PUBLIC ${TOMLPLUSPLUS_INCLUDE_DIR})
target_link_libraries(tavmenu_lib PUBLIC tavlo_menufile tavlo_toolkit tavlo_hostfs tavlo_hostenv tavlo_core)

add_executable(tavmenu ${CMAKE_CURRENT_LIST_DIR}/tavmenu_main.cpp)
target_link_libraries(tavmenu PRIVATE tavmenu_lib)
