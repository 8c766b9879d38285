# KX_FUZZ: the whole tree with AddressSanitizer and UndefinedBehaviorSanitizer and libFuzzer's
# coverage; the fuzz targets link libFuzzer's main. Clang only.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "KX_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
endif()
set(KX_FUZZ_FLAGS -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all
    -fno-omit-frame-pointer -g -O1)
add_compile_options(${KX_FUZZ_FLAGS} -Wno-unknown-warning-option)
add_link_options(-fsanitize=address,undefined)

include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer")
set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=fuzzer")
check_cxx_source_compiles("
  #include <cstddef>
  #include <cstdint>
  extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }" KX_HAVE_LIBFUZZER)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(NOT KX_HAVE_LIBFUZZER)
  message(FATAL_ERROR "KX_FUZZ: clang cannot link libFuzzer (Debian: install libclang-rt-dev)")
endif()
