# Read by ctest before it runs the tests of a KX_SANITIZE build.
# Adds `setting` to the sanitizer options in environment variable `var`, unless the caller's own
# options already set `key`.
function(kx_add_sanitizer_option var key setting)
  if("$ENV{${var}}" MATCHES "${key}=")
    return()
  endif()
  if("$ENV{${var}}" STREQUAL "")
    set(ENV{${var}} "${setting}")
  else()
    set(ENV{${var}} "$ENV{${var}}:${setting}")
  endif()
endfunction()

# LeakSanitizer leaves out the leaks of system libraries the programs load (their own allocations,
# freed at exit or never), so a report names a leak of ours.
kx_add_sanitizer_option(LSAN_OPTIONS suppressions "suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
# GCC 12's sanitizer runtime takes a thread-storage block of a library loaded at run time (Qt
# Multimedia's GStreamer and PulseAudio modules) for an old C library's header, and the leak check
# at exit then crashes. With the interception off the check runs (it no longer scans those blocks
# for pointers).
kx_add_sanitizer_option(ASAN_OPTIONS intercept_tls_get_addr "intercept_tls_get_addr=0")
