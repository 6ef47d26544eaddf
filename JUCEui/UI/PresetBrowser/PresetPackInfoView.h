#pragma once

#include "JUCEui/LookAndFeel/PresetButtonLookAndFeel.h"
#include "JUCEui/UI/PresetBrowser/StatusBar.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PresetDirectory;
struct PackInfo;

/** The browser's left-hand panel about the selected preset's folder or pack: its picture, name,
    preset count and description, a button to the pack's web page and, while the pack's content
    downloads, its progress. Message thread. */
class PresetPackInfoView : public juce::Component
{
public:
    PresetPackInfoView();
    ~PresetPackInfoView() override;

    /** Shows `directory` (borrowed; it must outlive the view or be replaced first). */
    void fillPackInfo (PresetDirectory* directory);

    /** Copies the shown pack's download progress into the status bar. Called on every editor tick. */
    void updateStatusBar();

    [[nodiscard]] juce::String getName() const { return nameLabel.getText(); }
    [[nodiscard]] juce::String getCount() const { return countLabel.getText(); }
    [[nodiscard]] juce::String getDescription() const { return descriptionLabel.getText(); }
    [[nodiscard]] const juce::ImageComponent& getImage() const noexcept { return image; }
    [[nodiscard]] const juce::ImageButton& getLinkButton() const noexcept { return linkButton; }
    [[nodiscard]] const StatusBar& getStatusBar() const noexcept { return statusBar; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::ImageComponent image;
    juce::Label nameLabel, countLabel, descriptionLabel;
    juce::ImageButton linkButton;
    StatusBar statusBar;
    PresetButtonLookAndFeel lookAndFeel;
    juce::URL link;
    const PackInfo* packInfo = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetPackInfoView)
};
