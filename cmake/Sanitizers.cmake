# The sanitized build CI runs (scripts/test-sanitized.sh) and the fuzz
# targets (scripts/fuzz.sh). Every report is fatal (-fno-sanitize-recover):
# a run that could carry on past undefined behaviour would pass with it.
option(STORMGLASS_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(STORMGLASS_FUZZ "Build the libFuzzer targets in fuzz/ (clang; implies STORMGLASS_SANITIZE)" OFF)

if(STORMGLASS_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "STORMGLASS_FUZZ needs clang's libFuzzer: configure with CXX=clang++ CC=clang")
endif()

if(STORMGLASS_SANITIZE OR STORMGLASS_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# Coverage feedback for libFuzzer in every library the targets link. The
# sanitizer runtime supplies the hooks to programs without libFuzzer, so the
# tests of this build run as they are, and CI compiles only once.
if(STORMGLASS_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
