#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Finds and loads the built VST3 and LV2 bundles through JUCE's own plug-in hosting, as a host
    does. Message thread. */
class BuiltPluginLoader
{
public:
    BuiltPluginLoader();

    /** The built plug-in of `format` ("VST3" or "LV2") as a host's scan describes it; an empty
        description when the bundle holds none. */
    juce::PluginDescription describe (const juce::String& format);

    /** A new instance of the described plug-in, or nullptr with the host's reason in `error`. */
    std::unique_ptr<juce::AudioPluginInstance> instantiate (const juce::PluginDescription& description,
                                                            double sampleRate, int blockSize, juce::String& error);

private:
    juce::AudioPluginFormatManager formats;
};
