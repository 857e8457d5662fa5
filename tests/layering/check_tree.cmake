# The layering check on a sample tree: it must name exactly the arrows that run
# the wrong way there, and none of the allowed ones (the demo, main.cpp, the
# tests, forms on their own program, widgets in the forms kit and in forms, an
# activity on the core's contract, the central list of kinds on the core, a
# kind's rules on its contract, the program's windows on the activities' shared
# base).
# Run: cmake -DCHECK=<check_layering.cmake> -DTREE=<sample tree> -DWIDGETS=<sample header names> -P check_tree.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${TREE} -DWIDGETS=${WIDGETS} -P ${CHECK} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with wrong arrows")
endif()
string(REGEX MATCHALL "[^\n]* -> [^\n]*" found "${err}")
set(expected
    "a core includes its forms: alpha/core.cpp -> alpha/forms/f.h"
    "a core includes its forms: alpha/core/engine.h -> alpha/activities/kind/k.h"
    "a core includes the forms kit: alpha/core/model.cpp -> common/ui/kit.h"
    "a core includes widgets: alpha/core/model.cpp -> QtWidgets"
    "a program includes another program: alpha/a.h -> beta/b.h"
    "an activity reaches the core past its contract: alpha/activities/kind/k.h -> alpha/core/engine.h"
    "an activity reaches up to its program's forms: alpha/activities/shared/s.h -> alpha/forms/f.h"
    "an activity's rules file includes the forms kit: alpha/activities/kind/regras_k.cpp -> common/ui/kit.h"
    "an activity's rules file includes widgets: alpha/activities/kind/regras_k.cpp -> QLabel"
    "common includes a program: common/shared.h -> alpha/a.h"
    "common includes the forms kit: common/data.cpp -> common/ui/kit.h"
    "common includes widgets: common/data.cpp -> QLabel"
    "common includes widgets: common/data.cpp -> QtWidgets/QWidget")
list(SORT found)
if(NOT found STREQUAL expected)
  list(JOIN found "\n" got)
  message(FATAL_ERROR "the check named:\n${got}\n\nfull output:\n${err}")
endif()
