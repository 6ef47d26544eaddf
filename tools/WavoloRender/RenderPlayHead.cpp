#include "tools/WavoloRender/RenderPlayHead.h"

RenderPlayHead::RenderPlayHead (double rate, double beatsPerMinute, double startPosition, bool playing)
    : sampleRate (rate)
    , tempo (beatsPerMinute)
    , startQuarters (startPosition)
    , isPlaying (playing)
{
}

juce::Optional<juce::AudioPlayHead::PositionInfo> RenderPlayHead::getPosition() const
{
    PositionInfo position;
    position.setBpm (tempo);
    position.setTimeSignature (TimeSignature{4, 4});
    position.setPpqPosition (startQuarters + static_cast<double> (blockStart) / sampleRate * tempo / 60.0);
    position.setTimeInSamples (blockStart);
    position.setTimeInSeconds (static_cast<double> (blockStart) / sampleRate);
    position.setIsPlaying (isPlaying);
    return position;
}
