#pragma once

#include "AudioStuff/Common/Parameters/Parameter.h"
#include "JUCEui/LookAndFeel/ButtonLookAndFeel.h"
#include "JUCEui/UI/Controls/UIContainer.h"

#include <memory>
#include <string>
#include <vector>

/** A parameter with a few whole values as a row or column of mutually exclusive buttons, button i
    for value i (output buses, sync modes, LFO shapes). A click is one gesture and one undo step. */
class RadioContainer : public UIContainer
{
public:
    /** One button per caption; without captions, one per whole value of the parameter's range,
        captioned by its string function. */
    RadioContainer (Parameter* parameter, std::string label, std::vector<std::string> captions);

    /** Detaches the look-and-feels before the buttons go. */
    ~RadioContainer() override;

    /** Appends a button for value `index`. */
    void addButton (int index, const std::string& caption);

    [[nodiscard]] int buttonsCount() const noexcept { return static_cast<int> (buttons.size()); }
    [[nodiscard]] juce::ToggleButton& getButton (int index) { return *buttons.at (static_cast<std::size_t> (index)); }

    /** Marks button `index` as one whose value is not heard, struck through, with `reason` in its
        tooltip; an empty reason takes the mark away. The button still works. */
    void setButtonUnheard (int index, const juce::String& reason);

    /** Why button `index` is not heard; empty when it is. */
    [[nodiscard]] juce::String getUnheardReason (int index) const;

    /** Gives each button its own colour (one per button); buttons beyond `colours` take the
        accent colour. */
    void setColors (const std::vector<juce::Colour>& colours);

    /** Cuts captions to this many characters (0: no limit). */
    void setMaxTextCharacterCount (int count);

    /** Draws each caption's waveform ("sin", "tri", "saw", "isaw", "sqr", "rand") instead of text. */
    void setIsWaveform (bool waveform);

    /** In a column, buttons at most as wide as the available height. */
    void setForceAdapt (bool adapt);

    /** A row instead of a column. */
    void setIsHorizontal (bool horizontal);

    /** Button i stands for value i / (n − 1) instead of i. */
    bool normalised = false;

    /** The buttons' captions ("BEAT", "1", "saw"), button i for value i: short forms of the
        host's names, which the control editor also takes. */
    [[nodiscard]] juce::StringArray getItemNames() const override;

    void resized() override;
    void paintOverChildren (juce::Graphics& g) override;

protected:
    void onAttached() override;
    void showHostValue (float value) override;

private:
    void onClick (juce::ToggleButton& button, int index);
    void showSelection (int index);
    void showTooltips();
    [[nodiscard]] juce::String captionText (int index) const;
    [[nodiscard]] bool isItemList() const override { return true; }

    std::vector<std::unique_ptr<juce::ToggleButton>> buttons;
    juce::StringArray hostNames;
    /** Per button, from setColors on, a look-and-feel with that button's own colour. */
    std::vector<std::unique_ptr<ButtonLookAndFeel>> buttonLookAndFeels;
    /** Per button, why its value is not heard; empty when it is. */
    std::vector<juce::String> unheardReasons;
    ButtonLookAndFeel buttonLookAndFeel;
    int maxTextCharacterCount = 0;
    bool forceAdapt = false;
    bool isHorizontal = false;
    bool isWaveform = false;
};
