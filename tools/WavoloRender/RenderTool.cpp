/*
 * Drives a command-line render from the arguments to the finished files. run parses the arguments,
 * answers help and manual requests, and turns exceptions into exit statuses. render checks every
 * input first (audio, preset, output paths, song positions, automation ids, settings), then
 * streams each bus into temporary files through consume. It then adds the spectrogram PNG and
 * commits all files together. Because a failure or an interruption throws before commit, no output
 * reaches its destination unless everything succeeded.
 */
#include "tools/WavoloRender/RenderTool.h"

#include "AudioStuff/Common/NumberText.h"
#include "JUCEui/Preset/PresetParser.h"
#include "JUCEui/Preset/XmlInput.h"
#include "WavoloEQ/WavoloEQProcessor.h"
#include "tools/WavoloRender/AutomationFile.h"
#include "tools/WavoloRender/CommandLine.h"
#include "tools/WavoloRender/DemoSignal.h"
#include "tools/WavoloRender/FileIdentity.h"
#include "tools/WavoloRender/InterruptSignals.h"
#include "tools/WavoloRender/OfflineRenderer.h"
#include "tools/WavoloRender/OutputFiles.h"
#include "tools/WavoloRender/PresetChoice.h"
#include "tools/WavoloRender/ProgressBar.h"
#include "tools/WavoloRender/RenderError.h"
#include "tools/WavoloRender/RenderInput.h"
#include "tools/WavoloRender/SpectrogramPlot.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace
{
// Relative paths resolve against the current folder, and absolute paths are kept as given.
juce::File fileFor (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

/** Thrown when a signal asks the render to stop. */
struct Interrupted : std::runtime_error
{
    Interrupted()
        : std::runtime_error ("interrupted")
    {
    }
};

juce::String describe (const RenderInput& input)
{
    // For example, a stereo input at 44100 Hz with 88200 frames is described as stereo, 44100 Hz
    // and 2 s.
    return juce::String (input.getNumChannels() == 1 ? "mono" : "stereo") + ", " + juce::String (input.getSampleRate(), 0) + " Hz, " + juce::String (static_cast<double> (input.getLength()) / input.getSampleRate(), 2) + " s";
}
} // namespace

int RenderTool::run (const juce::StringArray& arguments, std::ostream& out, std::ostream& err)
{
    // RenderError and Interrupted are caught before std::exception, since both derive from
    // std::runtime_error. Otherwise they would be reported as generic failures with status 1.
    try
    {
        const auto options = CommandLine::parse (arguments);

        if (options.showHelp)
        {
            out << CommandLine::getUsage();
            return 0;
        }

        if (options.showManPage)
        {
            out << CommandLine::getManPage();
            return 0;
        }

        return render (options, out);
    }
    catch (const RenderError& error)
    {
        err << "wavolo-render: error: " << error.what() << std::endl;
        return 2;
    }
    catch (const Interrupted&)
    {
        err << "wavolo-render: interrupted" << std::endl;
        return 1;
    }
    catch (const std::exception& error)
    {
        err << "wavolo-render: failed: " << error.what() << std::endl;
        return 1;
    }
}

int RenderTool::render (const RenderOptions& options, std::ostream& out)
{
    // The renderer only reads the user's settings file: the favourites it holds are not its to change.
    WavoloEQProcessor processor (AppProperties::Access::readOnly);

    // Listing returns before any input is opened, so the list options need no input file.
    if (options.listPresets || options.listParameters)
    {
        if (options.listPresets)
            listPresets (processor, out);

        if (options.listParameters)
            listParameters (processor, out);

        return 0;
    }

    // Every input is checked before anything is rendered or written.
    auto input = options.demo ? RenderInput (DemoSignal::make()) : RenderInput::openWav (fileFor (options.inputPath));
    const auto preset = options.preset.isEmpty() ? PresetChoice() : PresetChoice::find (*processor.getPresetManager(), options.preset);
    // Only a preset given as a file path is passed here, so that no output can replace it.
    checkOutputPaths (options, preset.file);
    checkSongPositions (options, input);

    const auto events = options.automationPath.isEmpty() ? std::vector<AutomationEvent>() : AutomationFile::read (fileFor (options.automationPath));

    // Unknown ids are rejected before the preset or any setting touches the processor.
    for (const auto& event : events)
        if (processor.getValueTreeState().getParameter (event.id) == nullptr)
            throw RenderError (("automation: unknown parameter id \"" + event.id + "\" (see --list-parameters)").toStdString());

    // applyPreset uses listed whenever file is empty, so it must run only when find produced a
    // choice.
    if (options.preset.isNotEmpty())
        applyPreset (processor, preset);

    // Settings come after the preset, so a --set value overrides the preset's value for that
    // parameter.
    for (const auto& [id, value] : options.settings)
        if (! OfflineRenderer::assign (processor, id, value))
            throw RenderError (("--set: unknown parameter id \"" + id + "\" (see --list-parameters)").toStdString());

    // The outputs are written while the render runs, and the plot gathers what it needs. A signal
    // to stop ends the render at the next chunk, and the unfinished files are deleted.
    const InterruptSignals interruptSignals;
    OutputFiles files;
    const juce::String paths[WavoloEQProcessor::outputBusCount] = {options.outputPath, options.aux1Path, options.aux2Path};
    // -1 marks a bus with no output file, and consume then skips writing for it.
    int wavs[WavoloEQProcessor::outputBusCount] = {-1, -1, -1};

    for (int bus = 0; bus < WavoloEQProcessor::outputBusCount; ++bus)
        if (paths[bus].isNotEmpty())
            wavs[bus] = files.startWav (fileFor (paths[bus]), input.getSampleRate(), input.getNumChannels(), input.getLength());

    std::optional<SpectrogramInput> plotted;

    if (options.plotPath.isNotEmpty())
        plotted.emplace (input.getLength(), input.getSampleRate(), SpectrogramPlot::columns, SpectrogramPlot::fftSize);

    // The renderer calls this for each chunk of each bus. When a signal has arrived, Interrupted
    // unwinds out of the render, and files is destroyed without commit, which deletes its
    // temporaries.
    const auto consume = [&] (int bus, const float* const* channels, juce::int64 start, int frames)
    {
        if (InterruptSignals::received() != 0)
            throw Interrupted();

        if (wavs[bus] >= 0)
            files.appendWav (wavs[bus], channels, frames);

        // The plot only collects bus 0, the main output.
        if (bus == 0 && plotted.has_value())
            plotted->add (channels, input.getNumChannels(), start, frames);
    };

    ProgressBar progress (! options.quiet);
    const auto trace = OfflineRenderer::render (processor, input, options, events, progress, consume);
    // The bar's line is ended before the plot and the summary are written.
    progress.finish();

    if (plotted.has_value())
    {
        const auto title = "KELMOR Wavolo EQ - " + (options.demo ? juce::String ("demo signal") : fileFor (options.inputPath).getFileName()) + (options.preset.isNotEmpty() ? " - preset " + options.preset : juce::String());
        files.addPng (fileFor (options.plotPath), SpectrogramPlot::draw (*plotted, trace, title));
    }

    // Commit comes after the PNG, so a failure while plotting leaves every WAV destination
    // untouched.
    files.commit();

    if (! options.quiet)
    {
        out << "input:  " << (options.demo ? juce::String ("built-in demo signal") : fileFor (options.inputPath).getFullPathName())
            << " (" << describe (input) << ")\n";
        out << "output: " << fileFor (options.outputPath).getFullPathName() << "\n";

        if (options.aux1Path.isNotEmpty())
            out << "aux 1:  " << fileFor (options.aux1Path).getFullPathName() << "\n";

        if (options.aux2Path.isNotEmpty())
            out << "aux 2:  " << fileFor (options.aux2Path).getFullPathName() << "\n";

        if (options.plotPath.isNotEmpty())
            out << "plot:   " << fileFor (options.plotPath).getFullPathName() << "\n";

        // A listed preset is printed by its name and source. A preset file is printed by its path
        // only when one was given, because a default File means no preset.
        if (preset.listed != nullptr)
            out << "preset: " << preset.listed->name << " (" << PresetChoice::sourceOf (*preset.listed) << ")\n";
        else if (preset.file != juce::File())
            out << "preset: " << preset.file.getFullPathName() << "\n";
    }

    return 0;
}

void RenderTool::checkOutputPaths (const RenderOptions& options, const juce::File& presetFile)
{
    // Files are compared by what they are on disk, not by their paths' spelling. Every file read
    // is listed first, so that no output replaces one of them.
    std::vector<std::pair<FileIdentity, juce::String>> taken;

    // Paths that are empty or do not exist are skipped. Each role names the file in the error
    // message.
    for (const auto& [path, role] : {std::pair{options.inputPath, "the input file"}, std::pair{options.automationPath, "the automation file"}, std::pair{presetFile.getFullPathName(), "the preset file"}})
        if (path.isNotEmpty())
            if (const auto identity = FileIdentity::of (fileFor (path)); identity.has_value() && identity->exists())
                taken.emplace_back (*identity, role);

    for (const auto& path : {options.outputPath, options.aux1Path, options.aux2Path, options.plotPath})
    {
        if (path.isEmpty())
            continue;

        const auto file = fileFor (path);
        const auto identity = FileIdentity::of (file);
        const auto& name = file.getFullPathName();

        // When FileIdentity::of gives nothing, the error reports a missing folder.
        if (! identity.has_value())
            throw RenderError (("cannot write " + name + ": no such folder").toStdString());

        if (identity->isFolder())
            throw RenderError (("output " + name + " is a folder").toStdString());

        // A FIFO, a device or a socket is never replaced by a regular file, nor written through.
        if (identity->exists() && ! identity->isRegular())
            throw RenderError (("output " + name + " is not a regular file; outputs must be regular files").toStdString());

        for (const auto& [other, role] : taken)
            if (*identity == other)
                throw RenderError (("output " + name + " is " + role).toStdString());

        // Each checked output joins the list, so a later output that is the same file fails. For
        // example, giving a.wav both as the output and as aux 1 is rejected as another output as
        // well.
        taken.emplace_back (*identity, "another output as well");
    }
}

void RenderTool::checkSongPositions (const RenderOptions& options, const RenderInput& input)
{
    // The processor turns song positions into single precision: the last one must stay finite.
    const auto lastQuarter = options.position + static_cast<double> (input.getLength()) / input.getSampleRate() * options.tempo / 60.0;

    // The negated comparison also rejects NaN, since every comparison with NaN is false.
    if (! (std::abs (lastQuarter) <= std::numeric_limits<float>::max()))
        throw RenderError ("--tempo and --position take the song position beyond the range of a 32-bit float");
}

void RenderTool::applyPreset (WavoloEQProcessor& processor, const PresetChoice& preset)
{
    // A preset from a file is read here, so that a file that cannot be read is an error instead
    // of the defaults; factory presets come from the program itself.
    if (preset.file != juce::File())
        applyPresetFile (processor, preset.file);
    else if (preset.listed->file != juce::File())
        applyPresetFile (processor, preset.listed->file);
    else
        processor.getPresetManager()->setPreset (preset.listed);
}

void RenderTool::applyPresetFile (WavoloEQProcessor& processor, const juce::File& file)
{
    const auto input = XmlInput::readFile (file);

    if (! input.ok())
        throw RenderError (("preset file " + file.getFullPathName() + " " + input.error).toStdString());

    juce::XmlDocument document (input.text);

    // Passing true parses only the outermost element. The full reading of the preset is left to
    // PresetParser.
    if (document.getDocumentElement (true) == nullptr)
        throw RenderError ((file.getFullPathName() + " is not a preset file").toStdString());

    PresetParser parser;
    const auto data = parser.valueTreeFromPreset (processor.getCurrentTreeState(), &document, processor.getParameters());
    // The parsed state replaces the processor's whole tree state.
    processor.replaceTreeState (data.state);
}

void RenderTool::listPresets (WavoloEQProcessor& processor, std::ostream& out)
{
    for (const auto& preset : processor.getPresetManager()->getPresets())
        out << preset->name << (preset->directory != nullptr ? "  (" + preset->directory->name + ")" : juce::String()) << "\n";
}

void RenderTool::listParameters (WavoloEQProcessor& processor, std::ostream& out)
{
    for (auto* parameter : processor.getValueTreeState().processor.getParameters())
    {
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        // Parameters without a normalisable range are left out of the list.
        if (ranged == nullptr)
            continue;

        // Any ranged parameter that is neither int nor bool is listed as float.
        const auto kind = dynamic_cast<const juce::AudioParameterInt*> (ranged) != nullptr    ? "int"
                          : dynamic_cast<const juce::AudioParameterBool*> (ranged) != nullptr ? "bool"
                                                                                              : "float";
        const auto& range = ranged->getNormalisableRange();
        constexpr int idColumn = 18, kindColumn = 7, rangeColumn = 22; // characters, so that the columns line up
        // The default is printed twice: as the shortest number in parameter units, and as the
        // parameter's own text.
        out << std::left << std::setw (idColumn) << ranged->getParameterID() << std::setw (kindColumn) << kind
            << std::setw (rangeColumn) << (juce::String (range.start) + " .. " + juce::String (range.end))
            << "default " << NumberText::shortest (ranged->convertFrom0to1 (ranged->getDefaultValue())) << " (" << ranged->getText (ranged->getDefaultValue(), 0) << ")\n";
    }
}
