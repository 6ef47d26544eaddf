/*
 * Turns the text given to --preset into either a file, resolved against the current folder, or
 * exactly one preset listed by the manager. find tests in a fixed order: a slash means a file, a
 * known source prefix narrows the search, presetsNamed gathers the matches, and a name with the
 * preset extension that matches nothing is a file. Any ambiguity, whether a file against a preset
 * or several presets, throws RenderError with the spellings that would choose one.
 */
#include "tools/WavoloRender/PresetChoice.h"

#include "JUCEui/Preset/PresetManager.h"
#include "JUCEui/Preset/TextRules.h"
#include "WavoloEQ/WavoloEQProcessor.h"
#include "tools/WavoloRender/RenderError.h"

#include <vector>

namespace
{
bool isSource (const juce::String& text)
{
    // Only these three prefixes count, so text such as "my:preset" is looked up whole as a name.
    return text == "factory" || text == "user" || text == "pack";
}

/** The listed presets of `source` (any when empty) that are the same name as `name`
    (TextRules::sameName: in any letter case or normalisation). Presets that share a name are
    told apart by the exact spelling, as PresetNameMatch does. */
std::vector<Preset*> presetsNamed (const PresetManager& manager, const juce::String& name, const juce::String& source)
{
    std::vector<Preset*> found;

    for (const auto& preset : manager.getPresets())
        if (TextRules::sameName (preset->name, name) && (source.isEmpty() || PresetChoice::sourceOf (*preset) == source))
            found.push_back (preset.get());

    // The stricter normalised comparison runs only when the loose rule finds several presets. If
    // none of them is spelled exactly like the name, every loose match is returned, and find
    // reports them as ambiguous.
    if (found.size() > 1)
    {
        std::vector<Preset*> exact;

        for (auto* preset : found)
            if (TextRules::normalised (preset->name) == TextRules::normalised (name))
                exact.push_back (preset);

        if (! exact.empty())
            return exact;
    }

    return found;
}
} // namespace

juce::String PresetChoice::sourceOf (const Preset& preset)
{
    // builtInDefault and factoryArchive leave the switch, as would any other type value, and all
    // of them are reported as "factory".
    switch (preset.type)
    {
        case Preset::userFile:
            return "user";
        case Preset::otherFile:
            return "pack";
        case Preset::builtInDefault:
        case Preset::factoryArchive:
            break;
    }

    return "factory";
}

PresetChoice PresetChoice::find (const PresetManager& manager, const juce::String& text)
{
    const auto fileInCurrentFolder = [] (const juce::String& path)
    { return juce::File::getCurrentWorkingDirectory().getChildFile (path); };

    // The slash test comes first, so any path with a folder part never reaches the preset list.
    // This is why "./NAME" always means a file.
    if (text.containsChar ('/'))
        return {fileInCurrentFolder (text), nullptr};

    const auto prefix = text.upToFirstOccurrenceOf (":", false, false);
    // An unknown prefix leaves hasPrefix false, and the whole text, colon included, is then used
    // as the name.
    const auto hasPrefix = text.containsChar (':') && isSource (prefix);
    const auto name = hasPrefix ? text.fromFirstOccurrenceOf (":", false, false) : text;
    const auto found = presetsNamed (manager, name, hasPrefix ? prefix : juce::String());
    // A prefix always means a listed preset. Both the text and the extension pass through
    // TextRules::folded before the suffix test.
    const auto looksLikeFile = ! hasPrefix && TextRules::folded (text).endsWith (TextRules::folded (juce::String (".") + WavoloEQProcessor::presetExtension));

    if (found.empty() && looksLikeFile)
        return {fileInCurrentFolder (text), nullptr};

    if (found.empty())
        throw RenderError (("unknown preset \"" + text + "\" (see --list-presets)").toStdString());

    // This is reached only when a preset matched. A missing file then gives way to the preset
    // without an error.
    if (looksLikeFile && fileInCurrentFolder (text).exists())
        throw RenderError (("--preset \"" + text + "\" is both a file and a listed preset: write \"./" + text + "\" for the file or \"" + sourceOf (*found.front()) + ":" + text + "\" for the preset").toStdString());

    if (found.size() > 1)
    {
        juce::StringArray choices;

        // Presets that give the same prefix and name collapse into one choice in the message.
        for (auto* preset : found)
            choices.addIfNotAlreadyThere (sourceOf (*preset) + ":" + preset->name);

        throw RenderError (("--preset \"" + text + "\" names more than one preset: write " + choices.joinIntoString (" or ")).toStdString());
    }

    return {{}, found.front()};
}
