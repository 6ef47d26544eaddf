/*
 * Paints components into software images, saves them as PNG files in a folder set at build time,
 * and searches their pixels for colours within a per-channel tolerance.
 */
#include "helpers/Snapshots.h"

#include <cstdlib>

namespace Snapshots
{
juce::Image render (juce::Component& component, juce::Colour background)
{
    // At least 1 by 1 pixels, so a component with no size still gets a valid image; the image is
    // cleared first.
    juce::Image image (juce::Image::ARGB, std::max (1, component.getWidth()), std::max (1, component.getHeight()), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (background);
    // true tells paintEntireComponent to ignore the component's own alpha.
    component.paintEntireComponent (g, true);
    return image;
}

juce::File write (const juce::Image& image, const juce::String& name)
{
    // WAVOLO_SNAPSHOT_DIR must be defined by the build.
    const auto folder = juce::File (WAVOLO_SNAPSHOT_DIR);
    folder.createDirectory();
    auto file = folder.getChildFile (name + ".png");
    // The old file is deleted first because FileOutputStream appends, which would otherwise leave
    // stale bytes after the new PNG.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
    return file;
}

bool near (juce::Colour a, juce::Colour b, int tolerance)
{
    // Example: (200, 100, 50, 255) and (205, 96, 50, 255) differ by 5, 4, 0 and 0, so they are
    // near at tolerance 8.
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

bool contains (const juce::Image& image, juce::Colour colour, int tolerance)
{
    // Scans row by row and returns at the first match; a miss reads every pixel.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (near (image.getPixelAt (x, y), colour, tolerance))
                return true;
    return false;
}
} // namespace Snapshots
