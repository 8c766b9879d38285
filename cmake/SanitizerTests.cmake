# Read by ctest before it runs the tests of a KX_SANITIZE build: LeakSanitizer leaves out the
# leaks of system libraries the programs load (their own allocations, freed at exit or never),
# so a report names a leak of ours. A suppressions setting of the caller's LSAN_OPTIONS is kept.
if(NOT "$ENV{LSAN_OPTIONS}" MATCHES "suppressions=")
  if("$ENV{LSAN_OPTIONS}" STREQUAL "")
    set(ENV{LSAN_OPTIONS} "suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
  else()
    set(ENV{LSAN_OPTIONS} "$ENV{LSAN_OPTIONS}:suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
  endif()
endif()
