# Optional sanitizer build of the project's own targets: -DWAVOLO_SANITIZER=thread or address.
# Include it after the JUCE modules so that only the targets defined afterwards are instrumented.
set(WAVOLO_SANITIZER "" CACHE STRING "Sanitizer for the project's targets: thread, address, or empty for none")
set_property(CACHE WAVOLO_SANITIZER PROPERTY STRINGS "" thread address)

if(WAVOLO_SANITIZER STREQUAL "thread")
    set(wavolo_sanitizer_flags -fsanitize=thread)
elseif(WAVOLO_SANITIZER STREQUAL "address")
    set(wavolo_sanitizer_flags -fsanitize=address,undefined)
elseif(NOT WAVOLO_SANITIZER STREQUAL "")
    message(FATAL_ERROR "WAVOLO_SANITIZER must be thread, address or empty, not '${WAVOLO_SANITIZER}'")
endif()

if(wavolo_sanitizer_flags)
    add_compile_options(${wavolo_sanitizer_flags} -fno-omit-frame-pointer)
    add_link_options(${wavolo_sanitizer_flags})
endif()
