#pragma once

/** Stops the program when a construction contract of the DSP layer is broken: prints
    "Assertion `<text>' failed." to the standard error and aborts. Unlike assert it fires in every
    build type, because a kernel built the wrong way would otherwise run on uninitialised state.
    These are programming errors, never runtime conditions. */
void checkContract (bool holds, const char* text) noexcept;
