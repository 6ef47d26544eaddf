#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The transport that wavolo-render reports to the processor: a fixed tempo in 4/4, playing or
    stopped, with the song position of each host block's first frame. */
class RenderPlayHead : public juce::AudioPlayHead
{
public:
    /** Creates the play head. tempo in beats per minute; startQuarters is the position of frame 0. */
    RenderPlayHead (double sampleRate, double tempo, double startQuarters, bool isPlaying);

    /** Moves the play head to the first frame of the next host block. */
    void setBlockStart (juce::int64 frame) noexcept { blockStart = frame; }

    /** Tempo, 4/4, ppqPosition = start + frame / rate * tempo / 60, playing state and the
        block's first frame in samples. */
    juce::Optional<PositionInfo> getPosition() const override;

private:
    double sampleRate;
    double tempo;
    double startQuarters;
    bool isPlaying;
    juce::int64 blockStart = 0;
};
