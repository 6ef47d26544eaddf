#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <vector>

/** The files a render produces, written all or nothing: each is first written next to its
    destination under a temporary name, and only commit() moves them into place. Files not
    committed are deleted with this object. */
class OutputFiles
{
public:
    /** Starts a 32-bit float WAV file of `channels` channels (1 or 2) that appendWav() then fills
        with `frames` frames. Returns the file's index for appendWav(). Throws RenderError when it
        cannot be written. */
    int startWav (const juce::File& destination, double sampleRate, int channels, juce::int64 frames);

    /** Appends `frames` frames, one array per channel, to the WAV file `index`. Throws RenderError
        when they cannot be written. Any one thread at a time. */
    void appendWav (int index, const float* const* channels, int frames);

    /** Writes image as a PNG file. Throws RenderError when it cannot be written. */
    void addPng (const juce::File& destination, const juce::Image& image);

    /** Completes every WAV file's header and moves every written file to its destination. Throws
        RenderError on failure. */
    void commit();

private:
    struct Output
    {
        std::unique_ptr<juce::TemporaryFile> temporary;
        std::unique_ptr<juce::AudioFormatWriter> writer; // closed before its file is deleted
        juce::FileOutputStream* stream = nullptr;        // owned by the writer
    };

    std::vector<Output> outputs;
};
