#include "tools/WavoloRender/CommandLine.h"

#include "AudioStuff/Common/NumberText.h"
#include "AudioStuff/Common/ProcessBlock/Oscillators/Lfo.h"
#include "tools/WavoloRender/RenderError.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

double CommandLine::parseNumber (const juce::String& text, const juce::String& what)
{
    const auto utf8 = text.toStdString();
    const auto number = NumberText::trimmed (utf8);
    const auto reading = NumberText::read (number);

    if (number.empty() || reading.length != number.size() || ! std::isfinite (reading.value))
        throw RenderError ((what + " must be a number, not \"" + text + "\"").toStdString());

    return reading.value;
}

namespace
{
long long parseInteger (const juce::String& text, const juce::String& what, long long minimum, long long maximum)
{
    const auto utf8 = text.toStdString();
    auto digits = NumberText::trimmed (utf8);
    // from_chars takes a minus sign but no plus sign.
    if (digits.starts_with ('+') && ! digits.substr (1).starts_with ('-'))
        digits.remove_prefix (1);
    long long value = 0;
    const auto* end = digits.data() + digits.size();
    const auto result = std::from_chars (digits.data(), end, value);

    if (digits.empty() || result.ec != std::errc() || result.ptr != end || value < minimum || value > maximum)
        throw RenderError ((what + " must be an integer from " + juce::String (minimum) + " to " + juce::String (maximum) + ", not \"" + text + "\"").toStdString());

    return value;
}

void setTempo (RenderOptions& options, const juce::String& value)
{
    options.tempo = CommandLine::parseNumber (value, "--tempo");

    // The tempo-synced LFOs follow tempos within this range only.
    if (! (options.tempo >= Lfo::minimumTempo && options.tempo <= Lfo::maximumTempo))
        throw RenderError (("--tempo must be from " + juce::String (Lfo::minimumTempo) + " to " + juce::String (static_cast<int> (Lfo::maximumTempo)) + " beats per minute").toStdString());
}

void setPosition (RenderOptions& options, const juce::String& value)
{
    options.position = CommandLine::parseNumber (value, "--position");

    if (std::abs (options.position) > std::numeric_limits<float>::max())
        throw RenderError ("--position must be a number of quarter notes within the range of a 32-bit float");
}

void addSetting (RenderOptions& options, const juce::String& assignment)
{
    const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();

    if (! assignment.contains ("=") || id.isEmpty())
        throw RenderError (("--set expects ID=VALUE, not \"" + assignment + "\"").toStdString());

    const auto number = CommandLine::parseNumber (assignment.fromFirstOccurrenceOf ("=", false, false), "value of " + id);
    options.settings.emplace_back (id, static_cast<float> (number));
}

/** The longest host block --block accepts, in frames. */
constexpr long long maximumBlockSize = 1 << 20;

/** One option: its name, the argument it takes (empty for a switch), what it sets (given the
    argument, or nothing for a switch) and its lines in the usage text (null: not listed; a line
    break continues the text under the first line). */
struct Option
{
    const char* name;
    const char* argument;
    void (*apply) (RenderOptions& options, const juce::String& value);
    const char* help;

    [[nodiscard]] bool takesValue() const noexcept { return *argument != '\0'; }
};

const auto optionTable = std::to_array<Option> ({
    {"--demo", "", [] (RenderOptions& o, const juce::String&)
     { o.demo = true; },
     "render the built-in demo signal instead of an input file"},
    {"--aux1", "FILE", [] (RenderOptions& o, const juce::String& v)
     { o.aux1Path = v; },
     "write output bus 2 (\"Output 2\") to FILE"},
    {"--aux2", "FILE", [] (RenderOptions& o, const juce::String& v)
     { o.aux2Path = v; },
     "write output bus 3 (\"Output 3\") to FILE"},
    {"--preset", "NAME|PATH", [] (RenderOptions& o, const juce::String& v)
     { o.preset = v; },
     "load a listed preset by name (factory:NAME, user:NAME or pack:NAME\n"
     "chooses among presets of one name) or a preset file (a path with '/')"},
    {"--set", "ID=VALUE", addSetting,
     "set a parameter, in its own units (repeatable, after the preset)"},
    {"--automation", "FILE", [] (RenderOptions& o, const juce::String& v)
     { o.automationPath = v; },
     "JSON automation: {\"events\": [{\"frame\": 0, \"id\": \"EQGainLow\", \"value\": -6}]}"},
    {"--block", "N", [] (RenderOptions& o, const juce::String& v)
     { o.blockSize = static_cast<int> (parseInteger (v, "--block", 1, maximumBlockSize)); },
     "host block length in frames (default 512)"},
    {"--tempo", "BPM", setTempo,
     "host tempo (default 120)"},
    {"--position", "QUARTERS", setPosition,
     "song position of the first frame (default 0)"},
    {"--stopped", "", [] (RenderOptions& o, const juce::String&)
     { o.playing = false; },
     "report a stopped transport"},
    {"--seed", "N", [] (RenderOptions& o, const juce::String& v)
     { o.seed = static_cast<unsigned int> (parseInteger (v, "--seed", 0, std::numeric_limits<unsigned int>::max())); },
     "seed the random generator after preparation"},
    {"--plot", "FILE.png", [] (RenderOptions& o, const juce::String& v)
     { o.plotPath = v; },
     "draw the output's spectrogram with crossovers and LFO lanes"},
    {"--list-presets", "", [] (RenderOptions& o, const juce::String&)
     { o.listPresets = true; },
     "print the preset names"},
    {"--list-parameters", "", [] (RenderOptions& o, const juce::String&)
     { o.listParameters = true; },
     "print the parameters with their ranges and defaults"},
    {"--quiet", "", [] (RenderOptions& o, const juce::String&)
     { o.quiet = true; },
     "print nothing but errors"},
    {"--help", "", [] (RenderOptions& o, const juce::String&)
     { o.showHelp = true; },
     nullptr},
    {"-h", "", [] (RenderOptions& o, const juce::String&)
     { o.showHelp = true; },
     nullptr},
    {"--help-man", "", [] (RenderOptions& o, const juce::String&)
     { o.showManPage = true; },
     nullptr},
});

/** What the program does, under the usage lines and in the manual's description. */
constexpr const char* summary = "Renders INPUT.wav (or, with --demo, a built-in demo signal) through KELMOR Wavolo EQ as a host would.";

/** What holds for every render, after the options in both texts. */
constexpr auto notes = std::to_array<const char*> ({
    "Outputs are 32-bit float WAV files with the input's rate, channel count and length.",
    "Outputs must be regular files (or new ones), none of them the input or another output.",
    "Bad input prints one line and exits with status 2 without writing anything.",
});

/** Whether `c` is an ASCII letter or digit (the texts are ASCII), without the process locale. */
bool isAsciiLetterOrDigit (juce::juce_wchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

/** Text as troff prints it: backslashes and option dashes escaped, no line taken for a request. */
juce::String troffText (const juce::String& text)
{
    juce::String escaped;
    juce::juce_wchar previous = ' ';

    for (const auto character : text)
    {
        if (character == '\\')
            escaped << "\\e";
        // A dash that starts a word is an option's (or a minus sign), which troff would otherwise
        // print as a hyphen that cannot be copied into a shell.
        else if (character == '-' && ! isAsciiLetterOrDigit (previous))
            escaped << "\\-";
        else
            escaped << juce::String::charToString (character);

        previous = character;
    }

    return escaped.startsWithChar ('.') || escaped.startsWithChar ('\'') ? "\\&" + escaped : escaped;
}

const Option* findOption (const juce::String& argument)
{
    const auto* found = std::find_if (optionTable.begin(), optionTable.end(), [&] (const Option& option)
                                      { return argument == option.name; });
    return found != optionTable.end() ? found : nullptr;
}

/** The value of the option at arguments[index], which it then steps over. */
juce::String takeValue (const juce::StringArray& arguments, int& index)
{
    const auto& option = arguments[index];

    if (index + 1 >= arguments.size())
        throw RenderError ((option + " needs a value").toStdString());

    // An empty value is an unset shell variable, never "none" or "the current folder".
    if (arguments[index + 1].isEmpty())
        throw RenderError ((option + " needs a value, not an empty argument").toStdString());

    return arguments[++index];
}

/** Checks the file arguments against what the options ask for and stores them in options. */
void takeFiles (RenderOptions& options, const juce::StringArray& files)
{
    if (options.showHelp || options.showManPage || options.listPresets || options.listParameters)
    {
        if (! files.isEmpty())
            throw RenderError ("--help, --help-man, --list-presets and --list-parameters take no files");

        return;
    }

    // The demo is rendered only when asked for: a single file is never taken for an output.
    const auto expected = options.demo ? 1 : 2;

    if (files.size() != expected)
        throw RenderError (options.demo ? "--demo takes one file: --demo OUTPUT.wav"
                                        : "expected INPUT.wav OUTPUT.wav (or --demo OUTPUT.wav to render the built-in demo)");

    options.outputPath = files[expected - 1];

    if (! options.demo)
        options.inputPath = files[0];
}
} // namespace

RenderOptions CommandLine::parse (const juce::StringArray& arguments)
{
    RenderOptions options;
    juce::StringArray files;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        if (const auto* option = findOption (argument))
            option->apply (options, option->takesValue() ? takeValue (arguments, i) : juce::String());
        else if (argument.startsWith ("-") && argument != "-")
            throw RenderError (("unknown option " + argument + " (see --help)").toStdString());
        else if (argument.isEmpty())
            throw RenderError ("an empty argument where a file was expected (an unset variable?)");
        else
            files.add (argument);
    }

    takeFiles (options, files);
    return options;
}

juce::String CommandLine::getUsage()
{
    // Option names and arguments take this many characters, their help texts start after them.
    constexpr int nameColumnWidth = 23;
    const auto continuation = "\n" + juce::String().paddedRight (' ', nameColumnWidth + 2);

    juce::String usage;
    usage << "usage: wavolo-render [options] INPUT.wav OUTPUT.wav\n"
          << "       wavolo-render [options] --demo OUTPUT.wav\n"
          << summary << "\n\n";

    for (const auto& option : optionTable)
    {
        if (option.help == nullptr)
            continue;

        const auto synopsis = option.takesValue() ? juce::String (option.name) + " " + option.argument : juce::String (option.name);
        usage << "  " << synopsis.paddedRight (' ', nameColumnWidth) << juce::String (option.help).replace ("\n", continuation) << "\n";
    }

    usage << "\n";

    for (const auto* note : notes)
        usage << note << "\n";

    return usage;
}

juce::String CommandLine::getManPage()
{
    juce::String page;
    page << ".TH WAVOLO-RENDER 1 \"\" \"KELMOR Wavolo EQ\" \"User Commands\"\n"
         << ".SH NAME\n"
         << "wavolo-render \\- render audio files through KELMOR Wavolo EQ\n"
         << ".SH SYNOPSIS\n"
         << ".B wavolo-render\n"
         << "[\\fIoptions\\fR] \\fIINPUT.wav OUTPUT.wav\\fR\n"
         << ".br\n"
         << ".B wavolo-render\n"
         << "[\\fIoptions\\fR] \\fB\\-\\-demo\\fR \\fIOUTPUT.wav\\fR\n"
         << ".SH DESCRIPTION\n"
         << troffText (summary) << "\n"
         << ".SH OPTIONS\n";

    for (const auto& option : optionTable)
    {
        if (option.help == nullptr)
            continue;

        page << ".TP\n";

        if (option.takesValue())
            page << ".BI \"" << troffText (option.name) << " \" \"" << troffText (option.argument) << "\"\n";
        else
            page << ".B " << troffText (option.name) << "\n";

        page << troffText (juce::String (option.help).replace ("\n", " ")) << "\n";
    }

    page << ".SH NOTES\n";

    for (const auto* note : notes)
        page << troffText (note) << "\n";

    return page;
}
