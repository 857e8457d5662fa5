# Fails when an include runs against the layers: common/ includes a program,
# a program includes another program (the demo installer, which writes every
# program's data, excepted), a program's core includes its forms, or a
# program's core/ folder includes a Qt Widgets header.
# Run: cmake -DROOT=<source tree> [-DWIDGETS_DIR=<QtWidgets include folder>]
#            [-DWIDGET_FREE_CORES=<programs>] -P check_layering.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT not given")
endif()

# Programs: the top-level folders with their own CMakeLists.txt, besides the
# shared code, the tests, the benchmarks, the build helpers and the demo.
file(GLOB tops LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/*)
set(programs)
foreach(top IN LISTS tops)
  if(IS_DIRECTORY ${ROOT}/${top} AND EXISTS ${ROOT}/${top}/CMakeLists.txt
     AND NOT top MATCHES "^(common|tests|bench|cmake|demo|build.*|\\..*)$")
    list(APPEND programs ${top})
  endif()
endforeach()

# Arrows known to run the wrong way, each until its own move: "file -> header".
set(known
    # The file picker offers the figure picker's media codes.
    "quenda/seletor_arquivos.h -> lumbra/midia.h")

# A program's forms: its forms/ folders, and the drawing editor's windows.
function(is_forms path out)
  if(path MATCHES "(^|/)forms/" OR path MATCHES "^drawing/editor/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The Qt Widgets headers, which no core/ folder includes: the names in
# WIDGETS_DIR when given, else those spelled with their module.
set(widget_headers)
if(WIDGETS_DIR)
  file(GLOB widget_headers RELATIVE ${WIDGETS_DIR} ${WIDGETS_DIR}/*)
endif()
function(is_widget_header header out)
  string(REGEX REPLACE "^QtWidgets/" "" name "${header}")
  if(header MATCHES "^QtWidgets(/|$)" OR name IN_LIST widget_headers)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The programs whose core/ is free of widgets already (a list, to widen as the
# others' cores leave their widgets).
if(NOT DEFINED WIDGET_FREE_CORES)
  set(WIDGET_FREE_CORES setup stories calc books blocks drawing)
endif()

set(problems)
foreach(top IN LISTS WIDGET_FREE_CORES)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${top}/core/*.h ${ROOT}/${top}/core/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" header "${line}")
      is_widget_header("${header}" widget)
      if(widget)
        list(APPEND problems "a core includes a widgets header: ${file} -> ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(top IN ITEMS common ${programs})
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${top}/*.h ${ROOT}/${top}/*.cpp)
  foreach(file IN LISTS files)
    # The demo installer writes every program's data: it may read their headers.
    if(file MATCHES "^demo/")
      continue()
    endif()
    file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      string(REGEX REPLACE "/.*" "" owner "${header}")
      set(kind "")
      if(top STREQUAL "common")
        if(owner IN_LIST programs)
          set(kind "common includes a program")
        endif()
      elseif(owner IN_LIST programs AND NOT owner STREQUAL top)
        set(kind "a program includes another program")
      elseif(owner STREQUAL top)
        is_forms(${file} file_is_forms)
        is_forms(${header} header_is_forms)
        # main.cpp starts the program's windows wherever it lives.
        if(header_is_forms AND NOT file_is_forms AND NOT file MATCHES "(^|/)main\\.cpp$")
          set(kind "a core includes its forms")
        endif()
      endif()
      if(kind AND NOT "${file} -> ${header}" IN_LIST known)
        list(APPEND problems "${kind}: ${file} -> ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  foreach(problem IN LISTS problems)
    message(NOTICE "${problem}")
  endforeach()
  list(LENGTH problems count)
  message(FATAL_ERROR "${count} includes against the layers")
endif()
