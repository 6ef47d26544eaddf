#pragma once

#include "AudioStuff/Common/Math/Units.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

/** Everything the wavolo-render command line asks for. */
struct RenderOptions
{
    /** Render the built-in demo signal instead of an input file. */
    bool demo = false;

    /** Input WAV file; empty with `demo`. */
    juce::String inputPath;

    /** Main output (bus 0) WAV file. */
    juce::String outputPath;

    /** Outputs of the auxiliary buses 1 and 2; empty when not wanted. */
    juce::String aux1Path, aux2Path;

    /** Preset name or preset file path; empty for the default preset. */
    juce::String preset;

    /** Parameter assignments (identifier, value in parameter units), applied after the preset. */
    std::vector<std::pair<juce::String, float>> settings;

    /** Automation file (JSON); empty for none. */
    juce::String automationPath;

    /** Host block length in frames. */
    int blockSize = 512;

    /** Host tempo in beats per minute. */
    double tempo = Units::defaultTempo;

    /** Song position of the first frame, in quarter notes. */
    double position = 0.0;

    /** Whether the host transport reports that it is playing. */
    bool playing = true;

    /** Seed for the C library's random generator, applied after preparation. */
    std::optional<unsigned int> seed;

    /** PNG file for the spectrogram plot; empty for none. */
    juce::String plotPath;

    /** Print the preset names and stop. */
    bool listPresets = false;

    /** Print the parameters and stop. */
    bool listParameters = false;

    /** Print nothing but errors. */
    bool quiet = false;

    /** Print the usage text and stop. */
    bool showHelp = false;

    /** Print the manual page and stop. */
    bool showManPage = false;
};
