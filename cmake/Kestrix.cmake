# Shared helpers for every target of the tree.

function(kx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wno-unused-parameter)
  if(KX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A KX_SANITIZE build keeps the shared modules an executable loads until it ends
# (KeepModulesLoaded.c), so the leak check at exit can name a system library's leak.
if(KX_SANITIZE AND NOT TARGET kx_keep_modules_loaded)
  add_library(kx_keep_modules_loaded OBJECT ${CMAKE_CURRENT_LIST_DIR}/KeepModulesLoaded.c)
  # Shared libraries the programs load at run time (SDL's and Qt's OpenGL and EGL loaders) must
  # find this dlclose before the C library's.
  target_link_options(kx_keep_modules_loaded INTERFACE -Wl,--export-dynamic-symbol=dlclose)
endif()
function(kx_sanitizer_support target)
  if(TARGET kx_keep_modules_loaded)
    target_link_libraries(${target} PRIVATE kx_keep_modules_loaded)
  endif()
endfunction()

# kx_library(name SOURCES ... [DEPS ...] [PUBLIC_INCLUDE dir])
function(kx_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  kx_warnings(${name})
endfunction()

# kx_program(name SOURCES ... [DEPS ...]): an executable of the installation's EXE folder.
function(kx_program name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  kx_sanitizer_support(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KX_EXE_DIR})
  kx_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY KX_PROGRAMS ${name})
endfunction()

# kx_test(name LABEL unit|gui|e2e SOURCES ... [DEPS ...] [ENV VAR=value ...])
function(kx_test name)
  cmake_parse_arguments(A "" "LABEL" "SOURCES;DEPS;ENV" ${ARGN})
  if(NOT A_LABEL)
    set(A_LABEL unit)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  kx_sanitizer_support(${name})
  target_compile_definitions(${name} PRIVATE KX_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
                                             KX_BUILD_DIR="${CMAKE_BINARY_DIR}"
                                             KX_EXE_DIR="${KX_EXE_DIR}")
  kx_warnings(${name})
  math(EXPR discovery_timeout "5 * ${KX_TEST_TIME_FACTOR}")
  # Test discovery flattens list properties (ENVIRONMENT would keep only the first variable), so
  # the variables are set by `env` in front of the program, when it lists its tests and when it runs.
  if(A_ENV)
    find_program(KX_ENV env REQUIRED)
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${KX_ENV} ${A_ENV})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT ${discovery_timeout}
    PROPERTIES LABELS ${A_LABEL})
endfunction()
