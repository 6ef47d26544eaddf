#pragma once

#include "AudioStuff/Common/Parameters/CurveFunction.h"
#include "AudioStuff/Common/Parameters/ParameterBase.h"
#include "AudioStuff/Common/Parameters/ParameterFlags.h"
#include "AudioStuff/Common/Parameters/ParameterTemplate.h"
#include "AudioStuff/Common/Parameters/ParameterUnit.h"
#include "AudioStuff/Common/Parameters/ParameterValue.h"

#include <atomic>
#include <string>
#include <vector>

class ModulationDestinationGroup;

/** A DSP parameter: its range and unit as the host, editor and presets see it (the UI value), its
    value as the signal code reads it (the DSP value: UI value times `ratio`, a note number for a
    logarithmic frequency, or a table entry), and the ramp that smooths its changes.

    The description fields are constant after construction and may be read on any thread. Value
    operations belong to the audio thread unless their comment says otherwise. */
class Parameter : public ParameterBase
{
public:
    /** A parameter without tables or curves; a ramped one unless `flags` contains NoRamp. */
    Parameter (int32_t index, std::string name, float min, float max, float defaultValue, ParameterUnit unit, const std::vector<ParameterFlags>& flags, float ratio);

    /** A parameter described by a template. Throws std::out_of_range when `feedbackSize` does not
        fit in 32 bits. */
    Parameter (int32_t index, std::string name, const ParameterTemplate& parameterTemplate, float defaultValue, unsigned long feedbackSize);

    //==============================================================================
    /** Stores a DSP value: starts a ramp over `frames` frames (a jump when 0), or stores it at once
        without a ramper. Returns the value stored. Audio thread. */
    float setValue (float v, unsigned long frames);

    /** Hands a DSP value over from any thread: without a ramper it is stored at once; with one the
        audio thread ramps toward it from its next prepare on. Lock-free. */
    void requestValue (float v) noexcept;

    /** The requested DSP value (not the value a ramp has reached). Any thread. */
    [[nodiscard]] float getDSPValue() const noexcept;

    /** The requested value; for a value-table parameter its table index. Any thread. */
    [[nodiscard]] float getUIValue() const;

    /** Fills and returns the ramp buffer for the next `frames` frames, or null without a ramper.
        Sets `*changed` when the contents changed. */
    float* checkoutValue (unsigned long frames, bool* changed) noexcept { return value.ramper != nullptr ? value.ramper->checkout (frames, changed) : nullptr; }

    /** True when the last checkoutValue wrote one value over its frames (always for a parameter
        without ramp). */
    [[nodiscard]] bool heldLastCheckout() const noexcept { return value.ramper == nullptr || value.ramper->heldLastCheckout(); }

    /** Starts the ramp toward a value handed over with requestValue, over `frames` frames. */
    void prepare (unsigned long frames) noexcept
    {
        if (value.ramper != nullptr)
            value.ramper->dezipperCheck (frames, value.isInteger);
    }

    /** Snaps a ramp to its goal. Not while the audio thread processes. */
    void init() noexcept;

    /** Zeroes the hand-over counters. */
    void reset() noexcept;

    //==============================================================================
    /** Index of the entry of the (ascending) value table nearest to `value`; ties go to the lower
        index. `hint` is tried first. 0 for an empty table. */
    [[nodiscard]] float valueToIndex (float value, float hint) const noexcept;

    /** Replaces each DSP value of `buffer` by its table index, using and updating `lastIndex`. */
    void valueToIndex (float* buffer, unsigned long count) noexcept;

    /** Replaces each index of `buffer` (clamped and rounded) by its table entry. */
    void indexToValue (float* buffer, unsigned long count) const noexcept;

    /** The UI value of a DSP value: the table index, or dsp / ratio clamped to min..max (NaN gives
        max). Does not undo the note domain. */
    [[nodiscard]] float convertValueForUI (float dsp) const noexcept;

    /** The DSP value of the UI value `uiValue`, as setValue takes it. Immediate (NoRamp): `uiValue`
        clamped to min * ratio..max * ratio. Value table: the entry at `uiValue` rounded and clamped
        to 0..max, remembering `uiValue` clamped to 0..max as uiIndex. Frequency without
        LinearFrequency: its note number clamped to those of min and max. Otherwise: uiValue * ratio
        clamped to min * ratio..max * ratio. NaN gives the top. Throws std::out_of_range when max
        passes the end of the value table. Any thread. */
    float convertValueForDSP (float uiValue);

    /** What a kernel's updateParameter receives when this immediate parameter is set to `uiValue`
        and stores `dspValue` (from convertValueForDSP): here `uiValue` itself, unclamped, as kernels
        index their own tables with it. */
    [[nodiscard]] virtual float convertValueForKernel (float uiValue, float dspValue) const;

    /** The UI value last set, not the value a ramp has reached: the requested DSP value converted
        back (note domain undone), or uiIndex for a value table. Any thread. */
    [[nodiscard]] float getRequestedUIValue() const;

    //==============================================================================
    /** The display text of a UI value (see ParameterUnit). Throws std::out_of_range when a name or
        table entry is asked for outside its table. Message thread. */
    virtual std::string stringFromValue (float v) const;

    /** `v` in fixed notation with `decimals` decimals; for a range inside (-1, 1) always 2 decimals
        without the leading zero (".25", "-.50"). */
    [[nodiscard]] std::string stringWithDecimals (float v, int decimals) const;

    /** The first whole number from trunc(min) up to max whose text is exactly `text`, or 0. */
    [[nodiscard]] float stringToIntValue (const char* text) const;

    /** True when `flag` is among the parameter's flags. */
    [[nodiscard]] bool hasFlag (ParameterFlags flag) const noexcept { return (flags & flagBit (flag)) != 0; }

    //==============================================================================
    float min;
    float max;
    float defaultValue;
    ParameterUnit unit;
    uint32_t flags;
    float ratio = 1.0f;
    std::vector<float> values;
    std::vector<std::string> valueNames;

    /** For a value-table parameter, the last UI value set, clamped to 0..max. Any thread. */
    std::atomic<float> uiIndex{0.0f};

    ModulationDestinationGroup* destinationGroup = nullptr;
    CurveFunction fromNormalised = nullptr;
    CurveFunction toNormalised = nullptr;
    std::string (*stringFunction) (int) = nullptr;
    ParameterValue value;

    /** Hint kept by the buffer form of valueToIndex. Audio thread. */
    float lastIndex = 0.0f;
};
