/*
 * Gives every control its shared behaviour. A title label and margins come from the window scale.
 * Colour, grey state and scale fan out to the look-and-feels and views registered by pointer. A
 * host attachment whose values update() shows, key handling and right-click reporting to a
 * delegate complete it. attach runs onAttached before the first update, so a subclass sets up its
 * range before any value shows. A key goes keyPressed → performKeyAction → attachment →
 * showHostValue, then tells the delegate. Registration applies the current colour, grey state and
 * scale at once, so the order of registering and setting does not matter.
 */
#include "JUCEui/UI/Controls/UIContainer.h"

#include "AudioStuff/Common/Parameters/Parameter.h"
#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/Preset/TextRules.h"

#include <cmath>

UIContainer::UIContainer (std::string label)
    : UIContainer (nullptr, std::move (label))
{
}

// By value, as the family's constructors hand their captions over with std::move.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
UIContainer::UIContainer (ParameterBase* shownParameter, std::string label)
    : parameter (shownParameter)
    , mainColour (Kelmor::blue)
{
    setTitle (label);
    titleLabel.setJustificationType (juce::Justification::centred);
    // The title lets presses through to the control beneath it.
    titleLabel.setInterceptsMouseClicks (false, false);
    titleLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (titleLabel);
    // Passing true makes presses on every child reach the listener too, so a right-click anywhere
    // on the control is reported.
    addMouseListener (&rightClickListener, true);
}

UIContainer::~UIContainer()
{
    // Removed before the listener member it points to is destroyed.
    removeMouseListener (&rightClickListener);
}

void UIContainer::setParameter (ParameterBase* newParameter)
{
    parameter = newParameter;
}

void UIContainer::attach (ParameterChangeHub& hub, const KernelFeedback&)
{
    // With no parameter, or a failed attach, the control stays unfocusable and never shows a host
    // value.
    if (parameter == nullptr || ! attachment.attach (hub, parameter->index))
        return;
    setWantsKeyboardFocus (true);
    // Runs before update so that the range and texts are in place when the first value is shown.
    onAttached();
    needsUpdate = true;
    // Shows the current host value at once instead of waiting for the editor's next timer tick.
    update();
}

void UIContainer::update()
{
    float value = 0.0f;
    // takeChange gives false when no new value arrived, and the display is left alone.
    if (attachment.takeChange (value))
        showHostValue (value);
}

void UIContainer::setMainColor (juce::Colour colour)
{
    mainColour = colour;
    // Only look-and-feels registered as followsControl take the colour; each registered view does.
    for (const auto& registered : lookAndFeels)
        if (registered.rule == ColourRule::followsControl)
            registered.lookAndFeel->mainColour = colour;
    for (auto* view : views)
        view->mainColour = colour;
    repaint();
}

void UIContainer::setIsGrey (bool grey)
{
    // The editor applies its grey rules on every change of a group; most change nothing here.
    if (grey == isGrey)
        return;
    isGrey = grey;
    // The title dims by the shared grey opacity rather than changing colour.
    titleLabel.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (grey ? CommonLookAndFeel::greyedOutOpacity : 1.0f));
    for (const auto& registered : lookAndFeels)
        registered.lookAndFeel->greyedOut = grey;
    for (auto* view : views)
        view->isGrey = grey;
    repaint();
}

void UIContainer::setWindowScale (const WindowScale& scale)
{
    windowScale = &scale;
    for (const auto& registered : lookAndFeels)
        registered.lookAndFeel->setScale (scale);
    // Margins and the title height depend on the scale, so the layout is redone.
    resized();
    repaint();
}

void UIContainer::registerLookAndFeel (CommonLookAndFeel& lookAndFeel, ColourRule rule)
{
    // A keepsOwn look-and-feel keeps the colour it already has.
    if (rule == ColourRule::followsControl)
        lookAndFeel.mainColour = mainColour;
    lookAndFeel.greyedOut = isGrey;
    lookAndFeel.setScale (*windowScale);
    lookAndFeels.push_back ({&lookAndFeel, rule});
}

void UIContainer::registerView (UIView& view)
{
    view.mainColour = mainColour;
    view.isGrey = isGrey;
    views.push_back (&view);
}

void UIContainer::setTitle (const std::string& label)
{
    // Converts with an explicit byte length, so it does not rely on a terminator.
    title = TextRules::toUpperCase (juce::String::fromUTF8 (label.data(), static_cast<int> (label.size()))).toStdString();
    titleLabel.setText (title, juce::dontSendNotification);
    juce::Component::setTitle (title);
}

std::string UIContainer::getDisplayName() const
{
    return parameter != nullptr ? captionOf (*parameter) : title;
}

juce::StringArray UIContainer::getHostItemNames() const
{
    auto* host = attachment.getHostParameter();
    // A continuous float parameter has no item names.
    if (host == nullptr || dynamic_cast<juce::AudioParameterFloat*> (host) != nullptr)
        return {};
    juce::StringArray names;
    const auto& range = host->getNormalisableRange();
    // One name per whole value from start to end inclusive: a range of 0 to 3 gives four names,
    // each the host's text for the normalised value.
    for (auto value = range.start; value <= range.end; value += 1.0f)
        names.add (host->getText (host->convertTo0to1 (value), 0));
    return names;
}

std::vector<juce::Component*> UIContainer::getFocusTargets()
{
    // attach sets the focus flag, so a control offers a focus target only once attached.
    if (getWantsKeyboardFocus())
        return {this};
    return {};
}

bool UIContainer::keyPressed (const juce::KeyPress& key)
{
    const auto action = ControlKeys::actionOf (key);
    // Unmapped keys, or any key before attach, return false so they go on to the editor and the
    // host.
    if (! action.has_value() || ! getWantsKeyboardFocus())
        return false;
    performKeyAction (*action);
    if (delegate != nullptr)
        delegate->onControlKeyUsed();
    return true;
}

void UIContainer::performKeyAction (ControlKeys::Action action)
{
    auto* host = attachment.getHostParameter();
    if (host == nullptr)
        return;
    const auto& range = host->getNormalisableRange();
    const auto current = attachment.getValue();
    // Return or Space opens the control editor through the same report as a right-click.
    if (action.command == ControlKeys::Command::activate)
    {
        reportRightClick();
        return;
    }
    if (action.command == ControlKeys::Command::toDefault)
        attachment.resetToDefault();
    else if (action.command == ControlKeys::Command::toStart)
        attachment.setValue (range.start);
    else if (action.command == ControlKeys::Command::toEnd)
        attachment.setValue (range.end);
    else if (dynamic_cast<juce::AudioParameterFloat*> (host) != nullptr)
    {
        // Continuous: steps of the host's 0..1 range, so that a logarithmic frequency moves by the
        // same share of the control at every point, as a drag does.
        const auto amount = stepDirection() * ControlKeys::signedAmount (action, ControlKeys::step, ControlKeys::pageStep, false);
        attachment.setValue (host->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, host->convertTo0to1 (current) + amount)));
    }
    else
    {
        // Stepped: whole items, Shift or not.
        const auto count = static_cast<int> (range.end - range.start) + 1;
        // The Shift flag is dropped, so a fine step is still one whole item.
        const auto amount = ControlKeys::signedAmount ({action.command, false}, 1.0f, static_cast<float> (ControlKeys::pageItems (count)), isItemList());
        // Rounding first puts a value between items back on a whole item before the step is added.
        attachment.setValue (juce::jlimit (range.start, range.end, std::round (current) + amount));
    }
    // Shows the new value at once rather than waiting for it to come back through update.
    showHostValue (attachment.getValue());
}

void UIContainer::setDisplayTitle (bool display)
{
    displayTitle = display;
    // A hidden title takes no height; layoutTitle recomputes it from the scale once it is shown.
    titleHeight = display ? defaultTitleHeight : 0.0f;
    titleLabel.setVisible (display);
    resized();
}

void UIContainer::setUseMargins (bool horizontal, bool vertical)
{
    setUseMargins (horizontal, horizontal, vertical, vertical);
}

void UIContainer::setUseMargins (bool left, bool right, bool top, bool bottom)
{
    useLeftMargin = left;
    useRightMargin = right;
    useTopMargin = top;
    useBottomMargin = bottom;
    resized();
}

float UIContainer::getLeftMargin() const
{
    return useLeftMargin ? windowScale->getHorizontalMargin() : 0.0f;
}
float UIContainer::getRightMargin() const
{
    return useRightMargin ? windowScale->getHorizontalMargin() : 0.0f;
}
float UIContainer::getTopMargin() const
{
    return useTopMargin ? windowScale->getVerticalMargin() : 0.0f;
}
float UIContainer::getBottomMargin() const
{
    return useBottomMargin ? windowScale->getVerticalMargin() : 0.0f;
}

float UIContainer::getLabelHeight() const
{
    // A value font 20 pixels high gives a title row of 24.
    return displayTitle ? 1.2f * windowScale->getValueFont().getHeight() : 0.0f;
}

void UIContainer::setIconPath (std::unique_ptr<IconPath> newIcon)
{
    // Clears the cached outline so the next paint builds it from the new icon.
    icon.clear();
    iconPath = std::move (newIcon);
    repaint();
}

std::string UIContainer::captionOf (const ParameterBase& shown)
{
    const auto& name = shown.getReadableName();
    return TextRules::toUpperCase (juce::String::fromUTF8 (name.data(), static_cast<int> (name.size()))).toStdString();
}

void UIContainer::paint (juce::Graphics& g)
{
    const auto lineWidth = windowScale->getLineWidth();
    const juce::PathStrokeType stroke (lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    // The size check guards the indexing, since sideLines is public and may be resized.
    if (sideLines.size() >= 2 && (sideLines[0] || sideLines[1]))
    {
        const auto labelHeight = getLabelHeight();
        // Vertically centred in the area below the title row.
        const auto y = (static_cast<float> (getHeight()) - labelHeight) * 0.5f + labelHeight;
        const auto length = 0.8f * windowScale->getHorizontalMargin();
        const auto width = static_cast<float> (getWidth());
        juce::Path lines;
        if (sideLines[0])
            lines.addLineSegment ({0.0f, y, length, y}, 0.0f);
        if (sideLines[1])
            lines.addLineSegment ({width, y, width - length, y}, 0.0f);
        g.setColour (mainColour);
        g.strokePath (lines, juce::PathStrokeType (1.5f * lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    if (iconPath != nullptr)
    {
        // The outline is built once for the current width and title height and reused until layout
        // or a new icon clears it.
        if (icon.isEmpty())
            icon = iconPath->path (0.0f, 0.0f, static_cast<float> (getWidth()), getLabelHeight());
        g.setColour (juce::Colours::white);
        g.strokePath (icon, stroke);
    }
}

void UIContainer::resized()
{
    layoutTitle();
}

void UIContainer::layoutTitle()
{
    // Any change of layout drops the cached icon, since its size follows the width and the title
    // row.
    icon.clear();
    if (! displayTitle)
        return;
    titleHeight = getLabelHeight();
    titleLabel.setBounds (0, 0, getWidth(), static_cast<int> (titleHeight));
    // The text is 0.8 of the row's height, leaving room above and below.
    titleLabel.setFont (Kelmor::getFontLight().withHeight (0.8f * titleHeight));
}

void UIContainer::reportRightClick()
{
    if (delegate == nullptr || parameter == nullptr)
        return;
    // The parameter goes along as a Parameter, or null when it is another kind of ParameterBase.
    delegate->onRightClickOnControl ({ControlParameter (captionOf (*parameter), dynamic_cast<Parameter*> (parameter))});
}

void UIContainer::RightClickListener::mouseDown (const juce::MouseEvent& e)
{
    // Reacts only to presses that count as popup-menu clicks; other presses go on to the control
    // as usual.
    if (e.mods.isPopupMenu())
        container.reportRightClick();
}
