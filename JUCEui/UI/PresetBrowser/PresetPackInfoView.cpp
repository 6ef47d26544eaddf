/*
 * Shows one preset folder or pack in a panel. fillPackInfo copies the directory's picture, name,
 * preset count, description and web link into child components and keeps a pointer to the
 * directory's pack info. updateStatusBar, called repeatedly afterwards, reads the download
 * progress through that pointer into the status bar. resized places everything in proportion to
 * the panel's own width and height.
 */
#include "JUCEui/UI/PresetBrowser/PresetPackInfoView.h"

#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/Preset/PresetDirectory.h"
#include "JUCEui/UI/Controls/Icons/IconPath.h"

namespace
{
/** The link button's picture: the web icon in blue on a dark rounded square, 40 pixels wide. */
juce::Image drawLinkImage()
{
    constexpr int side = 40;
    constexpr auto sideF = static_cast<float> (side);
    juce::Image picture (juce::Image::ARGB, side, side, true);
    juce::Graphics g (picture);
    g.setColour (Kelmor::background.withAlpha (0.9f));
    g.fillRoundedRectangle (0.0f, 0.0f, sideF, sideF, 8.0f);
    g.setColour (Kelmor::blue);
    g.strokePath (WebUrlPath().path (0.0f, 0.0f, sideF, sideF), juce::PathStrokeType (2.857143f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    return picture;
}
} // namespace

PresetPackInfoView::PresetPackInfoView()
{
    nameLabel.setJustificationType (juce::Justification::centred);
    nameLabel.setMinimumHorizontalScale (0.1f);
    countLabel.setJustificationType (juce::Justification::centred);
    countLabel.setColour (juce::Label::textColourId, Kelmor::blue);
    descriptionLabel.setJustificationType (juce::Justification::horizontallyJustified);

    const auto picture = drawLinkImage();
    // The three button states use the same picture at opacity 1, 0.7 while hovered and 0.4 while
    // pressed, with no overlay colour; the images rescale to whatever bounds resized gives the
    // button.
    linkButton.setImages (true, true, true, picture, 1.0f, juce::Colours::transparentBlack, picture, 0.7f, juce::Colours::transparentBlack, picture, 0.4f,
                          juce::Colours::transparentBlack);
    // Opens the URL stored by the last fillPackInfo that found a link; the button is hidden
    // whenever there is none.
    linkButton.onClick = [this]
    { link.launchInDefaultBrowser(); };

    addAndMakeVisible (image);
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (countLabel);
    addAndMakeVisible (descriptionLabel);
    addAndMakeVisible (linkButton);
    addAndMakeVisible (statusBar);
}

PresetPackInfoView::~PresetPackInfoView() = default;

void PresetPackInfoView::fillPackInfo (PresetDirectory* directory)
{
    // A null directory leaves the previous contents, and the pack-info pointer, as they were.
    if (directory == nullptr)
        return;

    // updateStatusBar reads the progress through this pointer on later calls, so the directory's
    // pack info must still exist then.
    packInfo = &directory->packInfo;
    image.setVisible (directory->image.isValid());
    image.setImage (directory->image);

    nameLabel.setText (packInfo->packName, juce::dontSendNotification);
    const auto count = directory->presetCount();
    // A count of 12 shows "12 presets"; zero shows empty text rather than "0 presets".
    countLabel.setText (count != 0 ? juce::String (count) + " presets" : juce::String(), juce::dontSendNotification);
    descriptionLabel.setText (packInfo->packDescription, juce::dontSendNotification);
    // Visibility is set only here, so a download that starts or ends after this call changes the
    // bar's visibility only at the next fillPackInfo.
    statusBar.setVisible (directory->isDownloading());

    const auto hasLink = packInfo->webUrl.isWellFormed() && packInfo->webUrl.toString (false).isNotEmpty();
    linkButton.setVisible (hasLink);

    // Without a link the old URL stays stored, but the button that would open it is hidden.
    if (hasLink)
        link = packInfo->webUrl;
}

void PresetPackInfoView::updateStatusBar()
{
    // Before the first non-null fillPackInfo there is no progress to read.
    if (packInfo == nullptr)
        return;

    statusBar.setProgress (packInfo->downloadProgress.get());
    // setProgress only stores the value, so the bar must be repainted here to show it.
    statusBar.repaint();
}

void PresetPackInfoView::paint (juce::Graphics& g)
{
    g.setColour (Kelmor::background);
    // The corner radius is 1.5% of the height, e.g. 6 px for a 400 px panel.
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 0.015f * static_cast<float> (getHeight()));
}

void PresetPackInfoView::resized()
{
    const auto width = static_cast<float> (getWidth());
    const auto height = static_cast<float> (getHeight());
    // With a 200×400 panel: unit 40, gap and o 10, w 180, h 61.2, t about 2.4. The image then sits
    // at (12,12) with side 56, and the link button at (57,57) with side 10, inside the image's
    // lower-right corner.
    const auto unit = 0.1f * height;
    nameLabel.setFont (Kelmor::getFontLight().withHeight (0.9f * unit));
    countLabel.setFont (Kelmor::getFontLight().withHeight (0.6f * unit));
    descriptionLabel.setFont (Kelmor::getFontLight().withHeight (0.6f * unit));

    const auto gap = 0.05f * width;
    const auto o = static_cast<int> (gap);
    const auto w = width - 2.0f * gap;
    const auto h = 0.34f * static_cast<float> (static_cast<int> (w));
    const auto t = 0.04f * h;
    image.setBounds (static_cast<int> (t + static_cast<float> (o)), static_cast<int> (t + static_cast<float> (o)), static_cast<int> (h - 2.0f * t), static_cast<int> (h - 2.0f * t));

    const auto linkCorner = static_cast<int> (static_cast<float> (o) + h - 0.22f * h);
    const auto linkSide = static_cast<int> (0.22f * h - 1.2f * t);
    linkButton.setBounds (linkCorner, linkCorner, linkSide, linkSide);

    const auto ih = static_cast<int> (h);
    const auto iw = static_cast<int> (w);
    // In the same example, the name fills 119×61 beside the image, and the count takes that area's
    // bottom band of one unit (y 31, height 40).
    nameLabel.setBounds (o + ih, o, iw - ih, ih);
    countLabel.setBounds (o + ih, static_cast<int> (static_cast<float> (o + ih) - unit), iw - ih, static_cast<int> (unit));

    // Continuing the example: h1 389, m 38.9, n 23.34. The description runs from y 71 with height
    // 265, and the status bar follows at y 336 with height 38, leaving n below it.
    const auto h1 = static_cast<float> (static_cast<int> (height - gap - 1.0f));
    const auto m = 0.1f * h1;
    const auto n = 0.06f * h1;
    descriptionLabel.setBounds (o, o + ih, iw, static_cast<int> (h1 - h - m - n));
    statusBar.setBounds (o, static_cast<int> (static_cast<float> (o) + h1 - m - n), iw, static_cast<int> (m));
}
