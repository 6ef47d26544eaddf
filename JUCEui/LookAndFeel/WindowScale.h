#pragma once

#include <juce_graphics/juce_graphics.h>

/** The size rules of one editor: line widths, margins, bar heights and fonts that follow the
    editor's height. All sizes are defined at the design height H0 (the height at scale 1) in units
    of a = H0 / 360, and scale with the ratio r of the current height to H0. Lines, margins and
    fonts also shrink by the plug-in ratio p, the share of H0 left to the controls once the header,
    page selector and keyboard are taken away.

    Each editor owns one, so editors of different sizes never share sizes. Message thread. */
class WindowScale
{
public:
    /** Sizes for a 360 pixel window without keyboard or page selector, at scale 1. */
    WindowScale();

    /** A default instance that is never modified, for controls drawn outside an editor. */
    static const WindowScale& unscaled();

    /** Sets the design height and which optional bars the editor shows; the current height
        becomes the design height. A height that is not finite or not positive is ignored. */
    void initValues (float windowHeight, bool keyboard, bool pageSelector);

    /** Records the editor's height after a resize. A height that is not finite or negative is
        ignored. */
    void setCurrentWindowHeight (float height);

    /** True once initValues was given a valid height. */
    [[nodiscard]] bool isInitialised() const noexcept { return initialised; }

    [[nodiscard]] float getInitialWindowHeight() const noexcept { return initialWindowHeight; }

    /** Current height / design height; 1 before initValues was given a valid height. */
    [[nodiscard]] float getCurrentRatio() const noexcept;

    /** Width of control outlines: max (1, r × 1.5 a × p). */
    [[nodiscard]] float getLineWidth() const;

    /** Width of rectangle frames: half the line width. */
    [[nodiscard]] float getRectLineWidth() const;

    /** max (1, r × 2.2 a × p). */
    [[nodiscard]] float getHorizontalMargin() const;

    /** Twice the horizontal margin. */
    [[nodiscard]] float getVerticalMargin() const;

    /** r × 35 a. */
    [[nodiscard]] float getHeaderHeight() const noexcept;

    /** r × 25 a with a page selector, else 0. */
    [[nodiscard]] float getPageSelectorHeight() const noexcept;

    /** r × 50 a with an on-screen keyboard, else 0. */
    [[nodiscard]] float getKeyboardHeight() const noexcept;

    /** Oswald Light at r × 20 a × p. */
    [[nodiscard]] juce::Font getValueFont() const;

    /** The value font at 1.5 times its height. */
    [[nodiscard]] juce::Font getTitleFont() const;

private:
    /** max (1, r × size × p), compared in double precision. */
    [[nodiscard]] float atLeastOne (float size) const;

    bool initialised = false;
    float initialWindowHeight = 0.0f;
    float currentWindowHeight = 0.0f;
    float initialLineWidth = 0.0f;
    float initialFontHeight = 0.0f;
    float initialMargin = 0.0f;
    float initialHeaderHeight = 0.0f;
    float initialPageSelectorHeight = 0.0f;
    float initialKeyboardHeight = 0.0f;
    float initialPluginRatio = 0.0f;
};
