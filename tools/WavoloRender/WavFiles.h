#pragma once

#include "tools/WavoloRender/AudioClip.h"

#include <juce_core/juce_core.h>

/** Reading of the renderer's input WAV files. */
class WavFiles
{
public:
    /** Reads a mono or stereo WAV file. Throws RenderError when the file cannot be opened, is not
        a WAV file or has more than two channels. */
    static AudioClip read (const juce::File& file);
};
