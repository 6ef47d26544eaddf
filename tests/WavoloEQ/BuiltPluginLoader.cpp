#include "WavoloEQ/BuiltPluginLoader.h"

BuiltPluginLoader::BuiltPluginLoader()
{
    formats.addFormat (new juce::VST3PluginFormat());
    formats.addFormat (new juce::LV2PluginFormat());
}

juce::PluginDescription BuiltPluginLoader::describe (const juce::String& format)
{
    juce::OwnedArray<juce::PluginDescription> found;

    if (format == "VST3")
        formats.getFormat (0)->findAllTypesForFile (found, juce::File (WAVOLO_VST3_PATH).getFullPathName());
    else
    {
        // Load the bundle's folder, then ask for the plug-in by its absolute URI: a bundle-relative
        // URI in the manifest would not be found.
        formats.getFormat (1)->searchPathsForPlugins (juce::FileSearchPath (juce::File (WAVOLO_LV2_PATH).getParentDirectory().getFullPathName()), false, false);
        formats.getFormat (1)->findAllTypesForFile (found, WAVOLO_LV2_URI);
    }

    return found.isEmpty() ? juce::PluginDescription() : *found.getFirst();
}

std::unique_ptr<juce::AudioPluginInstance> BuiltPluginLoader::instantiate (const juce::PluginDescription& description,
                                                                           double sampleRate, int blockSize, juce::String& error)
{
    return formats.createPluginInstance (description, sampleRate, blockSize, error);
}
