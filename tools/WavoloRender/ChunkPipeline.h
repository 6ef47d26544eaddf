#pragma once

#include <cstdint>
#include <functional>

/** Runs a sequence of chunks through three stages - read, process, write - with the file work
    (reading and writing) on a thread of its own, so that it overlaps with processing. The chunks
    share a ring of `slots` buffers that the caller owns: chunk k uses slot k % slots, and goes
    through read, process and write in that order; each stage sees the chunks in order. The file
    thread fills the ring first, then writes each processed chunk and reads the chunk that takes
    its slot; processing waits only when the ring holds no chunk read and not yet processed. */
class ChunkPipeline
{
public:
    /** A stage's work on one chunk: (slot, chunk index). */
    using Stage = std::function<void (int slot, std::int64_t chunk)>;

    /** Runs `chunks` chunks through the stages with `slots` buffers (at least 1). process runs on
        the calling thread, read and write on the file thread. The first exception thrown by a
        stage stops both threads and is rethrown here once they have stopped. */
    static void run (int slots, std::int64_t chunks, const Stage& read, const Stage& process, const Stage& write);
};
