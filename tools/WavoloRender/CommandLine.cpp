#include "tools/WavoloRender/CommandLine.h"

#include "AudioStuff/Common/ProcessBlock/Oscillators/Lfo.h"
#include "tools/WavoloRender/RenderError.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
long long parseInteger (const juce::String& text, const juce::String& what, long long minimum, long long maximum)
{
    const auto trimmed = text.trim();
    char* end = nullptr;
    errno = 0;
    const auto value = std::strtoll (trimmed.toRawUTF8(), &end, 10);

    if (trimmed.isEmpty() || *end != '\0' || errno == ERANGE || value < minimum || value > maximum)
        throw RenderError ((what + " must be an integer from " + juce::String (minimum) + " to " + juce::String (maximum) + ", not \"" + text + "\"").toStdString());

    return value;
}
} // namespace

double CommandLine::parseNumber (const juce::String& text, const juce::String& what)
{
    const auto trimmed = text.trim();
    char* end = nullptr;
    const auto value = std::strtod (trimmed.toRawUTF8(), &end);

    if (trimmed.isEmpty() || *end != '\0' || ! std::isfinite (value))
        throw RenderError ((what + " must be a number, not \"" + text + "\"").toStdString());

    return value;
}

RenderOptions CommandLine::parse (const juce::StringArray& arguments)
{
    RenderOptions options;
    juce::StringArray files;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        const auto value = [&]() -> juce::String
        {
            if (i + 1 >= arguments.size())
                throw RenderError ((argument + " needs a value").toStdString());

            // An empty value is an unset shell variable, never "none" or "the current folder".
            if (arguments[i + 1].isEmpty())
                throw RenderError ((argument + " needs a value, not an empty argument").toStdString());

            return arguments[++i];
        };

        if (argument == "--aux1")
            options.aux1Path = value();
        else if (argument == "--aux2")
            options.aux2Path = value();
        else if (argument == "--preset")
            options.preset = value();
        else if (argument == "--set")
        {
            const auto assignment = value();
            const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();

            if (! assignment.contains ("=") || id.isEmpty())
                throw RenderError (("--set expects ID=VALUE, not \"" + assignment + "\"").toStdString());

            const auto number = parseNumber (assignment.fromFirstOccurrenceOf ("=", false, false), "value of " + id);
            options.settings.emplace_back (id, static_cast<float> (number));
        }
        else if (argument == "--automation")
            options.automationPath = value();
        else if (argument == "--block")
            options.blockSize = static_cast<int> (parseInteger (value(), "--block", 1, 1 << 20));
        else if (argument == "--tempo")
        {
            options.tempo = parseNumber (value(), "--tempo");

            // The tempo-synced LFOs follow tempos within this range only.
            if (! (options.tempo >= Lfo::minimumTempo && options.tempo <= Lfo::maximumTempo))
                throw RenderError (("--tempo must be from " + juce::String (Lfo::minimumTempo) + " to " + juce::String (static_cast<int> (Lfo::maximumTempo)) + " beats per minute").toStdString());
        }
        else if (argument == "--position")
        {
            options.position = parseNumber (value(), "--position");

            if (std::abs (options.position) > std::numeric_limits<float>::max())
                throw RenderError ("--position must be a number of quarter notes within the range of a 32-bit float");
        }
        else if (argument == "--demo")
            options.demo = true;
        else if (argument == "--stopped")
            options.playing = false;
        else if (argument == "--seed")
            options.seed = static_cast<unsigned int> (parseInteger (value(), "--seed", 0, std::numeric_limits<unsigned int>::max()));
        else if (argument == "--plot")
            options.plotPath = value();
        else if (argument == "--list-presets")
            options.listPresets = true;
        else if (argument == "--list-parameters")
            options.listParameters = true;
        else if (argument == "--quiet")
            options.quiet = true;
        else if (argument == "--help" || argument == "-h")
            options.showHelp = true;
        else if (argument.startsWith ("-") && argument != "-")
            throw RenderError (("unknown option " + argument + " (see --help)").toStdString());
        else if (argument.isEmpty())
            throw RenderError ("an empty argument where a file was expected (an unset variable?)");
        else
            files.add (argument);
    }

    if (options.showHelp || options.listPresets || options.listParameters)
    {
        if (! files.isEmpty())
            throw RenderError ("--help, --list-presets and --list-parameters take no files");

        return options;
    }

    // The demo is rendered only when asked for: a single file is never taken for an output.
    const auto expected = options.demo ? 1 : 2;

    if (files.size() != expected)
        throw RenderError (options.demo ? "--demo takes one file: --demo OUTPUT.wav"
                                        : "expected INPUT.wav OUTPUT.wav (or --demo OUTPUT.wav to render the built-in demo)");

    options.outputPath = files[expected - 1];

    if (! options.demo)
        options.inputPath = files[0];

    return options;
}

juce::String CommandLine::getUsage()
{
    return "usage: wavolo-render [options] INPUT.wav OUTPUT.wav\n"
           "       wavolo-render [options] --demo OUTPUT.wav\n"
           "Renders INPUT.wav (or, with --demo, a built-in demo signal) through KELMOR Wavolo EQ as a host would.\n"
           "\n"
           "  --demo                 render the built-in demo signal instead of an input file\n"
           "  --aux1 FILE            write output bus 2 (\"Output 2\") to FILE\n"
           "  --aux2 FILE            write output bus 3 (\"Output 3\") to FILE\n"
           "  --preset NAME|PATH     load a listed preset by name (factory:NAME, user:NAME or pack:NAME\n"
           "                         chooses among presets of one name) or a preset file (a path with '/')\n"
           "  --set ID=VALUE         set a parameter, in its own units (repeatable, after the preset)\n"
           "  --automation FILE      JSON automation: {\"events\": [{\"frame\": 0, \"id\": \"EQGainLow\", \"value\": -6}]}\n"
           "  --block N              host block length in frames (default 512)\n"
           "  --tempo BPM            host tempo (default 120)\n"
           "  --position QUARTERS    song position of the first frame (default 0)\n"
           "  --stopped              report a stopped transport\n"
           "  --seed N               seed the random generator after preparation\n"
           "  --plot FILE.png        draw the output's spectrogram with crossovers and LFO lanes\n"
           "  --list-presets         print the preset names\n"
           "  --list-parameters      print the parameters with their ranges and defaults\n"
           "  --quiet                print nothing but errors\n"
           "\n"
           "Outputs are 32-bit float WAV files with the input's rate, channel count and length.\n"
           "Outputs must be regular files (or new ones), none of them the input or another output.\n"
           "Bad input prints one line and exits with status 2 without writing anything.\n";
}
