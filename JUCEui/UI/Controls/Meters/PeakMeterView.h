#pragma once

#include "JUCEui/LookAndFeel/WindowScale.h"
#include "JUCEui/UI/Controls/FeedbackSource.h"
#include "JUCEui/UI/Controls/UIView.h"

#include <array>

/** One or two level bars read from a kernel feedback source (one value per bar). Bars show decibels,
    0..1 levels, or −1..1 values swinging from the middle (the LFO meters). Repaints only when a
    value changed, or while its "waiting" background pulses. */
class PeakMeterView : public UIView
{
public:
    /** Reads new values; repaints when they (or the bar count) changed. Message thread. */
    void update();

    /** The level (0..1, or −1..1 when symmetric) a bar shows for `value`. */
    [[nodiscard]] float levelOf (float value) const noexcept;

    void paint (juce::Graphics& g) override;

    bool isStereo = false;
    bool forceAdapt = true;
    bool isSymmetric = false;
    bool isDecibel = true;
    bool isUp = false;
    bool isHorizontal = false;
    bool isWaiting = false;
    int waitCounter = 0;

    /** What the bars show; empty shows nothing. */
    FeedbackSource levels;

    const WindowScale* windowScale = &WindowScale::unscaled();

private:
    std::array<float, 2> lastValues{-1.0f, -1.0f};
    bool lastStereo = false;
};
