#pragma once

#include "JUCEui/UI/LinkLauncher.h"
#include "JUCEui/UI/Overlays/Overlay.h"

#include <memory>

/** The product's logo, name and version and a link to the maker's website, on a panel in the
    middle of the editor. When no web browser can be opened for the link, the panel says so and
    shows the address, selected in a read-only field for copying. A press beside the panel or
    Escape closes it. Message thread. */
class AboutOverlay : public Overlay
{
public:
    /** `productLogoSvg` may be null (no logo); `openLink` opens the website link. */
    AboutOverlay (const juce::XmlElement* productLogoSvg, const juce::String& productName, const juce::String& version, const LinkLauncher& openLink);

    void resized() override;

    [[nodiscard]] juce::Label& getNameLabel() noexcept { return nameLabel; }
    [[nodiscard]] juce::Label& getVersionLabel() noexcept { return versionLabel; }
    [[nodiscard]] juce::HyperlinkButton& getWebsiteLink() noexcept { return websiteLink; }
    [[nodiscard]] juce::Component& getLogo() noexcept { return logoButton; }
    [[nodiscard]] juce::Label& getProblemLabel() noexcept { return problemLabel; }
    [[nodiscard]] juce::TextEditor& getAddressField() noexcept { return addressField; }

    /** Shown again, the panel shows the link, not the last failure. */
    void visibilityChanged() override;

private:
    juce::Component topPanel;
    std::unique_ptr<juce::Drawable> logo;
    juce::DrawableButton logoButton{{}, juce::DrawableButton::ImageStretched};
    juce::Label nameLabel;
    juce::Label versionLabel;
    // No address of its own: a click goes through the link launcher.
    juce::HyperlinkButton websiteLink{"kelmor.audio", juce::URL()};
    juce::Label problemLabel;
    juce::TextEditor addressField;

    void showAddress (const juce::URL& address);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
};
