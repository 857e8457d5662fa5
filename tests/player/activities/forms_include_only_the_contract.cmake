# Fails when a form's folder includes any header of the player core but the
# activity contract: forms reach the core only through it.
file(GLOB_RECURSE sources LIST_DIRECTORIES false
     ${SOURCE_DIR}/player/activities/*/*.cpp ${SOURCE_DIR}/player/activities/*/*.h
     ${SOURCE_DIR}/player/activities/spatial/*.cpp ${SOURCE_DIR}/player/activities/spatial/*.h
     ${SOURCE_DIR}/player/activities/grid/*.cpp ${SOURCE_DIR}/player/activities/grid/*.h)
set(bad "")
foreach(f ${sources})
  file(STRINGS ${f} lines REGEX "#include \"player/core/")
  foreach(line ${lines})
    if(NOT line MATCHES "player/core/activity_contract.h")
      list(APPEND bad "${f}: ${line}")
    endif()
  endforeach()
endforeach()
list(LENGTH sources n)
if(n EQUAL 0)
  message(FATAL_ERROR "no form sources found under ${SOURCE_DIR}/player")
endif()
if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "A form includes the core beyond its contract:\n${bad}")
endif()
