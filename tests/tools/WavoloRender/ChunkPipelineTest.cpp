#include "tools/WavoloRender/ChunkPipeline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
/** Sleeps now and then for a few microseconds, so that the stages overtake each other in every way. */
void jitter (std::minstd_rand& random)
{
    if (random() % 4 == 0)
        std::this_thread::sleep_for (std::chrono::microseconds (random() % 50));
}

struct RingCase
{
    int slots;
    std::int64_t chunks;
};

class ChunkPipelineRing : public ::testing::TestWithParam<RingCase>
{
};

enum class Stage
{
    read,
    process,
    write
};

class ChunkPipelineError : public ::testing::TestWithParam<Stage>
{
};
} // namespace

// Each stage must find in its slot what the stage before left there for the same chunk: a slot
// handed on too early would show another chunk's value.
TEST_P (ChunkPipelineRing, HandsEveryChunkThroughTheStagesInOrder)
{
    const auto [slots, chunks] = GetParam();
    std::vector<std::int64_t> ring (static_cast<size_t> (slots), -1);
    std::vector<std::int64_t> written;
    // Fixed seeds: each case repeats the same interleaving run after run.
    std::minstd_rand readRandom (1), processRandom (2), writeRandom (3); // NOLINT(cert-msc32-c, cert-msc51-cpp)

    ChunkPipeline::run (
        slots, chunks,
        [&] (int slot, std::int64_t chunk)
        {
            jitter (readRandom);
            ring[static_cast<size_t> (slot)] = chunk;
        },
        [&] (int slot, std::int64_t chunk)
        {
            jitter (processRandom);
            ASSERT_EQ (ring[static_cast<size_t> (slot)], chunk);
            ring[static_cast<size_t> (slot)] = -chunk - 1;
        },
        [&] (int slot, std::int64_t chunk)
        {
            jitter (writeRandom);
            ASSERT_EQ (ring[static_cast<size_t> (slot)], -chunk - 1);
            written.push_back (chunk);
        });

    ASSERT_EQ (written.size(), static_cast<size_t> (chunks));

    for (size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ (written[i], static_cast<std::int64_t> (i));
}

INSTANTIATE_TEST_SUITE_P (Rings, ChunkPipelineRing, ::testing::Values (RingCase{1, 40}, RingCase{4, 300}, RingCase{4, 0}));

// A stage that fails (a file that cannot be read or written) stops the other two, however far
// ahead or behind they are, and the error reaches the caller.
TEST_P (ChunkPipelineError, AFailingStageStopsTheOthersAndTheErrorIsRethrown)
{
    constexpr std::int64_t failingChunk = 5;
    std::int64_t lastWritten = -1;

    const auto stage = [&] (Stage which)
    {
        return [&, which] (int, std::int64_t chunk)
        {
            if (which == GetParam() && chunk == failingChunk)
                throw std::runtime_error ("disk full");

            if (which == Stage::write)
                lastWritten = chunk;
        };
    };

    EXPECT_THROW (
        {
            try
            {
                ChunkPipeline::run (3, 100000, stage (Stage::read), stage (Stage::process), stage (Stage::write));
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ (error.what(), "disk full");
                throw;
            }
        },
        std::runtime_error);

    EXPECT_LT (lastWritten, failingChunk);
}

INSTANTIATE_TEST_SUITE_P (Stages, ChunkPipelineError, ::testing::Values (Stage::read, Stage::process, Stage::write));
