#pragma once

#include "JUCEui/UI/PresetBrowser/BrowserListBoxItem.h"
#include "WavoloEQ/WavoloEQEditor.h"
#include "helpers/MessageLoop.h"
#include "helpers/TestDataRoot.h"
#include "tests/WavoloEQ/ProcessorHarness.h"

#include <gtest/gtest.h>

/** A real processor (and so the real preset manager and settings file) in an empty data root, and
    its editor: the browser under test is the one the header opens, wired to the preset manager as
    in the plug-in. */
class PresetBrowserFixture : public ::testing::Test
{
protected:
    void SetUp() override { TestDataRoot::clear(); }

    void TearDown() override
    {
        if (editor != nullptr && editor->isOnDesktop())
            editor->removeFromDesktop();
    }

    /** Builds the processor and its editor. */
    void start()
    {
        processor = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
        editor.reset (dynamic_cast<WavoloEQEditor*> (processor->createEditor()));
        browser = &header().getOverlaysManager().getBrowser();
    }

    /** Puts the editor in a window on the screen and opens the browser with a click on the preset
        name. Keys then reach it through the window, as a user types them. */
    void openInWindow()
    {
        editor->addToDesktop (0);
        editor->setVisible (true);
        MessageLoop::runFor (50);
        header().onPresetClick();
    }

    PluginHeader& header() const { return editor->getHeader(); }

    /** Where the header shows what went wrong. */
    AlertOverlay& alert() const { return header().getOverlaysManager().getAlert(); }

    static juce::File presetsFolder() { return TestDataRoot::get().getChildFile ("Documents/KELMOR/KELMOR Wavolo EQ/Presets"); }

    /** A user preset file with one value and the given categories. */
    static void writePreset (const juce::File& file, double gainLow, const juce::StringArray& categories = {})
    {
        juce::String body;

        if (! categories.isEmpty())
            body << "<key>Categories</key><array><string>" << categories.joinIntoString ("</string><string>") << "</string></array>";

        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<plist version=\"1.0\"><dict>" + body + "<key>EQGainLow</key><real>" + juce::String (gainLow) + "</real></dict></plist>");
    }

    /** A button press as a click delivers it (JUCE posts the click), then the posted work. */
    static void click (juce::Button& button)
    {
        button.triggerClick();
        MessageLoop::runFor (1);
    }

    /** Replaces a text field's text as typing does, then the posted change notification. */
    static void type (juce::TextEditor& field, const juce::String& text)
    {
        field.setText (text, true);
        MessageLoop::runFor (1);
    }

    std::vector<PresetObject*> rows (juce::ListBox& list) const
    {
        return dynamic_cast<BrowserListBoxModel*> (list.getModel())->getElements();
    }

    std::vector<juce::String> names (juce::ListBox& list) const
    {
        std::vector<juce::String> result;

        for (auto* object : rows (list))
            result.push_back (object->name);

        return result;
    }

    std::vector<juce::String> presetNames() const { return names (browser->getPresetList()); }

    int rowOf (juce::ListBox& list, const juce::String& name) const
    {
        const auto all = names (list);
        const auto found = std::find (all.begin(), all.end(), name);
        return found == all.end() ? -1 : static_cast<int> (found - all.begin());
    }

    /** Picks a folder in the browser as a click on its row does. */
    void selectDirectory (const juce::String& name) { browser->getDirectoryList().selectRow (rowOf (browser->getDirectoryList(), name)); }

    /** Picks a preset in the browser as a click on its row does (which loads it). */
    void selectPreset (const juce::String& name) { browser->getPresetList().selectRow (rowOf (browser->getPresetList(), name)); }

    /** The row component of preset `name`, scrolled into view. */
    BrowserListBoxItem* itemOf (const juce::String& name)
    {
        auto& list = browser->getPresetList();
        const auto row = rowOf (list, name);
        list.scrollToEnsureRowIsOnscreen (row);
        return dynamic_cast<BrowserListBoxItem*> (list.getComponentForRowNumber (row));
    }

    /** Sets preset `name`'s star as a click on it does. */
    void star (const juce::String& name, bool isFavourite)
    {
        auto* item = itemOf (name);
        ASSERT_NE (item, nullptr) << name;
        item->getButton().setToggleState (isFavourite, juce::sendNotificationSync);
    }

    PresetManager& manager() const { return *processor->getPresetManager(); }

    juce::String loadedName() const
    {
        const auto* loaded = manager().getLoadedPreset();
        return loaded != nullptr ? loaded->name : juce::String ("(none)");
    }

    std::unique_ptr<WavoloEQProcessor> processor;
    std::unique_ptr<WavoloEQEditor> editor;
    PresetBrowser* browser = nullptr;
};
