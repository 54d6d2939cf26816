# Fails when a DOS object holds a coprocessor instruction (cmake -P): the
# programs must run on a 386 or 486SX without one, which would stop at the
# first such instruction. OBJECTS (comma-separated) are disassembled as
# 16-bit code by OBJDUMP; every coprocessor mnemonic begins with "f" (the
# lone "fs" is the segment prefix).
string(REPLACE "," ";" objects "${OBJECTS}")
foreach(object ${objects})
  execute_process(COMMAND ${OBJDUMP} -d -M i8086 ${object} OUTPUT_VARIABLE listing RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${object}: cannot be disassembled")
  endif()
  string(REGEX MATCHALL "\n[ ]*[0-9a-f]+:\t[0-9a-f ]+\t((addr32|data32|rep[a-z]*|lock) )*f[a-z0-9]*" found "${listing}")
  foreach(line ${found})
    string(REGEX MATCH "f[a-z0-9]*$" mnemonic "${line}")
    if(NOT mnemonic STREQUAL "fs")
      string(REGEX MATCH "[0-9a-f]+:" at "${line}")
      message(FATAL_ERROR "${object}: a coprocessor instruction (${mnemonic} at ${at}); "
                          "the DOS programs must run without one")
    endif()
  endforeach()
endforeach()
