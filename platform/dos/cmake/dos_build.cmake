# Functions of the DOS build: freestanding sources compiled for the 16-bit
# target into archives, and archives linked into MZ programs by link.cmake.
# The compiler flags come from freestanding.flags, the file the
# freestanding check reads too.

set(TAVLO_DOS_DIR ${CMAKE_CURRENT_LIST_DIR}/..)
set(TAVLO_DOS_FLAGS_FILE ${TAVLO_DOS_DIR}/freestanding.flags)
file(STRINGS ${TAVLO_DOS_FLAGS_FILE} TAVLO_DOS_CXX_FLAGS REGEX "^[^#]")
set(TAVLO_DOS_OUT ${CMAKE_BINARY_DIR}/dos)

# tavlo_dos_library(NAME SOURCE...): build/dos/obj/NAME/*.o and libNAME.a.
# Paths are relative to the repository root; .S files are assembled. No
# archive is made of objects that hold a coprocessor instruction. Each
# compiled source also leaves its call graph beside its object (*.ci), from
# which the link sizes the program's stack.
function(tavlo_dos_library name)
  file(MAKE_DIRECTORY ${TAVLO_DOS_OUT}/obj/${name})
  set(objects "")
  set(callgraphs "")
  foreach(src ${ARGN})
    get_filename_component(base ${src} NAME_WE)
    set(obj ${TAVLO_DOS_OUT}/obj/${name}/${base}.o)
    if(src MATCHES "\\.S$")
      add_custom_command(OUTPUT ${obj}
        COMMAND ${CMAKE_C_COMPILER} -m16 -c ${CMAKE_SOURCE_DIR}/${src} -o ${obj}
        DEPENDS ${CMAKE_SOURCE_DIR}/${src}
        COMMENT "DOS: assembling ${src}" VERBATIM)
    else()
      set(callgraph ${TAVLO_DOS_OUT}/obj/${name}/${base}.ci)
      add_custom_command(OUTPUT ${obj}
        BYPRODUCTS ${callgraph}
        COMMAND ${CMAKE_CXX_COMPILER} ${TAVLO_DOS_CXX_FLAGS} -Wall -Wextra -fcallgraph-info=su
                -I${CMAKE_SOURCE_DIR} -I${CMAKE_BINARY_DIR}/generated
                -MD -MF ${obj}.d -c ${CMAKE_SOURCE_DIR}/${src} -o ${obj}
        DEPENDS ${CMAKE_SOURCE_DIR}/${src} ${TAVLO_DOS_FLAGS_FILE}
        DEPFILE ${obj}.d
        COMMENT "DOS: compiling ${src}" VERBATIM)
      list(APPEND callgraphs ${callgraph})
    endif()
    list(APPEND objects ${obj})
  endforeach()
  set(archive ${TAVLO_DOS_OUT}/obj/lib${name}.a)
  string(REPLACE ";" "," object_list "${objects}")
  add_custom_command(OUTPUT ${archive}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${archive}
    COMMAND ${CMAKE_COMMAND} -DOBJECTS=${object_list} -DOBJDUMP=${CMAKE_OBJDUMP} -P ${TAVLO_DOS_DIR}/cmake/x87check.cmake
    COMMAND ${CMAKE_AR} rcs ${archive} ${objects}
    DEPENDS ${objects} ${TAVLO_DOS_DIR}/cmake/x87check.cmake
    COMMENT "DOS: archiving lib${name}.a" VERBATIM)
  set_property(GLOBAL PROPERTY tavlo_dos_lib_${name} ${archive})
  set_property(GLOBAL PROPERTY tavlo_dos_callgraphs_${name} ${callgraphs})
endfunction()

# tavlo_dos_program(FILE STACK_ROOM bytes ENTRY lib... LIBS lib...): links
# build/dos/FILE from every object of the ENTRY libraries (the start-up code
# and the program's entry point) and what they call from the LIBS, through
# link.cmake, with a stack of the deepest chain of calls and STACK_ROOM
# bytes more.
function(tavlo_dos_program file)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "STACK_ROOM" "ENTRY;LIBS")
  set(callgraphs "")
  foreach(kind ENTRY LIBS)
    set(${kind}_archives "")
    foreach(lib ${arg_${kind}})
      get_property(archive GLOBAL PROPERTY tavlo_dos_lib_${lib})
      get_property(graphs GLOBAL PROPERTY tavlo_dos_callgraphs_${lib})
      list(APPEND ${kind}_archives ${archive})
      list(APPEND callgraphs ${graphs})
    endforeach()
    string(REPLACE ";" "," ${kind}_list "${${kind}_archives}")
  endforeach()
  string(REPLACE ";" "," callgraph_list "${callgraphs}")
  set(out ${TAVLO_DOS_OUT}/${file})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DNAME=${file} -DOUT=${out} -DSCRIPT=${TAVLO_DOS_DIR}/dos.ld
            -DENTRY=${ENTRY_list} -DARCHIVES=${LIBS_list}
            -DCALLGRAPHS=${callgraph_list} -DSTACK_ROOM=${arg_STACK_ROOM} -DDOSSTACK=$<TARGET_FILE:dosstack>
            -DLD=${CMAKE_LINKER} -DOBJCOPY=${CMAKE_OBJCOPY} -DNM=${CMAKE_NM} -DMZEXE=$<TARGET_FILE:mzexe>
            -P ${TAVLO_DOS_DIR}/cmake/link.cmake
    DEPENDS ${ENTRY_archives} ${LIBS_archives} ${TAVLO_DOS_DIR}/dos.ld ${TAVLO_DOS_DIR}/cmake/link.cmake mzexe dosstack
            ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "DOS: linking ${file}" VERBATIM)
endfunction()
