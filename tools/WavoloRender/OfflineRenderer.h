#pragma once

#include "WavoloEQ/WavoloEQProcessor.h"
#include "tools/WavoloRender/AutomationFile.h"
#include "tools/WavoloRender/ModulationTrace.h"
#include "tools/WavoloRender/ProgressBar.h"
#include "tools/WavoloRender/RenderInput.h"
#include "tools/WavoloRender/RenderOptions.h"

#include <functional>
#include <vector>

/** Runs a WavoloEQProcessor over an input the way a host would: prepared at the input's rate, fed
    in host blocks that start at every multiple of the block length and at every automation event,
    with a play head reporting the transport, and the automation applied by assigning values to
    the host parameters. The input is streamed: a file thread reads ahead and hands the outputs
    on while the processor runs, through a small ring of buffers. */
class OfflineRenderer
{
public:
    /** Receives frames start .. start + frames of output bus `bus` (0..2), one array per channel
        (the input's channel count). Called on the file thread, for each stretch bus by bus, and
        the stretches in order. */
    using OutputConsumer = std::function<void (int bus, const float* const* channels, juce::int64 start, int frames)>;

    /** Renders `input` (mono or stereo), handing the three output buses to `consume`. The
        processor must be freshly set up (preset and parameter assignments applied); its bus layout
        is set to the input's channel count, then it is prepared and, when options.seed is set,
        the kernel's random generator is seeded. Event identifiers must name host parameters. Returns the
        modulation trace when options ask for a plot, else an empty one. Errors thrown by reading
        or by `consume` stop the render and are rethrown. Message thread. */
    static ModulationTrace render (WavoloEQProcessor& processor, RenderInput& input, const RenderOptions& options,
                                   const std::vector<AutomationEvent>& events, ProgressBar& progress, const OutputConsumer& consume);

    /** Assigns value (parameter units) to the host parameter id, through its normalised mapping,
        notifying the host. Returns false when there is no such parameter. */
    static bool assign (WavoloEQProcessor& processor, const juce::String& id, float value);
};
