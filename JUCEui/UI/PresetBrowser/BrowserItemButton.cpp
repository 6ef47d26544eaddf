/*
 * Paints a browser row's icon from the row's object: a folder by its pack type, and a preset as a
 * star outline that is filled when the preset is a favourite. Whatever path is built is stroked at
 * the end in the current colour with the scale's line width, so a case that leaves the path empty
 * draws no outline.
 */
#include "JUCEui/UI/PresetBrowser/BrowserItemButton.h"

#include "JUCEui/Preset/Preset.h"
#include "JUCEui/Preset/PresetDirectory.h"
#include "JUCEui/UI/Controls/Icons/IconPath.h"

namespace
{
/** The points of the favourites folder's star. */
constexpr int favouriteStarPoints = 5;
} // namespace

void BrowserItemButton::paint (juce::Graphics& g)
{
    if (object == nullptr)
        return;

    const auto width = static_cast<float> (getWidth());
    const auto height = static_cast<float> (getHeight());
    auto colour = juce::Colours::white;
    juce::Path path;

    // A user folder shows its picture, centred. Favourites get a filled star centred at half the
    // height, with radii of 0.15 and 0.35 of the height. A pack gets only an outline, and all
    // presets get nothing.
    if (auto* directory = dynamic_cast<PresetDirectory*> (object))
    {
        switch (directory->packInfo.type)
        {
            case PackInfo::user:
                g.drawImage (directory->image, {0.0f, 0.0f, width, height}, juce::RectanglePlacement::centred);
                break;
            case PackInfo::favourites:
                path.addStar ({0.5f * height, 0.5f * height}, favouriteStarPoints, 0.15f * height, 0.35f * height);
                g.setColour (colour);
                g.fillPath (path);
                break;
            case PackInfo::pack:
                path = PresetPackPath().path (0.0f, 0.0f, width, height);
                break;
            case PackInfo::allPresets:
                break;
        }
    }
    else if (auto* preset = dynamic_cast<Preset*> (object))
    {
        // Only preset stars darken under the mouse.
        if (isMouseOver())
            colour = colour.darker (0.2f);

        path = StarPath().path (0.0f, 0.0f, width, height);

        if (preset->favourite)
        {
            g.setColour (colour);
            g.fillPath (path);
        }
    }

    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType (windowScale->getLineWidth(), juce::PathStrokeType::curved, juce::PathStrokeType::butt));
}
