# Links one DOS program (cmake -P): every object of the archives ENTRY (the
# start-up code and the program's entry point) and what they call from the
# archives ARCHIVES (both comma-separated), by the linker script SCRIPT;
# then the image and its MZ header into OUT.
#
# The stack: the deepest chain of calls that dosstack (DOSSTACK) finds in
# the call graphs CALLGRAPHS (comma-separated) of the functions the program
# holds, and STACK_ROOM bytes for what assembly routines, the BIOS, DOS,
# the mouse driver and the interrupts that arrive meanwhile put on it,
# rounded up to a paragraph; the script's default without CALLGRAPHS. The
# chain is written to OUT's obj/NAME.stack.
#
# The program goes into one segment when code, data and stack fit it, else
# code and data get segments of their own. When even that overflows, the
# build fails with the name of the segment.
get_filename_component(work ${OUT} DIRECTORY)
set(elf ${work}/obj/${NAME}.elf)
set(image ${work}/obj/${NAME}.bin)
string(REPLACE "," ";" entry "${ENTRY}")
string(REPLACE "," ";" archives "${ARCHIVES}")
string(REPLACE "," ";" callgraphs "${CALLGRAPHS}")

set(stack_option "")

function(link split result_var error_var)
  execute_process(
    COMMAND ${LD} -m elf_i386 -z noexecstack --no-warn-rwx-segments --no-check-sections
            --defsym=__split=${split} ${stack_option} -T ${SCRIPT} --gc-sections -Map ${elf}.map -o ${elf}
            --whole-archive ${entry} --no-whole-archive --start-group ${archives} --end-group
    RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${error_var} "${error}" PARENT_SCOPE)
endfunction()

function(fail_link error)
  file(REMOVE ${elf} ${OUT})
  string(REGEX REPLACE "[^\n]*ld: " "" error "${error}")
  message(FATAL_ERROR "${NAME}: ${error}")
endfunction()

# The functions the program holds come from a first link without a stack
# (which functions the link keeps does not depend on the layout); the
# start-up code calls dos_start last, and dos_tick runs on a stack of its
# own (crt0.S, interrupts.S).
if(callgraphs)
  set(stack_option --defsym=__stack_request=0)
  link(1 result error)
  if(NOT result EQUAL 0)
    fail_link("${error}")
  endif()
  execute_process(COMMAND ${NM} --defined-only ${elf} OUTPUT_VARIABLE symbols)
  string(REGEX MATCHALL "[0-9a-f]+ [TtWw] [^\n]+" functions "${symbols}")
  list(TRANSFORM functions REPLACE "^[0-9a-f]+ [TtWw] " "")
  list(JOIN functions "\n" functions)
  file(WRITE ${elf}.functions "${functions}\n")
  execute_process(COMMAND ${DOSSTACK} --entry dos_start --interrupt dos_tick --linked ${elf}.functions ${callgraphs}
                  OUTPUT_VARIABLE chain RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NAME}: the stack cannot be sized: ${error}")
  endif()
  file(WRITE ${work}/obj/${NAME}.stack "${chain}")
  string(REGEX MATCH "^[0-9]+" deepest "${chain}")
  math(EXPR stack "(${deepest} + ${STACK_ROOM} + 15) / 16 * 16" OUTPUT_FORMAT HEXADECIMAL)
  set(stack_option --defsym=__stack_request=${stack})
endif()

set(split 0)
link(0 result error)
if(NOT result EQUAL 0 AND error MATCHES "do not fit one segment")
  set(split 1)
  link(1 result error)
endif()
if(NOT result EQUAL 0)
  fail_link("${error}")
endif()

execute_process(COMMAND ${OBJCOPY} -O binary ${elf} ${image} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NAME}: objcopy failed")
endif()

execute_process(COMMAND ${NM} ${elf} OUTPUT_VARIABLE symbols)
foreach(symbol __mem_paras __data_delta __stack_top _start)
  if(NOT symbols MATCHES "([0-9a-f]+) [A-Za-z] ${symbol}\n")
    message(FATAL_ERROR "${NAME}: the linker left no ${symbol}")
  endif()
  set(${symbol} 0x${CMAKE_MATCH_1})
endforeach()

# The one-segment layout starts like a .COM: CS = SS = the PSP (FFF0h
# paragraphs from the image, wrapping round), entry at 100h.
if(split)
  set(cs 0)
  set(ss ${__data_delta})
else()
  set(cs 0xFFF0)
  set(ss 0xFFF0)
endif()
execute_process(COMMAND ${MZEXE} ${image} ${OUT}.part ${__mem_paras} ${cs} ${_start} ${ss} ${__stack_top}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NAME}: the MZ header could not be written")
endif()
file(RENAME ${OUT}.part ${OUT})
