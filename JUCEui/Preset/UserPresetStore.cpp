#include "JUCEui/Preset/UserPresetStore.h"

#include "JUCEui/Preset/PresetFileWriter.h"
#include "JUCEui/Preset/PresetNameRules.h"
#include "JUCEui/Preset/ResourcesManager.h"
#include "JUCEui/Preset/TextRules.h"

#include <algorithm>

UserPresetStore::UserPresetStore (juce::String presetExtension)
    : extension (std::move (presetExtension))
{
}

juce::File UserPresetStore::presetsFolder() const
{
    return ResourcesManager::getUserDirectory ("Presets");
}

juce::File UserPresetStore::legacyFolder() const
{
    return ResourcesManager::getUserDirectory ({});
}

juce::Array<juce::File> UserPresetStore::presetFilesIn (const juce::File& folder) const
{
    if (folder == juce::File())
        return {};

    auto files = folder.findChildFiles (juce::File::findFiles, false, "*." + extension);
    files.sort();
    return files;
}

std::vector<UserPresetStore::Entry> UserPresetStore::scan() const
{
    std::vector<Entry> entries;
    juce::StringArray upperCaseNames;
    const auto files = presetFilesIn (presetsFolder());

    for (const auto& file : files)
        upperCaseNames.add (TextRules::toUpperCase (file.getFileNameWithoutExtension()));

    for (int i = 0; i < files.size(); ++i)
    {
        const auto sharesItsName = std::count (upperCaseNames.begin(), upperCaseNames.end(), upperCaseNames[i]) > 1;
        entries.push_back ({files[i], sharesItsName ? files[i].getFileNameWithoutExtension() : upperCaseNames[i]});
    }

    for (const auto& file : presetFilesIn (legacyFolder()))
        if (const auto name = TextRules::toUpperCase (file.getFileNameWithoutExtension()); ! upperCaseNames.contains (name))
            entries.push_back ({file, name});

    return entries;
}

juce::File UserPresetStore::fileFor (const juce::String& name) const
{
    if (! PresetNameRules::isValidName (name, extension))
        return {};

    const auto folder = presetsFolder();

    if (folder == juce::File())
        return {};

    const auto file = folder.getChildFile (PresetNameRules::cleaned (name) + "." + extension);

    // The name rules keep the file in the folder; this guards the rules.
    return file.getParentDirectory() == folder ? file : juce::File();
}

juce::File UserPresetStore::createFile (const juce::String& name) const
{
    auto file = fileFor (name);

    if (file == juce::File())
        return {};

    if (! file.existsAsFile() && ! file.create().wasOk())
        return {};

    for (const auto& legacy : filesNamedLike (legacyFolder(), file.getFileName(), {}))
        legacy.deleteFile();

    return file;
}

bool UserPresetStore::write (const juce::String& name, const juce::XmlElement& preset) const
{
    const auto file = fileFor (name);

    if (file == juce::File())
        return false;

    const auto hadOwnFile = file.existsAsFile();
    const auto otherCases = filesNamedLike (file.getParentDirectory(), file.getFileName(), file);

    if (! PresetFileWriter::writeAtomically (preset, file))
        return false;

    for (const auto& legacy : filesNamedLike (legacyFolder(), file.getFileName(), {}))
        legacy.deleteFile();

    // The lists showed one preset of this name, the file of another case: the saved one takes its
    // place. Where several cases are listed, each is a preset of its own and stays.
    if (! hadOwnFile && otherCases.size() == 1)
        otherCases.getFirst().deleteFile();

    return true;
}

juce::File UserPresetStore::rewrite (const juce::File& presetFile, const juce::XmlElement& preset) const
{
    const auto folder = presetsFolder();
    const auto isLegacy = presetFile.getParentDirectory() == legacyFolder();

    if (folder == juce::File() || (presetFile.getParentDirectory() != folder && ! isLegacy))
        return {};

    auto target = folder.getChildFile (presetFile.getFileName());

    if (! PresetFileWriter::writeAtomically (preset, target))
        return {};

    if (isLegacy)
        presetFile.deleteFile();

    return target;
}

bool UserPresetStore::remove (const juce::String& presetName, const juce::File& presetFile) const
{
    const auto folder = presetsFolder();

    if (folder == juce::File())
        return false;

    const auto fileName = presetName + "." + extension;
    juce::File target;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*"))
        if (file.getFileName().equalsIgnoreCase (fileName) && (target == juce::File() || file == presetFile))
            target = file;

    if (target == juce::File() || ! target.deleteFile())
        return false;

    for (const auto& legacy : filesNamedLike (legacyFolder(), fileName, {}))
        legacy.deleteFile();

    return true;
}

juce::Array<juce::File> UserPresetStore::filesNamedLike (const juce::File& folder, const juce::String& fileName, const juce::File& except)
{
    // Preset names are held in upper case while files keep the name as typed, so on a file system
    // that tells case apart the match must ignore case.
    juce::Array<juce::File> files;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*"))
        if (file != except && file.getFileName().equalsIgnoreCase (fileName))
            files.add (file);

    return files;
}
