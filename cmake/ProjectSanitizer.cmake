# Optional sanitizer build of the project's own targets: -DWAVOLO_SANITIZER=thread or address
# (AddressSanitizer with UndefinedBehaviorSanitizer; every finding aborts the program, so a test
# run fails on it). -DWAVOLO_FUZZ=ON (clang only) adds libFuzzer's coverage instrumentation to the
# same targets and builds the fuzz targets of tests/fuzz.
# Include it after the JUCE modules so that only the targets defined afterwards are instrumented.
set(WAVOLO_SANITIZER "" CACHE STRING "Sanitizer for the project's targets: thread, address, or empty for none")
set_property(CACHE WAVOLO_SANITIZER PROPERTY STRINGS "" thread address)
option(WAVOLO_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(WAVOLO_SANITIZER STREQUAL "thread")
    set(wavolo_sanitizer_flags -fsanitize=thread)
elseif(WAVOLO_SANITIZER STREQUAL "address")
    set(wavolo_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(NOT WAVOLO_SANITIZER STREQUAL "")
    message(FATAL_ERROR "WAVOLO_SANITIZER must be thread, address or empty, not '${WAVOLO_SANITIZER}'")
endif()

if(WAVOLO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "WAVOLO_FUZZ needs clang (configure with CXX=clang++ CC=clang)")
    endif()
    list(APPEND wavolo_sanitizer_flags -fsanitize=fuzzer-no-link)
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/compat/GccVectorShuffle.h>")
endif()

if(wavolo_sanitizer_flags)
    add_compile_options(${wavolo_sanitizer_flags} -fno-omit-frame-pointer)
    add_link_options(${wavolo_sanitizer_flags})
endif()
