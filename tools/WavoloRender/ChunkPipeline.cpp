#include "tools/WavoloRender/ChunkPipeline.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <semaphore>
#include <thread>
#include <utility>

namespace
{
/** What the two threads share: a semaphore for each hand-over, and the first failure. */
struct Ring
{
    std::counting_semaphore<> read{0}, processed{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    std::exception_ptr error;

    /** Keeps the first error and wakes both threads, which then stop. */
    void fail (std::exception_ptr exception)
    {
        {
            const std::scoped_lock lock (errorLock);

            if (error == nullptr)
                error = std::move (exception);
        }

        failed = true;

        // Each semaphore has one waiting thread; one release more than it could consume is enough.
        read.release (2);
        processed.release (2);
    }

    /** Waits for the next hand-over on semaphore; false when the pipeline has failed. */
    bool take (std::counting_semaphore<>& semaphore)
    {
        semaphore.acquire();
        return ! failed;
    }
};

/** The file thread: fills the ring, then writes each processed chunk and reads the chunk that
    takes its slot. Reading and writing share one thread so that, with processing, the render
    keeps two cores busy and never has a third thread take turns with processing. */
void readAndWrite (Ring& ring, int slots, std::int64_t chunks, const ChunkPipeline::Stage& read, const ChunkPipeline::Stage& write)
{
    try
    {
        for (std::int64_t chunk = 0; chunk < std::min<std::int64_t> (slots, chunks); ++chunk)
        {
            read (static_cast<int> (chunk), chunk);
            ring.read.release();
        }

        for (std::int64_t chunk = 0; chunk < chunks; ++chunk)
        {
            if (! ring.take (ring.processed))
                return;

            const auto slot = static_cast<int> (chunk % slots);
            write (slot, chunk);

            if (chunk + slots < chunks)
            {
                read (slot, chunk + slots);
                ring.read.release();
            }
        }
    }
    catch (...)
    {
        ring.fail (std::current_exception());
    }
}

void process (Ring& ring, int slots, std::int64_t chunks, const ChunkPipeline::Stage& stage)
{
    try
    {
        for (std::int64_t chunk = 0; chunk < chunks; ++chunk)
        {
            if (! ring.take (ring.read))
                return;

            stage (static_cast<int> (chunk % slots), chunk);
            ring.processed.release();
        }
    }
    catch (...)
    {
        ring.fail (std::current_exception());
    }
}
} // namespace

void ChunkPipeline::run (int slots, std::int64_t chunks, const Stage& read, const Stage& processStage, const Stage& write)
{
    Ring ring;

    {
        // The thread is joined when it goes out of scope.
        std::jthread files;

        try
        {
            files = std::jthread (readAndWrite, std::ref (ring), slots, chunks, std::cref (read), std::cref (write));
        }
        catch (...)
        {
            ring.fail (std::current_exception());
        }

        process (ring, slots, chunks, processStage);
    }

    if (ring.error != nullptr)
        std::rethrow_exception (ring.error);
}
