# A test program run whole in one process (ONE_PROCESS) starts no display and
# no program of the suite: such a test waits on another process, and what that
# process leaves (a window in the registry, a display) would reach the next test
# of the same process. Names each file of such a program that uses the tools
# that start them.
# Run: cmake -DLIST=<file of "program TAB source" lines> -P check_one_process.cmake
cmake_minimum_required(VERSION 3.20)
file(STRINGS "${LIST}" lines)
set(found)
foreach(line IN LISTS lines)
  string(REPLACE "\t" ";" parts "${line}")
  list(GET parts 0 program)
  list(GET parts 1 source)
  if(NOT EXISTS "${source}")
    continue()
  endif()
  file(READ "${source}" text)
  string(REGEX MATCHALL "VirtualDisplay|PeerProcess|RealManager|startPlayer|programPath|[Bb]ox_?\\.start\\(|[Ss]andbox_?\\.start\\("
         uses "${text}")
  if(uses)
    list(REMOVE_DUPLICATES uses)
    list(JOIN uses ", " names)
    list(APPEND found "${program}: ${source}: ${names}")
  endif()
endforeach()
if(found)
  list(JOIN found "\n" out)
  message(FATAL_ERROR "programs run in one process that start a display or a program:\n${out}")
endif()
