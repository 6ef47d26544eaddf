#pragma once

#include <juce_core/juce_core.h>

/** The description of a preset folder that the browser shows: its type and, for a pack, the text
    and addresses read from its "packInfo.plist". A copyable value. */
struct PackInfo
{
    /** What kind of folder this describes. */
    enum DirectoryType
    {
        allPresets = 0, ///< the folder of all presets ("ALL")
        user = 1,       ///< the user presets ("USER")
        favourites = 2, ///< the favourite presets ("FAVOURITES")
        pack = 3        ///< a factory folder or a pack
    };

    DirectoryType type = pack;
    juce::String packName;
    juce::String packDescription;
    juce::URL webUrl;
    juce::URL packageUrl;

    /** Fraction of the pack's content downloaded so far, 0 to 1. Written on the download's thread
        and read by the browser, hence atomic. */
    juce::Atomic<float> downloadProgress{0.0f};

    /** The pack comes from the product's maker. */
    bool isMakerPack = false;
};
