/*
 * Lays out a section's parameter controls in columns described by UIColumn slots. When a state
 * parameter is given, the constructor builds a ParameterGroup, and with greyAllWithState that
 * group lists every parameter in the columns. addControl hands in the controls: the state button
 * and LED are kept apart and the rest are looked up by index, so addControl must precede
 * initControls, setColor and resized. resized scales the design's widths and heights to the space
 * under the title, and stacked controls share their main control's bounds.
 */
#include "JUCEui/UI/Section.h"

#include "JUCEui/Preset/TextRules.h"
#include "JUCEui/UI/Controls/OnOff/OnOffContainer.h"
#include "JUCEui/UI/ParameterGroup.h"

#include <algorithm>

// Returns true when no slot of any column has parameterIndex as its main index; stacked indices
// are not searched.
bool checkIfStateParamIsInStack (const std::vector<UIColumn>& columns, int parameterIndex)
{
    for (const auto& column : columns)
        for (const auto& slot : column.parameters)
            if (slot.parameterIndex == parameterIndex)
                return false;
    return true;
}

Section::Section (std::vector<UIColumn> sectionColumns, std::string sectionTitle, juce::Colour sectionColour, int state, int ledIndex, bool noTitle,
                  bool background, bool greyAllWithState)
    : columns (std::move (sectionColumns))
    , colour (sectionColour)
    , title (std::move (sectionTitle))
    , hideTitle (noTitle)
    , drawBackground (background)
    , stateParameter (state)
    , ledParameter (ledIndex)
{
    if (stateParameter >= 0)
    {
        // A state parameter missing from the columns gets its own button beside the title (see
        // addControl and resized).
        stateParameterNotInColumns = checkIfStateParamIsInStack (columns, stateParameter);
        std::vector<int> greyed;
        // With greyAllWithState the list holds every slot's main and stacked indices; otherwise it
        // stays empty.
        if (greyAllWithState)
            for (const auto& column : columns)
                for (const auto& slot : column.parameters)
                {
                    greyed.push_back (slot.parameterIndex);
                    greyed.insert (greyed.end(), slot.stackedParameters.begin(), slot.stackedParameters.end());
                }
        group = std::make_unique<ParameterGroup> (std::vector<ParameterGroup::StateParameter>{{stateParameter, {}, 0}}, greyed, false);
    }

    if (! hideTitle)
    {
        // The title is decoded as UTF-8 using its stored length, then upper-cased.
        titleLabel.setText (TextRules::toUpperCase (juce::String::fromUTF8 (title.data(), static_cast<int> (title.size()))), juce::dontSendNotification);
        titleLabel.setJustificationType (juce::Justification::centred);
        titleLabel.setColour (juce::Label::textColourId, colour);
        // The label lets mouse clicks pass through to what lies beneath it.
        titleLabel.setInterceptsMouseClicks (false, false);
        addAndMakeVisible (titleLabel);
    }
}

Section::~Section() = default;

std::vector<int> Section::getParams() const
{
    std::vector<int> params;
    // Order: the separate state parameter, then the LED, then each slot's main index followed by
    // its stacked ones.
    if (stateParameter >= 0 && stateParameterNotInColumns)
        params.push_back (stateParameter);
    if (ledParameter >= 0)
        params.push_back (ledParameter);
    for (const auto& column : columns)
        for (const auto& slot : column.parameters)
        {
            params.push_back (slot.parameterIndex);
            params.insert (params.end(), slot.stackedParameters.begin(), slot.stackedParameters.end());
        }
    return params;
}

bool Section::containsParam (int index) const
{
    // Builds the whole list on each call, so the cost grows with the number of slots.
    const auto params = getParams();
    return std::find (params.begin(), params.end(), index) != params.end();
}

void Section::addControl (int index, UIContainer* control)
{
    if (control == nullptr)
        return;
    addAndMakeVisible (*control);
    // The state control becomes the state button only when the state parameter is outside the
    // columns and the control is an OnOffContainer. A state parameter inside the columns is looked
    // up like any other.
    if (index == stateParameter && stateParameterNotInColumns)
    {
        stateButton = dynamic_cast<OnOffContainer*> (control);
        if (stateButton != nullptr)
            stateButton->setIsStateButton();
    }
    else if (index == ledParameter)
    {
        led = control;
        led->setDisplayTitle (false);
    }
    else
        controls[index] = control;
}

UIContainer* Section::getControl (int index) const
{
    const auto found = controls.find (index);
    return found != controls.end() ? found->second : nullptr;
}

void Section::colourControl (int index, bool hideStacked)
{
    // Colours the main control of every slot whose main index is `index`, along with its stacked
    // controls. hideStacked hides those stacked controls, which resized places over the main one.
    for (const auto& column : columns)
        for (const auto& slot : column.parameters)
        {
            if (slot.parameterIndex != index)
                continue;
            if (auto* control = getControl (index))
                control->setMainColor (colour);
            for (auto stacked : slot.stackedParameters)
                if (auto* control = getControl (stacked))
                {
                    if (hideStacked)
                        control->setVisible (false);
                    control->setMainColor (colour);
                }
        }
}

void Section::initControls()
{
    // The state button and LED are not in the lookup, so they are coloured here.
    for (auto* special : {static_cast<UIContainer*> (stateButton), led})
        if (special != nullptr)
            special->setMainColor (colour);
    for (const auto& column : columns)
        for (const auto& slot : column.parameters)
            colourControl (slot.parameterIndex, true);
}

void Section::setColor (juce::Colour newColour, const std::vector<int>& keep)
{
    // Unlike initControls, this leaves the state button and LED in their old colour and does not
    // hide stacked controls. Slots whose main index is in `keep` keep their colour, including
    // their stacked controls.
    colour = newColour;
    titleLabel.setColour (juce::Label::textColourId, colour);
    for (const auto& column : columns)
        for (const auto& slot : column.parameters)
            if (std::find (keep.begin(), keep.end(), slot.parameterIndex) == keep.end())
                colourControl (slot.parameterIndex, false);
    repaint();
}

void Section::setWindowScale (const WindowScale& scale)
{
    windowScale = &scale;
    // Lays out again at once, so the new margins and title font take effect.
    resized();
}

void Section::paint (juce::Graphics& g)
{
    if (! drawBackground)
        return;
    const auto bounds = getLocalBounds().toFloat();
    // The 1 px inset is clamped at zero for components under 2 px. The tint fades from the section
    // colour to nearly transparent at the bottom.
    const auto height = std::max (0.0f, bounds.getHeight() - 2.0f);
    g.setGradientFill (juce::ColourGradient (colour.withAlpha (Kelmor::sectionTintAlpha), 0.0f, bounds.getY() + 1.0f, colour.withAlpha (0.01f), 0.0f, height, false));
    g.fillRect (bounds.getX() + 1.0f, bounds.getY() + 1.0f, std::max (0.0f, bounds.getWidth() - 2.0f), height);
}

void Section::resized()
{
    const auto marginAcross = static_cast<int> (windowScale->getVerticalMargin());
    const auto marginDown = static_cast<int> (windowScale->getHorizontalMargin());
    // The horizontal inset comes from getVerticalMargin and the vertical inset from
    // getHorizontalMargin.
    contentBounds = {marginAcross, marginDown, std::max (0, getWidth() - 2 * marginAcross), std::max (0, getHeight() - 2 * marginDown)};

    titleHeight = 0.0f;
    if (! hideTitle)
    {
        const auto font = windowScale->getTitleFont();
        titleLabel.setFont (font);
        // The title band is 1.1 times the font height. The state button and LED are squares of
        // that side at the left and right edges, and without a title their side is 0.
        titleHeight = 1.1f * font.getHeight();
        titleLabel.setBounds (contentBounds.getX(), contentBounds.getY(), contentBounds.getWidth(), static_cast<int> (titleHeight));
    }
    const auto side = static_cast<int> (titleHeight);
    if (stateButton != nullptr)
        stateButton->setBounds (0, contentBounds.getY(), side, side);
    if (led != nullptr)
        led->setBounds (getWidth() - side, contentBounds.getY(), side, side);

    // In design units, the height is the tallest column's sum of spaces and heights, and the width
    // is the sum of column widths.
    float totalHeight = 0.0f, totalWidth = 0.0f;
    for (const auto& column : columns)
    {
        float columnHeight = 0.0f;
        for (const auto& slot : column.parameters)
            columnHeight += slot.height + slot.spaceAbove;
        totalHeight = std::max (totalHeight, columnHeight);
        totalWidth += column.width;
    }
    // An empty design returns here, before any division by zero.
    if (totalHeight <= 0.0f || totalWidth <= 0.0f)
        return;

    // u is pixels per height unit below the title, and v is pixels per width unit. For example, a
    // 300×200 content area with a 22 px title and totals 4 and 3 gives u 44.5 and v 100. A slot of
    // height 1 and spaceAbove 0.5 in the second column of width 1 then lands at x +100, y +44,
    // with size 101×45.
    const auto u = (static_cast<float> (contentBounds.getHeight()) - titleHeight) / totalHeight;
    const auto v = static_cast<float> (contentBounds.getWidth()) / totalWidth;
    float c = 0.0f;
    for (const auto& column : columns)
    {
        float d = 0.0f;
        for (const auto& slot : column.parameters)
        {
            d += slot.spaceAbove;
            // Adding 1 before truncation makes each size up to a pixel larger, so neighbouring
            // controls meet instead of leaving truncation gaps.
            const juce::Rectangle<int> bounds (contentBounds.getX() + static_cast<int> (c * v), static_cast<int> (titleHeight + d * u + static_cast<float> (contentBounds.getY())),
                                               static_cast<int> (column.width * slot.widthFactor * v + 1.0f), static_cast<int> (slot.height * u + 1.0f));
            // A slot without a control (a design naming a parameter that got none) stays empty.
            if (auto* control = getControl (slot.parameterIndex))
                control->setBounds (bounds);
            // Stacked controls take the same bounds as their main control; initControls leaves
            // only the main one visible.
            for (auto stacked : slot.stackedParameters)
                if (auto* control = getControl (stacked))
                    control->setBounds (bounds);
            // The slot's height is added after placing it, so the next slot's spaceAbove is
            // measured from this slot's bottom.
            d += slot.height;
        }
        c += column.width;
    }
}
