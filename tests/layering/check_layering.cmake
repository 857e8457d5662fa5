# Fails when an include runs against the layers: common/ includes a program,
# a program includes another program (the demo installer, which writes every
# program's data, excepted), a program's core includes its forms (its activity
# kinds among them), an activity kind reaches the core past its contracts, an
# activity includes its program's forms/ folder (the windows above it), or
# widgets reach the data libraries, a core or the activities' rules: outside
# common/ui nothing under common/, nothing under a */core/ folder, no regras_*
# file of an activity kind and nothing of the point list the rules keep
# includes a Qt Widgets header or the forms kit (common/ui).
# Run: cmake -DROOT=<source tree> -DWIDGETS=<Qt Widgets include folder> -P check_layering.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT not given")
endif()
if(NOT WIDGETS OR NOT IS_DIRECTORY ${WIDGETS})
  message(FATAL_ERROR "WIDGETS (the Qt Widgets include folder) not given")
endif()

# The headers of Qt Widgets, by the names they are included with.
file(GLOB widget_headers RELATIVE ${WIDGETS} ${WIDGETS}/*)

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
set(known)

# A program's forms: its forms/ folders and its activity kinds.
function(is_forms path out)
  if(path MATCHES "(^|/)(forms|activities)/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

set(problems)
foreach(top IN ITEMS common ${programs})
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${top}/*.h ${ROOT}/${top}/*.cpp)
  foreach(file IN LISTS files)
    # The demo installer writes every program's data: it may read their headers.
    if(file MATCHES "^demo/")
      continue()
    endif()
    # Where widgets may not go: the data libraries and the cores.
    set(widget_free "")
    if(top STREQUAL "common" AND NOT file MATCHES "^common/ui/")
      set(widget_free "common")
    elseif(file MATCHES "(^|/)core/")
      set(widget_free "a core")
    elseif(file MATCHES "(^|/)activities/([^/]+/regras_[^/]*|point_list/[^/]*)$")
      set(widget_free "an activity's rules file")
    endif()
    if(widget_free)
      file(STRINGS ${ROOT}/${file} system_lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
      foreach(line IN LISTS system_lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" header "${line}")
        string(REGEX REPLACE "^QtWidgets/" "" name "${header}")
        if(header STREQUAL "QtWidgets" OR (header MATCHES "^Q" AND name IN_LIST widget_headers)
           OR header MATCHES "^QtWidgets/")
          list(APPEND problems "${widget_free} includes widgets: ${file} -> ${header}")
        endif()
      endforeach()
    endif()
    file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      string(REGEX REPLACE "/.*" "" owner "${header}")
      set(kind "")
      if(widget_free AND header MATCHES "^common/ui/")
        set(kind "${widget_free} includes the forms kit")
      elseif(top STREQUAL "common")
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
        # An activity kind (a folder below activities/) sees the core only
        # through its contracts (play, and authoring for the authoring screens);
        # the central list of kinds beside them builds the forms for the core
        # and may see more.
        elseif(file MATCHES "^${top}/activities/[^/]+/" AND header MATCHES "^${top}/core/"
               AND NOT header STREQUAL "${top}/core/activity_contract.h"
               AND NOT header STREQUAL "${top}/core/authoring_contract.h")
          set(kind "an activity reaches the core past its contract")
        # The activities depend only downwards: the program's windows (its
        # forms/ folder) reach a loaded activity through the base beside the
        # kinds, never the other way.
        elseif(file MATCHES "^${top}/activities/" AND header MATCHES "^${top}/forms/")
          set(kind "an activity reaches up to its program's forms")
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
