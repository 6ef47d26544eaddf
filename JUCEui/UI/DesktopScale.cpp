#include "JUCEui/UI/DesktopScale.h"

#include <charconv>
#include <cmath>
#include <string>

namespace
{
constexpr double smallestScale = 0.5, largestScale = 8.0;
constexpr double referenceDpi = 96.0;

/** `value` when it is a scale that makes sense, else 0. */
double plausible (double value)
{
    return value >= smallestScale && value <= largestScale ? value : 0.0;
}

/** The number that is the whole of `text` (white space around it aside), or 0. */
double readNumber (const juce::String& text)
{
    const auto utf8 = text.trim().toStdString();
    double number = 0.0;
    const auto [end, error] = std::from_chars (utf8.data(), utf8.data() + utf8.size(), number);
    return error == std::errc() && end == utf8.data() + utf8.size() ? number : 0.0;
}
} // namespace

double DesktopScale::fromSettings (const juce::String& gdkScale, const juce::String& xResources)
{
    // GDK_SCALE is a whole factor; GTK ignores anything else in it.
    if (const auto scale = readNumber (gdkScale); scale == std::floor (scale) && plausible (scale) > 0.0)
        return scale;

    for (const auto& line : juce::StringArray::fromLines (xResources))
        if (line.upToFirstOccurrenceOf (":", false, false).trim() == "Xft.dpi")
            return plausible (readNumber (line.fromFirstOccurrenceOf (":", false, false)) / referenceDpi);
    return 0.0;
}

void DesktopScale::apply (double desktopScale)
{
    auto& desktop = juce::Desktop::getInstance();
    const auto* display = desktop.getDisplays().getPrimaryDisplay();
    if (desktopScale <= 0.0 || display == nullptr || display->scale <= 0.0)
        return;
    // The display's scale already holds the global factor; what JUCE found on its own is the rest.
    const auto foundByJuce = display->scale / static_cast<double> (desktop.getGlobalScaleFactor());
    desktop.setGlobalScaleFactor (static_cast<float> (desktopScale / foundByJuce));
}
