# Functions of the DOS build: freestanding sources compiled for the 16-bit
# target into archives, and archives linked into MZ programs by link.cmake.
# The compiler flags come from freestanding.flags, the file the
# freestanding check reads too.

set(TAVLO_DOS_DIR ${CMAKE_CURRENT_LIST_DIR}/..)
set(TAVLO_DOS_FLAGS_FILE ${TAVLO_DOS_DIR}/freestanding.flags)
file(STRINGS ${TAVLO_DOS_FLAGS_FILE} TAVLO_DOS_CXX_FLAGS REGEX "^[^#]")
set(TAVLO_DOS_OUT ${CMAKE_BINARY_DIR}/dos)

# tavlo_dos_library(NAME SOURCE...): build/dos/obj/NAME/*.o and libNAME.a.
# Paths are relative to the repository root; .S files are assembled.
function(tavlo_dos_library name)
  file(MAKE_DIRECTORY ${TAVLO_DOS_OUT}/obj/${name})
  set(objects "")
  foreach(src ${ARGN})
    get_filename_component(base ${src} NAME_WE)
    set(obj ${TAVLO_DOS_OUT}/obj/${name}/${base}.o)
    if(src MATCHES "\\.S$")
      add_custom_command(OUTPUT ${obj}
        COMMAND ${CMAKE_C_COMPILER} -m16 -c ${CMAKE_SOURCE_DIR}/${src} -o ${obj}
        DEPENDS ${CMAKE_SOURCE_DIR}/${src}
        COMMENT "DOS: assembling ${src}" VERBATIM)
    else()
      add_custom_command(OUTPUT ${obj}
        COMMAND ${CMAKE_CXX_COMPILER} ${TAVLO_DOS_CXX_FLAGS} -Wall -Wextra
                -I${CMAKE_SOURCE_DIR} -I${CMAKE_BINARY_DIR}/generated
                -MD -MF ${obj}.d -c ${CMAKE_SOURCE_DIR}/${src} -o ${obj}
        DEPENDS ${CMAKE_SOURCE_DIR}/${src} ${TAVLO_DOS_FLAGS_FILE}
        DEPFILE ${obj}.d
        COMMENT "DOS: compiling ${src}" VERBATIM)
    endif()
    list(APPEND objects ${obj})
  endforeach()
  set(archive ${TAVLO_DOS_OUT}/obj/lib${name}.a)
  add_custom_command(OUTPUT ${archive}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${archive}
    COMMAND ${CMAKE_AR} rcs ${archive} ${objects}
    DEPENDS ${objects}
    COMMENT "DOS: archiving lib${name}.a" VERBATIM)
  set_property(GLOBAL PROPERTY tavlo_dos_lib_${name} ${archive})
endfunction()

# tavlo_dos_program(FILE STACK bytes ENTRY lib... LIBS lib...): links
# build/dos/FILE from every object of the ENTRY libraries (the start-up code
# and the program's entry point) and what they call from the LIBS, with a
# stack of the given size, through link.cmake.
function(tavlo_dos_program file)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "STACK" "ENTRY;LIBS")
  foreach(kind ENTRY LIBS)
    set(${kind}_archives "")
    foreach(lib ${arg_${kind}})
      get_property(archive GLOBAL PROPERTY tavlo_dos_lib_${lib})
      list(APPEND ${kind}_archives ${archive})
    endforeach()
    string(REPLACE ";" "," ${kind}_list "${${kind}_archives}")
  endforeach()
  set(out ${TAVLO_DOS_OUT}/${file})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DNAME=${file} -DOUT=${out} -DSCRIPT=${TAVLO_DOS_DIR}/dos.ld
            -DENTRY=${ENTRY_list} -DARCHIVES=${LIBS_list} -DSTACK=${arg_STACK}
            -DLD=${CMAKE_LINKER} -DOBJCOPY=${CMAKE_OBJCOPY} -DNM=${CMAKE_NM} -DMZEXE=$<TARGET_FILE:mzexe>
            -P ${TAVLO_DOS_DIR}/cmake/link.cmake
    DEPENDS ${ENTRY_archives} ${LIBS_archives} ${TAVLO_DOS_DIR}/dos.ld ${TAVLO_DOS_DIR}/cmake/link.cmake mzexe
            ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "DOS: linking ${file}" VERBATIM)
endfunction()
