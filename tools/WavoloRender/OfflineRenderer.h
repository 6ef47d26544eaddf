#pragma once

#include "WavoloEQ/WavoloEQProcessor.h"
#include "tools/WavoloRender/AudioClip.h"
#include "tools/WavoloRender/AutomationFile.h"
#include "tools/WavoloRender/ModulationTrace.h"
#include "tools/WavoloRender/ProgressBar.h"
#include "tools/WavoloRender/RenderOptions.h"

#include <vector>

/** Runs a WavoloEQProcessor over a clip the way a host would: prepared at the clip's rate, fed in
    host blocks that start at every multiple of the block length and at every automation event,
    with a play head reporting the transport, and the automation applied by assigning values to
    the host parameters. */
class OfflineRenderer
{
public:
    /** What a render produces: the three output buses, each with the input's rate, channel count
        and length, and the modulation trace for the plot. */
    struct Result
    {
        AudioClip outputs[3];
        ModulationTrace trace;
    };

    /** Renders `input` (mono or stereo). The processor must be freshly set up (preset and
        parameter assignments applied); its bus layout is set to the input's channel count, then it
        is prepared and, when options.seed is set, the random generator is seeded. Event
        identifiers must name host parameters. Message thread. */
    static Result render (WavoloEQProcessor& processor, const AudioClip& input, const RenderOptions& options,
                          const std::vector<AutomationEvent>& events, ProgressBar& progress);

    /** Assigns value (parameter units) to the host parameter id, through its normalised mapping,
        notifying the host. Returns false when there is no such parameter. */
    static bool assign (WavoloEQProcessor& processor, const juce::String& id, float value);

private:
    static ModulationTrace::Point tracePoint (WavoloEQProcessor& processor, juce::int64 frame);
    static juce::String destinationName (WavoloEQProcessor& processor, const char* id);
};
