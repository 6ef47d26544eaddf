#pragma once

#include "AudioStuff/Common/Parameters/Parameter.h"
#include "JUCEui/LookAndFeel/ButtonLookAndFeel.h"
#include "JUCEui/UI/Controls/UIContainer.h"

#include <string>
#include <vector>

/** A two-state parameter as one toggle button with an "off" and an "on" caption (the band mutes).
    A click is one gesture and one undo step. */
class OnOffContainer : public UIContainer
{
public:
    /** `captions`: one for both states, or the off and the on caption. */
    OnOffContainer (Parameter* parameter, std::string label, const std::vector<std::string>& captions);

    /** Detaches the look-and-feel before the button goes. */
    ~OnOffContainer() override;

    /** One caption for both states, or off and on; any other count changes nothing. */
    void setStringValues (const std::vector<std::string>& captions);

    /** A square button a third of the width wide. */
    void setForceSmall (bool small);

    /** Draws the button as a square. */
    void setForceSquare (bool square);

    /** The section power-button style: no title, no captions, a power symbol. */
    void setIsStateButton();

    /** The record-button style: no captions, a record/stop symbol. */
    void setIsRecordButton();

    [[nodiscard]] juce::ToggleButton& getButton() noexcept { return button; }
    [[nodiscard]] bool getState() const noexcept { return state; }

    void resized() override;

protected:
    void onAttached() override;
    void showHostValue (float value) override;
    /** Return and Space toggle the button; the other keys work as on any control. */
    void performKeyAction (ControlKeys::Action action) override;

private:
    void onClick();
    void showState();

    juce::ToggleButton button;
    ButtonLookAndFeel buttonLookAndFeel;
    bool forceSmall = false;
    bool state = false;
};
