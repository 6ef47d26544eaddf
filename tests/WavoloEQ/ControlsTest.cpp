/*
 * Drives every control family, built on a real stereo processor, through its own handlers and
 * synthetic mouse input, and checks what reaches the host parameter: one gesture and one undo step
 * per action, finer shift-drags, double-click resets, the crossover handle rules and label
 * placement, wheel steps, right-click reports, repaints only on change, accessibility text, and
 * host writes from another thread. ProductControls supplies the family specs, the builder, the
 * host parameter for an index and valueOf in plain units. HostObserver counts gesture begins, ends
 * and changes, including changes made outside a gesture. Several tests call getCurrentTreeState
 * before acting and again before undo, to record a state to return to.
 */
#include "JUCEui/UI/Controls/DropdownList/DropdownListContainer.h"
#include "JUCEui/UI/Controls/Knob/KnobContainer.h"
#include "JUCEui/UI/Controls/Meters/PeakMeterContainer.h"
#include "JUCEui/UI/Controls/OnOff/OnOffContainer.h"
#include "JUCEui/UI/Controls/Radio/RadioContainer.h"
#include "JUCEui/UI/Controls/Slider/DoubleSliderContainer.h"
#include "helpers/HostObserver.h"
#include "helpers/MessageLoop.h"
#include "helpers/RepaintTracker.h"
#include "helpers/SyntheticMouse.h"
#include "tests/WavoloEQ/ProcessorHarness.h"
#include "tests/WavoloEQ/ProductControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace EQ3Parameter;
using ProductControls::valueOf;

namespace
{
// Looks a family spec up by name; an unknown name throws invalid_argument carrying that name,
// which fails the test.
const ProductControls::Spec& spec (const char* name)
{
    for (const auto& each : ProductControls::families())
        if (std::string (each.name) == name)
            return each;
    throw std::invalid_argument (name);
}

// The centre in the component's own coordinates, the space the synthetic mouse calls here use.
juce::Point<float> centreOf (const juce::Component& component)
{
    return component.getLocalBounds().getCentre().toFloat();
}

/** A user action on a control and what it must do to the host parameter. */
struct WriteCase
{
    const char* control;
    // Null for the button families, which the test drives by clicking instead.
    std::function<void (UIContainer&)> act;
    // Compares the value before and after in the parameter's plain units, as valueOf returns them.
    std::function<bool (float before, float after)> expected;
};

// Clicks, then runs the message loop for up to 2000 ms until the observer sees a gesture end, so a
// write that lands through queued messages is counted before the value is read.
void clickAndWait (juce::Button& button, const HostObserver& observer)
{
    button.triggerClick();
    MessageLoop::runUntil ([&]
                           { return observer.ends > 0; },
                           2000);
}

std::vector<WriteCase> writeCases()
{
    // Builds an action that drags a slider vertically from its centre by dy pixels; a positive dy
    // moves down.
    const auto dragSlider = [] (float dy)
    {
        return [dy] (UIContainer& control)
        {
            auto& slider = dynamic_cast<SliderContainer&> (control).getSlider();
            SyntheticMouse::drag (slider, centreOf (slider), centreOf (slider) + juce::Point<float> (0.0f, dy));
        };
    };
    // A fader dragged 40 px down must lose more than 1 unit; the knobs dragged up must rise, the
    // stepped one to a whole value; the crossover's low handle dragged 20 px right must rise by
    // over 20 %; Mute must turn on, OutputBus reach 2 and Shape reach 4; picking id 4 in Target
    // must write 3, as combo ids count from 1.
    return {
        {"Fader", dragSlider (40.0f), [] (float before, float after)
         { return after < before - 1.0f; }},
        {"Knob", dragSlider (-30.0f), [] (float before, float after)
         { return after > before; }},
        {"SteppedKnob", dragSlider (-60.0f), [] (float before, float after)
         { return after > before && after == std::round (after); }},
        {"Crossover",
         [] (UIContainer& control)
         {
             auto& view = dynamic_cast<DoubleSliderContainer&> (control).getView();
             // The low handle's pixel x is its 0-to-1 position times the view width; the press
             // lands on it 5 px from the top.
             const auto x = view.getLowPosition() * static_cast<float> (view.getWidth());
             SyntheticMouse::drag (view, {x, 5.0f}, {x + 20.0f, 5.0f});
         },
         [] (float before, float after)
         { return after > before * 1.2f; }},
        {"Mute", nullptr, [] (float, float after)
         { return after == 1.0f; }},
        {"OutputBus", nullptr, [] (float, float after)
         { return after == 2.0f; }},
        {"Shape", nullptr, [] (float, float after)
         { return after == 4.0f; }},
        {"Target",
         [] (UIContainer& control)
         { dynamic_cast<DropdownListContainer&> (control).getComboBox().setSelectedId (4, juce::sendNotificationSync); },
         [] (float, float after)
         { return after == 3.0f; }},
    };
}

class ControlWrites : public ::testing::TestWithParam<WriteCase>
{
};
} // namespace

// Every control family, bound to the real processor, driven through its own handlers: the host
// parameter moves inside exactly one gesture, the kernel follows, and one undo restores it.
TEST_P (ControlWrites, MoveTheHostParameterInOneGestureAndOneUndoStep)
{
    const auto& writeCase = GetParam();
    const auto& controlSpec = spec (writeCase.control);
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto control = ProductControls::build (*processor, controlSpec);
    ASSERT_NE (control, nullptr);
    control->update();

    // The observer starts only after the build and the first update, so writes made during them do
    // not count.
    HostObserver host (ProductControls::hostParameter (*processor, controlSpec.index));
    const auto before = valueOf (*processor, controlSpec.index);
    processor->getCurrentTreeState(); // the tree records the starting value

    // Button families are clicked: a radio with more than three buttons clicks index 4, otherwise
    // index 2, matching the expected Shape 4 and OutputBus 2.
    if (writeCase.act != nullptr)
        writeCase.act (*control);
    else if (auto* onOff = dynamic_cast<OnOffContainer*> (control.get()))
        clickAndWait (onOff->getButton(), host);
    else if (auto* radio = dynamic_cast<RadioContainer*> (control.get()))
        clickAndWait (radio->getButton (radio->buttonsCount() > 3 ? 4 : 2), host);

    const auto after = valueOf (*processor, controlSpec.index);
    EXPECT_TRUE (writeCase.expected (before, after)) << "before " << before << ", after " << after;
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);
    EXPECT_GT (host.changes, 0);
    EXPECT_EQ (host.changesOutsideGestures, 0);
    // Right after the action the processor's kernel must already hold the same value.
    EXPECT_FLOAT_EQ (processor->getKernel()->getParameter (controlSpec.index), after) << "the kernel follows";

    // A state recorded after the action, so one undo goes back from it to the state recorded
    // before.
    processor->getCurrentTreeState();
    processor->undo();
    // The tolerance is 0.1 % of the start plus 0.001, so a start of 0 still allows a small
    // rounding difference.
    EXPECT_NEAR (valueOf (*processor, controlSpec.index), before, std::abs (before) * 1e-3f + 1e-3f) << "one undo step restores it";
}

INSTANTIATE_TEST_SUITE_P (EveryFamily, ControlWrites, ::testing::ValuesIn (writeCases()),
                          [] (const auto& info)
                          { return std::string (info.param.control); });

TEST (ControlWrites, TheDropdownArrowsStepAndWrapOnAnIntegerParameter)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto control = ProductControls::build (*processor, spec ("Target"));
    auto& dropdown = dynamic_cast<DropdownListContainer&> (*control);
    dropdown.update();
    // The last item's index is its parameter value; with the eight destinations this is 7.
    const auto last = static_cast<float> (dropdown.getItems().size() - 1);

    // From the default, previous wraps round to the last item, and next from the last wraps back
    // to 0, whose label is None.
    dropdown.onPreviousClick();
    EXPECT_EQ (valueOf (*processor, LfoADestination), last);
    dropdown.onNextClick();
    EXPECT_EQ (valueOf (*processor, LfoADestination), 0.0f);
    EXPECT_EQ (dropdown.getLabel().getText(), "None");

    HostObserver host (ProductControls::hostParameter (*processor, LfoADestination));
    // Id 1 is item 0, the value already set, so no gesture starts.
    dropdown.getComboBox().setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (host.begins, 0) << "choosing the current item again sets nothing";
}

TEST (ControlGestures, ShiftDragMovesTenTimesMoreFinely)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);

    auto fader = ProductControls::build (*processor, spec ("Fader"));
    auto& slider = dynamic_cast<SliderContainer&> (*fader).getSlider();
    // Drags 30 px up from the slider centre and returns the change in plain units.
    const auto dragBy = [&] (juce::ModifierKeys modifiers)
    {
        const auto before = valueOf (*processor, GainLow);
        SyntheticMouse::drag (slider, centreOf (slider), centreOf (slider) + juce::Point<float> (0.0f, -30.0f), modifiers);
        return valueOf (*processor, GainLow) - before;
    };
    const auto plain = dragBy ({});
    const auto fine = dragBy (juce::ModifierKeys::shiftModifier);
    EXPECT_GT (plain, 1.0f);
    // The shift-drag must give a tenth of the plain change, within 2 % of the plain change: a
    // plain 6 dB expects 0.6 ± 0.12.
    EXPECT_NEAR (fine, plain / 10.0f, plain * 0.02f);

    // Built 300 by 60 here; the handle drag below is 40 px to the right at 5 px from the top.
    auto crossover = ProductControls::build (*processor, spec ("Crossover"), 300, 60);
    auto& view = dynamic_cast<DoubleSliderContainer&> (*crossover).getView();
    const auto moveLowHandle = [&] (juce::ModifierKeys modifiers)
    {
        const auto x = view.getLowPosition() * static_cast<float> (view.getWidth());
        const auto before = view.getLowPosition();
        SyntheticMouse::drag (view, {x, 5.0f}, {x + 40.0f, 5.0f}, modifiers);
        // The update pulls the written parameter back into the view before the new position is
        // read.
        crossover->update();
        return view.getLowPosition() - before;
    };
    const auto plainHandle = moveLowHandle ({});
    const auto fineHandle = moveLowHandle (juce::ModifierKeys::shiftModifier);
    EXPECT_GT (plainHandle, 0.05f);
    // The fine handle move must be a tenth of the plain one, within 5 % of the plain move.
    EXPECT_NEAR (fineHandle, plainHandle / 10.0f, plainHandle * 0.05f);
}

// A double-click puts a fader back to its default, and the crossover bar both crossovers, as one
// gesture and one undo step.
TEST (ControlGestures, DoubleClickResetsToTheDefaultInOneGesture)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    // Both start away from their defaults so that a reset shows.
    ProcessorHarness::setParameter (*processor, "EQGainLow", -9.0f);
    ProcessorHarness::setParameter (*processor, "EQLowFrequency", 600.0f);

    auto fader = ProductControls::build (*processor, spec ("Fader"));
    fader->update();
    HostObserver gain (ProductControls::hostParameter (*processor, GainLow));
    auto& slider = dynamic_cast<SliderContainer&> (*fader).getSlider();
    SyntheticMouse::doubleClick (slider, centreOf (slider));
    const auto& gainParameter = ProductControls::hostParameter (*processor, GainLow);
    // The default is held normalised, so convertFrom0to1 turns it into plain units to compare with
    // valueOf.
    EXPECT_FLOAT_EQ (valueOf (*processor, GainLow), gainParameter.convertFrom0to1 (gainParameter.getDefaultValue()));
    EXPECT_EQ (gain.changesOutsideGestures, 0);

    auto crossover = ProductControls::build (*processor, spec ("Crossover"), 300, 60);
    crossover->update();
    auto& view = dynamic_cast<DoubleSliderContainer&> (*crossover).getView();
    const auto& lowHost = ProductControls::hostParameter (*processor, LowFrequency);
    const auto& highHost = ProductControls::hostParameter (*processor, HighFrequency);
    for (const auto where : {0.02f, 0.5f, 0.97f}) // the low band, the middle band, the high band
    {
        SCOPED_TRACE (where);
        // Each round starts from the same 600 and 900 Hz and a freshly recorded tree state, so the
        // undo at its end returns to them.
        ProcessorHarness::setParameter (*processor, "EQLowFrequency", 600.0f);
        ProcessorHarness::setParameter (*processor, "EQHighFrequency", 900.0f);
        crossover->update();
        processor->getCurrentTreeState();
        HostObserver low (ProductControls::hostParameter (*processor, LowFrequency));
        HostObserver high (ProductControls::hostParameter (*processor, HighFrequency));
        // The double-click lands at the fraction times the view width, 5 px from the top.
        SyntheticMouse::doubleClick (view, {where * static_cast<float> (view.getWidth()), 5.0f});
        // Compared normalised: getValue and getDefaultValue both give 0-to-1 values.
        EXPECT_EQ (low.parameter.getValue(), lowHost.getDefaultValue()) << "both crossovers, wherever the double-click";
        EXPECT_EQ (high.parameter.getValue(), highHost.getDefaultValue());
        EXPECT_EQ (low.changes, 1) << "no handle jumps to the mouse first";
        EXPECT_EQ (high.changes, 1);
        EXPECT_EQ (low.changesOutsideGestures + high.changesOutsideGestures, 0);
        crossover->update();
        // After the reset and an update, the low handle must still lie left of the high one.
        EXPECT_LT (view.getLowPosition(), view.getHighPosition());

        processor->getCurrentTreeState();
        processor->undo();
        // One undo must bring back both frequencies, within 1 Hz.
        EXPECT_NEAR (valueOf (*processor, LowFrequency), 600.0f, 1.0f) << "one undo step brings both back";
        EXPECT_NEAR (valueOf (*processor, HighFrequency), 900.0f, 1.0f);
    }
}

namespace
{
/** A drag on the crossover bar: from and to (fractions of the width), and where the handles end. */
struct CrossoverDrag
{
    const char* name;
    // Fractions of the view width; values below 0 or above 1 drag past the ends of the bar.
    float from, to;
    // Expected handle positions, from 0 to 1, after the drag.
    float expectedLow, expectedHigh;
};

class CrossoverDrags : public ::testing::TestWithParam<CrossoverDrag>
{
};
} // namespace

// With the handles at 0.3 and 0.6 of the width: a handle moves by the mouse's movement and stops at
// the other one; the middle band keeps its width and stops at either end.
TEST_P (CrossoverDrags, HandlesNeverCrossAndTheMiddleBandKeepsItsWidth)
{
    const auto& drag = GetParam();
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    // At 1000 px wide, 0.01 of the width is 10 px, the tolerance of the position checks below.
    auto crossover = ProductControls::build (*processor, spec ("Crossover"), 1000, 60);
    auto& view = dynamic_cast<DoubleSliderContainer&> (*crossover).getView();
    const auto& lowParameter = *processor->getKernel()->getParameters()->getDSPParameter (LowFrequency);
    // Both handles are placed by mapping positions 0.3 and 0.6 through the low parameter; the high
    // frequency uses that same mapping.
    ProcessorHarness::setParameter (*processor, "EQLowFrequency", DoubleSliderView::frequencyAt (0.3f, lowParameter));
    ProcessorHarness::setParameter (*processor, "EQHighFrequency", DoubleSliderView::frequencyAt (0.6f, lowParameter));
    crossover->update();
    const auto width = static_cast<float> (view.getWidth());

    SyntheticMouse::drag (view, {drag.from * width, 5.0f}, {drag.to * width, 5.0f}, {}, 8);
    crossover->update();
    EXPECT_NEAR (view.getLowPosition(), drag.expectedLow, 0.01f);
    EXPECT_NEAR (view.getHighPosition(), drag.expectedHigh, 0.01f);
    // Whatever the drag, the low frequency never ends above the high one.
    EXPECT_LE (valueOf (*processor, LowFrequency), valueOf (*processor, HighFrequency));
}

// A press at 0.31 moved 0.1 right takes the low handle to 0.4; pulled to 0.9 it stops at the high
// one at 0.6, and the high one pulled to 0.1 stops at 0.3; a press alone at 0.2 moves nothing; a
// press at 0.45 in the middle band moves both, 0.1 left giving 0.2 and 0.5, and stops at 1 or 0
// keeping the width of 0.3.
INSTANTIATE_TEST_SUITE_P (Drags, CrossoverDrags,
                          ::testing::Values (CrossoverDrag{"LowHandleRight", 0.31f, 0.41f, 0.4f, 0.6f}, CrossoverDrag{"LowHandlePastTheHigh", 0.3f, 0.9f, 0.6f, 0.6f},
                                             CrossoverDrag{"HighHandlePastTheLow", 0.6f, 0.1f, 0.3f, 0.3f}, CrossoverDrag{"PressAloneMovesNothing", 0.2f, 0.2f, 0.3f, 0.6f},
                                             CrossoverDrag{"MiddleBandLeft", 0.45f, 0.35f, 0.2f, 0.5f}, CrossoverDrag{"MiddleBandPastTheTop", 0.45f, 1.4f, 0.7f, 1.0f},
                                             CrossoverDrag{"MiddleBandPastTheBottom", 0.45f, -0.5f, 0.0f, 0.3f}),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

// Wherever the handles are, each read-out is whole, clear of both handles and of the other one.
TEST (CrossoverLabels, NeverSitUnderAHandle)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto crossover = ProductControls::build (*processor, spec ("Crossover"), 300, 60);
    auto& view = dynamic_cast<DoubleSliderContainer&> (*crossover).getView();
    // The pairs cover a wide span, close handles at the bottom, middle and top of the range, and
    // handles near the top.
    const std::pair<float, float> handles[] = {{50.0f, 18000.0f}, {60.0f, 80.0f}, {250.0f, 2500.0f}, {887.0f, 900.0f}, {5000.0f, 5200.0f}, {12000.0f, 18000.0f}, {17000.0f, 18000.0f}};
    for (const auto& [low, high] : handles)
    {
        SCOPED_TRACE (juce::String (low) + " / " + juce::String (high));
        ProcessorHarness::setParameter (*processor, "EQLowFrequency", low);
        ProcessorHarness::setParameter (*processor, "EQHighFrequency", high);
        crossover->update();
        std::vector<juce::Rectangle<int>> shown;
        for (const auto* label : {&view.getLowLabel(), &view.getHighLabel()})
        {
            if (! label->isVisible())
                continue;
            const auto bounds = label->getBounds();
            // Each shown label must be at least as wide as its text in its own font, so no
            // read-out is cut.
            EXPECT_GE (static_cast<float> (bounds.getWidth()), label->getFont().getStringWidthFloat (label->getText())) << label->getText();
            for (const auto position : {view.getLowPosition(), view.getHighPosition()})
                EXPECT_FALSE (bounds.toFloat().intersects (view.handleArea (position).withY (0.0f))) << label->getText();
            for (const auto& other : shown)
                EXPECT_FALSE (bounds.intersects (other));
            shown.push_back (bounds);
        }
        // Both labels must show only when high is more than eight times low, e.g. 250 and 2500 but
        // not 887 and 900.
        if (high / low > 8.0f)
        {
            EXPECT_EQ (shown.size(), 2u) << "with room, both show";
        }
    }
}

// Each wheel notch on a stepped knob moves one step, up or down, as one gesture; a continuous
// knob still moves by a share of its range.
TEST (ControlGestures, EachWheelNotchStepsASteppedKnobByOne)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto stepped = ProductControls::build (*processor, spec ("SteppedKnob"));
    stepped->update();
    auto& slider = dynamic_cast<SliderContainer&> (*stepped).getSlider();
    HostObserver host (ProductControls::hostParameter (*processor, LfoASyncRate));
    // Each notch moves exactly one step from the start: up to +1, up again to +2, then down back
    // to +1.
    const auto before = valueOf (*processor, LfoASyncRate);
    for (const auto& [notch, expected] : {std::pair{1.0f, 1.0f}, std::pair{1.0f, 2.0f}, std::pair{-1.0f, 1.0f}})
    {
        SyntheticMouse::wheel (slider, centreOf (slider), notch * SyntheticMouse::wheelNotch);
        EXPECT_EQ (valueOf (*processor, LfoASyncRate), before + expected);
    }
    // Three notches, three separate gestures.
    EXPECT_EQ (host.begins, 3);
    EXPECT_EQ (host.changesOutsideGestures, 0);

    auto knob = ProductControls::build (*processor, spec ("Knob"));
    auto& offset = dynamic_cast<SliderContainer&> (*knob).getSlider();
    const auto offsetBefore = valueOf (*processor, LfoAOffset);
    SyntheticMouse::wheel (offset, centreOf (offset), SyntheticMouse::wheelNotch);
    // One notch on the continuous knob must move the offset by more than 1.
    EXPECT_GT (valueOf (*processor, LfoAOffset), offsetBefore + 1.0f);
}

namespace
{
// Keeps each list of parameters a control reports on a right-click.
struct RightClicks : UIContainerDelegate
{
    void onRightClickOnControl (std::vector<ControlParameter> controls) override { reports.push_back (std::move (controls)); }
    std::vector<std::vector<ControlParameter>> reports;
};
} // namespace

// Through a real window, as JUCE delivers a right-click: the control reports its parameters and
// does not move.
TEST (ControlRightClick, ReportsTheParametersAndMovesNothing)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    RightClicks delegate;

    auto fader = ProductControls::build (*processor, spec ("Fader"));
    // The delegate is a plain pointer to the local recorder, declared before both controls so it
    // is destroyed after them.
    fader->delegate = &delegate;
    fader->setVisible (true);
    // Each control goes on the desktop as its own window, so the click arrives through a real
    // window peer.
    fader->addToDesktop (0);
    auto& slider = dynamic_cast<SliderContainer&> (*fader).getSlider();
    const auto gainBefore = valueOf (*processor, GainLow);
    SyntheticMouse::clickThroughWindow (slider, centreOf (slider) + juce::Point<float> (0.0f, 40.0f), juce::ModifierKeys::rightButtonModifier);
    EXPECT_FLOAT_EQ (valueOf (*processor, GainLow), gainBefore);

    auto crossover = ProductControls::build (*processor, spec ("Crossover"), 300, 60);
    crossover->delegate = &delegate;
    crossover->setVisible (true);
    crossover->addToDesktop (0);
    // The crossover is right-clicked near its left edge, 10 px in and 30 px down.
    SyntheticMouse::clickThroughWindow (*crossover, {10.0f, 30.0f}, juce::ModifierKeys::rightButtonModifier);

    ASSERT_EQ (delegate.reports.size(), 2u);
    ASSERT_EQ (delegate.reports[0].size(), 1u);
    EXPECT_EQ (delegate.reports[0][0].name, "LOW GAIN") << "the control editor names the parameter in full";
    EXPECT_EQ (delegate.reports[0][0].parameter->index, GainLow);
    ASSERT_EQ (delegate.reports[1].size(), 2u);
    EXPECT_EQ (delegate.reports[1][0].name, "LOW CROSSOVER");
    EXPECT_EQ (delegate.reports[1][1].name, "HIGH CROSSOVER");
    // A low frequency at the start of its range would mean the click dragged the low handle to the
    // left edge.
    EXPECT_NE (valueOf (*processor, LowFrequency), ProductControls::hostParameter (*processor, LowFrequency).getNormalisableRange().start) << "no handle moved";
}

// A control at rest costs nothing per tick; a value from the host repaints it on the next one.
TEST (ControlUpdates, RepaintOnlyWhenSomethingChanged)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    for (const auto& controlSpec : ProductControls::families())
    {
        SCOPED_TRACE (controlSpec.name);
        auto control = ProductControls::build (*processor, controlSpec);
        control->setVisible (true);
        control->update();
        auto counter = std::make_unique<RepaintTracker>();
        auto* repaints = counter.get();
        // JUCE owns a cached component image once set, so the tracker is released to it while the
        // raw pointer still reads the count.
        control->setCachedComponentImage (counter.release());
        // The count restarts after the tracker is installed, so repaints caused by installing it
        // do not count.
        repaints->repaints = 0;

        // Ten updates with nothing changed must cause no repaint.
        for (int tick = 0; tick < 10; ++tick)
            control->update();
        EXPECT_EQ (repaints->repaints, 0);

        if (controlSpec.type == ContainerBuilder::peakMeter)
            continue;
        auto& parameter = ProductControls::hostParameter (*processor, controlSpec.index);
        // Flips the normalised value to a far end, 0 when above half and 1 otherwise, so it always
        // changes.
        parameter.setValueNotifyingHost (parameter.getValue() > 0.5f ? 0.0f : 1.0f);
        control->update();
        EXPECT_GT (repaints->repaints, 0);
    }
}

TEST (ControlAccessibility, TitlesValuesAndTooltipsNameTheParameterWithUnits)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    ProcessorHarness::setParameter (*processor, "EQGainLow", -3.0f);

    auto fader = ProductControls::build (*processor, spec ("Fader"));
    fader->setVisible (true);
    fader->addToDesktop (0); // screen readers see only what is on screen
    fader->update();
    auto& slider = dynamic_cast<SliderContainer&> (*fader).getSlider();
    // The tooltip is the full name, a colon, then the host's own text for the value, which carries
    // the unit.
    EXPECT_EQ (slider.getTooltip(), "LOW GAIN: " + ProductControls::hostParameter (*processor, GainLow).getCurrentValueAsText());
    EXPECT_TRUE (slider.getTooltip().contains ("dB"));
    auto* handler = slider.getAccessibilityHandler();
    ASSERT_NE (handler, nullptr);
    EXPECT_EQ (handler->getTitle(), "LOW GAIN");
    ASSERT_NE (handler->getValueInterface(), nullptr);
    EXPECT_TRUE (handler->getValueInterface()->getCurrentValueAsString().contains ("dB"));

    auto crossover = ProductControls::build (*processor, spec ("Crossover"), 300, 60);
    crossover->setVisible (true);
    crossover->addToDesktop (0);
    crossover->update();
    auto& view = dynamic_cast<DoubleSliderContainer&> (*crossover).getView();
    EXPECT_TRUE (view.getTooltip().contains ("Hz"));
    auto* viewHandler = view.getAccessibilityHandler();
    ASSERT_NE (viewHandler, nullptr);
    // The crossover bar carries one title for both handles.
    EXPECT_EQ (viewHandler->getTitle(), "CROSSOVERS");
    EXPECT_TRUE (viewHandler->getValueInterface()->getCurrentValueAsString().contains ("Hz"));

    auto mute = ProductControls::build (*processor, spec ("Mute"));
    EXPECT_EQ (dynamic_cast<OnOffContainer&> (*mute).getButton().getTitle(), "LOW MUTE");
    EXPECT_TRUE (dynamic_cast<OnOffContainer&> (*mute).getButton().getTooltip().startsWith ("LOW MUTE: ")) << "the tooltip names it too";
}

// Host automation from another thread reaches the controls only through their next update on the
// message thread (ThreadSanitizer runs this).
TEST (ControlsThreading, HostWritesFromAnotherThreadShowAfterTheNextUpdate)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    std::vector<std::unique_ptr<UIContainer>> controls;
    for (const auto& controlSpec : ProductControls::families())
        controls.push_back (ProductControls::build (*processor, controlSpec));

    // Written by the host thread and read by the update loop here; atomic so the loop sees the end
    // without a data race.
    std::atomic<bool> done{false};
    std::thread host ([&]
                      {
                          // Two hundred rounds switch every non-meter family between normalised
                          // 0.25 and 0.75, then each listed parameter goes to 1, the top of its
                          // range.
                          for (int round = 0; round < 200; ++round)
                              for (const auto& controlSpec : ProductControls::families())
                                  if (controlSpec.type != ContainerBuilder::peakMeter)
                                      ProductControls::hostParameter (*processor, controlSpec.index).setValueNotifyingHost ((round % 2 == 0) ? 0.25f : 0.75f);
                          for (auto index : {GainLow, LfoAOffset, LfoASyncRate, LowFrequency, MuteLow, OutputLow, LfoAType, LfoADestination})
                              ProductControls::hostParameter (*processor, index).setValueNotifyingHost (1.0f);
                          done = true; });

    // The message thread keeps updating all controls while the writes run.
    while (! done)
        for (auto& control : controls)
            control->update();
    // After the join, one more update must show the final values.
    host.join();
    for (auto& control : controls)
        control->update();

    const auto& families = ProductControls::families();
    // Controls were built in family order, so index i pairs each control with its spec.
    for (std::size_t i = 0; i < families.size(); ++i)
    {
        SCOPED_TRACE (families[i].name);
        auto& control = *controls[i];
        // Sliders must sit at their range end, the crossover's low handle at position 1, on-off
        // buttons on, a radio on its last button, and a dropdown on its last item and label.
        if (auto* slider = dynamic_cast<SliderContainer*> (&control))
            EXPECT_FLOAT_EQ (static_cast<float> (slider->getSlider().getValue()), ProductControls::hostParameter (*processor, families[i].index).getNormalisableRange().end);
        else if (auto* crossover = dynamic_cast<DoubleSliderContainer*> (&control))
            EXPECT_FLOAT_EQ (crossover->getView().getLowPosition(), 1.0f);
        else if (auto* onOff = dynamic_cast<OnOffContainer*> (&control))
            EXPECT_TRUE (onOff->getButton().getToggleState());
        else if (auto* radio = dynamic_cast<RadioContainer*> (&control))
            EXPECT_TRUE (radio->getButton (radio->buttonsCount() - 1).getToggleState());
        else if (auto* dropdown = dynamic_cast<DropdownListContainer*> (&control))
        {
            // getIndex counts from 0, like the item list.
            EXPECT_EQ (dropdown->getIndex(), dropdown->getItems().size() - 1);
            EXPECT_EQ (dropdown->getLabel().getText(), dropdown->getItems()[dropdown->getItems().size() - 1]);
        }
    }
}
