#include "JUCEui/LookAndFeel/Kelmor.h"
#include "WavoloEQ/EQ3Parameter.h"
#include "WavoloEQ/WavoloEQDesign.h"
#include "WavoloEQ/WavoloEQEditor.h"
#include "helpers/LocalHttpServer.h"
#include "helpers/MessageLoop.h"
#include "helpers/Snapshots.h"
#include "helpers/SyntheticMouse.h"
#include "tests/WavoloEQ/ProcessorHarness.h"
#include "tests/WavoloEQ/ProductControls.h"

#include <gtest/gtest.h>

using namespace EQ3Parameter;

namespace
{
std::unique_ptr<WavoloEQEditor> openEditor (WavoloEQProcessor& processor)
{
    return std::unique_ptr<WavoloEQEditor> (dynamic_cast<WavoloEQEditor*> (processor.createEditor()));
}

/** Counts what a host sees of one parameter: gesture begins and ends and changes outside them. */
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    explicit GestureCounter (juce::AudioProcessorParameter& observed)
        : parameter (observed)
    {
        parameter.addListener (this);
    }
    ~GestureCounter() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override { outside += begins == ends ? 1 : 0; }
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }

    juce::AudioProcessorParameter& parameter;
    int begins = 0, ends = 0, outside = 0;
};

/** One parameter of each kind and a text that names a value other than its default. */
struct TypedCase
{
    Index index;
    const char* text; // null: the text of the value `choice`
    float expected;
    int choice = 0;
};

const TypedCase typedCases[] = {
    {LowFrequency, "400hz", 400.0f},
    {GainLow, "-3 dB", -3.0f},
    {OutputMid, "2", 2.0f},
    {MuteHigh, "on", 1.0f},
    {LfoASyncMode, nullptr, 1.0f, 1},
    {LfoAFreeRate, "2.5 Hz", 2.5f},
    {LfoASyncRate, nullptr, 10.0f, 10},
    {LfoAOffset, "25 %", 25.0f},
    {LfoAPhase, "-90", -90.0f},
    {LfoBAmount, "0.05k", 50.0f},
    {LfoADestination, nullptr, 4.0f, 4},
    {LfoBType, "3", 3.0f},
};

class ControlEditorTyping : public ::testing::TestWithParam<TypedCase>
{
};
} // namespace

// A right-click on each kind of parameter opens the control editor on it; text that reads as no
// value changes nothing and keeps it open; a typed value and "Set to default value" each reach the
// host as one gesture and one undo step and close it.
TEST_P (ControlEditorTyping, TypedRefusedAndDefaultValues)
{
    const auto& typed = GetParam();
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto editor = openEditor (*processor);
    auto& overlay = editor->getControlEditorOverlay();
    auto& host = ProductControls::hostParameter (*processor, typed.index);
    auto* parameter = processor->getKernel()->getParameters()->getDSPParameter (typed.index);
    const auto before = ProductControls::valueOf (*processor, typed.index);
    const auto tolerance = std::max (0.01f, std::abs (typed.expected) * 0.01f);

    editor->onRightClickOnControl ({ControlParameter (juce::String (parameter->name), parameter)});
    ASSERT_TRUE (overlay.isVisible());
    auto& valueEditor = overlay.getEditor (0);
    EXPECT_EQ (valueEditor.getTitleLabel().getText(), juce::String (parameter->name));
    EXPECT_FALSE (valueEditor.getValueField().getText().isEmpty());

    valueEditor.getValueField().setText ("abc");
    EXPECT_FALSE (valueEditor.onConfirm());
    EXPECT_TRUE (overlay.isVisible()) << "a refused text keeps the panel open";
    EXPECT_FLOAT_EQ (ProductControls::valueOf (*processor, typed.index), before);

    GestureCounter counter (host);
    processor->getCurrentTreeState();
    const auto text = typed.text != nullptr ? juce::String (typed.text) : host.getText (host.convertTo0to1 (static_cast<float> (typed.choice)), 0).toLowerCase();
    valueEditor.getValueField().setText (text);
    EXPECT_TRUE (valueEditor.getValueField().keyPressed (juce::KeyPress (juce::KeyPress::returnKey))) << text;
    MessageLoop::runUntil ([&]
                           { return ! overlay.isVisible(); },
                           2000);
    EXPECT_NEAR (ProductControls::valueOf (*processor, typed.index), typed.expected, tolerance) << text;
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (counter.begins, 1);
    EXPECT_EQ (counter.ends, 1);
    EXPECT_EQ (counter.outside, 0);

    processor->getCurrentTreeState();
    processor->undo();
    EXPECT_NEAR (ProductControls::valueOf (*processor, typed.index), before, tolerance) << "one undo step";
    processor->redo();

    editor->onRightClickOnControl ({ControlParameter (juce::String (parameter->name), parameter)});
    valueEditor.getDefaultButton().triggerClick();
    MessageLoop::runUntil ([&]
                           { return ! overlay.isVisible(); },
                           2000);
    EXPECT_NEAR (host.getValue(), host.getDefaultValue(), 1e-6f);
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (counter.begins, 2);
    EXPECT_EQ (counter.ends, 2);
}

INSTANTIATE_TEST_SUITE_P (EveryKind, ControlEditorTyping, ::testing::ValuesIn (typedCases),
                          [] (const auto& info)
                          { return std::to_string (info.param.index); });

// A real right-click on the crossover bar opens two value editors, one per crossover frequency; a
// right-click on a display-only control opens nothing.
TEST (WavoloEQEditorHeader, RightClickOnTheCrossoverOpensBothFrequencies)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto editor = openEditor (*processor);
    editor->setVisible (true);
    editor->addToDesktop (0);
    auto* crossover = editor->getControl (LowFrequency);
    SyntheticMouse::clickThroughWindow (*crossover, crossover->getLocalBounds().getCentre().toFloat(), juce::ModifierKeys::rightButtonModifier);

    auto& overlay = editor->getControlEditorOverlay();
    ASSERT_TRUE (overlay.isVisible());
    ASSERT_EQ (overlay.getControls().size(), 2u);
    EXPECT_TRUE (overlay.getEditor (1).isVisible());
    // The defaults, 250 and 2500 Hz, as the host parameters hold them (on their 0.001 steps).
    EXPECT_NEAR (overlay.getEditor (0).getValueField().getText().getDoubleValue(), 250.0, 2.5);
    EXPECT_NEAR (overlay.getEditor (1).getValueField().getText().getDoubleValue(), 2500.0, 25.0);
    EXPECT_EQ (overlay.getEditor (1).getUnitLabel().getText(), "Hz");
    EXPECT_EQ (overlay.getBounds().getY(), editor->getHeader().getBottom()) << "the panel leaves the header free";

    overlay.setVisible (false);
    editor->onRightClickOnControl ({ControlParameter ("METER", nullptr)});
    EXPECT_FALSE (overlay.isVisible());
    editor->removeFromDesktop();
}

// Randomise is one undo step; the undo and redo buttons follow the undo history within one tick.
TEST (WavoloEQEditorHeader, RandomiseUndoAndRedo)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto editor = openEditor (*processor);
    auto& header = editor->getHeader();
    editor->timerCallback();
    EXPECT_FALSE (header.getUndoButton().isEnabled());
    EXPECT_FALSE (header.getRedoButton().isEnabled());

    std::vector<float> before;
    for (int index = 0; index < static_cast<int> (count); ++index)
        if (index != LfoAMeter && index != LfoBMeter)
            before.push_back (ProductControls::valueOf (*processor, static_cast<Index> (index)));
    const auto values = [&]
    {
        std::vector<float> now;
        for (int index = 0; index < static_cast<int> (count); ++index)
            if (index != LfoAMeter && index != LfoBMeter)
                now.push_back (ProductControls::valueOf (*processor, static_cast<Index> (index)));
        return now;
    };

    header.getRandomizeButton().triggerClick();
    MessageLoop::runFor (50);
    const auto randomised = values();
    EXPECT_NE (randomised, before);
    editor->timerCallback();
    EXPECT_TRUE (header.getUndoButton().isEnabled());
    EXPECT_FALSE (header.getRedoButton().isEnabled());

    header.getUndoButton().triggerClick();
    MessageLoop::runFor (50);
    EXPECT_EQ (values(), before) << "one undo step takes every randomised value back";
    editor->timerCallback();
    EXPECT_FALSE (header.getUndoButton().isEnabled());
    EXPECT_TRUE (header.getRedoButton().isEnabled());

    header.getRedoButton().triggerClick();
    MessageLoop::runFor (50);
    EXPECT_EQ (values(), randomised);
}

// The preset name follows edits and loads on the editor's ticks, and the arrows load presets.
TEST (WavoloEQEditorHeader, PresetNameAndArrows)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto editor = openEditor (*processor);
    auto& name = editor->getHeader().getPresetNameButton();
    editor->timerCallback();
    EXPECT_EQ (name.getButtonText(), "DEFAULT");
    ProcessorHarness::setParameter (*processor, "EQGainMid", 3.0f);
    editor->timerCallback();
    EXPECT_EQ (name.getButtonText(), "*DEFAULT");

    editor->getHeader().getNextArrow().triggerClick();
    MessageLoop::runFor (50);
    editor->timerCallback();
    auto* loaded = processor->getPresetManager()->getLoadedPreset();
    ASSERT_NE (loaded, nullptr);
    EXPECT_NE (loaded->name, "DEFAULT");
    EXPECT_EQ (name.getButtonText(), loaded->name);
}

// The preset manager lives with the processor: a reopened editor shows the category filter in force.
TEST (WavoloEQEditorHeader, ReopenedEditorShowsTheCategoryFilter)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    processor->getPresetManager()->browserFilter.selectedCategories = {"bass", "drums"};
    auto editor = openEditor (*processor);
    const auto& selector = editor->getHeader().getOverlaysManager().getBrowser().getCategoriesSelector();
    EXPECT_EQ (selector.getSelectedCategories(), (std::vector<juce::String>{"bass", "drums"}));
}

namespace
{
/** The product's design asking a given address for newer versions. */
class DesignWithVersionCheck : public WavoloEQDesign
{
public:
    explicit DesignWithVersionCheck (juce::String url)
        : address (std::move (url))
    {
    }
    juce::String getVersionCheckAddress() const override { return address; }

private:
    juce::String address;
};
} // namespace

// The version check never holds the editor up: against a server that holds its reply the editor
// opens at once, and closing it before the reply leaves nothing behind (AddressSanitizer runs this).
TEST (WavoloEQEditorHeader, OpensAtOnceWhileTheVersionServerHoldsItsReply)
{
    LocalHttpServer server ({"9.0.0", 5}, 30000);
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    for (int i = 0; i < 3; ++i)
    {
        const auto start = juce::Time::getMillisecondCounter();
        auto editor = std::make_unique<WavoloEQEditor> (*processor, std::make_unique<DesignWithVersionCheck> (server.getUrl ("version").toString (false)),
                                                        std::make_unique<ContainerBuilder>());
        EXPECT_LT (juce::Time::getMillisecondCounter() - start, 5000u);
        editor->timerCallback();
        EXPECT_FALSE (editor->getHeader().getUpdateNoticeButton().isVisible());
    }
    EXPECT_TRUE (MessageLoop::runUntil ([&]
                                        { return server.getRequestCount() > 0; },
                                        5000));
    EXPECT_TRUE (server.getLastRequestLine().contains ("product=")) << server.getLastRequestLine();
    MessageLoop::runFor (200);
    EXPECT_EQ (server.getRequestCount(), 1) << "at most one request per process";
}

// The whole window with its header at 100 % and 150 %, then with the control editor and the About
// panel and the preset browser open, written for people to look at.
TEST (WavoloEQEditorHeader, SnapshotsAtOneHundredAndOneHundredFiftyPercent)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto editor = openEditor (*processor);
    for (const auto width : {850, 1275})
    {
        editor->setSize (width, width * 390 / 850);
        editor->timerCallback();
        const auto image = Snapshots::render (*editor, Kelmor::background);
        Snapshots::write (image, "editor-with-header-" + juce::String (width * 100 / 850));
        auto& header = editor->getHeader();
        const auto drawnIn = [&] (const juce::Component& element)
        {
            const auto area = image.getClippedImage (editor->getLocalArea (element.getParentComponent(), element.getBounds()));
            for (int y = 0; y < area.getHeight(); ++y)
                for (int x = 0; x < area.getWidth(); ++x)
                    if (! Snapshots::near (area.getPixelAt (x, y), Kelmor::background, 40))
                        return true;
            return false;
        };
        for (auto* element : std::initializer_list<juce::Component*>{&header.getProductLogoButton(), &header.getVersionButton(), &header.getPreviousArrow(),
                                                                     &header.getPresetNameButton(), &header.getRandomizeButton(), &header.getUndoButton(),
                                                                     &header.getMakerLogoButton()})
            EXPECT_TRUE (drawnIn (*element)) << element->getName() << " at " << width;
    }

    // The control editor over the crossover, and the About panel.
    editor->setSize (850, 390);
    auto* list = processor->getKernel()->getParameters();
    editor->onRightClickOnControl ({ControlParameter ("LOW FREQUENCY", list->getDSPParameter (LowFrequency)),
                                    ControlParameter ("HIGH FREQUENCY", list->getDSPParameter (HighFrequency))});
    Snapshots::write (Snapshots::render (*editor, Kelmor::background), "editor-control-editor-100");
    editor->getControlEditorOverlay().setVisible (false);
    editor->getHeader().onAboutClick();
    const auto about = Snapshots::render (*editor, Kelmor::background);
    Snapshots::write (about, "editor-about-100");
    auto& versionLabel = editor->getHeader().getOverlaysManager().getAbout().getVersionLabel();
    EXPECT_TRUE (Snapshots::contains (about.getClippedImage (editor->getLocalArea (&versionLabel, versionLabel.getLocalBounds())), Kelmor::blue, 40));
    editor->getHeader().onPresetClick();
    EXPECT_TRUE (editor->getHeader().getOverlaysManager().getBrowser().isVisible());
    EXPECT_FALSE (editor->getHeader().getOverlaysManager().getAbout().isVisible());
    Snapshots::write (Snapshots::render (*editor, Kelmor::background), "editor-browser-100");
}
