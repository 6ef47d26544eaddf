/*
 * Reports a fixed transport to the processor, and every time value it gives is derived from the
 * frame set by setBlockStart.
 */
#include "tools/WavoloRender/RenderPlayHead.h"

#include "AudioStuff/Common/Math/Units.h"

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
    // For example, at 48000 Hz and 120 bpm, frame 96000 is 2 s, which adds 4 quarter notes to
    // startQuarters.
    position.setPpqPosition (startQuarters + static_cast<double> (blockStart) / sampleRate * tempo / static_cast<double> (Units::secondsPerMinute));
    position.setTimeInSamples (blockStart);
    position.setTimeInSeconds (static_cast<double> (blockStart) / sampleRate);
    position.setIsPlaying (isPlaying);
    return position;
}
