/*
 * The constructor builds a top panel with an optional logo and the name and version labels, plus
 * the website link. A click on the link goes through the LinkLauncher; if launching fails,
 * showAddress reveals the hidden problem label and the read-only address field with the text
 * selected. visibilityChanged hides those two again when the overlay is hidden. resized places
 * everything inside contentArea, and the logo size and fonts are derived from the overlay's
 * height.
 */
#include "JUCEui/UI/Overlays/AboutOverlay.h"

#include "JUCEui/LookAndFeel/Kelmor.h"

AboutOverlay::AboutOverlay (const juce::XmlElement* productLogoSvg, const juce::String& productName, const juce::String& version, const LinkLauncher& openLink)
{
    // The controls' texts beneath would show through a see-through panel and mix with its own.
    backgroundAlpha = 1.0f;
    // Without an SVG no logo is added to the panel, but resized still gives logoButton bounds, and
    // the name label is placed below its bottom, so the space stays.
    if (productLogoSvg != nullptr)
    {
        logo = juce::Drawable::createFromSVG (*productLogoSvg);
        logoButton.setImages (logo.get());
        topPanel.addAndMakeVisible (logoButton);
    }
    addAndMakeVisible (topPanel);
    topPanel.addAndMakeVisible (nameLabel);
    topPanel.addAndMakeVisible (versionLabel);
    addAndMakeVisible (websiteLink);
    // Presses on the panel's children count as presses on the panel, which keep it open.
    topPanel.setInterceptsMouseClicks (false, true);

    versionLabel.setColour (juce::Label::textColourId, Kelmor::blue);
    versionLabel.setText ("VERSION " + version, juce::dontSendNotification);
    versionLabel.setJustificationType (juce::Justification::centred);
    websiteLink.setColour (juce::HyperlinkButton::textColourId, Kelmor::blue);
    // The launcher is copied into the lambda. If it is empty, a click does nothing and no address
    // is shown.
    websiteLink.onClick = [this, openLink]
    {
        if (openLink && ! openLink (getKelmorWebsiteUrl()))
            showAddress (getKelmorWebsiteUrl());
    };
    problemLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    problemLabel.setJustificationType (juce::Justification::centred);
    problemLabel.setText (noBrowserMessage(), juce::dontSendNotification);
    addressField.setReadOnly (true);
    addressField.setCaretVisible (false);
    addressField.setJustification (juce::Justification::centred);
    addressField.setColour (juce::TextEditor::backgroundColourId, Kelmor::background.brighter (0.04f));
    addressField.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    addressField.setColour (juce::TextEditor::outlineColourId, Kelmor::blue);
    // Added hidden; only a failed launch shows these.
    addChildComponent (problemLabel);
    addChildComponent (addressField);
    nameLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    nameLabel.setText (productName, juce::dontSendNotification);
    nameLabel.setJustificationType (juce::Justification::centred);
}

void AboutOverlay::showAddress (const juce::URL& address)
{
    addressField.setText (address.toString (false), juce::dontSendNotification);
    problemLabel.setVisible (true);
    addressField.setVisible (true);
    // Focus is taken only when the field is on screen. The text is selected in any case, so it is
    // ready to copy once focused.
    if (addressField.isShowing())
        addressField.grabKeyboardFocus();
    addressField.selectAll();
}

void AboutOverlay::visibilityChanged()
{
    if (! isVisible())
    {
        problemLabel.setVisible (false);
        addressField.setVisible (false);
    }
}

void AboutOverlay::resized()
{
    // The panel takes the middle of the editor, so that a press beside it can close it.
    contentArea = getLocalBounds().withSizeKeepingCentre (getWidth() * 3 / 5, getHeight() * 9 / 10);
    const auto cx = contentArea.getX(), cy = contentArea.getY(), cw = contentArea.getWidth(), ch = contentArea.getHeight();

    topPanel.setBounds (cx, cy, cw, ch / 2);
    // The logo's side comes from the whole overlay's height: at 400 px it is 72 px, giving fonts
    // of 39.6 px (name), 28.8 px (version and link) and 21.6 px (problem and address).
    const auto logoSide = 0.18f * static_cast<float> (getHeight());
    logoButton.setBounds (static_cast<int> (static_cast<float> (topPanel.getWidth()) / 2.0f - 0.5f * logoSide), 0, static_cast<int> (logoSide),
                          static_cast<int> (logoSide));
    nameLabel.setBounds (0, logoButton.getBottom(), cw, ch / 8);
    // Raised 8 px to sit close under the name.
    versionLabel.setBounds (0, nameLabel.getBottom() - 8, cw, ch / 16);
    const int linkHeight = ch / 9;
    // The link's bottom lies 0.8 link heights above the content's bottom. With ch 360, linkHeight
    // is 40 and the link starts at cy + 288.
    websiteLink.setBounds (cx, cy + ch - static_cast<int> (0.8f * static_cast<float> (linkHeight)) - linkHeight, cw, linkHeight);

    // Starts at 55% of the content height, just below the top panel, which ends at 50%.
    problemLabel.setBounds (cx, cy + ch * 11 / 20, cw, linkHeight);
    addressField.setBounds (cx + cw / 5, problemLabel.getBottom(), cw * 3 / 5, linkHeight * 4 / 5);
    problemLabel.setFont (Kelmor::getFontLight().withHeight (0.3f * logoSide));
    addressField.applyFontToAllText (Kelmor::getFontLight().withHeight (0.3f * logoSide));

    versionLabel.setFont (Kelmor::getFontLight().withHeight (0.4f * logoSide));
    websiteLink.setFont (Kelmor::getFontLight().withHeight (0.4f * logoSide), true, juce::Justification::centred);
    nameLabel.setFont (Kelmor::getFontBold().withHeight (0.55f * logoSide));
}
