#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/Preset/TextRules.h"
#include "JUCEui/UI/Controls/DropdownList/DropdownListContainer.h"
#include "JUCEui/UI/Controls/OnOff/OnOffContainer.h"
#include "JUCEui/UI/Controls/Radio/RadioContainer.h"
#include "JUCEui/UI/Controls/Slider/SliderContainer.h"
#include "JUCEui/UI/Overlays/ControlEditorOverlay.h"
#include "JUCEui/UI/Overlays/ControlEditorParameter.h"
#include "WavoloEQ/EQ3Parameter.h"
#include "WavoloEQ/WavoloEQEditor.h"
#include "helpers/Snapshots.h"
#include "helpers/SyntheticMouse.h"
#include "tests/WavoloEQ/ProcessorHarness.h"
#include "tests/WavoloEQ/ProductControls.h"
#include "tests/WavoloEQ/ShownEditor.h"

#include <gtest/gtest.h>

using namespace EQ3Parameter;

namespace
{
/** Opens the control editor with a right-click on the control of `index`; the text it shows. */
juce::String open (ShownEditor& shown, Index index)
{
    shown.editor->timerCallback();
    auto& control = *shown.editor->getControl (index);
    SyntheticMouse::clickThroughWindow (control, control.getLocalBounds().getCentre().toFloat(), juce::ModifierKeys::rightButtonModifier);
    return shown.editor->getControlEditorOverlay().getEditor (0).getValueField().getText();
}

/** Types `text` into the open control editor and presses Return. */
void type (ShownEditor& shown, const juce::String& text)
{
    auto& field = shown.editor->getControlEditorOverlay().getEditor (0).getValueField();
    field.setText (text);
    shown.press (juce::KeyPress (juce::KeyPress::returnKey));
}
} // namespace

// The names people read in the editor, through the editor's own controls: the tooltip of the low
// band's MUTE, LFO A's TARGET menu and the control editor's titles over the crossover bar. The
// pictures (build/snapshots/names-*.png) are there to be looked at.
TEST (WavoloEQEditorNames, TooltipMenuAndControlEditorReadAsPeopleSayThem)
{
    auto processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    std::unique_ptr<WavoloEQEditor> editor (dynamic_cast<WavoloEQEditor*> (processor->createEditor()));
    ASSERT_NE (editor, nullptr);
    editor->setVisible (true);
    editor->addToDesktop (0);
    editor->timerCallback();

    // The tooltip, shown where the mouse would rest on the low band's MUTE.
    auto& mute = dynamic_cast<OnOffContainer&> (*editor->getControl (MuteLow)).getButton();
    EXPECT_EQ (mute.getTooltip(), "LOW MUTE: OFF");
    juce::TooltipWindow tooltip (editor.get(), 0);
    tooltip.displayTip (mute.getScreenBounds().getCentre(), mute.getTooltip());
    Snapshots::write (Snapshots::render (*editor, Kelmor::background), "names-tooltip");
    tooltip.hideTip();

    // LFO A's TARGET menu, open.
    auto& target = dynamic_cast<DropdownListContainer&> (*editor->getControl (LfoADestination));
    EXPECT_EQ (target.getItems()[6], "LFO B Rate");
    EXPECT_EQ (target.getItems()[7], "LFO B Amount");
    target.getComboBox().showPopup();
    auto* menu = juce::Component::getCurrentlyModalComponent();
    if (menu == nullptr && juce::Desktop::getInstance().getNumComponents() > 0)
        menu = juce::Desktop::getInstance().getComponent (juce::Desktop::getInstance().getNumComponents() - 1);
    ASSERT_NE (menu, nullptr);
    Snapshots::write (menu->createComponentSnapshot (menu->getLocalBounds()), "names-target-menu");
    target.getComboBox().hidePopup();

    // The control editor, opened by a right-click on the crossover bar.
    auto* crossover = editor->getControl (LowFrequency);
    SyntheticMouse::clickThroughWindow (*crossover, crossover->getLocalBounds().getCentre().toFloat(), juce::ModifierKeys::rightButtonModifier);
    auto& overlay = editor->getControlEditorOverlay();
    ASSERT_TRUE (overlay.isVisible());
    ASSERT_EQ (overlay.getControls().size(), 2u);
    EXPECT_EQ (overlay.getEditor (0).getTitleLabel().getText(), "LOW CROSSOVER");
    EXPECT_EQ (overlay.getEditor (1).getTitleLabel().getText(), "HIGH CROSSOVER");
    Snapshots::write (Snapshots::render (*editor, Kelmor::background), "names-control-editor");
}

// One name per choice, the host's, everywhere: the control editor shows it and takes it in any
// letter case and spacing, as it takes the control's short name and the choice's number, for
// every choice of every choice control; the names people type from hosts and tooltips work.
TEST (WavoloEQEditorNames, EveryChoiceByHostNameShortFormAndNumber)
{
    ShownEditor shown;
    for (const auto index : {LfoAType, OutputMid, LfoASyncMode, LfoASyncRate, LfoADestination, MuteLow})
    {
        // The synced rate shows while its LFO is synced.
        ProcessorHarness::setParameter (*shown.processor, "LFOASyncMode", 0.0f);
        auto& host = ProductControls::hostParameter (*shown.processor, index);
        const auto count = static_cast<int> (host.getNormalisableRange().end) + 1;
        const auto shortForms = shown.editor->getControl (index)->getItemNames();
        for (int choice = 0; choice < count; ++choice)
        {
            const auto hostName = host.getText (host.convertTo0to1 (static_cast<float> (choice)), 0);
            juce::StringArray forms{hostName, TextRules::toUpperCase (hostName).removeCharacters (" "), juce::String (choice + 1)};
            if (choice < shortForms.size())
                forms.add (shortForms[choice]);
            for (const auto& typed : forms)
            {
                SCOPED_TRACE (host.getName (64) + ": " + typed);
                const auto other = choice == 0 ? 1.0f : 0.0f;
                host.setValueNotifyingHost (host.convertTo0to1 (other));
                EXPECT_EQ (open (shown, index), host.getText (host.convertTo0to1 (other), 0));
                type (shown, typed);
                EXPECT_FALSE (shown.editor->getControlEditorOverlay().isVisible());
                EXPECT_EQ (ProductControls::valueOf (*shown.processor, index), static_cast<float> (choice));
            }
        }
    }

    const std::tuple<Index, const char*, float> asked[] = {
        {LfoAType, "Sine", 0.0f},
        {LfoAType, "Triangle", 1.0f},
        {LfoAType, "Saw Up", 2.0f},
        {LfoAType, "saw down", 3.0f},
        {LfoAType, "Square", 4.0f},
        {LfoAType, "random", 5.0f},
        {LfoAType, "isaw", 3.0f},
        {LfoASyncRate, "2 bars", 4.0f},
        {OutputMid, "output 2", 1.0f},
        {OutputMid, " OUTPUT  3 ", 2.0f},
    };
    for (const auto& [index, typed, expected] : asked)
    {
        SCOPED_TRACE (typed);
        open (shown, index);
        type (shown, typed);
        EXPECT_EQ (ProductControls::valueOf (*shown.processor, index), expected);
    }
}

// Tooltips name the control as the control editor titles it, band or LFO included, and the value
// by the host's name.
TEST (WavoloEQEditorNames, TooltipsNameTheBandOrLfoAndTheHostValue)
{
    ShownEditor shown;
    ProcessorHarness::setParameter (*shown.processor, "EQOutputMid", 0.0f);
    ProcessorHarness::setParameter (*shown.processor, "LFOAType", 3.0f);
    shown.editor->timerCallback();
    EXPECT_EQ (dynamic_cast<RadioContainer&> (*shown.editor->getControl (OutputMid)).getButton (2).getTooltip(), "MID OUTPUT BUS: OUTPUT 1");
    EXPECT_EQ (dynamic_cast<RadioContainer&> (*shown.editor->getControl (LfoAType)).getButton (0).getTooltip(), "LFO A SHAPE: SAW DOWN");
    EXPECT_EQ (dynamic_cast<RadioContainer&> (*shown.editor->getControl (LfoBSyncMode)).getButton (0).getTooltip(), "LFO B SYNC: BEAT");
    EXPECT_EQ (dynamic_cast<SliderContainer&> (*shown.editor->getControl (LfoASyncRate)).getSlider().getTooltip(), "LFO A BEAT RATE: 2bars");
    EXPECT_EQ (dynamic_cast<SliderContainer&> (*shown.editor->getControl (GainHigh)).getSlider().getTooltip(), "HIGH GAIN: 0dB");
    EXPECT_EQ (dynamic_cast<DropdownListContainer&> (*shown.editor->getControl (LfoBDestination)).getComboBox().getTooltip(), "LFO B TARGET: NONE");
}
