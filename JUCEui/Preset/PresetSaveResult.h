#pragma once

#include <juce_core/juce_core.h>

/** What a save of a user preset came to: saved, or the sentence that tells the user why not. */
struct PresetSaveResult
{
    /** A save that worked. */
    static PresetSaveResult success() { return {true, {}}; }

    /** A save refused or failed for `reason`. */
    static PresetSaveResult failure (juce::String reason) { return {false, std::move (reason)}; }

    /** Whether the preset was written. */
    explicit operator bool() const noexcept { return saved; }

    bool saved = false;
    /** Why nothing was saved, for the message overlay; empty after a success. */
    juce::String error;
};
