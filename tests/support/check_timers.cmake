# A timer a test starts goes with the test. QTimer::singleShot given a function
# and no context object runs whenever it comes: when the test ended first, in a
# later test of the same program, into the locals of the test that is gone.
# Every such timer (or queued call) in the tests' sources takes an object of the
# test as its context, so that it goes with it. Names each file that breaks this.
# Run: cmake -DROOT=<tests folder> -P check_timers.cmake
cmake_minimum_required(VERSION 3.20)
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*_test.cpp" "${ROOT}/*.h")
# The sample that shows this check finds what it must.
list(FILTER files EXCLUDE REGEX "^support/timers_sample/")
list(SORT files)
set(found)
foreach(f IN LISTS files)
  file(READ "${ROOT}/${f}" text)
  # A "[" would group the list's items: the lambda's bracket is read as "<".
  string(REPLACE "[" "<" text "${text}")
  # clang-format breaks long calls anywhere: one space stands for any run.
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  # The application outlives every test: as a context it takes nothing away.
  set(app "(qApp|Q[A-Za-z]*Application::instance\\(\\)) *, *")
  # A time (with a timer type, maybe), then a function, with no context or the application's.
  string(REGEX MATCHALL "QTimer::singleShot\\( *[^,;]+, *(Qt::[A-Za-z]+ *, *)?(${app})?<" shots "${text}")
  # A queued call of a function, with no context or the application's.
  string(REGEX MATCHALL "QMetaObject::invokeMethod\\( *(${app})?<" queued "${text}")
  set(calls ${shots} ${queued})
  if(calls)
    list(LENGTH calls n)
    list(APPEND found "${f}: ${n} timer(s) with no context object")
  endif()
endforeach()
if(found)
  list(JOIN found "\n" lines)
  message(FATAL_ERROR "timers that outlive their test:\n${lines}")
endif()
