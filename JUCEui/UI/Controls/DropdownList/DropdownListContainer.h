#pragma once

#include "AudioStuff/Common/Parameters/Parameter.h"
#include "JUCEui/LookAndFeel/ComboBoxLookAndFeel.h"
#include "JUCEui/UI/Controls/DropdownList/CustomArrowButton.h"
#include "JUCEui/UI/Controls/UIContainer.h"

#include <string>
#include <vector>

/** A parameter with named whole values (the LFO targets) as a field showing the current item; a
    click opens the list, optional arrows step through it. Each choice is one gesture and one undo
    step; choosing the current item again sets nothing. */
class DropdownListContainer : public UIContainer
{
public:
    /** Items: from the parameter's string function over its whole values; else `itemLabels`, or
        without them the parameter's value names (the readable ones, "LFO B Rate"). `colours`,
        when given, colour the items one by one. */
    DropdownListContainer (ParameterBase* parameter, std::string label, const std::vector<std::string>& itemLabels, std::vector<juce::Colour> colours);

    /** Detaches the look-and-feel before the combo box goes. */
    ~DropdownListContainer() override;

    void setMainColor (juce::Colour colour) override;
    void setIsGrey (bool grey) override;

    /** Shows or hides the arrows. */
    void useArrows (bool use);

    /** Items always take the accent colour; later setColors calls are ignored. */
    void forceUseMainColor();

    /** Colours the items one by one (ignored after forceUseMainColor). */
    void setColors (const std::vector<juce::Colour>& colours);

    [[nodiscard]] int getIndex() const noexcept { return index; }
    [[nodiscard]] const juce::StringArray& getItems() const noexcept { return items; }
    [[nodiscard]] juce::ComboBox& getComboBox() noexcept { return comboBox; }
    [[nodiscard]] juce::Label& getLabel() noexcept { return label; }
    [[nodiscard]] CustomArrowButton& getPreviousButton() noexcept { return previousButton; }
    [[nodiscard]] CustomArrowButton& getNextButton() noexcept { return nextButton; }

    /** Steps to the previous or next item, wrapping around. */
    void onPreviousClick();
    void onNextClick();

    /** The items as the list shows them. */
    [[nodiscard]] juce::StringArray getItemNames() const override { return items; }

    void resized() override;

protected:
    void onAttached() override;
    void showHostValue (float value) override;
    [[nodiscard]] bool isItemList() const override { return true; }

private:
    void onDropdownItemSelected();
    void select (int newIndex);
    void showIndex();
    void rebuildItems();

    juce::StringArray items;
    std::vector<juce::Colour> itemColours;
    bool useColours = false;
    bool forcedMainColour = false;
    bool arrowsShown = true;
    int index = 0;
    ComboBoxLookAndFeel comboLookAndFeel;
    juce::Label label;
    juce::ComboBox comboBox;
    CustomArrowButton previousButton{"previous", 0.5f, Kelmor::blue};
    CustomArrowButton nextButton{"next", 0.0f, Kelmor::blue};
};
