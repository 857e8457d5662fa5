# Reports the widget chains found at configure time: fails when there are any,
# or, given EXPECTED, when they are not exactly those.
# Run: cmake -DFOUND=<chains joined by |> [-DEXPECTED=<chains joined by |>] -P check_links.cmake
cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" found "${FOUND}")
if(DEFINED EXPECTED)
  string(REPLACE "|" ";" expected "${EXPECTED}")
  if(NOT found STREQUAL expected)
    list(JOIN found "\n" got)
    message(FATAL_ERROR "the link check named:\n${got}")
  endif()
elseif(found)
  foreach(chain IN LISTS found)
    message(NOTICE "a widget-free library links widgets: ${chain}")
  endforeach()
  list(LENGTH found count)
  message(FATAL_ERROR "${count} widget-free libraries link widgets")
endif()
