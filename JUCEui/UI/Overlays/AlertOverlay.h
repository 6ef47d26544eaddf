#pragma once

#include "JUCEui/UI/Overlays/Overlay.h"

/** Shows one message across the editor; any press on it hides it. */
class AlertOverlay : public Overlay
{
public:
    AlertOverlay();
    ~AlertOverlay() override;

    /** Shows the overlay with this message. */
    void setMessage (const juce::String& message);
    [[nodiscard]] juce::String getMessage() const { return label.getText(); }

    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    juce::Label label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AlertOverlay)
};
