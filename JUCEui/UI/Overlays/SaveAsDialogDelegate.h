#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** Told when the user saves from a SaveAsDialog (the preset browser). */
class SaveAsDialogDelegate
{
public:
    virtual ~SaveAsDialogDelegate() = default;

    /** Save the current state as `name` (as typed, a name PresetNameRules accepts) with these
        categories (lower case). */
    virtual void onSavePresetAs (juce::String name, std::vector<juce::String> categories) = 0;
};
