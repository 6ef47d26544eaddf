#pragma once

/** One control of a signal block for one `process` call: either a constant or one value per
    frame. `usePerFrame` is set exactly when `perFrame` points at the call's values. */
struct BlockParameter
{
    /** The value of every frame when `usePerFrame` is false. */
    float constant = 0.0f;

    /** The value of frame i is perFrame[i] when `usePerFrame` is true; may be null otherwise. */
    const float* perFrame = nullptr;

    /** Chooses between `perFrame` and `constant`. */
    bool usePerFrame = false;

    /** The per-frame values are known to be one value over the call. */
    bool holds = false;

    /** A control that holds `value` for the whole call. */
    static BlockParameter fromConstant (float value) noexcept { return {value, nullptr, false, false}; }

    /** A per-frame control reading `values`, or a constant `fallback` when `values` is null. */
    static BlockParameter fromPerFrame (const float* values, float fallback = 0.0f) noexcept
    {
        return values != nullptr ? BlockParameter{fallback, values, true, false} : fromConstant (fallback);
    }

    /** A per-frame control whose `values` are known to be one value over the call. */
    static BlockParameter fromHeld (const float* values) noexcept { return {values[0], values, true, true}; }

    /** The control's value at frame i of the call. */
    [[nodiscard]] float at (unsigned long i) const noexcept { return usePerFrame ? perFrame[i] : constant; }

    /** The same control seen from frame `frames` onwards. */
    [[nodiscard]] BlockParameter advancedBy (unsigned long frames) const noexcept
    {
        return usePerFrame ? BlockParameter{constant, perFrame + frames, true, holds} : *this;
    }
};
