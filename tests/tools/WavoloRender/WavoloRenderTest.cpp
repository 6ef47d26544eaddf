/*
 * Runs the built renderer as a child process in a per-test folder below the test data root, with
 * the working directory set there so relative names resolve inside it. It judges the renderer by
 * its exit status, standard error and the files it leaves: outputs must match the kernel driven
 * directly with the same blocks and values. After a failure, interruption or refusal, the folder
 * must stay as it was. The fixture's helpers write float WAV inputs and read outputs back through
 * JUCE.
 */
#include "JUCEui/Input/InputLimits.h"
#include "WavoloEQ/EQ3DSPKernel.h"
#include "WavoloEQ/EQ3Parameter.h"
#include "WavoloEQ/WavoloEQProcessor.h"
#include "helpers/ScopedFileSizeLimit.h"
#include "helpers/TestDataRoot.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <map>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// wavolo-render run as a program, the way a user runs it.
namespace
{
// The rate of every input the fixture writes and of the kernel in the direct comparison;
// formatChunk writes its own 48000.
constexpr double sampleRate = 48000.0;

struct RenderRun
{
    // Stays -1 when the process cannot be started, and every test rejects that status.
    int exitCode = -1;
    juce::String errors;
};

class WavoloRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Named after the test, so each test has a folder of its own, and anything already there
        // is removed first.
        folder = TestDataRoot::get().getChildFile ("render-" + juce::String (::testing::UnitTest::GetInstance()->current_test_info()->name()));
        folder.deleteRecursively();
        folder.createDirectory();
    }

    void TearDown() override { folder.deleteRecursively(); }

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

    /** Runs wavolo-render with `arguments` in the test's folder; standard error is kept. */
    RenderRun runRenderer (juce::StringArray arguments) const
    {
        // The program path goes first, as the program to run.
        arguments.insert (0, WAVOLO_RENDER_PATH);
        const juce::File previous = juce::File::getCurrentWorkingDirectory();
        // The working directory is process-wide, and it is restored below whether or not the start
        // succeeds.
        folder.setAsCurrentWorkingDirectory();
        juce::ChildProcess process;
        RenderRun result;

        if (process.start (arguments, juce::ChildProcess::wantStdErr))
        {
            // Reading all of standard error before waiting keeps the child from blocking on a full
            // pipe.
            result.errors = process.readAllProcessOutput();
            process.waitForProcessToFinish (60000);
            result.exitCode = static_cast<int> (process.getExitCode());
        }

        previous.setAsCurrentWorkingDirectory();
        return result;
    }

    /** Writes a stereo (or `channels`) float WAV of a sine and noise mix. */
    void writeInput (const juce::String& name, int channels = 2, int length = 36000) const
    {
        juce::AudioBuffer<float> samples (channels, length);
        juce::Random random (99);

        for (int channel = 0; channel < channels; ++channel)
            for (int i = 0; i < length; ++i)
                samples.setSample (channel, i, 0.3f * std::sin (0.02f * static_cast<float> (i * (channel + 1))) + 0.2f * (random.nextFloat() - 0.5f));

        write (file (name), samples);
    }

    static void write (const juce::File& destination, const juce::AudioBuffer<float>& samples)
    {
        // Deleted first, because createOutputStream would otherwise write after an existing file's
        // bytes.
        destination.deleteFile();
        juce::WavAudioFormat format;
        // 32 bits makes JUCE's WAV writer store float samples.
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (destination.createOutputStream().release(), sampleRate, static_cast<unsigned int> (samples.getNumChannels()), 32, {}, 0));
        writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
    }

    static juce::AudioBuffer<float> read (const juce::File& source)
    {
        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (source.createInputStream().release(), true));

        // A missing or unreadable file yields an empty buffer, which the callers' channel and
        // length checks then reject.
        if (reader == nullptr)
            return {};

        juce::AudioBuffer<float> samples (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
        reader->read (&samples, 0, samples.getNumSamples(), 0, true, true);
        return samples;
    }

    juce::File folder;
};

/** A parameter value as it arrives after the host parameter's normalised mapping. */
float mapped (const char* id, float value)
{
    // One processor for all calls, built on first use, only to reach its parameter ranges.
    static WavoloEQProcessor processor;
    auto* parameter = processor.getValueTreeState().getParameter (id);
    // Round-trips through the normalised range, so any rounding or snapping in the mapping is
    // applied. The kernel must get exactly that float for the outputs to match bit for bit.
    return parameter->convertFrom0to1 (parameter->convertTo0to1 (value));
}
} // namespace

namespace
{
class WavoloRenderBlocks : public WavoloRender, public ::testing::WithParamInterface<int>
{
};
} // namespace

// The renderer streams the file through its processor in chunks of whole host blocks: the last
// chunk and the last block may be partial, and a file may be shorter than one block.
TEST_P (WavoloRenderBlocks, EqualsTheKernelRunDirectlySampleForSample)
{
    // Of the block sizes, 500 divides 36000 evenly and 4096 leaves a last block of 3232 frames.
    // 100000 makes a single block longer than the file.
    const auto blockSize = GetParam();
    writeInput ("in.wav");
    // A decimal comma reads as a point, as people in decimal-comma countries type it.
    const auto result = runRenderer ({"--quiet", "--block", juce::String (blockSize), "--set", "EQGainLow=-7.5", "--set", "EQGainMid=-2,25", "--set", "EQOutputHigh=1", "--set", "LFOADestination=2",
                                      "--set", "LFOAAmount=60", "--set", "LFOASyncRate=10", "--aux1", "aux.wav", "in.wav", "out.wav"});
    // Errors are printed on failure because the status alone does not say which argument was
    // refused.
    ASSERT_EQ (result.exitCode, 0) << result.errors;

    const auto input = read (file ("in.wav"));
    const auto output = read (file ("out.wav"));
    const auto aux = read (file ("aux.wav"));
    ASSERT_EQ (output.getNumChannels(), 2);
    ASSERT_EQ (output.getNumSamples(), input.getNumSamples());

    // The same settings and host blocks, straight into the kernel.
    EQ3DSPKernel kernel;
    // Continuous values go through mapped() to match what the renderer sets through its host
    // parameters, while the choices and the sync rate index are set unmapped.
    kernel.setParameter (EQ3Parameter::GainLow, mapped ("EQGainLow", -7.5f));
    kernel.setParameter (EQ3Parameter::GainMid, mapped ("EQGainMid", -2.25f));
    kernel.setParameter (EQ3Parameter::OutputHigh, EQ3Parameter::valueOf (EQ3Parameter::BandOutput::output2));
    kernel.setParameter (EQ3Parameter::LfoADestination, EQ3Parameter::valueOf (EQ3Parameter::Destination::lowFrequency));
    kernel.setParameter (EQ3Parameter::LfoAAmount, mapped ("LFOAAmount", 60.0f));
    kernel.setParameter (EQ3Parameter::LfoASyncRate, 10.0f);
    // init, then setup, before any buffers are handed over.
    kernel.init (2, sampleRate);
    kernel.setup();

    // Channels 0–1 hold the input and are also bus 0's output in place, 2–3 are bus 1 (compared
    // with aux1) and 4–5 are bus 2. clear() makes the unused buses start silent.
    juce::AudioBuffer<float> buffers (6, input.getNumSamples());
    buffers.clear();
    buffers.copyFrom (0, 0, input, 0, 0, input.getNumSamples());
    buffers.copyFrom (1, 0, input, 1, 0, input.getNumSamples());
    std::vector<BufferList> inputs (1), outputs (3);

    // Each host block starts the buffers afresh: the kernel sees the block's own offset 0.
    for (int start = 0; start < input.getNumSamples(); start += blockSize)
    {
        for (size_t channel = 0; channel < 2; ++channel)
        {
            // Pointers start at the block's first frame, so the offsets passed to process() count
            // from there.
            inputs[0][channel] = buffers.getWritePointer (static_cast<int> (channel), start);

            for (size_t bus = 0; bus < 3; ++bus)
                outputs[bus][channel] = buffers.getWritePointer (static_cast<int> (bus * 2 + channel), start);
        }

        // At 120 BPM there are two beats per second, so the beat is seconds × 2; for example,
        // start 24000 gives beat 1.
        kernel.musicalContext.tempo = 120.0;
        kernel.musicalContext.beatPosition = start / sampleRate * 2.0;
        kernel.transportState.isPlaying = true;
        kernel.transportState.samplePosition = start;
        kernel.setBuffers (inputs, outputs);

        // The processor hands longer blocks to the kernel in slices of at most 4096 frames.
        const auto frames = std::min (blockSize, input.getNumSamples() - start);

        // For example, a 100000 block over 36000 frames slices at offsets 0, 4096, … 32768, with
        // 3232 frames in the last slice. All three buses are processed for a slice before the next
        // one starts.
        for (int offset = 0; offset < frames; offset += 4096)
            for (long bus = 0; bus < 3; ++bus)
                kernel.process (static_cast<unsigned long> (std::min (4096, frames - offset)), static_cast<unsigned long> (offset), bus);
    }

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < output.getNumSamples(); ++i)
        {
            // ASSERT stops at the first differing frame instead of reporting every later one, and
            // the comparison is exact float equality.
            ASSERT_EQ (output.getSample (channel, i), buffers.getSample (channel, i)) << "channel " << channel << " frame " << i;
            ASSERT_EQ (aux.getSample (channel, i), buffers.getSample (2 + channel, i)) << "aux channel " << channel << " frame " << i;
        }
}

INSTANTIATE_TEST_SUITE_P (BlockSizes, WavoloRenderBlocks, ::testing::Values (500, 4096, 100000));

TEST_F (WavoloRender, RendersAnEmptyInputToEmptyOutputs)
{
    // Zero frames in two channels; the main and aux2 outputs must both still come out as stereo
    // files with no frames.
    write (file ("empty.wav"), juce::AudioBuffer<float> (2, 0));
    const auto result = runRenderer ({"--quiet", "--aux2", "aux.wav", "empty.wav", "out.wav"});
    ASSERT_EQ (result.exitCode, 0) << result.errors;

    for (const auto* name : {"out.wav", "aux.wav"})
    {
        const auto output = read (file (name));
        EXPECT_EQ (output.getNumChannels(), 2) << name;
        EXPECT_EQ (output.getNumSamples(), 0) << name;
    }
}

// Ctrl-C during a render: the temporary files written so far are deleted, the former output is
// kept, and the program dies of the signal as an interrupted program should.
TEST_F (WavoloRender, AnInterruptedRenderLeavesNothingBehind)
{
    // 480000 frames is ten seconds at 48 kHz.
    writeInput ("in.wav", 2, 480000);
    file ("out.wav").replaceWithText ("the former output");
    // Counts in.wav and out.wav, so a larger count afterwards shows a file left behind.
    const auto before = folder.findChildFiles (juce::File::findFiles, false).size();

    // Host blocks of one frame make the render take long enough to be interrupted half way.
    const auto previous = juce::File::getCurrentWorkingDirectory();
    folder.setAsCurrentWorkingDirectory();
    // posix_spawn rather than ChildProcess, so that the test has a pid to signal and the raw wait
    // status.
    const char* arguments[] = {WAVOLO_RENDER_PATH, "--quiet", "--block", "1", "--aux1", "aux.wav", "in.wav", "out.wav", nullptr};
    pid_t child = 0;
    ASSERT_EQ (posix_spawn (&child, WAVOLO_RENDER_PATH, nullptr, nullptr, const_cast<char* const*> (arguments), environ), 0);
    // The child took the working directory at spawn, so it can be restored at once.
    previous.setAsCurrentWorkingDirectory();

    // Once the temporary files exist, the render is under way.
    const auto started = juce::Time::getMillisecondCounter();

    // Polls each millisecond until two files with _temp in their names exist, for at most 10 s,
    // and sends the signal either way.
    while (folder.findChildFiles (juce::File::findFiles, false, "*_temp*").size() < 2 && juce::Time::getMillisecondCounter() - started < 10000)
        juce::Thread::sleep (1);

    kill (child, SIGINT);
    int status = 0;
    ASSERT_EQ (waitpid (child, &status, 0), child);

    // The program must end by the signal itself, not by exiting with a status of its own.
    EXPECT_TRUE (WIFSIGNALED (status) && WTERMSIG (status) == SIGINT) << "status " << status;
    EXPECT_EQ (file ("out.wav").loadFileAsString(), "the former output");
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false).size(), before) << "no temporary file is left";
}

// The outputs are written while the render runs: a disk that fills up half way, or only when the
// last samples are written on closing the files, stops the render with an error, and the outputs
// that were there before stay as they were.
TEST_F (WavoloRender, AFullDiskDuringTheRenderKeepsTheFormerOutputs)
{
    writeInput ("in.wav", 2, 100000); // 800118 bytes of output
    file ("out.wav").replaceWithText ("the former output");
    const auto before = folder.findChildFiles (juce::File::findFiles, false).size();

    // 200000 fails early in the stream; 795000 is only 5118 bytes short of the full output, so the
    // write fails at the very end.
    for (const rlim_t limit : {rlim_t{200000}, rlim_t{795000}})
    {
        RenderRun result;
        {
            // Scoped to the run alone, so the checks below run without the limit.
            const ScopedFileSizeLimit fullDisk (limit);
            result = runRenderer ({"--aux1", "aux.wav", "in.wav", "out.wav"});
        }

        // Status 2 marks the failure, as for refusals, and the message is read from standard error
        // since --quiet is not given.
        EXPECT_EQ (result.exitCode, 2) << limit;
        EXPECT_TRUE (result.errors.contains ("wavolo-render: error: cannot write")) << result.errors;
        EXPECT_EQ (file ("out.wav").loadFileAsString(), "the former output") << limit;
        EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false).size(), before) << "no temporary file is left";
    }
}

TEST_F (WavoloRender, AutomationTakesEffectAtItsFrame)
{
    writeInput ("in.wav", 1);
    file ("automation.json").replaceWithText (R"({"events": [{"frame": 0, "id": "EQGainMid", "value": -3},
                                                             {"frame": 1000, "id": "EQOutputLow", "value": 1}]})");

    const auto result = runRenderer ({"--quiet", "--automation", "automation.json", "--aux1", "aux.wav", "in.wav", "out.wav"});
    ASSERT_EQ (result.exitCode, 0) << result.errors;
    const auto aux = read (file ("aux.wav"));
    // A mono input gives a mono aux.
    ASSERT_EQ (aux.getNumChannels(), 1);

    // Frame 1000 is the boundary: frames 0–999 must be exactly silent and frame 1000 itself
    // non-zero. So the event takes effect at its frame, not at a block edge.
    EXPECT_EQ (aux.getMagnitude (0, 0, 1000), 0.0f) << "the low band reaches output 2 only from frame 1000";
    EXPECT_GT (std::abs (aux.getSample (0, 1000)), 0.0f);
    // 2000 frames from frame 1000 on, so the routing persists after it starts.
    EXPECT_GT (aux.getRMSLevel (0, 1000, 2000), 0.01f);
}

TEST_F (WavoloRender, ASeedMakesRandomLfoShapesRepeatable)
{
    writeInput ("in.wav");
    // Options may follow the input: --seed and the output name are appended after it for each run.
    const juce::StringArray randomLfo{"--quiet", "--set", "LFOAType=5", "--set", "LFOASyncRate=14", "--set", "LFOADestination=3", "--set", "LFOAAmount=100", "in.wav"};

    // a and b share seed 7, while c uses 8.
    for (const auto& [seed, name] : {std::pair{"7", "a.wav"}, std::pair{"7", "b.wav"}, std::pair{"8", "c.wav"}})
    {
        auto arguments = randomLfo;
        arguments.addArray ({"--seed", seed, name});
        ASSERT_EQ (runRenderer (arguments).exitCode, 0);
    }

    // The seed is applied after preparation, which seeds the generator from the clock.
    const auto bytes = [this] (const char* name)
    {
        juce::MemoryBlock data;
        file (name).loadFileAsData (data);
        return data;
    };

    // Whole files are compared byte for byte, header included.
    EXPECT_TRUE (bytes ("a.wav") == bytes ("b.wav"));
    EXPECT_FALSE (bytes ("a.wav") == bytes ("c.wav"));
}

TEST_F (WavoloRender, RendersTheDemoWithAPlotWhenAskedFor)
{
    // --demo with one file renders the built-in demo and takes no input; --plot adds the PNG.
    const auto result = runRenderer ({"--quiet", "--set", "LFOADestination=2", "--set", "LFOAAmount=80", "--plot", "plot.png", "--demo", "demo.wav"});
    ASSERT_EQ (result.exitCode, 0) << result.errors;

    const auto demo = read (file ("demo.wav"));
    EXPECT_EQ (demo.getNumChannels(), 2);
    // More than three seconds at 48 kHz.
    EXPECT_GT (demo.getNumSamples(), 48000 * 3);
    EXPECT_GT (demo.getRMSLevel (0, 0, demo.getNumSamples()), 0.01f);

    const auto plot = juce::ImageFileFormat::loadFrom (file ("plot.png"));
    EXPECT_TRUE (plot.isValid());
    EXPECT_GE (plot.getWidth(), 800);
}

namespace
{
/** What a shell command line prints on standard output. */
juce::String outputOf (const juce::String& commandLine)
{
    juce::ChildProcess process;

    // Runs through sh -c so that the pipe into groff works, and returns empty when the shell
    // cannot start.
    if (! process.start (juce::StringArray{"sh", "-c", commandLine}, juce::ChildProcess::wantStdOut))
        return {};

    auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    return output;
}

/** Text with every run of white space made one space, as a reader of the text sees it. */
juce::String squeezed (const juce::String& text)
{
    // Splits on space, tab, CR and LF with no quote characters, then drops empty tokens; for
    // example, "a \n  b" becomes "a b".
    auto words = juce::StringArray::fromTokens (text, " \t\r\n", "");
    words.removeEmptyStrings();
    return words.joinIntoString (" ");
}
} // namespace

// The manual page is written from the table that prints --help: as man shows it, it holds every
// line of --help, each option with its value and text (continued lines included), under the
// synopsis.
TEST_F (WavoloRender, TheManualPageShowsEverythingHelpShows)
{
    // Single-quoted for the shell, so a path with spaces stays one word.
    const auto renderer = juce::String (WAVOLO_RENDER_PATH).quoted ('\'');
    const auto help = juce::StringArray::fromLines (outputOf (renderer + " --help"));
    // Plain text without hyphenation, on lines long enough for any entry.
    const auto page = squeezed (outputOf (renderer + " --help-man | groff -man -Tascii -P-cbou -rHY=0 -rLL=300n"));
    // groff's man header begins with the page name and section.
    ASSERT_TRUE (page.startsWith ("WAVOLO-RENDER(1)")) << page;

    juce::StringArray entries;

    for (const auto& line : help)
    {
        // Skips the usage lines (the second is indented to line up under "usage:") and blank
        // lines, keeping only option entries.
        if (line.startsWith ("usage:") || line.startsWith ("       wavolo-render") || line.trim().isEmpty())
            continue;

        // A continued help text is part of its option's entry.
        if (line.startsWith ("   ") && ! entries.isEmpty())
            entries.getReference (entries.size() - 1) << " " << line;
        else
            entries.add (line);
    }

    // At least 15 entries, so a help text that shrinks to almost nothing fails instead of passing
    // trivially.
    EXPECT_GE (entries.size(), 15) << help.joinIntoString ("\n");

    for (const auto& entry : entries)
        EXPECT_TRUE (page.contains (squeezed (entry))) << squeezed (entry);
}

// A preset is chosen by the name it is listed under: a user preset whose name ends in the preset
// extension by that name, and a name that a user and a factory preset share only with a prefix.
TEST_F (WavoloRender, PresetsAreChosenByTheNamesTheyAreListedUnder)
{
    writeInput ("in.wav");
    // The documents path below the test data root where the renderer looks for user presets in
    // this run.
    const auto userPresets = TestDataRoot::get().getChildFile ("Documents/KELMOR/KELMOR Wavolo EQ/Presets");
    // A minimal plist setting only EQGainLow to -20, written to all three files so that their
    // renders can be compared with each other.
    const juce::String lowCut = R"(<plist version="1.0"><dict><key>EQGainLow</key><real>-20</real></dict></plist>)";
    ASSERT_TRUE (userPresets.createDirectory());
    ASSERT_TRUE (userPresets.getChildFile ("RADIO.eq3prs").replaceWithText (lowCut));
    // The file name holds the extension twice, so the preset is listed as MIX.EQ3PRS.
    ASSERT_TRUE (userPresets.getChildFile ("MIX.EQ3PRS.eq3prs").replaceWithText (lowCut));
    ASSERT_TRUE (file ("low-cut.eq3prs").replaceWithText (lowCut));

    // "radio" matches both the user and the factory RADIO regardless of case, so the renderer must
    // refuse and name both.
    const auto shared = runRenderer ({"--quiet", "--preset", "radio", "in.wav", "shared.wav"});
    EXPECT_EQ (shared.exitCode, 2);
    EXPECT_TRUE (shared.errors.contains ("user:RADIO") && shared.errors.contains ("factory:RADIO")) << shared.errors;

    // Output names keep only ASCII letters; for example, "./low-cut.eq3prs" becomes
    // lowcuteqprs.wav and "user:RADIO" becomes userRADIO.wav.
    for (const auto* preset : {"./low-cut.eq3prs", "user:RADIO", "factory:RADIO", "MIX.EQ3PRS", "mix.eq3prs"})
        EXPECT_EQ (runRenderer ({"--quiet", "--preset", preset, "in.wav", juce::String (preset).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") + ".wav"}).exitCode, 0) << preset;

    const auto rendered = [this] (const char* name)
    {
        juce::MemoryBlock data;
        file (name).loadFileAsData (data);
        return data;
    };
    // The user RADIO holds the low cut, so its render must equal the file-path render, while the
    // factory RADIO must differ.
    EXPECT_TRUE (rendered ("userRADIO.wav") == rendered ("lowcuteqprs.wav")) << "the user's RADIO";
    EXPECT_FALSE (rendered ("factoryRADIO.wav") == rendered ("userRADIO.wav")) << "the factory's RADIO";
    EXPECT_TRUE (rendered ("MIXEQPRS.wav") == rendered ("lowcuteqprs.wav"));
    EXPECT_TRUE (rendered ("mixeqprs.wav") == rendered ("lowcuteqprs.wav"));
    // The test data root is shared by the whole run, so these user presets are removed for the
    // tests that follow.
    userPresets.deleteRecursively();
}

// Replacing an output keeps the former file's permission bits; the user's settings file is read
// but never written.
TEST_F (WavoloRender, ReplacingAnOutputKeepsItsPermissionsAndTheSettingsStayUntouched)
{
    writeInput ("in.wav");
    file ("out.wav").replaceWithText ("the former output");
    // 0604 is read and write for the owner, nothing for the group and read for others.
    ASSERT_EQ (chmod (file ("out.wav").getFullPathName().toRawUTF8(), 0604), 0);
    const auto settings = TestDataRoot::get().getChildFile ("Settings/KELMOR/KELMOR Wavolo EQ/KELMOR Wavolo EQ.settings");
    // Deleted first, so its absence afterwards shows the renderer did not create it.
    settings.deleteFile();

    ASSERT_EQ (runRenderer ({"--quiet", "in.wav", "out.wav"}).exitCode, 0);

    struct stat status = {};
    ASSERT_EQ (stat (file ("out.wav").getFullPathName().toRawUTF8(), &status), 0);
    // Masked to the permission, set-id and sticky bits, dropping the file type.
    EXPECT_EQ (status.st_mode & 07777, 0604u);
    // 36000 is writeInput's default length.
    EXPECT_EQ (read (file ("out.wav")).getNumSamples(), 36000);
    EXPECT_FALSE (settings.exists()) << "the renderer does not create the settings file";
}

namespace
{
struct ErrorCase
{
    const char* name;
    juce::StringArray arguments;
};

// Lets gtest print a case by its name instead of as raw bytes.
void PrintTo (const ErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

/** A WAV file made of the given chunks (identifier and bytes each). */
juce::MemoryBlock wavOf (std::initializer_list<std::pair<const char*, juce::MemoryBlock>> chunks)
{
    // The body starts with the WAVE form type, so the RIFF size written below covers it and every
    // chunk.
    juce::MemoryOutputStream body;
    body.write ("WAVE", 4);

    for (const auto& [id, bytes] : chunks)
    {
        body.write (id, 4);
        body.writeInt (static_cast<int> (bytes.getSize()));
        body.write (bytes.getData(), bytes.getSize());

        // RIFF chunks are padded to even length, and the pad byte is not counted in the chunk's
        // size field.
        if (bytes.getSize() % 2 != 0)
            body.writeByte (0);
    }

    juce::MemoryOutputStream wav;
    wav.write ("RIFF", 4);
    wav.writeInt (static_cast<int> (body.getDataSize()));
    // The body's bytes follow the 8-byte RIFF header.
    wav << body.getMemoryBlock();
    return wav.getMemoryBlock();
}

/** A "fmt " chunk: format tag (1 integer, 3 float), channels and bits, at 48 kHz. */
juce::MemoryBlock formatChunk (int tag, int channels, int bits)
{
    juce::MemoryOutputStream format;
    format.writeShort (static_cast<short> (tag));
    format.writeShort (static_cast<short> (channels));
    format.writeInt (48000);
    // For example, tag 3, 2 channels and 32 bits give a byte rate of 384000 and a block align of
    // 8; with no extension field the chunk is 16 bytes.
    format.writeInt (48000 * channels * bits / 8);
    format.writeShort (static_cast<short> (channels * bits / 8));
    format.writeShort (static_cast<short> (bits));
    return format.getMemoryBlock();
}

juce::MemoryBlock zeros (size_t bytes)
{
    // The second argument zero-fills the block.
    return juce::MemoryBlock (bytes, true);
}

/** Every entry of a folder: a regular file's bytes, or the kind and link target of anything else. */
std::map<juce::String, std::pair<juce::String, juce::MemoryBlock>> snapshotOf (const juce::File& folder)
{
    std::map<juce::String, std::pair<juce::String, juce::MemoryBlock>> entries;

    // Lists links as entries without following them, so "other", a link to the folder itself, is
    // one entry.
    for (const auto& entry : folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false, "*", juce::File::FollowSymlinks::no))
    {
        struct stat status = {};
        // lstat describes the entry itself, so a link or fifo is recorded by its own mode and not
        // by its target's.
        lstat (entry.getFullPathName().toRawUTF8(), &status);
        juce::MemoryBlock data;

        // Only regular files are read, since opening a fifo for reading would block.
        if (S_ISREG (status.st_mode))
            entry.loadFileAsData (data);

        // A changed mode, a retargeted link or new content each make the snapshots differ.
        entries[entry.getFileName()] = {"mode " + juce::String (status.st_mode) + " " + entry.getLinkedTarget().getFullPathName(), data};
    }

    return entries;
}
} // namespace

class WavoloRenderErrors : public WavoloRender, public ::testing::WithParamInterface<ErrorCase>
{
};

// Every refusal: status 2, one line, and every file in the folder byte for byte as it was.
TEST_P (WavoloRenderErrors, ExitWithStatus2AndOneLineAndChangeNoFile)
{
    writeInput ("in.wav");
    // Three channels, one more than the renderer accepts.
    writeInput ("three.wav", 3);
    file ("existing.wav").replaceWithText ("the former output");
    file ("text.wav").replaceWithText ("RIFF? no, just text");
    file ("good.json").replaceWithText (R"({"events": []})");
    file ("unsorted.json").replaceWithText (R"({"events": [{"frame": 10, "id": "EQGainLow", "value": 1}, {"frame": 5, "id": "EQGainLow", "value": 2}]})");
    file ("broken.json").replaceWithText (R"({"events": [{"frame": 10, "id": "EQGainLow", "value": )");
    file ("unknown.json").replaceWithText (R"({"events": [{"frame": 0, "id": "EQGainTooLow", "value": 1}]})");
    file ("noframe.json").replaceWithText (R"({"events": [{"id": "EQGainLow", "value": 1}]})");
    file ("huge.json").replaceWithText (R"({"events": [{"frame": 0, "id": "EQGainLow", "value": 1e268}]})"); // found by fuzzing
    // A million opening brackets with nothing closing them.
    file ("deep.json").replaceWithText ("{\"events\": " + juce::String::repeatedString ("[", 1000000));
    file ("trailing.json").replaceWithText (R"({"events": []} {"events": [{"frame": 0, "id": "EQGainLow", "value": 1}]})");
    file ("large.json").create();
    // Sets the file to one byte over the automation size limit through truncate, without writing
    // its bytes.
    ASSERT_EQ (truncate (file ("large.json").getFullPathName().toRawUTF8(), InputLimits::automationFileBytes + 1), 0);
    file ("deep.eq3prs").replaceWithText ("<plist>" + juce::String::repeatedString ("<dict>", 200000));
    file ("broken.eq3prs").replaceWithText ("<plist><dict><key>EQGainLow");
    // Opening either fifo would block a reader that waits for a writer, so the renderer must
    // refuse them by their type.
    ASSERT_EQ (mkfifo (file ("fifo").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_EQ (mkfifo (file ("fifo.eq3prs").getFullPathName().toRawUTF8(), 0600), 0);
    file ("in.wav").createSymbolicLink (file ("link-to-in.wav"), true);
    file ("existing.wav").createSymbolicLink (file ("link-to-existing.wav"), true);
    // "other" is a link to the folder itself, so other/in.wav names in.wav by another path.
    folder.createSymbolicLink (file ("other"), true);

    juce::MemoryBlock whole;
    file ("in.wav").loadFileAsData (whole);
    // Keeps the header, which still claims the full data size, and drops the last 15000 stereo
    // float frames (15000 × 8 bytes).
    file ("cut.wav").replaceWithData (whole.getData(), whole.getSize() - 15000 * 8);
    // 800 bytes is 100 stereo float frames, but they come before the format chunk.
    const auto dataFirst = wavOf ({{"data", zeros (800)}, {"fmt ", formatChunk (3, 2, 32)}});
    // 1600 bytes is 100 frames of two 8-byte samples.
    const auto doubles = wavOf ({{"fmt ", formatChunk (3, 2, 64)}, {"data", zeros (1600)}});
    // 803 bytes is 100 frames of 8 bytes plus 3 left over; wavOf adds a pad byte after it.
    const auto partialFrame = wavOf ({{"fmt ", formatChunk (3, 2, 32)}, {"data", zeros (803)}});
    file ("data-first.wav").replaceWithData (dataFirst.getData(), dataFirst.getSize());
    file ("doubles.wav").replaceWithData (doubles.getData(), doubles.getSize());
    file ("partial-frame.wav").replaceWithData (partialFrame.getData(), partialFrame.getSize());
    // Taken after every file exists, so the snapshot covers all the inputs the cases use.
    const auto before = snapshotOf (folder);

    auto arguments = GetParam().arguments;
    // Every case asks for the plot and aux1 too, so a refused run is also seen not to create those
    // files.
    arguments.addArray ({"--plot", "plot.png", "--aux1", "aux1.wav"});
    const auto result = runRenderer (arguments);

    EXPECT_EQ (result.exitCode, 2);
    EXPECT_TRUE (result.errors.startsWith ("wavolo-render: error: ")) << result.errors;
    // trimEnd drops the final newline, so any newline left means a second line.
    EXPECT_EQ (result.errors.trimEnd().indexOfChar ('\n'), -1) << "one line: " << result.errors;
    // The maps compare names, modes, link targets and bytes entry by entry.
    EXPECT_TRUE (snapshotOf (folder) == before) << "no file is written or changed";
}

// Each case's name becomes its test name through the lambda at the end.
INSTANTIATE_TEST_SUITE_P (
    BadInput, WavoloRenderErrors,
    ::testing::Values (
        ErrorCase{"MissingInput", {"missing.wav", "out.wav"}},
        ErrorCase{"InputIsNotWav", {"text.wav", "out.wav"}},
        ErrorCase{"MoreThanTwoChannels", {"three.wav", "out.wav"}},
        ErrorCase{"UnknownParameter", {"--set", "EQGainTooLow=1", "in.wav", "out.wav"}},
        ErrorCase{"ValueIsNotANumber", {"--set", "EQGainLow=loud", "in.wav", "out.wav"}},
        ErrorCase{"UnknownParameterInAutomation", {"--automation", "unknown.json", "in.wav", "out.wav"}},
        ErrorCase{"UnsortedAutomation", {"--automation", "unsorted.json", "in.wav", "out.wav"}},
        ErrorCase{"MalformedAutomation", {"--automation", "broken.json", "in.wav", "out.wav"}},
        ErrorCase{"AutomationEventWithoutFrame", {"--automation", "noframe.json", "in.wav", "out.wav"}},
        ErrorCase{"AutomationValueBeyondAFloat", {"--automation", "huge.json", "in.wav", "out.wav"}},
        ErrorCase{"UnknownPreset", {"--preset", "No Such Preset", "in.wav", "out.wav"}},
        ErrorCase{"OutputIsTheInput", {"in.wav", "in.wav"}},
        ErrorCase{"BadBlockLength", {"--block", "0", "in.wav", "out.wav"}},
        ErrorCase{"UnknownOption", {"--loud", "in.wav", "out.wav"}},
        // Files the program writes: compared by identity, regular files only, never guessed.
        ErrorCase{"OutputIsTheInputThroughALink", {"in.wav", "link-to-in.wav"}},
        ErrorCase{"OutputIsTheInputThroughAnotherFolder", {"in.wav", "other/in.wav"}},
        ErrorCase{"OutputIsAnotherOutputThroughALink", {"--aux2", "link-to-existing.wav", "in.wav", "existing.wav"}},
        ErrorCase{"AuxIsTheAutomationFile", {"--automation", "good.json", "--aux2", "good.json", "in.wav", "out.wav"}},
        ErrorCase{"OutputIsAFifo", {"in.wav", "fifo"}},
        ErrorCase{"OutputIsADevice", {"in.wav", "/dev/null"}},
        ErrorCase{"EmptyOutput", {"in.wav", ""}},
        ErrorCase{"EmptyInput", {"", "out.wav"}},
        ErrorCase{"EmptyOptionValue", {"--aux2", "", "in.wav", "out.wav"}},
        ErrorCase{"EmptyPreset", {"--preset", "", "in.wav", "out.wav"}},
        ErrorCase{"OneFileWithoutDemo", {"existing.wav"}},
        ErrorCase{"DemoWithAnInput", {"--demo", "in.wav", "out.wav"}},
        // Files the program reads: regular files within limits, consistent WAV layouts.
        ErrorCase{"InputIsAFifo", {"fifo", "out.wav"}},
        ErrorCase{"InputIsAnEndlessDevice", {"/dev/zero", "out.wav"}},
        ErrorCase{"DataChunkClaimsMoreThanTheFileHolds", {"cut.wav", "out.wav"}},
        ErrorCase{"DataChunkBeforeFormatChunk", {"data-first.wav", "out.wav"}},
        ErrorCase{"SixtyFourBitFloatSamples", {"doubles.wav", "out.wav"}},
        ErrorCase{"DataChunkWithAPartialFrame", {"partial-frame.wav", "out.wav"}},
        ErrorCase{"AutomationNestedDeepEnoughToOverflowTheStack", {"--automation", "deep.json", "in.wav", "out.wav"}},
        ErrorCase{"AutomationWithASecondObject", {"--automation", "trailing.json", "in.wav", "out.wav"}},
        ErrorCase{"AutomationLargerThanTheLimit", {"--automation", "large.json", "in.wav", "out.wav"}},
        ErrorCase{"AutomationIsAFifo", {"--automation", "fifo", "in.wav", "out.wav"}},
        ErrorCase{"PresetNestedDeepEnoughToOverflowTheStack", {"--preset", "deep.eq3prs", "in.wav", "out.wav"}},
        ErrorCase{"PresetIsAFifo", {"--preset", "fifo.eq3prs", "in.wav", "out.wav"}},
        ErrorCase{"PresetIsNotAPreset", {"--preset", "broken.eq3prs", "in.wav", "out.wav"}},
        // Values the synced LFOs cannot follow.
        ErrorCase{"TempoBeyondAFloat", {"--tempo", "1e39", "in.wav", "out.wav"}},
        ErrorCase{"PositionBeyondAFloat", {"--position", "1e39", "in.wav", "out.wav"}},
        ErrorCase{"NegativePositionBeyondAFloat", {"--position", "-1e39", "in.wav", "out.wav"}}),
    [] (const auto& info)
    { return std::string (info.param.name); });
