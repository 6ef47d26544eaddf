/*
 * Checks the WavoloEQ editor against its processor: one control per host parameter that follows
 * host writes within a timer tick, controls that sync mode swaps or mutes grey, silent ticks at
 * rest, section proportions at three sizes, size limits, a remembered size and the host's scale.
 * Later cases cover output buses that are not heard, player notices, opening and closing while
 * other threads play and automate, and rendered pictures checked by colour or against the README's
 * images. The helpers open an editor straight from the processor, read what a control shows, and
 * run one audio block before a timer tick. The tests call timerCallback themselves, so a change
 * made on the processor shows only after such a call.
 */
#include "WavoloEQ/WavoloEQEditor.h"
#include "JUCEui/Formats/Standalone/StandaloneOutputsProcessor.h"
#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/UI/Controls/DropdownList/DropdownListContainer.h"
#include "JUCEui/UI/Controls/OnOff/OnOffContainer.h"
#include "JUCEui/UI/Controls/Radio/RadioContainer.h"
#include "JUCEui/UI/Controls/Slider/DoubleSliderContainer.h"
#include "JUCEui/UI/Controls/Slider/SliderContainer.h"
#include "WavoloEQ/EQ3Parameter.h"
#include "helpers/RepaintTracker.h"
#include "helpers/Snapshots.h"
#include "tests/WavoloEQ/ProcessorHarness.h"
#include "tests/WavoloEQ/ProductControls.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace EQ3Parameter;

namespace
{
std::unique_ptr<WavoloEQEditor> openEditor (WavoloEQProcessor& processor)
{
    // createEditor hands back a base-class pointer; the cast gives null for any other editor type,
    // which the callers assert against, and the unique_ptr makes the end of its scope the moment
    // the editor closes.
    return std::unique_ptr<WavoloEQEditor> (dynamic_cast<WavoloEQEditor*> (processor.createEditor()));
}

/** What a control shows of its parameter, in the parameter's units (for the crossover: the low
    handle's position). */
float shownValue (UIContainer& control)
{
    // Each control kind is tried in turn and the first cast that succeeds gives the answer.
    if (auto* slider = dynamic_cast<SliderContainer*> (&control))
        return static_cast<float> (slider->getSlider().getValue());
    // A bar position from 0 at the left to 1 at the right, not Hz, so a low crossover at the top
    // of its range reads 1.0 here.
    if (auto* crossover = dynamic_cast<DoubleSliderContainer*> (&control))
        return crossover->getView().getLowPosition();
    if (auto* onOff = dynamic_cast<OnOffContainer*> (&control))
        return onOff->getButton().getToggleState() ? 1.0f : 0.0f;
    // The index of the first button that is on; a row with no button on falls through the dropdown
    // check and ends at -1.
    if (auto* radio = dynamic_cast<RadioContainer*> (&control))
        for (int i = 0; i < radio->buttonsCount(); ++i)
            if (radio->getButton (i).getToggleState())
                return static_cast<float> (i);
    if (auto* dropdown = dynamic_cast<DropdownListContainer*> (&control))
        return static_cast<float> (dropdown->getIndex());
    // -1 marks a control of none of these kinds, or a row with nothing selected.
    return -1.0f;
}

/** One block of silence through the processor, then one tick of the editor's timer, as while a
    host plays. */
void tickAfterAudio (WavoloEQProcessor& processor, WavoloEQEditor& editor)
{
    // 800 samples, the block size the tests prepare the processor with before they call this.
    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 800);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    editor.timerCallback();
}

bool isInside (const juce::Component& child)
{
    // A component with no parent counts as inside; otherwise its bounds, in the parent's
    // coordinates, must lie wholly within the parent's area.
    return child.getParentComponent() == nullptr || child.getParentComponent()->getLocalBounds().contains (child.getBounds());
}
} // namespace

// Every host parameter has exactly one control (the high crossover through the crossover bar), and
// a host write from a background thread shows within one timer tick.
TEST (WavoloEQEditor, EveryParameterHasOneControlThatFollowsTheHostWithinOneTick)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto editor = openEditor (*processor);
    ASSERT_NE (editor, nullptr);

    const auto& entries = processor->getKernel()->getParameters()->getEntries();
    int controls = 0;
    for (std::size_t index = 0; index < entries.size(); ++index)
        controls += editor->getControl (static_cast<int> (index)) != nullptr ? 1 : 0;
    // One fewer than the entries, because the crossover bar serves both crossovers and
    // HighFrequency has no control of its own (checked on the next line).
    EXPECT_EQ (controls, static_cast<int> (entries.size()) - 1);
    EXPECT_EQ (editor->getControl (HighFrequency), nullptr);
    EXPECT_EQ (static_cast<juce::AudioProcessor&> (*processor).getParameters().size(), 27);

    // The writes happen on another thread and are joined before the single tick, so that one tick
    // must carry every change to the controls.
    std::thread host ([&]
                      {
                          // 1.0 is the top of the host's 0..1 range, so each parameter lands on
                          // the end of its own range.
                          for (auto* parameter : static_cast<juce::AudioProcessor&> (*processor).getParameters())
                              parameter->setValueNotifyingHost (1.0f); });
    host.join();
    editor->timerCallback();

    for (std::size_t index = 0; index < entries.size(); ++index)
    {
        auto* control = editor->getControl (static_cast<int> (index));
        // Entries without a control, and entries with a feedbackSize of 2, are not compared.
        if (control == nullptr || entries[index]->feedbackSize == 2)
            continue;
        SCOPED_TRACE (entries[index]->name);
        // A parameter written at 1.0 shows its range's end: for a range of 0..5 the control reads
        // 5. The crossover reads its bar position instead, which is 1.0 at the top.
        const auto expected = index == LowFrequency ? 1.0f : ProductControls::hostParameter (*processor, static_cast<Index> (index)).getNormalisableRange().end;
        EXPECT_FLOAT_EQ (shownValue (*control), expected);
    }
}

TEST (WavoloEQEditor, SyncModeSwapsTheRateKnobsAndMutesGreyTheirBands)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    // Sync mode 0 is the synced one here: the beat rate shows and the free rate hides.
    ProcessorHarness::setParameter (*processor, "LFOASyncMode", 0.0f);
    auto editor = openEditor (*processor);
    EXPECT_TRUE (editor->getControl (LfoASyncRate)->isVisible());
    EXPECT_FALSE (editor->getControl (LfoAFreeRate)->isVisible());
    EXPECT_FALSE (editor->getControl (LfoAOffset)->getIsGrey());

    // With mode 1 the rate knobs swap and the offset greys; the mid mute greys the mid band's gain
    // and its part of the bar.
    ProcessorHarness::setParameter (*processor, "LFOASyncMode", 1.0f);
    ProcessorHarness::setParameter (*processor, "EQMuteMid", 1.0f);
    editor->timerCallback();
    EXPECT_FALSE (editor->getControl (LfoASyncRate)->isVisible());
    EXPECT_TRUE (editor->getControl (LfoAFreeRate)->isVisible());
    EXPECT_TRUE (editor->getControl (LfoAOffset)->getIsGrey());
    // Exactly one of LFO B's two rate knobs shows, whichever mode LFO A is in.
    EXPECT_TRUE (editor->getControl (LfoBSyncRate)->isVisible() != editor->getControl (LfoBFreeRate)->isVisible()) << "LFO B keeps its own";
    EXPECT_TRUE (editor->getControl (GainMid)->getIsGrey());
    EXPECT_FALSE (editor->getControl (GainLow)->getIsGrey());
    auto& crossover = dynamic_cast<DoubleSliderContainer&> (*editor->getControl (LowFrequency));
    // Grey flags for the low, mid and high bands, in that order; only the muted mid is set.
    EXPECT_EQ (crossover.getView().getGreyBands(), (std::array<bool, 3>{false, true, false}));

    ProcessorHarness::setParameter (*processor, "EQMuteMid", 0.0f);
    editor->timerCallback();
    EXPECT_FALSE (editor->getControl (GainMid)->getIsGrey());
    EXPECT_EQ (crossover.getView().getGreyBands(), (std::array<bool, 3>{false, false, false}));
}

// With nothing moving (LFO amounts at 0) a tick repaints nothing; with both LFOs moving the meters
// and the crossovers repaint.
TEST (WavoloEQEditor, ATickAtRestRepaintsNothing)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    // 800 samples per block, the same size tickAfterAudio passes in.
    processor->prepareToPlay (48000.0, 800);
    ProcessorHarness::setParameter (*processor, "LFOAAmount", 0.0f);
    ProcessorHarness::setParameter (*processor, "LFOBAmount", 0.0f);
    juce::Component window;
    // The window takes ownership of the tracker, which counts the repaints that reach the window
    // from the editor inside it.
    auto* tracker = new RepaintTracker();
    window.setCachedComponentImage (tracker);
    auto editor = openEditor (*processor);
    window.setSize (editor->getWidth(), editor->getHeight());
    window.addAndMakeVisible (*editor);
    window.setVisible (true);

    // Three ticks are needed first because opening and the first blocks repaint things.
    for (int tick = 0; tick < 3; ++tick)
        tickAfterAudio (*processor, *editor); // settles what opening and the first blocks changed
    tracker->reset();
    for (int tick = 0; tick < 10; ++tick)
        tickAfterAudio (*processor, *editor);
    EXPECT_EQ (tracker->repaints, 0) << tracker->area.toString();

    // Sets the LFOs moving, so the next ticks must repaint something.
    ProcessorHarness::setBusyModulation (*processor);
    for (int tick = 0; tick < 3; ++tick)
        tickAfterAudio (*processor, *editor);
    EXPECT_GT (tracker->repaints, 0);
    window.removeChildComponent (editor.get());
}

// The parameter is the editor's size, x for the width and y for the height.
class WavoloEQEditorLayout : public ::testing::TestWithParam<juce::Point<int>>
{
};

TEST_P (WavoloEQEditorLayout, SectionsKeepTheirProportionsAndChildrenStayInside)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto editor = openEditor (*processor);
    editor->setSize (GetParam().x, GetParam().y);
    ASSERT_EQ (editor->getWidth(), GetParam().x);

    const auto& sections = editor->getPages().front()->getSections();
    ASSERT_EQ (sections.size(), 3u);
    // The three sections share the width as 1 : 1.1 : 1; at 850 px a unit is 850 / 3.1 ≈ 274.2, so
    // the EQ section is about 301.6 px.
    const auto unit = static_cast<float> (editor->getWidth()) / 3.1f;
    EXPECT_NEAR (sections[0].section->getWidth(), unit, 1.0f);
    EXPECT_NEAR (sections[1].section->getWidth(), 1.1f * unit, 1.0f);
    EXPECT_NEAR (sections[2].section->getWidth(), unit, 1.0f);

    // Every parameter index is visited; HighFrequency, which has no control, is skipped.
    for (int index = 0; index < static_cast<int> (EQ3Parameter::count); ++index)
    {
        auto* control = editor->getControl (index);
        if (control == nullptr)
            continue;
        SCOPED_TRACE (index);
        EXPECT_TRUE (isInside (*control));
        EXPECT_FALSE (control->getBounds().isEmpty());
        // Only visible children must stay within their control.
        for (auto* child : control->getChildren())
        {
            if (child->isVisible())
            {
                EXPECT_TRUE (isInside (*child));
            }
        }
    }
    // The free and beat rate knobs of each LFO take the same place, as only one of them shows at a
    // time.
    EXPECT_EQ (editor->getControl (LfoAFreeRate)->getBounds(), editor->getControl (LfoASyncRate)->getBounds());
    EXPECT_EQ (editor->getControl (LfoBFreeRate)->getBounds(), editor->getControl (LfoBSyncRate)->getBounds());
    // The crossover bar spans the EQ section less its margins, with two vertical margins and 2 px
    // of slack.
    EXPECT_NEAR (editor->getControl (LowFrequency)->getWidth(), sections[1].section->getWidth(), 2.0 * editor->getWindowScale().getVerticalMargin() + 2.0);
}

// The smallest, the default and the largest sizes the constrainer allows; the test names read like
// "850x390".
INSTANTIATE_TEST_SUITE_P (Sizes, WavoloEQEditorLayout, ::testing::Values (juce::Point<int> (680, 312), juce::Point<int> (850, 390), juce::Point<int> (1275, 585)),
                          [] (const auto& info)
                          { return std::to_string (info.param.x) + "x" + std::to_string (info.param.y); });

TEST (WavoloEQEditor, SizeStaysWithinLimitsAndAspectRatio)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto editor = openEditor (*processor);
    // 850 × 390 is the base size; the limits are 0.8 and 1.5 times it (680 × 312 and 1275 × 585).
    EXPECT_EQ (editor->getWidth(), 850);
    EXPECT_EQ (editor->getHeight(), 390);
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 680);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1275);
    EXPECT_EQ (constrainer->getMinimumHeight(), 312);
    EXPECT_EQ (constrainer->getMaximumHeight(), 585);
    // The ratio is 850 / 390 ≈ 2.179 at every size.
    EXPECT_NEAR (constrainer->getFixedAspectRatio(), 850.0 / 390.0, 1e-9);
}

TEST (WavoloEQEditor, ReopensAtTheLastSizeWithTheSameScaleAndTheStateKeepsIt)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    {
        auto editor = openEditor (*processor);
        editor->setSize (1020, 468);
    }
    auto reopened = openEditor (*processor);
    EXPECT_EQ (reopened->getWidth(), 1020);
    EXPECT_EQ (reopened->getHeight(), 468);
    // 1020 × 468 is 1.2 times the base size: the base height stays 390 and the ratio is 468 / 390
    // = 1.2.
    EXPECT_FLOAT_EQ (reopened->getWindowScale().getInitialWindowHeight(), 390.0f);
    EXPECT_NEAR (reopened->getWindowScale().getCurrentRatio(), 468.0f / 390.0f, 1e-6f);
    reopened.reset();

    juce::MemoryBlock state;
    // The size travels in the saved state, so a new processor restored from it opens its editor at
    // 1020, while the parameter tree holds no size.
    processor->getStateInformation (state);
    auto restored = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    restored->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    EXPECT_EQ (openEditor (*restored)->getWidth(), 1020) << "a project reopens the editor at its size";
    EXPECT_FALSE (restored->getCurrentTreeState().hasProperty ("EditorWidth")) << "the size is no parameter and goes into no preset";

    // A state saved before any editor opened has no size: it loads as before, and the editor opens
    // at its base size.
    auto fresh = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    juce::MemoryBlock oldState;
    // Saved by a processor that never opened an editor, so the state has no EditorWidth attribute.
    fresh->getStateInformation (oldState);
    auto xml = juce::AudioProcessor::getXmlFromBinary (oldState.getData(), static_cast<int> (oldState.getSize()));
    ASSERT_NE (xml, nullptr);
    EXPECT_FALSE (xml->hasAttribute ("EditorWidth"));
    auto loaded = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    loaded->setStateInformation (oldState.getData(), static_cast<int> (oldState.getSize()));
    // With no size kept, the editor opens at the 850 px base width.
    EXPECT_FALSE (loaded->getEditorSize().has_value());
    EXPECT_EQ (openEditor (*loaded)->getWidth(), 850);
}

// The host's scale (VST3 content scale, LV2 ui:scaleFactor) reaches the editor as a transform: the
// editor keeps its size in its own pixels, its layout scale and the size it remembers, so a
// reopened editor is not scaled twice.
TEST (WavoloEQEditor, TheHostsScaleTransformsTheEditorWithoutResizingIt)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto editor = openEditor (*processor);
    // The host's scale of 2 becomes a transform; width, height, layout ratio and the kept size all
    // stay at their 100 % values.
    editor->setScaleFactor (2.0f);

    EXPECT_TRUE (editor->getTransform() == juce::AffineTransform::scale (2.0f));
    EXPECT_EQ (editor->getWidth(), 850);
    EXPECT_EQ (editor->getHeight(), 390);
    EXPECT_FLOAT_EQ (editor->getWindowScale().getCurrentRatio(), 1.0f);
    ASSERT_TRUE (processor->getEditorSize().has_value());
    EXPECT_EQ (processor->getEditorSize()->width, 850);
    // A reopened editor opens at 850, not 1700, since the kept size never took the host's scale.
    EXPECT_EQ (openEditor (*processor)->getWidth(), 850);
}

namespace
{
/** A case of output buses that may not be heard: played by the Standalone on a device with
    `deviceOutputs` outputs, or (0) in a host with `layout`; per bus, the reason its buttons show. */
struct UnheardBusCase
{
    const char* name;
    // 0 means the case runs in a host with the given layout rather than in the Standalone.
    int deviceOutputs;
    ProcessorHarness::Layout layout;
    // A reason for each of the three buses; an empty one means that bus is heard.
    std::array<const char*, 3> reasons;
};

constexpr const char* twoOutputs = "this device has only 2 outputs";
constexpr const char* switchedOff = "the host has switched this bus off";

// Six device outputs carry all three stereo buses; with two or three, buses 2 and 3 are marked
// with the device's count.
const UnheardBusCase unheardBusCases[] = {
    {"StandaloneSixOutputs", 6, ProcessorHarness::Layout::stereo, {"", "", ""}},
    {"StandaloneTwoOutputs", 2, ProcessorHarness::Layout::stereo, {"", twoOutputs, twoOutputs}},
    {"StandaloneThreeOutputs", 3, ProcessorHarness::Layout::stereo, {"", "this device has only 3 outputs", "this device has only 3 outputs"}},
    {"HostEveryBus", 0, ProcessorHarness::Layout::stereo, {"", "", ""}},
    {"HostWithoutAuxiliaryBuses", 0, ProcessorHarness::Layout::stereoWithoutAux, {"", switchedOff, switchedOff}},
};
} // namespace

class WavoloEQEditorUnheardBuses : public testing::TestWithParam<UnheardBusCase>
{
};

// Every OUTPUT BUS row marks the buses that are not heard, with the reason in their tooltips;
// the Standalone tells the editor through the processor how many buses its device plays.
TEST_P (WavoloEQEditorUnheardBuses, OutputBusButtonsSayWhichBusesAreNotHeard)
{
    const auto& unheard = GetParam();
    // The reference stays valid after the processor moves into the Standalone wrapper, since only
    // the owning pointer moves.
    auto owned = ProcessorHarness::makeProcessor (unheard.layout);
    auto& processor = *owned;
    std::unique_ptr<StandaloneOutputsProcessor> standalone;
    if (unheard.deviceOutputs > 0)
    {
        // As the Standalone's player prepares it for a device with this many outputs.
        standalone = std::make_unique<StandaloneOutputsProcessor> (std::move (owned));
        // Non-main buses are switched off first; then 2 inputs and the device's output count are
        // set at 48 kHz with 256-sample blocks before prepareToPlay.
        standalone->disableNonMainBuses();
        standalone->setPlayConfigDetails (2, unheard.deviceOutputs, 48000.0, 256);
        standalone->prepareToPlay (48000.0, 256);
    }

    // The editor is opened on the inner processor, which learns the device's outputs through the
    // wrapper.
    auto editor = openEditor (processor);
    editor->timerCallback();
    for (const auto index : {OutputLow, OutputMid, OutputHigh})
    {
        auto* radio = dynamic_cast<RadioContainer*> (editor->getControl (index));
        ASSERT_NE (radio, nullptr);
        for (int bus = 0; bus < 3; ++bus)
        {
            const juce::String reason (unheard.reasons[static_cast<std::size_t> (bus)]);
            EXPECT_EQ (radio->getUnheardReason (bus), reason) << index << " bus " << bus + 1;
            // The tooltip carries " is not heard: " and the reason only when the reason is
            // non-empty.
            EXPECT_EQ (radio->getButton (bus).getTooltip().contains (" is not heard: " + reason), reason.isNotEmpty()) << radio->getButton (bus).getTooltip();
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Players, WavoloEQEditorUnheardBuses, testing::ValuesIn (unheardBusCases), [] (const auto& info)
                          { return std::string (info.param.name); });

// What the player has to say (the Standalone's device went away, came back) shows on the message
// overlay of the open editor; a notice from before the editor opened does not.
TEST (WavoloEQEditor, ThePlayersNoticeShowsOnTheMessageOverlay)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    // Posted before any editor exists, so the first tick must not show it.
    processor->getPlayerStatus().postNotice ("old news");
    auto editor = openEditor (*processor);
    auto& alert = editor->getHeader().getOverlaysManager().getAlert();
    editor->timerCallback();
    EXPECT_FALSE (alert.isVisible());

    // Posted while the editor is open: the next tick shows it with the text unchanged.
    processor->getPlayerStatus().postNotice ("The JACK server went away.");
    editor->timerCallback();
    EXPECT_TRUE (alert.isVisible());
    EXPECT_EQ (alert.getMessage(), "The JACK server went away.");
}

// Opening and closing the editor while blocks run and a host automates: nothing races, crashes or
// leaks (ThreadSanitizer and AddressSanitizer run this).
TEST (WavoloEQEditorThreading, OpensAndClosesWhileAudioRunsAndTheHostAutomates)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    processor->prepareToPlay (48000.0, 256);
    ProcessorHarness::setBusyModulation (*processor);
    // One atomic flag stops both worker threads; they are joined before the processor is checked.
    std::atomic<bool> stop{false};
    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (processor->getTotalNumOutputChannels(), 256);
                           juce::MidiBuffer midi;
                           // A fixed seed gives the same noise on each run.
                           juce::Random random (3);
                           while (! stop)
                           {
                               ProcessorHarness::fillNoise (buffer, random);
                               processor->processBlock (buffer, midi);
                           } });
    std::thread automation ([&]
                            {
                                juce::Random random (5);
                                const auto& parameters = static_cast<juce::AudioProcessor&> (*processor).getParameters();
                                // A random parameter is set to a random 0..1 value, over and over,
                                // until stop is set.
                                while (! stop)
                                    parameters[random.nextInt (parameters.size())]->setValueNotifyingHost (random.nextFloat()); });

    // Each pass opens an editor, ticks, resizes and ticks again, then closes it at the end of the
    // pass; the last size is 1175 × 510, still within the limits.
    for (int i = 0; i < 100; ++i)
    {
        auto editor = openEditor (*processor);
        editor->timerCallback();
        editor->setSize (680 + i * 5, 312 + i * 2);
        editor->timerCallback();
    }
    stop = true;
    audio.join();
    automation.join();
    // Checked only after the last editor has closed and both threads have ended.
    EXPECT_FALSE (processor->getKernel()->feedbackEnabled) << "closing the editor switches the meters' feedback off";
}

// The whole window at 100 %: the sections' titles and tints and the crossover bands in their colours.
TEST (WavoloEQEditor, SnapshotShowsSectionsAndBandsInTheirColours)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto editor = openEditor (*processor);
    editor->timerCallback();
    const auto image = Snapshots::render (*editor, Kelmor::background);
    Snapshots::write (image, "editor-100");

    const auto& sections = editor->getPages().front()->getSections();
    // The top eighth of a section's area in editor coordinates, where its title is drawn.
    const auto topOf = [&] (int section)
    {
        auto bounds = editor->getLocalArea (sections[static_cast<std::size_t> (section)].section, sections[static_cast<std::size_t> (section)].section->getLocalBounds());
        return image.getClippedImage (bounds.withHeight (bounds.getHeight() / 8));
    };
    EXPECT_TRUE (Snapshots::contains (topOf (0), Kelmor::orange, 12)) << "LFO A title";
    EXPECT_TRUE (Snapshots::contains (topOf (1), Kelmor::blue, 12)) << "EQ title";
    EXPECT_TRUE (Snapshots::contains (topOf (2), Kelmor::yellow, 12)) << "LFO B title";

    auto& crossover = dynamic_cast<DoubleSliderContainer&> (*editor->getControl (LowFrequency));
    const auto view = editor->getLocalArea (&crossover.getView(), crossover.getView().getLocalBounds());
    // One pixel below a tenth of the bar's height, so the pixels sampled lie inside the band
    // colours.
    const auto y = view.getY() + view.getHeight() / 10 + 1;
    // Turns a 0..1 bar position into a pixel on that row: 0.5 on a 400 px wide bar is 200 px from
    // its left edge.
    const auto at = [&] (float position)
    { return image.getPixelAt (view.getX() + juce::roundToInt (position * static_cast<float> (view.getWidth())), y); };
    // The midpoints of the low band (0 to low handle), the mid band (between the handles) and the
    // high band (high handle to 1) are darker blue, blue and brighter blue.
    EXPECT_TRUE (Snapshots::near (at (crossover.getView().getLowPosition() / 2.0f), Kelmor::blue.darker (0.4f)));
    EXPECT_TRUE (Snapshots::near (at ((crossover.getView().getLowPosition() + crossover.getView().getHighPosition()) / 2.0f), Kelmor::blue));
    EXPECT_TRUE (Snapshots::near (at ((crossover.getView().getHighPosition() + 1.0f) / 2.0f), Kelmor::blue.brighter (0.4f)));
}

// With LFO A on the low crossover the bar shows, on every tick, where the crossover is now (as the
// kernel's filters took it), and nothing for the high one; an LFO on a gain leaves the bar alone:
// its ticks repaint nothing there.
TEST (WavoloEQEditor, TheCrossoverBarShowsWhereAnLfoHasTakenACrossover)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    processor->prepareToPlay (48000.0, 800);
    ProcessorHarness::setBusyModulation (*processor);
    auto editor = openEditor (*processor);
    auto& crossover = dynamic_cast<DoubleSliderContainer&> (*editor->getControl (LowFrequency));
    auto& view = crossover.getView();
    // Used to turn the kernel's crossover in Hz into a bar position.
    const auto& lowParameter = *processor->getKernel()->getParameters()->getDSPParameter (LowFrequency);

    std::vector<float> shown;
    for (int tick = 0; tick < 12; ++tick)
    {
        tickAfterAudio (*processor, *editor);
        const auto& markers = view.getModulatedPositions();
        ASSERT_TRUE (markers[0].has_value());
        EXPECT_FALSE (markers[1].has_value()) << "no LFO moves the high crossover";
        // Each tick the marker matches the kernel's current low crossover as a bar position, to
        // within 1e-4.
        EXPECT_NEAR (*markers[0], DoubleSliderView::positionOf (processor->getEqualiserKernel().getLowCrossoverHz(), lowParameter), 1e-4f);
        shown.push_back (*markers[0]);
    }
    // Over 12 ticks the marker must span more than 5 % of the bar.
    EXPECT_GT (*std::max_element (shown.begin(), shown.end()) - *std::min_element (shown.begin(), shown.end()), 0.05f) << "the marker moves with the LFO";

    const auto image = Snapshots::render (*editor, Kelmor::background);
    Snapshots::write (image, "editor-crossover-modulated");
    const auto bar = editor->getLocalArea (&view, view.getLocalBounds());
    // The marker's x in editor pixels, for its notch at the top edge of the bar.
    const auto markerX = bar.getX() + juce::roundToInt (*view.getModulatedPositions()[0] * static_cast<float> (bar.getWidth()));
    EXPECT_TRUE (Snapshots::near (image.getPixelAt (markerX, bar.getY() + 1), Kelmor::white, 60)) << "the marker's notch at the top of the bar";
    ProcessorHarness::setParameter (*processor, "LFOADestination", 5.0f); // LowGain
    tickAfterAudio (*processor, *editor);
    // One tick after LFO A leaves the crossover the marker is gone.
    EXPECT_FALSE (view.getModulatedPositions()[0].has_value());
    auto* tracker = new RepaintTracker();
    // The tracker sits on the bar alone, so repaints elsewhere do not count.
    view.setCachedComponentImage (tracker);
    tracker->reset();
    for (int tick = 0; tick < 10; ++tick)
        tickAfterAudio (*processor, *editor);
    EXPECT_EQ (tracker->repaints, 0) << "LFOs on gains only: the bar repaints nothing";
}

// The README's pictures show the editor as it draws now. Drawn as scripts/editor-pictures.sh draws
// them (the default preset, one timer tick, 100 % and 150 %), they match docs/ up to the faint
// edge shading that font rasterisers differ in; a changed read-out or control shows as a
// cluster of clearly different pixels, and the failure names the picture to refresh.
TEST (WavoloEQEditor, ReadmePicturesShowTheEditorAsItDrawsNow)
{
    for (const auto& [width, name] : {std::pair{850, "editor-100"}, std::pair{1275, "editor-150"}})
    {
        auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
        auto editor = openEditor (*processor);
        // The height keeps the 850 : 390 ratio; 1275 × 390 / 850 is exactly 585.
        editor->setSize (width, width * 390 / 850);
        editor->timerCallback();
        const auto drawn = Snapshots::render (*editor, Kelmor::background);
        const auto drawnFile = Snapshots::write (drawn, juce::String ("readme-") + name);

        // WAVOLO_DOCS_DIR names the folder the README's pictures are kept in.
        const auto pictureFile = juce::File (WAVOLO_DOCS_DIR).getChildFile (juce::String (name) + ".png");
        const auto picture = juce::ImageFileFormat::loadFrom (pictureFile);
        ASSERT_TRUE (picture.isValid()) << pictureFile.getFullPathName() << " cannot be read";
        // A size mismatch stops here, before the pixel loop reads the two images at the same
        // coordinates.
        ASSERT_EQ (picture.getBounds(), drawn.getBounds()) << pictureFile.getFullPathName() << " is stale: refresh it with bash scripts/editor-pictures.sh";

        // Pixels further apart than a tolerance of 96 are counted; up to 20 may differ for the
        // picture to pass.
        int differing = 0;
        for (int y = 0; y < drawn.getHeight(); ++y)
            for (int x = 0; x < drawn.getWidth(); ++x)
                differing += Snapshots::near (drawn.getPixelAt (x, y), picture.getPixelAt (x, y), 96) ? 0 : 1;
        EXPECT_LE (differing, 20) << pictureFile.getFullPathName() << " is stale: " << differing << " pixels differ from the editor as it draws now ("
                                  << drawnFile.getFullPathName() << "); refresh it with bash scripts/editor-pictures.sh";
    }
}
