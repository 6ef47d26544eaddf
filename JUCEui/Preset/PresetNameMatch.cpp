/*
 * Finds the listed preset a name means in two passes: first an exact match after normalisation,
 * then a case-folded match, which counts only when exactly one listed name gives it.
 */
#include "JUCEui/Preset/PresetNameMatch.h"

#include "JUCEui/Preset/TextRules.h"

int PresetNameMatch::pick (const juce::String& name, const juce::StringArray& listedNames)
{
    const auto spelled = TextRules::normalised (name);

    for (int i = 0; i < listedNames.size(); ++i)
        if (TextRules::normalised (listedNames[i]) == spelled)
            return i;

    const auto key = TextRules::folded (name);
    auto found = -1;

    for (int i = 0; i < listedNames.size(); ++i)
    {
        if (TextRules::folded (listedNames[i]) != key)
            continue;

        // A second folded match makes the name ambiguous, so it means no preset.
        if (found >= 0)
            return -1;

        found = i;
    }

    return found;
}

juce::String PresetNameMatch::withFactoryCapitals (const juce::String& name)
{
    constexpr juce::juce_wchar capitalIWithDot = 0x130;
    return name.replaceCharacter (capitalIWithDot, 'I');
}
