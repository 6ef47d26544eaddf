#include "JUCEui/Preset/UserPresetStore.h"

#include "JUCEui/Preset/PresetFileWriter.h"
#include "JUCEui/Preset/PresetNameRules.h"
#include "JUCEui/Preset/ResourcesManager.h"
#include "JUCEui/Preset/TextCase.h"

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
    juce::StringArray names;

    for (const auto& file : presetFilesIn (presetsFolder()))
    {
        entries.push_back ({file, TextCase::toUpperCase (file.getFileNameWithoutExtension())});
        names.add (entries.back().name);
    }

    for (const auto& file : presetFilesIn (legacyFolder()))
        if (const auto name = TextCase::toUpperCase (file.getFileNameWithoutExtension()); ! names.contains (name))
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

    const auto file = folder.getChildFile (name + "." + extension);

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

    removeFilesNamedLike (legacyFolder(), file.getFileName(), {});
    return file;
}

bool UserPresetStore::write (const juce::String& name, const juce::XmlElement& preset) const
{
    const auto file = fileFor (name);

    if (file == juce::File() || ! PresetFileWriter::writeAtomically (preset, file))
        return false;

    removeFilesNamedLike (legacyFolder(), file.getFileName(), {});
    removeFilesNamedLike (file.getParentDirectory(), file.getFileName(), file);
    return true;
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

    removeFilesNamedLike (legacyFolder(), fileName, {});
    return true;
}

void UserPresetStore::removeFilesNamedLike (const juce::File& folder, const juce::String& fileName, const juce::File& except)
{
    // Preset names are held in upper case while files keep the name as typed, so on a file system
    // that tells case apart the match must ignore case.
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*"))
        if (file != except && file.getFileName().equalsIgnoreCase (fileName))
            file.deleteFile();
}
