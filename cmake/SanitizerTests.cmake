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
# GCC 12's sanitizer runtime takes a thread-storage block of a library loaded at run time (Qt
# Multimedia's GStreamer and PulseAudio modules) for an old C library's header, and the leak check
# at exit then crashes. With the interception off the check runs (it no longer scans those blocks
# for pointers). An intercept_tls_get_addr setting of the caller's ASAN_OPTIONS is kept.
if(NOT "$ENV{ASAN_OPTIONS}" MATCHES "intercept_tls_get_addr=")
  if("$ENV{ASAN_OPTIONS}" STREQUAL "")
    set(ENV{ASAN_OPTIONS} "intercept_tls_get_addr=0")
  else()
    set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:intercept_tls_get_addr=0")
  endif()
endif()
