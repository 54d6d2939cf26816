# Fails when IMAGE is not exactly SIZE bytes long (cmake -P).
file(SIZE "${IMAGE}" actual)
if(NOT actual EQUAL SIZE)
  file(REMOVE "${IMAGE}")
  message(FATAL_ERROR "${IMAGE} is ${actual} bytes; the launcher image must be ${SIZE}")
endif()
