#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A full-size panel laid over the editor (about, message, preset browser). A press outside its
    content area or the Escape key hides it. Tab moves the keyboard focus among its own parts. */
class Overlay : public juce::Component
{
public:
    Overlay();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key) override;

    /** The component that takes the keys while the overlay is shown: the overlay itself unless a
        subclass has a field or button for them. */
    [[nodiscard]] virtual juce::Component& getFocusTarget() { return *this; }

protected:
    /** The panel's drawn area; the whole overlay unless a subclass narrows it in `resized`. */
    juce::Rectangle<int> contentArea;
    /** How much the overlay's background hides the editor beneath: mostly, unless a subclass
        hides it fully. */
    float backgroundAlpha = defaultBackgroundAlpha;
    static constexpr float defaultBackgroundAlpha = 0.85f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Overlay)
};
