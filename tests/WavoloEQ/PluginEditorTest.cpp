#include "WavoloEQ/BuiltPluginLoader.h"
#include "WavoloEQ/WavoloEQProcessor.h"
#include "helpers/MessageLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

// The built plug-ins' editors opened through JUCE's hosting, put on the desktop, resized and closed
// again and again while another thread processes audio: a host's message and audio threads.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

/** A host's audio thread: processes blocks of noise through the plug-in until destroyed. */
class NoiseAudioThread
{
public:
    explicit NoiseAudioThread (juce::AudioProcessor& processorToRun)
        : processor (processorToRun)
    {
        processor.prepareToPlay (sampleRate, blockSize);
        thread = std::thread ([this]
                              { run(); });
    }

    ~NoiseAudioThread()
    {
        running = false;
        thread.join();
        processor.releaseResources();
    }

    int getBlocksProcessed() const { return blocksProcessed; }
    bool hasOutputStayedFinite() const { return outputStayedFinite; }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), blockSize);
        juce::MidiBuffer midi;
        juce::Random random (7);

        while (running)
        {
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, random.nextFloat() - 0.5f);

            processor.processBlock (buffer, midi);

            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (buffer.getSample (channel, i)))
                        outputStayedFinite = false;

            ++blocksProcessed;
        }
    }

    juce::AudioProcessor& processor;
    std::atomic<bool> running{true};
    std::atomic<bool> outputStayedFinite{true};
    std::atomic<int> blocksProcessed{0};
    std::thread thread;
};

/** The size limits an editor's constrainer sets; no limits for an editor that is not resizable. */
struct SizeLimits
{
    int minimumWidth = 0, minimumHeight = 0, maximumWidth = 0x3fffffff, maximumHeight = 0x3fffffff;
    double fixedAspectRatio = 0.0; // width / height, 0 when free
};

SizeLimits limitsOf (juce::AudioProcessorEditor& editor)
{
    const auto* constrainer = editor.getConstrainer();

    if (! editor.isResizable() || constrainer == nullptr)
        return {};

    return {constrainer->getMinimumWidth(), constrainer->getMinimumHeight(), constrainer->getMaximumWidth(),
            constrainer->getMaximumHeight(), constrainer->getFixedAspectRatio()};
}

/** The limits of the product's own editor, built here from the same code as the plug-in's. */
SizeLimits productEditorLimits()
{
    WavoloEQProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    return limitsOf (*editor);
}

/** Sizes a host asks for: below, between and above the limits, and with the aspect ratio skewed.
    Sides stay between 100 and 2000 pixels when an editor sets no limits. */
std::vector<juce::Point<int>> requestedSizes (const SizeLimits& limits)
{
    const auto side = [] (double pixels)
    { return static_cast<int> (juce::jlimit (100.0, 2000.0, pixels)); };
    const double minimumWidth = limits.minimumWidth, minimumHeight = limits.minimumHeight;
    const double maximumWidth = limits.maximumWidth, maximumHeight = limits.maximumHeight;

    return {{side (minimumWidth / 2), side (minimumHeight / 2)},
            {side ((minimumWidth + maximumWidth) / 2), side ((minimumHeight + maximumHeight) / 2)},
            {side (maximumWidth * 1.5), side (maximumHeight * 1.5)},
            {side (minimumWidth), side (maximumHeight)}};
}

juce::String sizeText (int width, int height)
{
    return juce::String (width) + " x " + juce::String (height);
}

/** Files and threads this process has open: an editor that leaks an X connection, a file or a
    thread leaves more after it is closed. */
std::pair<int, int> openFilesAndThreads()
{
    return {juce::File ("/proc/self/fd").getNumberOfChildFiles (juce::File::findFilesAndDirectories),
            juce::File ("/proc/self/task").getNumberOfChildFiles (juce::File::findDirectories)};
}

void expectInside (juce::Rectangle<int> bounds, const SizeLimits& limits, const juce::String& context)
{
    SCOPED_TRACE (context.toStdString());
    EXPECT_GE (bounds.getWidth(), std::max (1, limits.minimumWidth));
    EXPECT_GE (bounds.getHeight(), std::max (1, limits.minimumHeight));
    EXPECT_LE (bounds.getWidth(), limits.maximumWidth);
    EXPECT_LE (bounds.getHeight(), limits.maximumHeight);

    if (limits.fixedAspectRatio > 0.0) // within the pixel that rounding costs
    {
        EXPECT_NEAR (bounds.getWidth(), bounds.getHeight() * limits.fixedAspectRatio, 1.0 + limits.fixedAspectRatio);
    }
}

class PluginEditor : public ::testing::TestWithParam<const char*>
{
protected:
    /** Opens the editor on the desktop, asks it for each size in turn and closes it again. */
    void openResizeAndClose (juce::AudioPluginInstance& plugin, const SizeLimits& productLimits)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->addToDesktop (0);
        editor->setVisible (true);
        MessageLoop::runFor (30);
        expectInside (editor->getBounds(), productLimits, "opened");

        for (const auto size : requestedSizes (productLimits))
        {
            editor->setSize (size.x, size.y);
            MessageLoop::runFor (10);
            const auto context = "asked for " + sizeText (size.x, size.y) + ", got " + sizeText (editor->getWidth(), editor->getHeight());

            // The hosted editor's own limits. A VST3 host also learns the plug-in's limits (it asks
            // the plug-in to constrain every size); JUCE's LV2 host never hears what the plug-in
            // made of a size the host set, so there only the opened size shows the plug-in's limits.
            expectInside (editor->getBounds(), limitsOf (*editor), context);

            if (juce::String (GetParam()) == "VST3")
                expectInside (editor->getBounds(), productLimits, context);
        }

        // runFor() has dispatched every callback posted so far: JUCE's X11 embedding of the
        // plug-in's window posts some that would outlive the editor.
        editor.reset();
        MessageLoop::runFor (10);
    }
};
} // namespace

TEST_P (PluginEditor, OpensResizesAndClosesTwentyTimesWhileAudioRuns)
{
    // Read before this test starts its threads.
    ASSERT_NE (std::getenv ("DISPLAY"), nullptr) << "needs an X display: ctest runs this under xvfb-run"; // NOLINT(concurrency-mt-unsafe)

    BuiltPluginLoader loader;
    const auto description = loader.describe (GetParam());
    ASSERT_TRUE (description.fileOrIdentifier.isNotEmpty()) << "the " << GetParam() << " plug-in was not found";
    juce::String error;
    auto plugin = loader.instantiate (description, sampleRate, blockSize, error);
    ASSERT_NE (plugin, nullptr) << error;
    ASSERT_TRUE (plugin->hasEditor());

    const auto productLimits = productEditorLimits();
    const auto desktopWindows = juce::Desktop::getInstance().getNumComponents();

    {
        NoiseAudioThread audio (*plugin);

        // The first editor may open what later ones share (the plug-in's own X connection).
        openResizeAndClose (*plugin, productLimits);
        const auto afterFirstEditor = openFilesAndThreads();

        for (int i = 1; i < 20 && ! HasFatalFailure(); ++i)
            openResizeAndClose (*plugin, productLimits);

        EXPECT_EQ (openFilesAndThreads(), afterFirstEditor);

        EXPECT_TRUE (MessageLoop::runUntil ([&]
                                            { return audio.getBlocksProcessed() > 10; },
                                            5000));
        EXPECT_TRUE (audio.hasOutputStayedFinite());
    }

    EXPECT_EQ (plugin->getActiveEditor(), nullptr);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), desktopWindows);
}

INSTANTIATE_TEST_SUITE_P (Formats, PluginEditor, ::testing::Values ("VST3", "LV2"));
