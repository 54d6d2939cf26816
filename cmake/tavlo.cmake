# The two declarations of the build. Each folder declares its modules with
# tavlo_module and its programs with tavlo_program, and nowhere else: the
# DOS build, the freestanding check, the installation, the man pages and
# the tests that run every program take them from what these calls record.
# A declaration that cannot be kept (no sources, a freestanding module
# over a hosted one, an unknown keyword) stops the configuration.

# Built by `make demo`: every installed program, and nothing else.
add_custom_target(programs)

# tavlo_dos_link(OUT_VAR TARGET...): the freestanding modules that a DOS
# link of the TARGETs takes, each once and after every module that uses it.
function(tavlo_dos_link out_var)
  set(link "")
  foreach(target ${ARGN})
    if(TARGET ${target})
      get_target_property(modules ${target} TAVLO_DOS_LINK)
      if(modules)
        list(APPEND link ${modules})
      endif()
    endif()
  endforeach()
  # Keeping the last mention of each module keeps it after all its users.
  list(REVERSE link)
  list(REMOVE_DUPLICATES link)
  list(REVERSE link)
  set(${out_var} ${link} PARENT_SCOPE)
endfunction()

# tavlo_check_declaration(FUNCTION NAME): after cmake_parse_arguments into
# arg_, stops the configuration on words no keyword takes and on a
# declaration without sources.
macro(tavlo_check_declaration function name)
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${function}(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "${function}(${name}) declares no sources")
  endif()
endmacro()

# tavlo_module(TARGET [FREESTANDING] SOURCES source... [DEPENDS lib...]):
# the static library TARGET of the folder's SOURCES, linking DEPENDS.
# FREESTANDING: the sources build for 16-bit DOS too (no heap, no
# exceptions, no hosted library), so the DOS build makes an archive of
# them and the freestanding check compiles them; such a module depends on
# freestanding modules alone, declared before it.
function(tavlo_module target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "FREESTANDING" "" "SOURCES;DEPENDS")
  tavlo_check_declaration(tavlo_module ${target})
  add_library(${target} STATIC ${arg_SOURCES})
  if(arg_DEPENDS)
    target_link_libraries(${target} PUBLIC ${arg_DEPENDS})
  endif()
  if(NOT arg_FREESTANDING)
    return()
  endif()
  get_property(freestanding GLOBAL PROPERTY TAVLO_FREESTANDING_MODULES)
  foreach(dep ${arg_DEPENDS})
    if(NOT dep IN_LIST freestanding)
      message(FATAL_ERROR "tavlo_module(${target}) is freestanding, but ${dep} is no freestanding module declared before it")
    endif()
  endforeach()
  set(sources "")
  foreach(source ${arg_SOURCES})
    file(RELATIVE_PATH source ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    list(APPEND sources ${source})
  endforeach()
  tavlo_dos_link(link ${arg_DEPENDS})
  set_target_properties(${target} PROPERTIES TAVLO_SOURCES "${sources}" TAVLO_DOS_LINK "${target};${link}")
  set_property(GLOBAL APPEND PROPERTY TAVLO_FREESTANDING_MODULES ${target})
endfunction()

# tavlo_man_page(PAGE): the man page PAGE (a path below the current folder)
# with the project's version filled in, into build/man and the installation.
function(tavlo_man_page page)
  get_filename_component(name ${page} NAME)
  string(REGEX MATCH "[0-9]$" section ${name})
  if(NOT section)
    message(FATAL_ERROR "tavlo_man_page(${page}): the name does not end in its section")
  endif()
  configure_file(${page} ${CMAKE_BINARY_DIR}/man/${name} @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/man/${name} DESTINATION share/man/man${section})
endfunction()

# tavlo_program(NAME SOURCES source... DEPENDS lib... [OUTPUT file]
#               [INSTALL folder] [MAN page...] [SETTINGS [SETTINGS_ARGS args]]
#               [DOS file DOS_ENTRY source]):
# the host program NAME (written as OUTPUT when given) from SOURCES.
#   INSTALL   installed into that folder of the prefix; built by `programs`
#   MAN       its man pages, beside its sources
#   SETTINGS  it refuses a folder setting that holds a blank as it starts;
#             the settings test runs it so, with SETTINGS_ARGS (plain
#             words) on its command line
#   DOS       the DOS program of that file name, its entry point in
#             DOS_ENTRY, linked with the freestanding modules of DEPENDS
function(tavlo_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "SETTINGS" "OUTPUT;INSTALL;SETTINGS_ARGS;DOS;DOS_ENTRY" "SOURCES;DEPENDS;MAN")
  tavlo_check_declaration(tavlo_program ${name})
  if((arg_DOS AND NOT arg_DOS_ENTRY) OR (arg_DOS_ENTRY AND NOT arg_DOS))
    message(FATAL_ERROR "tavlo_program(${name}): DOS and DOS_ENTRY go together")
  endif()
  if(arg_SETTINGS_ARGS AND NOT arg_SETTINGS)
    message(FATAL_ERROR "tavlo_program(${name}): SETTINGS_ARGS without SETTINGS")
  endif()
  if(arg_SETTINGS_ARGS MATCHES "[\"\\\\]")
    message(FATAL_ERROR "tavlo_program(${name}): SETTINGS_ARGS are plain words, without quotes or backslashes")
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_DEPENDS})
  if(arg_OUTPUT)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${arg_OUTPUT} SUFFIX "")
  endif()
  if(arg_INSTALL)
    install(TARGETS ${name} RUNTIME DESTINATION ${arg_INSTALL})
    add_dependencies(programs ${name})
  endif()
  foreach(page ${arg_MAN})
    tavlo_man_page(${page})
  endforeach()
  if(arg_SETTINGS)
    set_target_properties(${name} PROPERTIES TAVLO_SETTINGS_ARGS "${arg_SETTINGS_ARGS}")
    set_property(GLOBAL APPEND PROPERTY TAVLO_SETTINGS_PROGRAMS ${name})
  endif()
  if(arg_DOS)
    file(RELATIVE_PATH entry ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${arg_DOS_ENTRY})
    tavlo_dos_link(link ${arg_DEPENDS})
    set_target_properties(${name} PROPERTIES TAVLO_DOS_FILE ${arg_DOS} TAVLO_DOS_ENTRY ${entry} TAVLO_DOS_LINK "${link}")
    set_property(GLOBAL APPEND PROPERTY TAVLO_DOS_PROGRAMS ${name})
  endif()
endfunction()
