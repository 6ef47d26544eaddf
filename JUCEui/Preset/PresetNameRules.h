#pragma once

#include <juce_core/juce_core.h>

/** Which names a user may give a preset. White space around a name is no part of it: cleaned()
    trims it, and the rules judge the trimmed name. The name becomes a file name in the user presets
    folder, so it is refused when it is empty or only white space, is "." or "..", contains a path
    separator ("/" or "\"), contains a control character (U+0000 to U+001F, U+007F to U+009F),
    or would make a file name longer than 255 bytes with its extension. The preset manager and the
    save-as dialog both ask here, so the dialog never offers a name the manager refuses. */
class PresetNameRules
{
public:
    /** `name` as it is saved: without the white space around it. Any thread. */
    static juce::String cleaned (const juce::String& name);

    /** Whether `name` may become the file cleaned (`name`) + "." + `extension`. Any thread. */
    static bool isValidName (const juce::String& name, const juce::String& extension);

    /** Why `name` cannot become the file cleaned (`name`) + "." + `extension`, as a sentence for
        the user; empty when it can. Any thread. */
    static juce::String whyRefused (const juce::String& name, const juce::String& extension);
};
