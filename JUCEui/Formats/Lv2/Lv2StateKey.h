#pragma once

#include <juce_core/juce_core.h>

/** The LV2 state property under which JUCE's LV2 wrapper keeps the plug-in's state text: the
    plug-in's URI followed by ":StateString" (JucePluginLV2UriState in JUCE 7.0.5's
    juce_LV2_Client.cpp). The LV2 guard checks the text under this key before the wrapper decodes
    it, so the key must be the wrapper's own: a test saves a state through the built plug-in and
    compares. Any thread. */
struct Lv2StateKey
{
    /** The key of the plug-in whose LV2 URI is `pluginUri`. */
    static juce::String forPlugin (const juce::String& pluginUri) { return pluginUri + ":StateString"; }
};
