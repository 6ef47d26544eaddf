#pragma once

#include "JUCEui/UI/Overlays/AboutOverlay.h"
#include "JUCEui/UI/Overlays/AlertOverlay.h"
#include "JUCEui/UI/PresetBrowser/PresetBrowser.h"

#include <vector>

/** The header's overlays: creates them and shows at most one at a time. It does not place them:
    the editor adds them to itself and sets their bounds. Message thread. */
class OverlaysManager
{
public:
    enum class EOverlay
    {
        about,
        alert,
        presetBrowser
    };

    /** The about overlay gets the product's logo (may be null), name, version and link launcher;
        the preset browser its delegate, the categories it filters by and whether it shows the pack
        panel. */
    OverlaysManager (const juce::XmlElement* productLogoSvg, const juce::String& productName, const juce::String& version, const LinkLauncher& openLink,
                     PresetBrowserDelegate* browserDelegate, std::vector<juce::String> categories, bool showPackInfo);
    virtual ~OverlaysManager() = default;

    /** The overlay for `overlay`. */
    [[nodiscard]] Overlay& toOverlay (EOverlay overlay);

    /** Shows `overlay` and hides every other. */
    void show (EOverlay overlay);

    /** Shows `overlay` when hidden and hides it when shown; every other is hidden. Returns whether
        `overlay` is visible afterwards. */
    bool toggle (EOverlay overlay);

    /** Hides every overlay. */
    void hideAll();

    /** Shows `message` on the alert overlay and hides every other. */
    void displayAlert (const juce::String& message);

    /** Every overlay, in stacking order. */
    [[nodiscard]] const std::vector<Overlay*>& getOverlays() const noexcept { return overlays; }

    [[nodiscard]] AboutOverlay& getAbout() noexcept { return about; }
    [[nodiscard]] AlertOverlay& getAlert() noexcept { return alert; }
    [[nodiscard]] PresetBrowser& getBrowser() noexcept { return browser; }

private:
    void setShown (Overlay& overlay, bool shown);

    AlertOverlay alert;
    AboutOverlay about;
    PresetBrowser browser;
    std::vector<Overlay*> overlays;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OverlaysManager)
};
