#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/UI/Controls/DropdownList/DropdownListContainer.h"
#include "JUCEui/UI/Controls/OnOff/OnOffContainer.h"
#include "JUCEui/UI/Overlays/ControlEditorOverlay.h"
#include "JUCEui/UI/Overlays/ControlEditorParameter.h"
#include "WavoloEQ/EQ3Parameter.h"
#include "WavoloEQ/WavoloEQEditor.h"
#include "helpers/Snapshots.h"
#include "helpers/SyntheticMouse.h"
#include "tests/WavoloEQ/ProcessorHarness.h"

#include <gtest/gtest.h>

using namespace EQ3Parameter;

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
