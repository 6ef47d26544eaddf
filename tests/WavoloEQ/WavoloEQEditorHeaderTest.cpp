#include "FontData.h"
#include "JUCEui/LookAndFeel/FallbackTypeface.h"
#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/LookAndFeel/TooltipLookAndFeel.h"
#include "JUCEui/UI/Controls/OnOff/OnOffContainer.h"
#include "JUCEui/UI/Controls/Radio/RadioContainer.h"
#include "JUCEui/UI/Controls/Slider/SliderContainer.h"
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

/** The editor in a window of its own, so that clicks and keys go through JUCE's own dispatch. */
std::unique_ptr<WavoloEQEditor> openOnDesktop (WavoloEQProcessor& processor)
{
    auto editor = openEditor (processor);
    editor->setVisible (true);
    editor->addToDesktop (0);
    return editor;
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

/** One parameter of each kind, a text that names a value other than its default, and for a choice
    the text the field shows for that value: the name the control shows. */
struct TypedCase
{
    Index index;
    const char* text;
    float expected;
    const char* shownChoice = nullptr;
};

// Choices go by the host's names, the short names on the controls, in any letter case, or by
// their numbers, from 1; the field shows the host's name.
const TypedCase typedCases[] = {
    {LowFrequency, "400hz", 400.0f},
    {GainLow, "-3 dB", -3.0f},
    {OutputMid, "2", 1.0f, "Output 2"},
    {OutputLow, "3", 2.0f, "Output 3"},
    {MuteHigh, "on", 1.0f},
    {LfoASyncMode, "Free", 1.0f, "Free"},
    {LfoBSyncMode, "FREE", 1.0f, "Free"},
    {LfoAFreeRate, "2.5 Hz", 2.5f},
    {LfoASyncRate, "1/4", 10.0f, "1/4"},
    {LfoBSyncRate, "11", 10.0f, "1/4"},
    {LfoAOffset, "25 %", 25.0f},
    {LfoAPhase, "-90", -90.0f},
    {LfoBAmount, "0.05k", 50.0f},
    {LfoADestination, "Low Gain", 5.0f, "Low Gain"},
    {LfoBDestination, "high gain", 3.0f, "High Gain"},
    {LfoBType, "saw", 2.0f, "Saw Up"},
    {LfoAType, "3", 2.0f, "Saw Up"},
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
    const juce::String text (typed.text);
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
    if (typed.shownChoice != nullptr)
    {
        EXPECT_EQ (valueEditor.getValueField().getText(), typed.shownChoice);
    }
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
                          { return std::to_string (info.param.index) + "_" + std::to_string (info.index); });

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

namespace
{
/** How a host's window may leave the keyboard focus once the control editor is open: the host
    takes the system focus before the panel opens and gives it back after, or keeps it and
    forwards the keys. */
enum class HostFocus
{
    backToLastControl, ///< JUCE hands the focus back to the control it last saw focused
    backToTheEditor,   ///< JUCE hands it to the window's first focusable component, the editor
    keptByTheHost      ///< nothing in the window has the focus; the keys arrive all the same
};
} // namespace

class ControlEditorInAHost : public testing::TestWithParam<HostFocus>
{
};

// Whatever the host does with the focus, the keys typed while the control editor is open reach
// its field, and Return applies the typed value rather than acting on a control behind the panel.
TEST_P (ControlEditorInAHost, TypingReachesTheFieldAndReturnNeverActsBehindThePanel)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto editor = openOnDesktop (*processor);
    auto* peer = editor->getPeer();
    auto& mute = dynamic_cast<OnOffContainer&> (*editor->getControl (MuteLow)).getButton();
    auto& overlay = editor->getControlEditorOverlay();

    auto& focusedBefore = GetParam() == HostFocus::backToLastControl ? static_cast<juce::Component&> (mute) : *editor;
    focusedBefore.grabKeyboardFocus();
    peer->handleFocusLoss();
    auto* gain = processor->getKernel()->getParameters()->getDSPParameter (GainLow);
    editor->onRightClickOnControl ({ControlParameter (juce::String (gain->name), gain)});
    ASSERT_TRUE (overlay.isVisible());
    if (GetParam() == HostFocus::keptByTheHost)
        juce::Component::unfocusAllComponents();
    else
        peer->handleFocusGain();
    MessageLoop::runFor (50);

    for (const auto character : juce::String ("-6"))
        peer->handleKeyPress (juce::KeyPress (character, {}, character));
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    MessageLoop::runUntil ([&]
                           { return ! overlay.isVisible(); },
                           2000);

    EXPECT_FALSE (overlay.isVisible());
    EXPECT_NEAR (ProductControls::valueOf (*processor, GainLow), -6.0f, 0.01f);
    EXPECT_FLOAT_EQ (ProductControls::valueOf (*processor, MuteLow), 0.0f) << "Return went to LOW MUTE behind the panel";
    editor->removeFromDesktop();
}

namespace
{
constexpr const char* hostFocusNames[] = {"BackToLastControl", "BackToTheEditor", "KeptByTheHost"};
}

INSTANTIATE_TEST_SUITE_P (Hosts, ControlEditorInAHost, testing::Values (HostFocus::backToLastControl, HostFocus::backToTheEditor, HostFocus::keptByTheHost),
                          [] (const auto& info)
                          { return std::string (hostFocusNames[static_cast<int> (info.param)]); });

// Randomise is exactly one undo step and redo brings the random values back, also after the tree
// has taken the undone values (its timer, here copyState, flushes them); the undo and redo buttons
// follow the undo history within one tick.
TEST (WavoloEQEditorHeader, RandomiseUndoAndRedo)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto editor = openEditor (*processor);
    auto& header = editor->getHeader();
    processor->getCurrentTreeState(); // the tree's timer flushing the loaded values
    editor->timerCallback();
    EXPECT_FALSE (header.getUndoButton().isEnabled()) << "loading offers nothing to undo";
    EXPECT_FALSE (header.getRedoButton().isEnabled());

    const auto values = [&]
    {
        std::vector<float> now;
        for (int index = 0; index < static_cast<int> (count); ++index)
            if (index != LfoAMeter && index != LfoBMeter)
                now.push_back (ProductControls::valueOf (*processor, static_cast<Index> (index)));
        return now;
    };
    const auto before = values();
    const auto click = [&] (juce::Button& button)
    {
        button.triggerClick();
        MessageLoop::runFor (50);
        processor->getCurrentTreeState();
        editor->timerCallback();
    };

    // Undoing to values that came from randomise (not the defaults) is where the tree and the
    // parameters can differ by a hair.
    click (header.getRandomizeButton());
    const auto first = values();
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        click (header.getRandomizeButton());
        const auto randomised = values();
        EXPECT_NE (randomised, before);
        EXPECT_TRUE (header.getUndoButton().isEnabled());
        EXPECT_FALSE (header.getRedoButton().isEnabled());

        click (header.getUndoButton());
        EXPECT_EQ (values(), first) << "one undo step takes every randomised value back";
        EXPECT_TRUE (header.getRedoButton().isEnabled());

        click (header.getRedoButton());
        EXPECT_EQ (values(), randomised);
        EXPECT_FALSE (header.getRedoButton().isEnabled());
        click (header.getUndoButton());
    }
    click (header.getUndoButton());
    EXPECT_EQ (values(), before);
    EXPECT_FALSE (header.getUndoButton().isEnabled()) << "two randomisations, two undo steps";
}

// The README's promise: right-click a control, type, Return. The value field has the keyboard focus
// with its text selected as soon as the panel opens, so keys sent to the window reach it.
TEST (WavoloEQEditorHeader, RightClickTypeAndReturn)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto editor = openOnDesktop (*processor);
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);
    auto& fader = dynamic_cast<SliderContainer&> (*editor->getControl (GainLow)).getSlider();
    SyntheticMouse::clickThroughWindow (fader, fader.getLocalBounds().getCentre().toFloat(), juce::ModifierKeys::rightButtonModifier);

    auto& overlay = editor->getControlEditorOverlay();
    ASSERT_TRUE (overlay.isVisible());
    auto& field = overlay.getEditor (0).getValueField();
    EXPECT_TRUE (field.hasKeyboardFocus (false));
    EXPECT_EQ (field.getHighlightedRegion().getLength(), field.getTotalNumChars()) << "typing replaces the value";

    for (const auto key : {juce::KeyPress ('-', {}, '-'), juce::KeyPress ('6', {}, '6'), juce::KeyPress (juce::KeyPress::returnKey)})
        peer->handleKeyPress (key);
    MessageLoop::runUntil ([&]
                           { return ! overlay.isVisible(); },
                           2000);
    EXPECT_NEAR (ProductControls::valueOf (*processor, GainLow), -6.0f, 0.05f);
    EXPECT_FALSE (overlay.isVisible());
    editor->removeFromDesktop();
}

namespace
{
struct ShortcutCase
{
    const char* name;
    juce::KeyPress key;
    bool undoes;
};

class KeyboardUndo : public ::testing::TestWithParam<ShortcutCase>
{
};
} // namespace

// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, whether the editor itself or a control in it has the
// keyboard focus; the keys reach the editor through its window, as a user's do.
TEST_P (KeyboardUndo, ShortcutsUndoAndRedo)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto editor = openOnDesktop (*processor);
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);
    auto& bus = *editor->getControl (OutputMid);

    for (auto* focused : std::initializer_list<juce::Component*>{editor.get(), &bus})
    {
        SCOPED_TRACE (focused == &bus ? "a control focused" : "the editor focused");
        ProcessorHarness::setParameter (*processor, "EQGainMid", 0.0f);
        processor->getUndoManager().clearUndoHistory();
        editor->getControlEditorOverlay().setControls ({});
        auto* parameter = processor->getKernel()->getParameters()->getDSPParameter (GainMid);
        editor->onRightClickOnControl ({ControlParameter ("MID", parameter)});
        editor->getControlEditorOverlay().getEditor (0).getValueField().setText ("-9");
        editor->getControlEditorOverlay().getEditor (0).onConfirm();
        processor->getCurrentTreeState();
        if (GetParam().undoes == false)
            processor->undo();

        focused->grabKeyboardFocus();
        ASSERT_TRUE (focused->hasKeyboardFocus (false));
        EXPECT_TRUE (peer->handleKeyPress (GetParam().key));
        EXPECT_NEAR (ProductControls::valueOf (*processor, GainMid), GetParam().undoes ? 0.0f : -9.0f, 0.05f);
    }
    editor->removeFromDesktop();
}

INSTANTIATE_TEST_SUITE_P (Keys, KeyboardUndo,
                          ::testing::Values (ShortcutCase{"CtrlZ", juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0), true},
                                             ShortcutCase{"CtrlShiftZ", juce::KeyPress ('Z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0), false},
                                             ShortcutCase{"CtrlY", juce::KeyPress ('y', juce::ModifierKeys::commandModifier, 0), false}),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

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

namespace
{
/** The rows of `image` that hold ink (pixels well brighter than the background) as runs of
    consecutive rows. */
std::vector<juce::Range<int>> inkRows (const juce::Image& image)
{
    std::vector<juce::Range<int>> runs;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        bool ink = false;
        for (int x = 0; x < image.getWidth() && ! ink; ++x)
            ink = image.getPixelAt (x, y).getBrightness() > Kelmor::background.getBrightness() + 0.3f;
        if (ink && ! runs.empty() && runs.back().getEnd() == y)
            runs.back().setEnd (y + 1);
        else if (ink)
            runs.emplace_back (y, y + 1);
    }
    return runs;
}
} // namespace

// A 200-character preset name keeps to one line in the header's own font size, cut with an
// ellipsis, instead of two lines of 5 pixels; "Grüße ✓ 日本" is saved and shown in capitals the
// same way in every locale, with the characters Oswald lacks drawn by a face that has them.
TEST (WavoloEQEditorHeader, LongAndForeignPresetNamesStayReadable)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto editor = openEditor (*processor);
    editor->setSize (680, 312);
    auto& header = editor->getHeader();
    auto& name = header.getPresetNameButton();

    header.setPresetName (juce::String::repeatedString ("LONG NAME ", 20));
    const auto longName = Snapshots::render (name, Kelmor::background);
    Snapshots::write (longName, "header-long-preset-name-80");
    const auto rows = inkRows (longName);
    ASSERT_EQ (rows.size(), 1u) << "one line";
    EXPECT_GE (rows.front().getLength(), name.getHeight() / 3);

    const juce::String foreign (juce::CharPointer_UTF8 ("Gr\xc3\xbc\xc3\x9f"
                                                        "e \xe2\x9c\x93 \xe6\x97\xa5\xe6\x9c\xac"));
    editor->savePresetAs (foreign, {}, false);
    editor->timerCallback();
    EXPECT_EQ (name.getButtonText(), juce::String (juce::CharPointer_UTF8 ("GR\xc3\x9c\xc3\x9f"
                                                                           "E \xe2\x9c\x93 \xe6\x97\xa5\xe6\x9c\xac")));
    Snapshots::write (Snapshots::render (editor->getHeader(), Kelmor::background), "header-foreign-preset-name-80");

    auto oswald = juce::Typeface::createSystemTypefaceFor (FontData::OswaldLight_ttf, static_cast<size_t> (FontData::OswaldLight_ttfSize));
    auto shown = Kelmor::getFontLight().getTypefacePtr();
    for (const auto character : {0x2713, 0x65e5, 0x672c})
    {
        EXPECT_FALSE (FallbackTypeface::holds (*oswald, static_cast<juce::juce_wchar> (character))) << "Oswald lacks " << character;
        EXPECT_TRUE (FallbackTypeface::holds (*shown, static_cast<juce::juce_wchar> (character))) << character;
    }
    EXPECT_TRUE (FallbackTypeface::holds (*oswald, 0xdc)) << "Oswald draws Ü itself";
}

// The About panel hides the controls beneath it; the tooltips are set in the editor's typeface;
// the save-as dialog's category tags keep one line of the editor's value font at 80 %.
TEST (WavoloEQEditorHeader, PanelsTooltipsAndTagsAreReadable)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    auto editor = openEditor (*processor);
    editor->setSize (680, 312);

    auto& about = editor->getHeader().getOverlaysManager().getAbout();
    juce::Image beneath (juce::Image::ARGB, about.getWidth(), about.getHeight(), true);
    {
        juce::Graphics g (beneath);
        g.fillAll (juce::Colours::red);
        about.paintEntireComponent (g, true);
    }
    const auto panel = about.getLocalBounds().withSizeKeepingCentre (about.getWidth() * 3 / 5, about.getHeight() * 9 / 10).reduced (8);
    for (int y = panel.getY(); y < panel.getBottom(); y += 3)
        for (int x = panel.getX(); x < panel.getRight(); x += 3)
        {
            const auto pixel = beneath.getPixelAt (x, y);
            ASSERT_FALSE (pixel.getRed() > 100 && pixel.getGreen() < 60) << x << ", " << y << ": what lies beneath shows through";
        }

    EXPECT_EQ (TooltipLookAndFeel::getTooltipFont().getTypefaceName(), Kelmor::getFontRegular().getTypefaceName());
    auto& tooltipLook = dynamic_cast<TooltipLookAndFeel&> (editor->getTooltipWindow().getLookAndFeel());
    const juce::String tip ("LOW: -3.0 dB");
    const auto tipBounds = tooltipLook.getTooltipBounds (tip, {100, 100}, {0, 0, 1000, 1000});
    juce::Image tooltip (juce::Image::ARGB, tipBounds.getWidth(), tipBounds.getHeight(), true);
    {
        juce::Graphics g (tooltip);
        tooltipLook.drawTooltip (g, tip, tipBounds.getWidth(), tipBounds.getHeight());
    }
    Snapshots::write (tooltip, "tooltip");
    EXPECT_GE (tipBounds.getWidth(), juce::roundToInt (TooltipLookAndFeel::getTooltipFont().getStringWidthFloat (tip)));

    auto& browser = editor->getHeader().getOverlaysManager().getBrowser();
    editor->getHeader().onPresetClick();
    browser.getSaveAsButton().triggerClick();
    MessageLoop::runFor (50);
    auto& dialog = browser.getSaveAsDialog();
    ASSERT_TRUE (dialog.isVisible());
    Snapshots::write (Snapshots::render (*editor, Kelmor::background), "editor-save-as-80");
    const auto valueFont = editor->getWindowScale().getValueFont();
    for (const auto& tag : dialog.getCategoriesSelector().getTags())
    {
        SCOPED_TRACE (tag->getButtonText());
        // The tag's text area keeps 1 pixel above and below and 2 at the sides (see the look).
        EXPECT_GE (0.8f * static_cast<float> (tag->getHeight() - 2), 0.9f * valueFont.getHeight()) << "text of the value font's height";
        EXPECT_LE (valueFont.getStringWidthFloat (tag->getButtonText()), static_cast<float> (tag->getWidth() - 4)) << "on one line";
    }
}
