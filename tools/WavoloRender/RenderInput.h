#pragma once

#include "tools/WavoloRender/AudioClip.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <vector>

/** The audio a render reads: a mono or stereo WAV file, streamed from disk stretch by stretch, or
    a clip in memory (the demo signal). */
class RenderInput
{
public:
    /** Opens a mono or stereo WAV file and reads its header. Throws RenderError when the file
        is not a regular file (a pipe is refused) or cannot be opened, when its layout fails
        WavLayout's check, or when it has more than two channels, more frames than an int holds
        or no sample rate. */
    static RenderInput openWav (const juce::File& file);

    /** Reads from clip. */
    explicit RenderInput (AudioClip clip);

    /** 1 (mono) or 2 (stereo). */
    [[nodiscard]] int getNumChannels() const noexcept { return channels; }

    /** Frames per second. */
    [[nodiscard]] double getSampleRate() const noexcept { return sampleRate; }

    /** Length in frames. */
    [[nodiscard]] juce::int64 getLength() const noexcept { return length; }

    /** Reads frames start .. start + frames (within the length) into one array per channel,
        converted to floats. Throws RenderError when the file cannot be read. Any one thread at a
        time. */
    void read (float* const* destination, juce::int64 start, int frames);

private:
    RenderInput (const juce::File& file, std::unique_ptr<juce::AudioFormatReader> reader);

    void openFloatData();

    juce::File file;
    std::unique_ptr<juce::AudioFormatReader> reader;

    // 32-bit float samples are read past the WAV reader: its own stream, the data's position, and
    // the interleaved frames of a stereo read.
    std::unique_ptr<juce::FileInputStream> floatData;
    juce::int64 dataStart = 0;
    std::vector<float> interleaved;

    AudioClip clip;
    int channels = 0;
    double sampleRate = 0.0;
    juce::int64 length = 0;
};
