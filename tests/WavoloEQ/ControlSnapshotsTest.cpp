/*
 * Renders each control family, built on a real stereo processor, at three window scales and checks
 * chosen pixels against the look-and-feel colours: a fader's fill and its 40 % grey, the accent on
 * knobs, buttons and the dropdown and its absence when grey, a symmetric meter's two halves, and a
 * muted crossover band. SetUp fixes the window scale and the parameter values first; build then
 * finds a family by name and sizes it from baseSizes times the scale. Each render is written to
 * disk under the family name and the scale in per cent, and a last test draws one contact sheet of
 * every family.
 */
#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/Preset/TextRules.h"
#include "JUCEui/UI/Controls/Meters/PeakMeterContainer.h"
#include "JUCEui/UI/Controls/OnOff/OnOffContainer.h"
#include "JUCEui/UI/Controls/Radio/RadioContainer.h"
#include "JUCEui/UI/Controls/Slider/DoubleSliderContainer.h"
#include "JUCEui/UI/Controls/Slider/SliderContainer.h"
#include "helpers/Snapshots.h"
#include "tests/WavoloEQ/ProcessorHarness.h"
#include "tests/WavoloEQ/ProductControls.h"

#include <gtest/gtest.h>

#include <map>

using namespace EQ3Parameter;
using Snapshots::near;

namespace
{
// The reference height for the window scale; a window of this height times p gives scale p.
constexpr float editorHeight = 390.0f;

/** Each family's size at scale 1, about as the product's window gives it. */
const std::map<std::string, juce::Point<int>> baseSizes{
    {"Fader", {100, 230}}, {"Knob", {80, 100}}, {"SteppedKnob", {80, 100}}, {"Crossover", {300, 50}}, {"Mute", {100, 30}}, {"OutputBus", {100, 60}}, {"Shape", {80, 220}}, {"Target", {80, 70}}, {"Meter", {32, 300}}};

/** Every family at one window scale, with values that show what each draws. */
class ControlSnapshots : public ::testing::TestWithParam<float>
{
protected:
    void SetUp() override
    {
        // The base height goes in first and the current height second, so the ratio between them
        // is the test's parameter, e.g. 585 against 390 for 1.5.
        scale.initValues (editorHeight, false, false);
        scale.setCurrentWindowHeight (editorHeight * GetParam());
        // Values chosen so each family draws something visible: full gain boost, half offset, mute
        // and output bus on, and a shape and target other than the first.
        ProcessorHarness::setParameter (*processor, "EQGainLow", 24.0f);
        ProcessorHarness::setParameter (*processor, "LFOAOffset", 50.0f);
        ProcessorHarness::setParameter (*processor, "EQMuteLow", 1.0f);
        ProcessorHarness::setParameter (*processor, "EQOutputLow", 1.0f);
        ProcessorHarness::setParameter (*processor, "LFOAType", 2.0f);
        ProcessorHarness::setParameter (*processor, "LFOADestination", 3.0f);
    }

    std::unique_ptr<UIContainer> build (const char* name)
    {
        for (const auto& spec : ProductControls::families())
        {
            if (std::string (spec.name) != name)
                continue;
            // At scale 0.8 a Fader's 100 by 230 becomes 80 by 184.
            const auto size = baseSizes.at (name).toFloat() * GetParam();
            auto control = ProductControls::build (*processor, spec, juce::roundToInt (size.x), juce::roundToInt (size.y));
            // The control gets the shared scale, then one update that reads the processor's
            // current values.
            control->setWindowScale (scale);
            control->update();
            return control;
        }
        return nullptr;
    }

    juce::Image snapshot (UIContainer& control, const juce::String& name)
    {
        auto image = Snapshots::render (control, Kelmor::background);
        // File names carry the scale in per cent, so the fader at 1.5 writes fader-150.
        Snapshots::write (image, name + "-" + juce::String (juce::roundToInt (GetParam() * 100.0f)));
        return image;
    }

    /** The control alone on a transparent ground, for alpha probes. */
    static juce::Image bare (UIContainer& control) { return control.createComponentSnapshot (control.getLocalBounds(), true, 1.0f); }

    WindowScale scale;
    std::unique_ptr<WavoloEQProcessor> processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
};
} // namespace

TEST_P (ControlSnapshots, FaderFillsInItsColourAndGreysAtFortyPercent)
{
    auto control = build ("Fader");
    auto& slider = dynamic_cast<SliderContainer&> (*control).getSlider();
    // The slider's bounds are in the control's coordinates, the same space as the bare snapshot;
    // the probe sits two pixels below the slider's centre.
    const auto probe = slider.getBounds().getCentre().translated (0, 2);
    snapshot (*control, "fader");
    const auto colour = control->getMainColor();
    // Probing the bare snapshot compares against the colour alone, with no background mixed in.
    EXPECT_TRUE (near (bare (*control).getPixelAt (probe.x, probe.y), colour));

    control->setIsGrey (true);
    snapshot (*control, "fader-grey");
    // Grey mode keeps the colour and lowers its alpha to 0.4.
    EXPECT_TRUE (near (bare (*control).getPixelAt (probe.x, probe.y), colour.withAlpha (0.4f)));
}

TEST_P (ControlSnapshots, KnobsButtonsAndDropdownShowTheAccentColour)
{
    for (const auto* name : {"Knob", "SteppedKnob", "Mute", "OutputBus", "Shape", "Target"})
    {
        SCOPED_TRACE (name);
        auto control = build (name);
        control->setMainColor (Kelmor::orange);
        const auto image = snapshot (*control, TextRules::toLowerCase (name));
        // 12 is the tolerance passed to the colour search; a grey control must not come that close
        // anywhere.
        EXPECT_TRUE (Snapshots::contains (image, Kelmor::orange, 12));
        control->setIsGrey (true);
        EXPECT_FALSE (Snapshots::contains (snapshot (*control, TextRules::toLowerCase (name) + "-grey"), Kelmor::orange, 12));
    }
}

TEST_P (ControlSnapshots, MeterFillsHalfUpForPlusOneAndHalfDownForMinusOne)
{
    auto control = build ("Meter");
    auto& meter = dynamic_cast<PeakMeterContainer&> (*control);
    // Stereo, linear, symmetric and upward: +1 on the first channel fills its upper half and -1 on
    // the second its lower half.
    meter.setIsStereo (true);
    meter.setIsDecibel (false);
    meter.setIsSymmetric (true);
    meter.setIsUp (true);
    meter.setMainColor (Kelmor::orange);
    float values[] = {1.0f, -1.0f};
    // The levels source reads this local array, which stays in scope until the probes below are
    // done.
    meter.getView().levels = FeedbackSource (values, nullptr);
    meter.update();
    snapshot (*control, "meter");

    const auto image = bare (*control);
    const auto view = meter.getView().getBounds();
    // Both bars together take 60 % of the view width and each gets half; a view 40 wide gives 24,
    // so 12 per bar.
    const auto barWidth = static_cast<int> (view.getWidth() * 0.6f) / 2;
    // The left probe is the view's left edge plus half the spare margin plus half a bar, less one
    // pixel: for width 40, x + 8 + 6 - 1 = x + 13.
    const auto leftBar = view.getX() + (view.getWidth() - static_cast<int> (view.getWidth() * 0.6f)) / 2 + barWidth / 2 - 1;
    const auto rightBar = view.getX() + view.getWidth() - leftBar;
    // Quarter and three-quarter height lie in the upper and lower halves, the parts a symmetric
    // meter lights for positive and negative levels.
    const auto upper = view.getY() + view.getHeight() / 4;
    const auto lower = view.getY() + 3 * view.getHeight() / 4;
    // Unlit parts of a bar show the colour at 15 % alpha.
    const auto faint = Kelmor::orange.withAlpha (0.15f);
    EXPECT_TRUE (near (image.getPixelAt (leftBar, upper), Kelmor::orange));
    EXPECT_TRUE (near (image.getPixelAt (leftBar, lower), faint));
    EXPECT_TRUE (near (image.getPixelAt (rightBar, upper), faint));
    EXPECT_TRUE (near (image.getPixelAt (rightBar, lower), Kelmor::orange));
}

TEST_P (ControlSnapshots, CrossoverDimsAMutedBandToThirtyPercent)
{
    auto control = build ("Crossover");
    auto& crossover = dynamic_cast<DoubleSliderContainer&> (*control);
    // One grey flag per band, low, middle and high; only the middle band is muted here.
    crossover.setIsGrey (std::vector<bool>{false, true, false});
    snapshot (*control, "crossover-mid-muted");

    const auto image = bare (*control);
    const auto view = crossover.getView().getBounds();
    // The probe row is 8 % of the view height down plus two pixels; at a height of 50 that is 4 +
    // 2 = 6 below the view's top.
    const auto y = view.getY() + juce::roundToInt (view.getHeight() * 0.08f) + 2;
    const auto x = [&] (float position)
    { return view.getX() + juce::roundToInt (position * static_cast<float> (view.getWidth())); };
    // Halfway between the handles lies in the middle band; halfway from the left edge to the low
    // handle lies in the low band.
    const auto middle = (crossover.getView().getLowPosition() + crossover.getView().getHighPosition()) / 2.0f;
    // The muted band shows blue at 30 % alpha, an unmuted one blue darkened by 0.4.
    EXPECT_TRUE (near (image.getPixelAt (x (middle), y), Kelmor::blue.withAlpha (0.3f)));
    EXPECT_TRUE (near (image.getPixelAt (x (crossover.getView().getLowPosition() / 2.0f), y), Kelmor::blue.darker (0.4f)));
}

// Test names carry the scale in per cent: Percent80, Percent100 and Percent150.
INSTANTIATE_TEST_SUITE_P (Scales, ControlSnapshots, ::testing::Values (0.8f, 1.0f, 1.5f),
                          [] (const auto& info)
                          { return "Percent" + std::to_string (juce::roundToInt (info.param * 100.0f)); });

// One picture of every family at 100 %, for people to look at (written to the build tree).
TEST (ControlSnapshots, ContactSheetOfEveryFamily)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    ProcessorHarness::setParameter (*processor, "EQGainLow", -6.0f);
    ProcessorHarness::setParameter (*processor, "EQMuteLow", 1.0f);

    const int gap = 16;
    // On the 940 by 330 sheet, families other than the crossover and mute go left to right along
    // the top at y 16, each moving x on by its width plus the gap.
    juce::Image sheet (juce::Image::ARGB, 940, 330, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (Kelmor::background);
    int x = gap;
    for (const auto& spec : ProductControls::families())
    {
        const auto size = baseSizes.at (spec.name);
        auto control = ProductControls::build (*processor, spec, size.x, size.y);
        control->update();
        if (auto* meter = dynamic_cast<PeakMeterContainer*> (control.get()))
        {
            static float values[] = {0.6f, -0.3f};
            meter->setIsStereo (true);
            meter->setIsDecibel (false);
            meter->setIsSymmetric (true);
            meter->getView().levels = FeedbackSource (values, nullptr);
        }
        const auto image = control->createComponentSnapshot (control->getLocalBounds(), true, 1.0f);
        // The crossover and the mute sit on a lower row at y 250, the crossover at x 16 and the
        // mute at x 340, and neither moves x on.
        const auto y = spec.type == ContainerBuilder::doubleSlider || spec.type == ContainerBuilder::onOff ? 250 : gap;
        g.drawImageAt (image, spec.type == ContainerBuilder::doubleSlider ? gap : (spec.type == ContainerBuilder::onOff ? 340 : x), y);
        if (spec.type != ContainerBuilder::doubleSlider && spec.type != ContainerBuilder::onOff)
            x += size.x + gap;
    }
    const auto file = Snapshots::write (sheet, "controls-contact-sheet");
    // Only the file's existence is checked; the picture itself is for people to look at.
    EXPECT_TRUE (file.existsAsFile());
}
