#include "tools/WavoloRender/ChunkPipeline.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <semaphore>
#include <thread>

namespace
{
/** What the three stages share: one semaphore per hand-over, and the first failure. */
struct Ring
{
    explicit Ring (int slots)
        : free (slots)
    {
    }

    std::counting_semaphore<> free, read{0}, processed{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    std::exception_ptr error;

    /** Keeps the first error and wakes every stage, which then stops. */
    void fail (std::exception_ptr exception)
    {
        {
            const std::scoped_lock lock (errorLock);

            if (error == nullptr)
                error = exception;
        }

        failed = true;

        // Each semaphore has one waiting stage; one release more than it could consume is enough.
        for (auto* semaphore : {&free, &read, &processed})
            semaphore->release (2);
    }
};

/** Runs stage over every chunk, each after `input` hands it over and before it is handed on. */
void runStage (Ring& ring, int slots, std::int64_t chunks, const ChunkPipeline::Stage& stage, std::counting_semaphore<>& input, std::counting_semaphore<>& output)
{
    try
    {
        for (std::int64_t chunk = 0; chunk < chunks; ++chunk)
        {
            input.acquire();

            if (ring.failed)
                return;

            stage (static_cast<int> (chunk % slots), chunk);
            output.release();
        }
    }
    catch (...)
    {
        ring.fail (std::current_exception());
    }
}
} // namespace

void ChunkPipeline::run (int slots, std::int64_t chunks, const Stage& read, const Stage& process, const Stage& write)
{
    Ring ring (slots);

    {
        // The threads are joined when they go out of scope, also when the second cannot start.
        std::jthread reader, writer;

        try
        {
            reader = std::jthread (runStage, std::ref (ring), slots, chunks, std::cref (read), std::ref (ring.free), std::ref (ring.read));
            writer = std::jthread (runStage, std::ref (ring), slots, chunks, std::cref (write), std::ref (ring.processed), std::ref (ring.free));
        }
        catch (...)
        {
            ring.fail (std::current_exception());
        }

        runStage (ring, slots, chunks, process, ring.read, ring.processed);
    }

    if (ring.error != nullptr)
        std::rethrow_exception (ring.error);
}
