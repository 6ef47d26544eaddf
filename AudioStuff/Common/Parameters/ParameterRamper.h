#pragma once

#include "AudioStuff/Common/Math/Accelerate/Buffer.h"

#include <atomic>
#include <cstdint>

/** Holds a ramped parameter value and produces its per-frame values, one block at a time.

    The current value is always target + remainingFrames * step; a new ramp starts from the value
    already reached, so retargeting in mid-ramp never jumps.

    Threads: startRamp, dezipperCheck, checkout and init belong to the audio thread (or to a kernel
    that is not processing yet). Any other thread hands a value over with requestRamp: it publishes
    the goal and advances changeCounter, and the audio thread starts the ramp in its next
    dezipperCheck. goal and changeCounter are the only fields that two threads touch, and both are
    atomic. */
class ParameterRamper
{
public:
    /** Allocates the buffer of maxBlockFrames frames, zero-filled; the ramp is settled at 0. */
    ParameterRamper();

    ParameterRamper (const ParameterRamper&) = delete;
    ParameterRamper& operator= (const ParameterRamper&) = delete;

    /** Starts a ramp from the value reached so far to x over `frames` frames, or jumps to x when
        `frames` is 0. With `isInteger` the ramp ends on x rounded half away from zero, while the goal
        keeps x. Returns the (rounded) end value. Audio thread. */
    float startRamp (float x, unsigned long frames, bool isInteger);

    /** Publishes x as the new goal and advances changeCounter, so that the audio thread's next
        dezipperCheck ramps toward it. Lock-free; any thread. */
    void requestRamp (float x) noexcept;

    /** Starts a ramp toward the published goal over `frames` frames (a jump when 0) if a value was
        handed over since the last check; otherwise does nothing. Rounds like startRamp when
        `isInteger`. Audio thread. */
    void dezipperCheck (unsigned long frames, bool isInteger) noexcept
    {
        // Mostly nothing was handed over: one atomic load.
        if (const auto counter = changeCounter.load (std::memory_order_acquire); counter != seenCounter)
            takeHandedOverValue (counter, frames, isInteger);
    }

    /** Writes the values of the next `frames` frames (at most the capacity) into the buffer and
        returns it. Sets `*changed` when the buffer's contents changed, leaves it alone otherwise.
        Audio thread. */
    float* checkout (unsigned long frames, bool* changed) noexcept
    {
        // Mostly the value holds and the buffer still holds it for blocks of the same length.
        if (remainingFrames == 0 && filled && filledFrames == frames)
        {
            lastCheckoutHeld = true;
            return buffer.getData();
        }
        return refill (frames, changed);
    }

    /** True when the last checkout wrote one value over its frames (no ramp ran in them). Audio
        thread. */
    [[nodiscard]] bool heldLastCheckout() const noexcept { return lastCheckoutHeld; }

    /** Snaps to the goal: the ramp ends at once on the requested value. A value handed over but not
        yet picked up is taken as well. Not while the audio thread processes. */
    void init() noexcept;

    /** Zeroes both counters of the hand-over; a request still pending stays pending. Audio thread. */
    void reset() noexcept;

    /** The last value requested (unrounded); any thread. */
    [[nodiscard]] float getGoal() const noexcept { return goal.load (std::memory_order_relaxed); }

    /** The value the current ramp ends on. Audio thread. */
    [[nodiscard]] float getTarget() const noexcept { return target; }

    /** Frames left in the current ramp; 0 when settled. Audio thread. */
    [[nodiscard]] uint64_t getRemainingFrames() const noexcept { return remainingFrames; }

    /** Number of frames the buffer holds. */
    static constexpr uint64_t capacity = maxBlockFrames;

private:
    void beginRamp (float x, unsigned long frames) noexcept;
    void takeHandedOverValue (int32_t counter, unsigned long frames, bool isInteger) noexcept;
    float* refill (unsigned long frames, bool* changed) noexcept;

    std::atomic<float> goal{0.0f};
    float target = 0.0f;
    float step = 0.0f;
    uint64_t remainingFrames = 0;
    std::atomic<int32_t> changeCounter{0};
    int32_t seenCounter = 0;
    bool filled = false;
    bool lastCheckoutHeld = true;
    uint64_t filledFrames = 0;
    Buffer<float> buffer;
};
