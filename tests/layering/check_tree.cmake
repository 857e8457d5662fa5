# The layering check on a sample tree: it must name exactly the four arrows
# that run the wrong way there, and none of the allowed ones (the demo, main.cpp,
# the tests, forms on their own program).
# Run: cmake -DCHECK=<check_layering.cmake> -DTREE=<sample tree> -P check_tree.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${TREE} -DWIDGET_FREE_CORES=alpha -P ${CHECK} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with wrong arrows")
endif()
string(REGEX MATCHALL "[^\n]* -> [^\n]*" found "${err}")
set(expected
    "a core includes a widgets header: alpha/core/w.h -> QtWidgets/QLabel"
    "a core includes its forms: alpha/core.cpp -> alpha/forms/f.h"
    "a program includes another program: alpha/a.h -> beta/b.h"
    "common includes a program: common/shared.h -> alpha/a.h")
list(SORT found)
if(NOT found STREQUAL expected)
  list(JOIN found "\n" got)
  message(FATAL_ERROR "the check named:\n${got}\n\nfull output:\n${err}")
endif()
