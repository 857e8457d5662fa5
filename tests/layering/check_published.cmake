# Fails when a library publishes a folder of the source tree, or, given
# EXPECTED, when the found ones are not exactly those.
# Run: cmake -DFOUND=<"target -> folder" joined by |> [-DEXPECTED=<the same>] -P check_published.cmake
cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" found "${FOUND}")
if(DEFINED EXPECTED)
  string(REPLACE "|" ";" expected "${EXPECTED}")
  if(NOT found STREQUAL expected)
    list(JOIN found "\n" got)
    message(FATAL_ERROR "the check named:\n${got}")
  endif()
elseif(found)
  foreach(entry IN LISTS found)
    message(NOTICE "a library publishes a source folder: ${entry}")
  endforeach()
  message(FATAL_ERROR "libraries publish source folders; publish a library's own folder only")
endif()
