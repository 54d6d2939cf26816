# Builds the DOS package (cmake -P): OUT/package/ staged as a FreeDOS-style
# tree, OUT/tavlo.zip from it, and the 1.44 MB floppy image OUT/tavlo.img
# with the same files. Both are the same bytes on every build from the same
# sources: every time in them is EPOCH (seconds since 1970, UTC), the files
# go in in a fixed order with fixed permissions, and the image's volume
# serial number comes from EPOCH. ZIP is the zip program.
#   APPINFO\TAVLO.LSM  the package description
#   BIN\               the programs (PROGRAMS, comma-separated)
#   DOC\README.TXT     the manual, lines ending in CR LF
#   MENUS\             the sample menus (the .MNU files of MENUS)
set(stage ${OUT}/package)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/APPINFO ${stage}/BIN ${stage}/DOC ${stage}/MENUS)

function(copy_crlf from to)
  file(READ ${from} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${to} "${text}")
endfunction()

copy_crlf(${LSM} ${stage}/APPINFO/TAVLO.LSM)
copy_crlf(${README} ${stage}/DOC/README.TXT)
string(REPLACE "," ";" programs "${PROGRAMS}")
file(COPY ${programs} DESTINATION ${stage}/BIN)
file(GLOB menus ${MENUS}/*.MNU)
file(COPY ${menus} DESTINATION ${stage}/MENUS)

# Local times in both archives are UTC; mtools takes its "now" from
# SOURCE_DATE_EPOCH.
set(ENV{TZ} UTC)
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
set(folders APPINFO BIN DOC MENUS)
set(entries "")
foreach(folder ${folders})
  file(GLOB files RELATIVE ${stage} ${stage}/${folder}/*)
  list(APPEND entries ${files})
endforeach()
foreach(entry ${entries})
  file(CHMOD ${stage}/${entry} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
execute_process(COMMAND touch -d @${EPOCH} ${entries} WORKING_DIRECTORY ${stage} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the staged files could not be dated")
endif()
# Without extra attributes (-X) a zip entry holds no access time, change
# time or owner, and without directory entries (-D) nothing of the stage
# but the files' contents, names, modes and the date.
file(REMOVE ${OUT}/tavlo.zip)
execute_process(COMMAND ${ZIP} -q -X -D ${OUT}/tavlo.zip ${entries}
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tavlo.zip could not be written")
endif()

# mtools refuses images whose geometry it doubts unless told not to check.
set(ENV{MTOOLS_SKIP_CHECK} 1)
set(image ${OUT}/tavlo.img)
file(REMOVE ${image})
math(EXPR serial "${EPOCH} % 4294967296" OUTPUT_FORMAT HEXADECIMAL)
string(REPLACE "0x" "" serial ${serial})
execute_process(COMMAND ${MFORMAT} -C -f 1440 -v TAVLO -N ${serial} -i ${image} :: RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tavlo.img could not be formatted")
endif()
foreach(folder ${folders})
  file(GLOB files ${stage}/${folder}/*)
  execute_process(COMMAND ${MMD} -i ${image} ::${folder} RESULT_VARIABLE made)
  execute_process(COMMAND ${MCOPY} -m -i ${image} ${files} ::${folder}/ RESULT_VARIABLE copied)
  if(NOT made EQUAL 0 OR NOT copied EQUAL 0)
    file(REMOVE ${image})
    message(FATAL_ERROR "tavlo.img: the files of ${folder} could not be copied")
  endif()
endforeach()
