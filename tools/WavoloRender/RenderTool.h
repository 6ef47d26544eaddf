#pragma once

#include "WavoloEQ/WavoloEQProcessor.h"
#include "tools/WavoloRender/RenderOptions.h"

#include <juce_core/juce_core.h>

#include <ostream>

class PresetChoice;
class RenderInput;

/** The wavolo-render program: reads the command line, checks every input, renders through a
    WavoloEQProcessor and writes the outputs, all or nothing. */
class RenderTool
{
public:
    /** Runs the tool with `arguments` (without the program name), printing results to `out` and
        errors to `err`. Returns the exit status: 0 on success, 2 for bad input (one line on err,
        nothing written), 1 for any other failure. Needs JUCE's message manager on this thread. */
    static int run (const juce::StringArray& arguments, std::ostream& out, std::ostream& err);

private:
    static int render (const RenderOptions& options, std::ostream& out);
    static void listPresets (WavoloEQProcessor& processor, std::ostream& out);
    static void listParameters (WavoloEQProcessor& processor, std::ostream& out);
    static void applyPreset (WavoloEQProcessor& processor, const PresetChoice& preset);
    static void applyPresetFile (WavoloEQProcessor& processor, const juce::File& file);
    static void checkOutputPaths (const RenderOptions& options, const juce::File& presetFile);
    static void checkSongPositions (const RenderOptions& options, const RenderInput& input);
};
