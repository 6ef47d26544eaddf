/*
 * Shows a stepped parameter as a row or column of radio ToggleButtons in one group, one button per
 * caption or per integer from the parameter's min to max. A click on the button that turned on
 * sends its index, or index / (n - 1) when normalised, through attachment. Host values come back
 * through showHostValue and turn on the matching button. A button with an unheard reason gets a
 * note in every tooltip and a red stroke. setColors gives buttons their own look-and-feels, and
 * resized shares out the area below the title.
 */
#include "JUCEui/UI/Controls/Radio/RadioContainer.h"

#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/Preset/TextRules.h"

#include <algorithm>
#include <cmath>

namespace
{
// All buttons share this group id, so JUCE turns the others off when one is turned on.
constexpr int radioGroup = 1;
} // namespace

RadioContainer::RadioContainer (Parameter* shownParameter, std::string label, std::vector<std::string> captions)
    : UIContainer (shownParameter, std::move (label))
{
    registerLookAndFeel (buttonLookAndFeel);
    buttonLookAndFeel.squareBox = false;
    if (! captions.empty())
    {
        // Given captions take precedence over stringFunction; each button's index is its position
        // in the list.
        for (std::size_t i = 0; i < captions.size(); ++i)
            addButton (static_cast<int> (i), captions[i]);
    }
    else if (shownParameter != nullptr && shownParameter->stringFunction != nullptr)
    {
        // A min of 0 and a max of 3 give four buttons for the values 0 to 3, captioned by
        // stringFunction.
        for (auto c = static_cast<int> (shownParameter->min); static_cast<float> (c) <= shownParameter->max; ++c)
            addButton (c, shownParameter->stringFunction (c));
    }
}

RadioContainer::~RadioContainer()
{
    for (auto& button : buttons)
        button->setLookAndFeel (nullptr);
}

void RadioContainer::addButton (int index, const std::string& caption)
{
    auto button = std::make_unique<juce::ToggleButton> (caption);
    button->setLookAndFeel (&buttonLookAndFeel);
    button->setRadioGroupId (radioGroup, juce::dontSendNotification);
    // The control takes the focus and the keys, for all its buttons.
    button->setWantsKeyboardFocus (false);
    // The raw pointer stays valid as long as buttons owns the button, which is as long as the
    // container.
    button->onClick = [this, index, b = button.get()]
    { onClick (*b, index); };
    addAndMakeVisible (*button);
    buttons.push_back (std::move (button));
    // unheardReasons grows with buttons, so one index serves both lists.
    unheardReasons.emplace_back();
}

void RadioContainer::onAttached()
{
    // A normalised parameter gets no host names, so captionText falls back to the button texts.
    hostNames = normalised ? juce::StringArray() : getHostItemNames();
    for (int i = 0; i < static_cast<int> (buttons.size()); ++i)
        buttons[static_cast<std::size_t> (i)]->setTitle (juce::String (getDisplayName()) + " " + captionText (i));
}

void RadioContainer::showHostValue (float value)
{
    const auto n = static_cast<int> (buttons.size());
    // A normalised value maps to the nearest button: 4 buttons and 0.7 give round(2.1) = 2.
    if (normalised)
        value = std::round (static_cast<float> (n - 1) * value);
    showSelection (static_cast<int> (value));
}

void RadioContainer::showSelection (int index)
{
    if (index < 0 || index >= static_cast<int> (buttons.size()))
        return;
    // No notification is sent, so showing a host value never calls onClick and never writes back;
    // the radio group turns the others off.
    buttons[static_cast<std::size_t> (index)]->setToggleState (true, juce::dontSendNotification);
    showTooltips();
}

void RadioContainer::showTooltips()
{
    const auto selected = std::find_if (buttons.begin(), buttons.end(), [] (const auto& button)
                                        { return button->getToggleState(); });
    // If no button is on, the tooltips stay as they were.
    if (selected == buttons.end())
        return;
    const auto tip = juce::String (getDisplayName()) + ": " + captionText (static_cast<int> (selected - buttons.begin()));
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        const auto& reason = unheardReasons[i];
        // Every tooltip names the current selection; a button with a reason adds its own caption
        // and that reason.
        buttons[i]->setTooltip (reason.isEmpty() ? tip : tip + " (" + captionText (static_cast<int> (i)) + " is not heard: " + reason + ")");
    }
}

void RadioContainer::setButtonUnheard (int index, const juce::String& reason)
{
    // Setting the same reason again changes nothing and skips the repaint.
    if (index < 0 || index >= static_cast<int> (buttons.size()) || unheardReasons[static_cast<std::size_t> (index)] == reason)
        return;
    unheardReasons[static_cast<std::size_t> (index)] = reason;
    showTooltips();
    repaint();
}

juce::String RadioContainer::getUnheardReason (int index) const
{
    return index >= 0 && index < static_cast<int> (unheardReasons.size()) ? unheardReasons[static_cast<std::size_t> (index)] : juce::String();
}

void RadioContainer::paintOverChildren (juce::Graphics& g)
{
    // A red stroke across each button whose value is not heard, on or off.
    g.setColour (Kelmor::red);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (unheardReasons[i].isNotEmpty())
        {
            // The stroke runs across the button's box, inset by 15% of its height on each side: a
            // height of 20 gives an inset of 3.
            const auto box = buttons[i]->getBounds().toFloat().reduced (0.15f * static_cast<float> (buttons[i]->getHeight()));
            // The stroke is at least 1.5 wide, however small the window scale.
            g.drawLine ({box.getBottomLeft(), box.getTopRight()}, std::max (1.5f, getWindowScale().getLineWidth()));
        }
}

juce::String RadioContainer::captionText (int index) const
{
    // The host's name of the value ("OUTPUT 2", "SAW UP"), as hosts and the control editor say it.
    if (index < hostNames.size())
        return TextRules::toUpperCase (hostNames[index]);
    return TextRules::toUpperCase (buttons[static_cast<std::size_t> (index)]->getButtonText());
}

juce::StringArray RadioContainer::getItemNames() const
{
    if (normalised)
        return {};
    juce::StringArray names;
    for (const auto& button : buttons)
        names.add (button->getButtonText());
    return names;
}

void RadioContainer::onClick (juce::ToggleButton& button, int index)
{
    // Only a button that is on after the click writes; a click that leaves it off does nothing.
    if (! button.getToggleState())
        return;
    const auto n = static_cast<int> (buttons.size());
    // With 5 buttons and normalised values, index 3 sends 0.75; a single button sends its index
    // unscaled, avoiding a division by zero.
    attachment.setValue (normalised && n > 1 ? static_cast<float> (index) / static_cast<float> (n - 1) : static_cast<float> (index));
    showSelection (index);
}

void RadioContainer::setColors (const std::vector<juce::Colour>& colours)
{
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        // Buttons beyond the colour list go back to the shared look-and-feel.
        if (i >= colours.size())
        {
            buttons[i]->setLookAndFeel (&buttonLookAndFeel);
            continue;
        }
        // Made once per button and kept, as the base holds on to what is registered.
        if (i == buttonLookAndFeels.size())
        {
            // The loop walks buttons in order, so the list grows by one at each new index and
            // later calls reuse what exists.
            buttonLookAndFeels.push_back (std::make_unique<ButtonLookAndFeel>());
            registerLookAndFeel (*buttonLookAndFeels.back(), ColourRule::keepsOwn);
        }
        auto& own = *buttonLookAndFeels[i];
        own.mainColour = colours[i];
        own.squareBox = false;
        own.iconMode = isWaveform;
        own.maxTextLength = maxTextCharacterCount;
        buttons[i]->setLookAndFeel (&own);
    }
}

void RadioContainer::setMaxTextCharacterCount (int count)
{
    maxTextCharacterCount = count;
    for (auto& lookAndFeel : buttonLookAndFeels)
        lookAndFeel->maxTextLength = count;
    repaint();
}

void RadioContainer::setIsWaveform (bool waveform)
{
    isWaveform = waveform;
    buttonLookAndFeel.iconMode = waveform;
    for (auto& button : buttons)
        button->repaint();
}

void RadioContainer::setForceAdapt (bool adapt)
{
    forceAdapt = adapt;
    resized();
}

void RadioContainer::setIsHorizontal (bool horizontal)
{
    isHorizontal = horizontal;
    resized();
}

void RadioContainer::resized()
{
    layoutTitle();
    const auto n = static_cast<float> (buttons.size());
    // With no buttons only the title is laid out, which also avoids dividing by zero below.
    if (n < 1.0f)
        return;
    const auto g = getWindowScale().getRectLineWidth();
    const auto width = static_cast<float> (getWidth());
    const auto height = static_cast<float> (getHeight());
    const auto labelHeight = getLabelHeight();
    const auto left = getLeftMargin(), right = getRightMargin(), top = getTopMargin(), bottom = getBottomMargin();
    const auto available = width - (right + left);

    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        const auto fi = static_cast<float> (i);
        if (isHorizontal)
        {
            // Row: 100 px available, 4 buttons and a gap of 2 give buttons 23.5 wide at left +
            // 25.5 * i.
            const auto bw = (available - (n - 1.0f) * g) / n;
            const auto bh = height - labelHeight - (bottom + top);
            buttons[i]->setBounds (static_cast<int> (left + bw * fi + g * fi), static_cast<int> (top + labelHeight), static_cast<int> (bw), static_cast<int> (bh));
        }
        else
        {
            // With forceAdapt a column is no wider than the height below the label, and it is
            // centred in the full width.
            const auto bw = forceAdapt ? std::min (available, height - labelHeight) : available;
            // Column: a height of 100, a label of 20, no margins, 4 buttons and a gap of 2 give
            // buttons 18.5 high at y = 20 + 20.5 * i.
            const auto bh = (height - labelHeight - (bottom + top) - (n - 1.0f) * g) / n;
            buttons[i]->setBounds (static_cast<int> ((width - bw) * 0.5f), static_cast<int> (g * fi + (top + labelHeight + bh * fi)), static_cast<int> (bw), static_cast<int> (bh));
        }
    }
}
