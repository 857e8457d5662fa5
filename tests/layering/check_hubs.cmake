# Each lesson program says what it has to say of its lesson (ready, next,
# previous, end, results, a lesson it links to) to the hub that sent that
# lesson, through the lesson's hub (LessonHub, common/transport/hub.h): no
# program looks a hub up by caption, or sends to the hubs in their usual
# order, for itself. Only the messages that are no lesson's own may: an edited
# lesson saved to the manager (HubTarget::ManagerOnly) and the chooser's
# request (MSG_ESCOLHA).
# Run: cmake -DROOT=<tree> -P check_hubs.cmake   (fails naming each place)
cmake_minimum_required(VERSION 3.20)
set(folders player manager blocks lessons drawing books calc stories)
set(found)
foreach(folder IN LISTS folders)
  if(NOT EXISTS ${ROOT}/${folder})
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  foreach(source IN LISTS sources)
    file(STRINGS ${ROOT}/${source} lines)
    set(n 0)
    foreach(line IN LISTS lines)
      math(EXPR n "${n} + 1")
      if(line MATCHES "(^|[^A-Za-z0-9_])(sendToHub|findHub)[ \t]*\\("
         AND NOT line MATCHES "HubTarget::ManagerOnly|MSG_ESCOLHA")
        list(APPEND found "${source}:${n}: a hub found for a lesson's message, not the lesson's own")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" text)
  message(FATAL_ERROR "${text}")
endif()
