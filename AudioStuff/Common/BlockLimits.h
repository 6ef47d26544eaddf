#pragma once

/** The most frames one call of the signal-processing layer handles: the length of every per-frame
    work buffer, and so of a kernel's slice. The processor cuts longer host blocks into slices of at
    most this many frames; below the processor a longer call is a programming error. */
inline constexpr unsigned long maxBlockFrames = 4096;
