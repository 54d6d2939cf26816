# Fails when IMAGE is not exactly as long as the IMAGE_SIZE of the image's
# LAYOUT include (cmake -P).
file(STRINGS "${LAYOUT}" size_line REGEX "^IMAGE_SIZE +equ +[0-9]+$")
string(REGEX MATCH "[0-9]+$" size "${size_line}")
if(NOT size)
  message(FATAL_ERROR "${LAYOUT} names no IMAGE_SIZE")
endif()
file(SIZE "${IMAGE}" actual)
if(NOT actual EQUAL size)
  file(REMOVE "${IMAGE}")
  message(FATAL_ERROR "${IMAGE} is ${actual} bytes; the launcher image must be ${size}")
endif()
