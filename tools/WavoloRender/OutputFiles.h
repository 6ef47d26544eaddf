#pragma once

#include "tools/WavoloRender/AudioClip.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <vector>

/** The files a render produces, written all or nothing: each is first written next to its
    destination under a temporary name, and only commit() moves them into place. Files not
    committed are deleted with this object. */
class OutputFiles
{
public:
    /** Writes clip as a 32-bit float WAV file. Throws RenderError when it cannot be written. */
    void addWav (const juce::File& destination, const AudioClip& clip);

    /** Writes image as a PNG file. Throws RenderError when it cannot be written. */
    void addPng (const juce::File& destination, const juce::Image& image);

    /** Moves every written file to its destination. Throws RenderError on failure. */
    void commit();

private:
    std::vector<std::unique_ptr<juce::TemporaryFile>> temporaries;
};
