# Build helpers shared by every folder.

# A small precompiled header of the Qt and standard headers that most units
# include: a header of whole Qt modules cost more to map into every unit than it
# saved in parsing. Each unit still includes what it uses.
set(TAVELO_PCH_HEADERS
  <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QObject> <QtCore/QVariant>
  <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QTimer> <QtCore/QPointer>
  <QtWidgets/QWidget>
  <string> <vector> <memory> <functional> <algorithm>)
add_library(tavelo_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(tavelo_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql)
target_precompile_headers(tavelo_pch PRIVATE ${TAVELO_PCH_HEADERS})
# The same without widgets, for the libraries that link none.
list(REMOVE_ITEM TAVELO_PCH_HEADERS <QtWidgets/QWidget>)
add_library(tavelo_pch_core OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(tavelo_pch_core PUBLIC Qt6::Core Qt6::Gui Qt6::Sql)
target_precompile_headers(tavelo_pch_core PRIVATE ${TAVELO_PCH_HEADERS})

# Reusing the header needs the same Qt definitions as tavelo_pch, hence the links.
function(tavelo_use_pch target)
  target_link_libraries(${target} PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql)
  target_precompile_headers(${target} REUSE_FROM tavelo_pch)
endfunction()

function(tavelo_use_core_pch target)
  target_link_libraries(${target} PRIVATE Qt6::Core Qt6::Gui Qt6::Sql)
  target_precompile_headers(${target} REUSE_FROM tavelo_pch_core)
endfunction()

# A library publishes only the folders its sources lie in, under their names
# from the source root: each is linked into include/<library>/ in the build tree,
# and that folder is the library's include folder. A file so reaches the headers
# of its own library and of the libraries it links, and no others.
function(tavelo_publish_folders name)
  get_target_property(sources ${name} SOURCES)
  set(folders)
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(folder ${path} DIRECTORY)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    # Generated sources live in the build tree and are not published.
    string(FIND "${path}" "${PROJECT_BINARY_DIR}/" generated)
    if(NOT generated EQUAL 0 AND NOT folder MATCHES "^\\.\\." AND NOT folder STREQUAL "")
      list(APPEND folders ${folder})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  list(SORT folders)
  # A folder inside another already published comes with it.
  set(published)
  foreach(folder IN LISTS folders)
    set(inside FALSE)
    foreach(outer IN LISTS published)
      string(FIND "${folder}/" "${outer}/" at)
      if(at EQUAL 0)
        set(inside TRUE)
      endif()
    endforeach()
    if(NOT inside)
      list(APPEND published ${folder})
    endif()
  endforeach()
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  # Removes the links only, never what they point to.
  file(REMOVE_RECURSE ${root})
  foreach(folder IN LISTS published)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${name} PUBLIC ${root})
endfunction()

# tavelo_add_library(name SOURCES ... LIBS ...): a static library of the suite.
# NO_WIDGETS: a library that links no widgets (the data libraries, the cores).
function(tavelo_add_library name)
  cmake_parse_arguments(A "NO_WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  tavelo_publish_folders(${name})
  if(A_NO_WIDGETS)
    tavelo_use_core_pch(${name})
  else()
    tavelo_use_pch(${name})
  endif()
endfunction()

# tavelo_add_program(name SOURCES ... LIBS ...): one deliverable executable.
function(tavelo_add_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  tavelo_use_pch(${name})
endfunction()

# tavelo_add_test(name SOURCES ... LIBS ... [SERIAL] [ONE_PROCESS] [TIMEOUT s]): a
# GoogleTest program under the offscreen platform, its cases registered with
# CTest one by one. ONE_PROCESS registers the whole program as one CTest entry
# named after it, for programs whose tests all run in-process and quickly: the
# start of a process per test cost more than most such tests themselves. gtest's
# output still names a failing test; TIMEOUT is then the whole program's.
function(tavelo_add_test name)
  cmake_parse_arguments(A "SERIAL;ONE_PROCESS" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE tavelo_testmain ${A_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  tavelo_use_pch(${name})
  if(NOT A_TIMEOUT)
    # A whole program on a slow, busy machine.
    if(A_ONE_PROCESS)
      set(A_TIMEOUT 600)
    else()
      set(A_TIMEOUT 120)
    endif()
  endif()
  # A sanitized build runs several times slower; a test's own limit would
  # otherwise override the sweep's ctest --timeout.
  if(TAVELO_SANITIZE)
    math(EXPR A_TIMEOUT "${A_TIMEOUT} * 4")
  endif()
  # One variable only: gtest_discover_tests splits a list-valued property. The
  # test main sets the folders (TAVELO_BIN_DIR ...) itself.
  # The program's name as a label selects or leaves out whole programs (ctest -L / -LE).
  set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${A_TIMEOUT} LABELS ${name})
  if(A_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  if(A_ONE_PROCESS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ${props})
    set_property(GLOBAL APPEND PROPERTY TAVELO_ONE_PROCESS_TESTS ${name})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES ${props})
  endif()
endfunction()

# tavelo_keep_seeds(program case SETTING <variable> [VALUE <prefix>] SEEDS ... [TIMEOUT s]):
# seeds a random test once failed with, each run again as a CTest entry of its
# own, "<case>/seed_<seed>", with <variable>=<prefix><seed> (TAVELO_SEMENTE=5150,
# RC_PARAMS=seed=42): the seed gives the same steps again.
function(tavelo_keep_seeds program case)
  cmake_parse_arguments(A "" "SETTING;VALUE;TIMEOUT" "SEEDS" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  if(TAVELO_SANITIZE)
    math(EXPR A_TIMEOUT "${A_TIMEOUT} * 4")
  endif()
  foreach(seed ${A_SEEDS})
    set(kept "${case}/seed_${seed}")
    add_test(NAME ${kept} COMMAND ${program} --gtest_filter=${case})
    set_tests_properties(${kept} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${A_SETTING}=${A_VALUE}${seed}"
                         TIMEOUT ${A_TIMEOUT} LABELS ${program})
  endforeach()
endfunction()

# tavelo_add_bench(name SOURCES ... LIBS ...): a Google Benchmark program (not run by CTest).
function(tavelo_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${A_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  tavelo_use_pch(${name})
endfunction()
