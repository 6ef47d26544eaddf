#include "AudioStuff/Common/Parameters/ParameterRamper.h"

#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"

#include <algorithm>
#include <cmath>

ParameterRamper::ParameterRamper()
    : buffer (capacity, 0.0f)
{
}

float ParameterRamper::startRamp (float x, unsigned long frames, bool isInteger)
{
    goal.store (x, std::memory_order_relaxed);

    if (isInteger)
        x = std::round (x);

    if (frames == 0)
        goal.store (x, std::memory_order_relaxed);

    beginRamp (x, frames);
    return x;
}

void ParameterRamper::requestRamp (float x) noexcept
{
    goal.store (x, std::memory_order_relaxed);
    // The release pairs with the acquire in dezipperCheck, so the new goal is visible there.
    changeCounter.fetch_add (1, std::memory_order_release);
}

void ParameterRamper::takeHandedOverValue (int32_t counter, unsigned long frames, bool isInteger) noexcept
{
    seenCounter = counter;
    auto x = goal.load (std::memory_order_relaxed);
    if (isInteger)
        x = std::round (x);

    // The goal itself stays as published: another thread may already have written a newer one.
    beginRamp (x, frames);
}

void ParameterRamper::beginRamp (float x, unsigned long frames) noexcept
{
    if (frames > 0)
    {
        // The value reached so far, minus the new end, spread over the new ramp.
        step = (static_cast<float> (remainingFrames) * step + target - x) / static_cast<float> (frames);
        remainingFrames = frames;
        target = x;
    }
    else
    {
        target = x;
        step = 0.0f;
        remainingFrames = 0;
        filled = false;
    }
}

float* ParameterRamper::refill (unsigned long frames, bool* changed) noexcept
{
    frames = std::min<unsigned long> (frames, capacity);
    auto* values = buffer.getData();
    lastCheckoutHeld = remainingFrames == 0;

    if (remainingFrames > 0)
    {
        const auto start = static_cast<float> (remainingFrames) * step + target;
        SignalProcessing::ramp (start, -step, values, frames);
        // A ramp shorter than the block holds its end value.
        SignalProcessing::clip (values, std::min (start, target), std::max (start, target), values, frames);
        *changed = true;
        remainingFrames = remainingFrames > frames ? remainingFrames - frames : 0;
        filled = false;
    }
    else if (! filled || filledFrames != frames)
    {
        SignalProcessing::fill (values, target, frames);
        filled = true;
        filledFrames = frames;
        *changed = true;
    }

    return values;
}

void ParameterRamper::init() noexcept
{
    seenCounter = changeCounter.load (std::memory_order_acquire);
    target = goal.load (std::memory_order_relaxed);
    step = 0.0f;
    remainingFrames = 0;
    filled = false;
}

void ParameterRamper::reset() noexcept
{
    const auto pending = changeCounter.exchange (0, std::memory_order_acq_rel) != seenCounter;
    // A value handed over but not yet picked up must still reach the ramp.
    seenCounter = pending ? -1 : 0;
}
