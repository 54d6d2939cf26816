# tavkeys: the key and mouse check on the terminal backend.
add_executable(tavkeys ${CMAKE_CURRENT_LIST_DIR}/tavkeys.cpp)
target_link_libraries(tavkeys PRIVATE tavlo_posix_main tavlo_posix tavlo_core)
