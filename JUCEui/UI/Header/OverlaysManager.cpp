/*
 * Holds the alert, about and preset browser overlays as members, plus a vector of pointers to them
 * in stacking order. show, toggle and displayAlert walk that vector so that only the chosen
 * overlay can stay visible, and setShown brings it to the front.
 */
#include "JUCEui/UI/Header/OverlaysManager.h"

OverlaysManager::OverlaysManager (const juce::XmlElement* productLogoSvg, const juce::String& productName, const juce::String& version, const LinkLauncher& openLink,
                                  PresetBrowserDelegate* browserDelegate, std::vector<juce::String> categories, bool showPackInfo)
    : about (productLogoSvg, productName, version, openLink)
    , browser (std::move (categories), showPackInfo)
    , overlays{&alert, &about, &browser}
{
    browser.setDelegate (browserDelegate);
    // Every overlay starts hidden until one is asked for.
    hideAll();
}

Overlay& OverlaysManager::toOverlay (EOverlay overlay)
{
    switch (overlay)
    {
        case EOverlay::about:
            return about;
        case EOverlay::alert:
            return alert;
        case EOverlay::presetBrowser:
            return browser;
    }
    // Reached only for a value outside the enum; the about overlay then stands in.
    jassertfalse;
    return about;
}

void OverlaysManager::setShown (Overlay& overlay, bool shown)
{
    overlay.setVisible (shown);
    // Escape reaches a shown overlay through the keyboard focus.
    if (shown)
        overlay.toFront (overlay.isShowing());
}

void OverlaysManager::show (EOverlay overlay)
{
    auto& selected = toOverlay (overlay);
    for (auto* each : overlays)
        setShown (*each, each == &selected);
}

bool OverlaysManager::toggle (EOverlay overlay)
{
    auto& selected = toOverlay (overlay);
    // Read before the loop, because the loop changes this overlay's visibility.
    const auto shown = ! selected.isVisible();
    for (auto* each : overlays)
        setShown (*each, each == &selected && shown);
    return shown;
}

void OverlaysManager::hideAll()
{
    // Unlike setShown, this brings nothing to the front.
    for (auto* each : overlays)
        each->setVisible (false);
}

void OverlaysManager::displayAlert (const juce::String& message)
{
    show (EOverlay::alert);
    alert.setMessage (message);
}
