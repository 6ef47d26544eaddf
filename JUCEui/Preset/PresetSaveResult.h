#pragma once

#include <juce_core/juce_core.h>

/** What a save of a user preset came to: saved, a question to ask first, or the sentence that tells
    the user why not. */
struct PresetSaveResult
{
    /** A save that worked. */
    static PresetSaveResult success() { return {true, {}}; }

    /** A save refused or failed for `reason`. */
    static PresetSaveResult failure (juce::String reason) { return {false, std::move (reason)}; }

    /** A save as that would replace a preset the user has not agreed to replace as it is now (it
        appeared or changed since the list was read or the question was asked): nothing was
        written; ask whether to replace it, and save again with the replacement confirmed. */
    static PresetSaveResult replaceQuestion() { return {false, {}, true}; }

    /** Whether the preset was written. */
    explicit operator bool() const noexcept { return saved; }

    bool saved = false;
    /** Why nothing was saved, for the message overlay; empty after a success. */
    juce::String error;
    /** Whether the user must be asked before the save can replace a preset. */
    bool mustAskToReplace = false;
};
